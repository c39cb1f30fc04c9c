// The main window by keyboard and through a screen reader's eyes: the focus
// order, the shortcuts, the chart's keys, and what the accessibility
// interfaces tell of names, values, states and texts.
#include "critical/critical_layout.h"
#include "model/cycle_tables.h"
#include "platform/widgets/focus_frame.h"
#include "platform/widgets/label.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "report/day_report.h"
#include "support/controls.h"
#include "support/form_fixture.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <functional>
#include <tuple>

namespace orvanta {
namespace {

using testing::accessibleName;

QString nameOf(QObject* object)
{
    return accessibleName(object);
}

class Keyboard : public testing::FormFixture {
protected:
    void SetUp() override
    {
        finishStartUp();
        arrange({.firstBirth = Date{1990, 6, 15}, .query = Date{2024, 5, 6}});
        // Qt reports a focus widget only while one of its windows is active, and press() sends its
        // keys to that widget.
        activate();
    }

    // The query date as its three fields, found by name, show it.
    std::string shownQueryDate() const
    {
        // The outer loop runs over the names, so the order is year, month, day whatever order
        // findChildren gives. A field that is not found leaves the text one part short, and the
        // comparison with fieldTexts() fails.
        QStringList texts;
        for (const char* name : {"查询年", "查询月", "查询日"})
            for (SpinEdit* field : form->findChildren<SpinEdit*>())
                if (nameOf(field) == QString::fromUtf8(name))
                    texts << field->text();
        return texts.join(u'-').toStdString();
    }

    // Worked out afresh from the chart's present size, the first person's birth and the query
    // date. A layout kept by a test goes stale once one of these changes.
    CriticalLayout criticalLayout() const
    {
        const QWidget* chart = form->chartWidget();
        return layoutCriticalDays({chart->width(), chart->height(), birthDate(Person::First), queryDate()}, Calendar());
    }

    // Down into the grid, then right as far as the designed chart reaches.
    static constexpr Qt::Key kWalk[] = {Qt::Key_Down,  Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                                        Qt::Key_Right, Qt::Key_Right, Qt::Key_Right};

    // The cell the walk ends on.
    static int walked(const CriticalLayout& layout)
    {
        // Follows the same keys as walk(), but through the layout functions instead of the window:
        // Down steps by (0, 1), Right by (1, 0). Another key put into kWalk would count as no step
        // here and needs its own case.
        int cell = firstCriticalDate(layout);
        for (Qt::Key key : kWalk)
            cell = stepCriticalCursor(layout, cell, key == Qt::Key_Right ? 1 : 0, key == Qt::Key_Down ? 1 : 0);
        return cell;
    }

    // Needs the critical day view to be showing, since the chart bears this name only there. The
    // keys go straight to the chart, wherever the focus might move meanwhile.
    void walk()
    {
        QWidget* table = named(QStringLiteral("临界日"));
        table->setFocus();
        for (Qt::Key key : kWalk)
            QTest::keyClick(table, key);
    }
};

// No zero padding, to match the fields as shownQueryDate() joins them: 6 May 2024 gives
// "2024-5-6".
std::string fieldTexts(const Date& date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year).arg(date.month).arg(date.day).toStdString();
}

TEST_F(Keyboard, TabWalksTheControlsInReadingOrderAndShiftTabWalksBack)
{
    // At start the second person is off: its fields are disabled and skipped.
    const QStringList expected = {
        "第一人显示曲线", "第一人",     "第一人出生年", "第一人出生月", "第一人出生日", "第一人出生日期卷动板",
        "第二人显示曲线", "今天日期",   "查询年",       "查询月",       "查询日",       "查询日期卷动板",
        "缩放",           "虚线",       "相对综合",     "背景音乐",     "曲线图",       "曲线图卷动板",
        "智力比较方式",   "查询智力值", "情绪比较方式", "查询情绪值",   "体力比较方式", "查询体力值",
        "向前查询",       "向后查询",   "临界日查询",   "人员信息",     "月经周期",     "打印",
        "换音乐",         "关于",       "使用说明",     "退出"};
    ASSERT_EQ(QApplication::focusWidget(), named(QStringLiteral("第一人显示曲线"))) << "nothing has the focus at start";
    QStringList visited{nameOf(QApplication::focusWidget())};
    for (int i = 1; i < expected.size(); ++i) {
        press(Qt::Key_Tab);
        visited << nameOf(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, expected);
    press(Qt::SHIFT | Qt::Key_Backtab);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), QStringLiteral("使用说明"));
}

// The help's key section names the window's shortcuts, in the designed words.
TEST_F(Keyboard, TheHelpNamesTheShortcutsTheWindowAnswers)
{
    QString shown;
    modal.script = [&](QDialog& dialog) {
        shown = testing::control<QPlainTextEdit>(dialog, QStringLiteral("帮助内容"))->toPlainText();
    };
    press(Qt::Key_F1);
    EXPECT_TRUE(shown.contains(QStringLiteral("\n    F1 使用说明，Ctrl+P 打印，Ctrl+Q 退出，F2 人员信息，F3 月经周期，"
                                              "F5 曲线与临界日切换，Ctrl+T 今天，Ctrl+M 音乐开关，Ctrl+Shift+M "
                                              "换音乐，Ctrl+S 临界日存为日历。Tab 和 Shift+Tab")))
        << shown.toStdString();
}

TEST_F(Keyboard, ShortcutsDoWhatTheirButtonsDo)
{
    QStringList dialogs;
    modal.script = [&](QDialog& dialog) { dialogs << dialog.windowTitle(); };
    // Answering No to the quit question keeps the window open for the shortcuts tested after
    // Ctrl+Q.
    messages.answer = MessageAnswer::No;

    press(Qt::Key_F1);
    press(Qt::Key_F2);
    press(Qt::Key_F3);
    // Printing and quitting are recorded elsewhere, in printDialog and messages, so this list
    // holds just the dialogs of F1 to F3.
    EXPECT_EQ(dialogs.size(), 3);
    press(Qt::CTRL | Qt::Key_P);
    EXPECT_EQ(printDialog.shown, 1);
    press(Qt::CTRL | Qt::Key_Q);
    // Stops here when no question was asked, because back() on an empty list is undefined.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("退出Orvanta吗?"));
    EXPECT_TRUE(form->isVisible());

    // F5 goes both ways: the first press leaves the curves, the second brings them back.
    press(Qt::Key_F5);
    EXPECT_FALSE(form->model().curveView());
    press(Qt::Key_F5);
    EXPECT_TRUE(form->model().curveView());

    // The query day is first moved away from today; otherwise Ctrl+T could do nothing and still
    // pass.
    arrange({.query = Date{2001, 2, 3}});
    press(Qt::CTRL | Qt::Key_T);
    EXPECT_EQ(queryDate(), (Date{2024, 5, 6}));

    press(Qt::CTRL | Qt::Key_M);
    EXPECT_FALSE(form->model().musicOn());
    press(Qt::CTRL | Qt::Key_M);
    EXPECT_TRUE(form->model().musicOn());
    const int piece = form->model().piece();
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    // The pieces run from 0 to 3 and wrap, so after piece 3 comes piece 0.
    EXPECT_EQ(form->model().piece(), (piece + 1) % 4);
}

TEST_F(Keyboard, HintsNameTheShortcuts)
{
    const std::pair<const char*, const char*> hints[] = {
        {"使用说明", "使用说明 (F1)"},     {"打印", "打印 (Ctrl+P)"},           {"退出", "退出 (Ctrl+Q)"},
        {"人员信息", "人员信息 (F2)"},     {"月经周期", "月经周期 (F3)"},       {"临界日查询", "临界日查询 (F5)"},
        {"今天日期", "今天日期 (Ctrl+T)"}, {"换音乐", "换音乐 (Ctrl+Shift+M)"},
    };
    for (auto [button, hint] : hints)
        EXPECT_EQ(named(QString::fromUtf8(button))->toolTip(), QString::fromUtf8(hint));
    // In the critical day view the way back has a button name of its own, and its hint carries the
    // same F5.
    testing::click(named(QStringLiteral("临界日查询")));
    EXPECT_EQ(named(QStringLiteral("生物节律曲线查询"))->toolTip(), QStringLiteral("生物节律曲线查询 (F5)"));
    // The hint names what the next press will do, not the present state: it says "off" while the
    // music plays and "on" once it is silent.
    EXPECT_EQ(named(QStringLiteral("背景音乐"))->toolTip(), QStringLiteral("音乐关 (Ctrl+M)"));
    press(Qt::CTRL | Qt::Key_M);
    EXPECT_EQ(named(QStringLiteral("背景音乐"))->toolTip(), QStringLiteral("音乐开 (Ctrl+M)"));
}

// The chart's arrows step as its scroll bar's own keys do; its page keys
// turn a page, to the days just before or after the ones it shows. The bar
// itself pages a day at a time, as a click in its trough does.
TEST_F(Keyboard, TheFocusedChartStepsTheQueryDayTurnsPagesAndZooms)
{
    const auto dateAfter = [&](QWidget* target, Qt::Key key) {
        arrange({.query = Date{2024, 5, 6}});
        target->setFocus();
        QTest::keyClick(target, key);
        return queryDate();
    };
    QWidget* chart = form->chartWidget();
    QWidget* chartBar = named(QStringLiteral("曲线图卷动板"));
    auto* zoom = named<QSlider>(QStringLiteral("缩放"));
    const std::pair<Qt::Key, Date> barSteps[] = {{Qt::Key_Left, {2024, 5, 5}},
                                                 {Qt::Key_Right, {2024, 5, 7}},
                                                 {Qt::Key_PageUp, {2024, 5, 5}},
                                                 {Qt::Key_PageDown, {2024, 5, 7}}};
    for (auto [key, date] : barSteps)
        EXPECT_EQ(dateAfter(chartBar, key), date) << "key " << key;
    // 528 pixels at 14 a day show the query day and 18 days either side.
    const std::pair<Qt::Key, Date> chartSteps[] = {{Qt::Key_Left, {2024, 5, 5}},
                                                   {Qt::Key_Right, {2024, 5, 7}},
                                                   {Qt::Key_PageUp, {2024, 3, 30}},
                                                   {Qt::Key_PageDown, {2024, 6, 12}}};
    for (auto [key, date] : chartSteps)
        EXPECT_EQ(dateAfter(chart, key), date) << "key " << key;

    chart->setFocus();
    const int start = zoom->value();
    QTest::keyClick(chart, Qt::Key_Plus);
    EXPECT_EQ(zoom->value(), start + 1);
    EXPECT_EQ(form->model().zoom(), start + 1);
    QTest::keyClick(chart, Qt::Key_Minus);
    QTest::keyClick(chart, Qt::Key_Minus);
    EXPECT_EQ(zoom->value(), start - 1);
    EXPECT_EQ(form->programWide().tables.dayWidth(), (start - 1) * 4 + 10);
    // At 90 pixels a day a page is the five days the chart shows.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(chart, Qt::Key_Plus);
    EXPECT_EQ(dateAfter(chart, Qt::Key_PageDown), (Date{2024, 5, 11}));
}

// Each person's birth bar counts days back from today: End goes to the
// oldest birth date, Home to today, and the arrows step a day.
TEST_F(Keyboard, TheFocusedBirthBarsStepTheBirthDatesOfBothPersons)
{
    // The second person is off at start and its controls are disabled, so its bar could not take
    // the focus before this click.
    QTest::mouseClick(named(QStringLiteral("第二人显示曲线")), Qt::LeftButton);
    // The steps build on each other. End lies 36500 days before 2024-05-06, which is 1924-05-31;
    // Up then moves one day towards today, across the month's end. Home returns to today, and Down
    // goes one day back.
    const std::pair<Qt::Key, const char*> steps[] = {
        {Qt::Key_End, "1924 5 31"}, {Qt::Key_Up, "1924 6 1"}, {Qt::Key_Home, "2024 5 6"}, {Qt::Key_Down, "2024 5 5"}};
    for (const QString& person : {QStringLiteral("第一人"), QStringLiteral("第二人")}) {
        QWidget* bar = named(person + QStringLiteral("出生日期卷动板"));
        bar->setFocus(Qt::TabFocusReason);
        // The keys below are sent to the bar directly and would arrive without focus, so this line
        // is what proves that the bar can take it.
        ASSERT_EQ(QApplication::focusWidget(), bar) << person.toStdString();
        for (auto [key, shown] : steps) {
            QTest::keyClick(bar, key);
            QStringList fields;
            for (const char* part : {"出生年", "出生月", "出生日"})
                fields << qobject_cast<QAbstractSpinBox*>(named(person + QString::fromUtf8(part)))->text();
            EXPECT_EQ(fields.join(u' ').toStdString(), shown) << person.toStdString() << ", key " << key;
        }
    }
}

TEST_F(Keyboard, InTheCriticalDayViewTheArrowsWalkTheDatesAndEnterChoosesOne)
{
    testing::click(named(QStringLiteral("临界日查询")));
    // Taken after the view has changed but before Enter, since choosing a date moves the query
    // day, and the layout depends on that day.
    const CriticalLayout layout = criticalLayout();
    const int expected = walked(layout);
    // The walk has to end on a cell that stands for a date, or the comparison after Enter would
    // prove nothing.
    ASSERT_EQ(layout.cells.at(size_t(expected)).kind, CriticalCellKind::SectionDate);

    walk();
    QTest::keyClick(named(QStringLiteral("临界日")), Qt::Key_Return);
    EXPECT_EQ(shownQueryDate(), fieldTexts(layout.cells.at(size_t(expected)).date));
    // Enter also leaves the critical day view: the chart has its curve name again.
    EXPECT_EQ(nameOf(form->chartWidget()).toStdString(), "曲线图");
}

// A cell the table loses when the chart narrows is gone for the cursor, which
// starts again at the first date: lost while the chart had no focus, or while
// the curves showed.
TEST_F(Keyboard, ACursorWhoseCellTheTableLostStartsAgainAtTheFirstDate)
{
    const QSize designed = form->size();
    const int lost = walked(criticalLayout());
    const auto shrink = [&] {
        form->resize(designed.width() / 2, designed.height());
        QApplication::processEvents();
        // Cells are numbered from 0, so a table of no more than lost cells has no cell with that
        // number.
        ASSERT_LE(criticalLayout().cells.size(), size_t(lost));
    };
    // Back at full size the old number is valid again. A cursor that had only been kept, not
    // reset, would then return to its old cell instead of the first date.
    const auto grow = [&] {
        form->resize(designed);
        QApplication::processEvents();
    };
    // In the first case the table shrinks and grows while the focus is one control further on. In
    // the second it shrinks behind the curves, is shown again while narrow and grows only then.
    // Both must end in the critical day view with the chart focused.
    const std::function<void()> losses[] = {
        [&] {
            press(Qt::Key_Tab);
            shrink();
            grow();
            press(Qt::SHIFT | Qt::Key_Backtab);
        },
        [&] {
            press(Qt::Key_F5);
            shrink();
            press(Qt::Key_F5);
            grow();
        },
    };
    for (const auto& lose : losses) {
        // Needed in each round, because the Enter that ends a round switches back to the curves.
        testing::click(named(QStringLiteral("临界日查询")));
        walk();
        lose();
        ASSERT_EQ(QApplication::focusWidget(), form->chartWidget());
        // Read before Enter for the same reason as above: the chosen date would change the layout
        // it is compared with.
        const CriticalLayout layout = criticalLayout();
        QTest::keyClick(form->chartWidget(), Qt::Key_Return);
        EXPECT_EQ(shownQueryDate(), fieldTexts(layout.cells.at(size_t(firstCriticalDate(layout))).date));
    }
}

TEST_F(Keyboard, AFocusFrameShowsOnTheFocusedControlOnly)
{
    QWidget* button = named(QStringLiteral("今天日期"));
    // The focus is put on another control first, so that the reference picture holds no frame.
    named(QStringLiteral("第一人显示曲线"))->setFocus();
    QApplication::processEvents();
    // The picture is taken from the window at the button's place. Grabbing the button alone would
    // miss anything that a sibling widget draws over it.
    const QRect area(button->mapTo(form.get(), QPoint()), button->size());
    const QImage designed = form->grab(area).toImage();
    button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage focused = form->grab(area).toImage();
    EXPECT_NE(focused, designed) << "no frame on the focused button";
    // The frame runs along the edge: its top left pixel is black or white.
    const QColor corner = focused.pixelColor(0, 0);
    EXPECT_TRUE(corner == Qt::black || corner == Qt::white) << corner.name().toStdString();
    named(QStringLiteral("查询年"))->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->grab(area).toImage(), designed) << "the unfocused button does not look as designed";
}

TEST_F(Keyboard, EveryFocusableControlHasAChineseName)
{
    // Disabled and hidden controls are checked too, since the focus policy does not depend on
    // either state.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        // A field's typing line hands its focus to the field.
        if (!(control->focusPolicy() & Qt::TabFocus) || control->isWindow() || control->focusProxy())
            continue;
        const QString name = nameOf(control);
        EXPECT_FALSE(name.isEmpty()) << control->metaObject()->className();
        // One character from U+4E00 up, where the common Chinese characters begin, is enough: a
        // name may contain Latin letters, but not consist of them alone.
        EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x4E00; }))
            << name.toStdString();
    }
    // The window is not among its own children, so it is checked separately; its name is its
    // title.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), form->windowTitle());
}

TEST_F(Keyboard, FieldsReportValuesAndLimitsAndCaptionsNameTheirFields)
{
    QAccessibleInterface* year = QAccessible::queryAccessibleInterface(named(QStringLiteral("查询年")));
    // Asked for before its first use, because a control without a value gives a null interface
    // here.
    ASSERT_NE(year->valueInterface(), nullptr);
    EXPECT_EQ(year->role(), QAccessible::SpinBox);
    EXPECT_EQ(year->valueInterface()->currentValue().toInt(), 2024);
    EXPECT_EQ(year->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(year->valueInterface()->maximumValue().toInt(), 9999);
    // A month or day field is brought into range by code, not by limits; it
    // still tells the range it means.
    for (auto [field, low, high] : {std::tuple{named<SpinEdit>(QStringLiteral("第一人出生月")), 1, 12},
                                    std::tuple{named<SpinEdit>(QStringLiteral("查询日")), 1, 31}}) {
        QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(field)->valueInterface();
        EXPECT_EQ(value->currentValue().toInt(), field->Value());
        EXPECT_EQ(value->minimumValue().toInt(), low);
        EXPECT_EQ(value->maximumValue().toInt(), high);
    }
    QWidget* intellectField = named(QStringLiteral("查询智力值"));
    QAccessibleInterface* intellect = QAccessible::queryAccessibleInterface(intellectField);
    EXPECT_EQ(intellect->valueInterface()->minimumValue().toInt(), -100);
    EXPECT_EQ(intellect->valueInterface()->maximumValue().toInt(), 100);

    QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(named(QStringLiteral("智")));
    EXPECT_EQ(caption->role(), QAccessible::StaticText);
    EXPECT_EQ(caption->text(QAccessible::Name), QStringLiteral("智"));
    // From here on this variable hides the fixture's named(), so controls have to be looked up
    // above it. Each entry pairs a related interface with the kind of relation.
    const auto named = caption->relations(QAccessible::Label);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named.first().first->object(), intellectField);
}

// A switch keeps its name whichever way it stands, and tells its state.
TEST_F(Keyboard, SwitchesReportTheirState)
{
    const auto checked = [](QObject* control) {
        const QAccessible::State state = QAccessible::queryAccessibleInterface(control)->state();
        EXPECT_TRUE(state.checkable);
        return bool(state.checked);
    };
    struct Switch {
        const char* name;
        bool on;
    };
    testing::click(named(QStringLiteral("第二人显示曲线")));
    const Switch switches[] = {{"双人综合", false}, {"相对综合", false}, {"背景音乐", true}, {"第一人显示曲线", true}};
    for (auto [name, on] : switches) {
        QWidget* control = named(QString::fromUtf8(name));
        EXPECT_EQ(checked(control), on) << name;
        testing::click(control);
        EXPECT_EQ(checked(control), !on) << name;
        EXPECT_EQ(testing::accessibleName(control), QString::fromUtf8(name)) << "renamed when switched";
    }
    testing::click(named(QStringLiteral("第一人显示曲线")));
    testing::click(named(QStringLiteral("第二人显示曲线")));
    QWidget* grid = named(QStringLiteral("虚线"));
    EXPECT_FALSE(checked(grid));
    testing::click(grid);
    EXPECT_TRUE(checked(grid));
    EXPECT_EQ(testing::accessibleName(grid), QStringLiteral("虚线"));
}

TEST_F(Keyboard, StatusPanelsAndTheChartTellTheDay)
{
    const auto* bottom = bottomBar();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(const_cast<StatusBar*>(bottom));
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    ASSERT_EQ(bar->childCount(), bottom->panelCount());
    QStringList panels;
    for (int i = 0; i < bar->childCount(); ++i) {
        EXPECT_EQ(bar->child(i)->text(QAccessible::Name), bottom->panel(i).text);
        EXPECT_EQ(bar->indexOfChild(bar->child(i)), i);
        panels << bottom->panel(i).text;
    }
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(form->chartWidget());
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("曲线图"));
    EXPECT_TRUE(panels[1].contains(QStringLiteral("2024")));
}

// The scroll bars stand for dates and the zoom for pixels a day: a screen
// reader is told those, not bare ages and positions.
TEST_F(Keyboard, BarsAndTheZoomTellWhatTheyStandFor)
{
    typeDate(QStringLiteral("查询"), {2031, 11, 19});
    const auto description = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(named(QString::fromUtf8(name)))->text(QAccessible::Description);
    };
    EXPECT_EQ(description("曲线图卷动板"), QStringLiteral("查询日期 2031年11月19日"));
    EXPECT_EQ(description("查询日期卷动板"), QStringLiteral("查询日期 2031年11月19日"));
    EXPECT_EQ(description("第一人出生日期卷动板"), QStringLiteral("出生日期 1990年06月15日"));
    QTest::keyClick(named(QStringLiteral("第一人出生日期卷动板")), Qt::Key_Down);
    EXPECT_EQ(description("第一人出生日期卷动板"), QStringLiteral("出生日期 1990年06月14日"));
    EXPECT_EQ(description("曲线图卷动板"), QStringLiteral("查询日期 2031年11月19日"));

    QWidget* zoom = named(QStringLiteral("缩放"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(zoom);
    QAccessibleValueInterface* value = face->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 14);
    EXPECT_EQ(value->minimumValue().toInt(), 10);
    EXPECT_EQ(value->maximumValue().toInt(), 90);
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("每天14像素，缩放100％"));
    value->setCurrentValue(30);
    EXPECT_EQ(form->programWide().tables.dayWidth(), 30);
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("每天30像素，缩放210％"));
}

// In the critical-day view the chart is a list of the table's dates: it
// tells whose table it is, and the date the cursor is on is its focused
// item, with its kind, where it is drawn. (What a screen reader hears of
// each step is checked over the accessibility bus.)
TEST_F(Keyboard, TheCriticalDayTableTellsTheDateUnderTheCursor)
{
    arrange({.firstBirth = Date{2000, 1, 1}, .query = Date{2000, 1, 1}});
    testing::click(named(QStringLiteral("临界日查询")));
    QWidget* chart = form->chartWidget();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(chart);
    EXPECT_EQ(table->role(), QAccessible::List);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("临界日"));
    EXPECT_EQ(
        table->text(QAccessible::Description),
        QStringLiteral("第一人（2000年01月01日出生）的临界日表：方向键选日期，回车显示那天的曲线，Ctrl+S 存为日历"));
    ASSERT_GT(table->childCount(), 100);
    EXPECT_EQ(table->child(0)->text(QAccessible::Name), QStringLiteral("智力情绪体力三临界日 2029.02.03"));
    EXPECT_EQ(table->focusChild(), nullptr) << "a date is focused while the table has no focus";

    chart->setFocus();
    QAccessibleInterface* first = table->focusChild();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->state().focused);
    EXPECT_TRUE(chart->rect().contains(chart->mapFromGlobal(first->rect().center())));
    EXPECT_EQ(table->childAt(first->rect().center().x(), first->rect().center().y()), first);

    QTest::keyClick(chart, Qt::Key_Down);
    QAccessibleInterface* next = table->focusChild();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_FALSE(first->state().focused);
    EXPECT_TRUE(next->text(QAccessible::Name).startsWith(QStringLiteral("智力,情绪 ")))
        << next->text(QAccessible::Name).toStdString();
    // Enter shows the curves on the date that was focused.
    const QString told = next->text(QAccessible::Name);
    QTest::keyClick(chart, Qt::Key_Return);
    EXPECT_TRUE(form->model().curveView());
    const Date shown = queryDate();
    EXPECT_TRUE(told.endsWith(QString::asprintf("%04d.%02d.%02d", shown.year, shown.month, shown.day)))
        << told.toStdString();
    EXPECT_EQ(table->childCount(), 0);
}

// The date with its weekday, then intellect, emotion, physical and composite,
// worked out here from the dates; for two persons each one's birth and values.
TEST_F(Keyboard, TheChartTellsTheQueryDaysValues)
{
    const Calendar calendar;
    const Date query{2024, 5, 7};
    const Date birthA{1990, 6, 15};
    const Date birthB{1985, 7, 21};
    const int weekday = weekdayOf(calendar.DayNumberOf(query));
    const auto values = [&](const Date& birth) {
        const DayPercents day = dayPercentsAt(CycleTables(), calendar.DayNumberOf(query) - calendar.DayNumberOf(birth));
        return QStringList{valueText(StatusPanel::Intellect, day.intellect),
                           valueText(StatusPanel::Emotion, day.emotion), valueText(StatusPanel::Physical, day.physical),
                           valueText(StatusPanel::Composite, day.absolute)}
            .join(QStringLiteral("，"));
    };
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(form->chartWidget());

    form->chartWidget()->setFocus();
    QTest::keyClick(form->chartWidget(), Qt::Key_Right);  // from 2024-05-06
    const auto description = [&] { return chart->text(QAccessible::Description).toStdString(); };
    EXPECT_EQ(description(), (dateWeekdayText(query, weekday) + QStringLiteral("，") + values(birthA)).toStdString());

    arrange({.secondBirth = birthB});
    QTest::mouseClick(named(QStringLiteral("第二人显示曲线")), Qt::LeftButton);
    EXPECT_EQ(description(),
              QStringLiteral("2024年05月07日 星期二，第一人 1990年06月15日：%1；第二人 1985年07月21日：%2")
                  .arg(values(birthA), values(birthB))
                  .toStdString());
}

TEST_F(Keyboard, ADisabledDateFieldShowsGrayFigures)
{
    QWidget* year = named(QStringLiteral("第二人出生年"));
    ASSERT_FALSE(year->isEnabled());
    const QImage disabled = year->grab().toImage();
    // Switching the second person on enables its date fields, which gives a picture of the same
    // field in its other state.
    testing::click(named(QStringLiteral("第二人显示曲线")));
    ASSERT_TRUE(year->isEnabled());
    const QImage enabled = year->grab().toImage();
    // Counts exact matches only, so a pixel blended at the edge of a figure counts for neither
    // colour.
    const auto count = [](const QImage& image, QColor colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    };
    // More than five pixels stand for visible figures. The disabled field must have no white at
    // all, so its figures are gray throughout and not just in part.
    EXPECT_GT(count(enabled, Qt::white), 5);
    EXPECT_EQ(count(disabled, Qt::white), 0);
    EXPECT_GT(count(disabled, QColor(128, 128, 128)), 5);
}

}  // namespace
}  // namespace orvanta
