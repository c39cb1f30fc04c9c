#include "mainwindow/pictures.h"
#include "mainwindow/settings_record.h"
#include "platform/widgets/label.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "support/form_fixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>

namespace orvanta {
namespace {

using CreatedForm = testing::FormFixture;
using testing::accessibleName;
using testing::click;
using testing::typeInto;

// Every caption of the window: the persons' 出生日期, the query's 查询日期 and 智 情 体.
std::vector<Label*> captionsOf(QWidget* window)
{
    // Looks through children at every depth, hidden and disabled ones too, and picks the labels by
    // their C++ type at run time.
    std::vector<Label*> all;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (auto* label = dynamic_cast<Label*>(w))
            all.push_back(label);
    return all;
}

// What a screen reader calls the control under a point of the window: the
// innermost named one there, or nothing but the window itself.
QString nameAt(QWidget* window, QPoint at)
{
    // childAt() gives the innermost child, which may be an unnamed part of a control, so the walk
    // goes up until a name turns up. It stops before the window itself, whose name would otherwise
    // answer for every empty spot.
    for (QWidget* w = window->childAt(at); w && w != window; w = w->parentWidget())
        if (const QString name = accessibleName(w); !name.isEmpty())
            return name;
    return QString();
}

TEST_F(CreatedForm, WritesTodayIntoAllNineDateFields)
{
    const std::pair<const char*, int> units[] = {{"年", 2024}, {"月", 5}, {"日", 6}};
    // Three prefixes with three units make the nine names: the second person's prefix with the
    // month's unit, for example, must hold 5.
    for (const char* who : {"第一人出生", "第二人出生", "查询"})
        for (auto [unit, value] : units)
            EXPECT_EQ(named<SpinEdit>(QString::fromUtf8(who) + QString::fromUtf8(unit))->Value(), value) << who << unit;
}

TEST_F(CreatedForm, StartsWithEveryDefault)
{
    const WindowState& s = form->windowState();
    const WindowModel& m = form->model();
    EXPECT_FALSE(s.refreshEnabled);
    EXPECT_FALSE(s.printing);
    EXPECT_TRUE(m.curveView());
    EXPECT_FALSE(m.twoPersons() || m.relativeComposite() || m.combinedTwo() || m.cycle().colouring);
    EXPECT_EQ(m.cycle().length, 28);
    // The last period starts out as the current day, not as an empty date.
    EXPECT_EQ(m.cycle().lastPeriod, (Date{2024, 5, 6}));
    EXPECT_EQ(m.gridStyle(), GridStyle::None);
    EXPECT_TRUE(m.musicOn());
    EXPECT_EQ(m.piece(), 0);
    EXPECT_EQ(m.compareModes(), (std::array{CompareMode::Equal, CompareMode::Equal, CompareMode::Equal}));
    EXPECT_EQ(s.activityWords[0][0], "学习");
    EXPECT_EQ(s.activityWords[3][9], "招财进宝");
    EXPECT_EQ(s.activityWords[2][10], "");
    // The settings are still unread at this point; the first timer tick, in the next test, clears
    // this flag.
    EXPECT_TRUE(form->programWide().settingsPending);
    EXPECT_EQ(form->programWide().tables.dayWidth(), 14);
    // The pointer marks one day, so its width must equal the day width of the tables.
    EXPECT_EQ(testing::decoration(form.get(), QStringLiteral("dayPointer"))->width(), 14);
}

TEST_F(CreatedForm, FirstTimerTickSwitchesDateHandlingOnOnce)
{
    finishStartUp();
    EXPECT_TRUE(form->windowState().refreshEnabled);
    EXPECT_FALSE(form->programWide().settingsPending);
    // Later ticks read no settings.
    ASSERT_TRUE(saveSettingsFile(form->files().settingsFile(),
                                 SettingsRecord{{1985, 7, 21, 1990, 2, 3, 2001, 9, 30, 0, 0, 0, 0}}));
    // The frame changes with the timer, so a new frame shows that a tick came after the file was
    // written. Without that the dates below would be unchanged merely because nothing had run.
    const int frame = form->windowState().noteFrame;
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->windowState().noteFrame != frame; })) << "no later tick came";
    // Leaves time for more ticks. The file's years are 1985, 1990 and 2001, so a date taken from
    // it could not pass for 2024.
    QTest::qWait(250);
    EXPECT_EQ(queryDate(), (Date{2024, 5, 6}));
    EXPECT_EQ(named<SpinEdit>(QStringLiteral("查询年"))->Value(), 2024);
}

// What a user finds at each place of the window as designed, 632 by 437.
TEST_F(CreatedForm, ShowsEachControlAtItsDesignedPlace)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(form->size(), MainWindow::kDesignedClientSize);
    const std::pair<const char*, QRect> places[] = {
        {"第一人显示曲线", {2, 77, 15, 17}},
        {"第一人", {20, 75, 79, 22}},
        {"第一人出生年", {20, 99, 56, 22}},
        {"第一人出生日期卷动板", {81, 99, 16, 67}},
        {"第二人显示曲线", {2, 181, 15, 17}},
        {"第二人出生日", {20, 249, 56, 22}},
        {"第二人出生日期卷动板", {82, 204, 16, 67}},
        {"今天日期", {2, 286, 14, 14}},
        {"查询年", {20, 286, 56, 22}},
        {"查询日", {20, 336, 56, 22}},
        {"查询日期卷动板", {82, 286, 16, 72}},
        {"虚线", {2, 370, 18, 18}},
        {"缩放", {20, 369, 61, 17}},
        {"相对综合", {81, 370, 18, 18}},
        {"背景音乐", {568, 7, 50, 50}},
        {"曲线图", {104, 64, 528, 287}},
        {"曲线图卷动板", {104, 350, 528, 16}},
        {"智力比较方式", {123, 372, 16, 16}},
        {"查询智力值", {142, 369, 44, 22}},
        {"体力比较方式", {295, 372, 16, 16}},
        {"查询体力值", {316, 369, 44, 22}},
        {"向前查询", {367, 370, 22, 22}},
        {"向后查询", {391, 370, 22, 22}},
        {"临界日查询", {448, 370, 22, 22}},
        {"人员信息", {471, 370, 22, 22}},
        {"月经周期", {494, 370, 22, 22}},
        {"打印", {517, 370, 22, 22}},
        {"换音乐", {540, 370, 22, 22}},
        {"关于", {563, 370, 22, 22}},
        {"使用说明", {586, 370, 22, 22}},
        {"退出", {609, 370, 22, 22}},
        {"每日提示", {0, 393, 632, 22}},
        {"查询日节律值", {0, 415, 632, 22}},
    };
    for (const auto& [name, rect] : places)
        for (QPoint at : {rect.center(), rect.topLeft() + QPoint(1, 1), rect.bottomRight() - QPoint(1, 1)})
            EXPECT_EQ(nameAt(form.get(), at).toStdString(), name) << "at " << at.x() << "," << at.y();

    // The chart begins right of the left panel and under the title.
    EXPECT_EQ(nameAt(form.get(), {104, 64}), QStringLiteral("曲线图"));
    EXPECT_NE(nameAt(form.get(), {103, 64}), QStringLiteral("曲线图"));
    EXPECT_NE(nameAt(form.get(), {104, 63}), QStringLiteral("曲线图"));
    // The status bars take the window's whole width at its foot.
    EXPECT_EQ(nameAt(form.get(), {0, 436}), QStringLiteral("查询日节律值"));
    EXPECT_EQ(nameAt(form.get(), {631, 393}), QStringLiteral("每日提示"));
    EXPECT_NE(nameAt(form.get(), {316, 392}), QStringLiteral("每日提示"));
    // The pointer lies under the chart, at its designed day column.
    const QWidget* pointer = testing::decoration(form.get(), QStringLiteral("dayPointer"));
    EXPECT_EQ(QRect(pointer->mapTo(form.get(), QPoint()), pointer->size()), QRect(300, 79, 14, 257));
}

TEST_F(CreatedForm, ControlsFollowTheirAnchoredEdgesWhenResized)
{
    form->show();
    form->resize(732, 487);
    QCoreApplication::sendPostedEvents();
    const auto placed = [&](const QWidget* w) { return QRect(w->mapTo(form.get(), QPoint()), w->size()); };
    EXPECT_EQ(placed(form->chartWidget()), QRect(104, 64, 628, 337));
    QWidget* zoom = named(QStringLiteral("缩放"));
    EXPECT_EQ(placed(zoom->parentWidget()), QRect(0, 0, 104, 443));  // the left panel
    EXPECT_EQ(placed(zoom), QRect(20, 419, 61, 17));
    QWidget* exit = named(QStringLiteral("退出"));
    EXPECT_EQ(placed(exit->parentWidget()), QRect(542, 418, 190, 25));  // the command strip
    EXPECT_EQ(placed(exit), QRect(709, 420, 22, 22));
    EXPECT_EQ(placed(named(QStringLiteral("查询日节律值"))), QRect(0, 465, 732, 22));
    EXPECT_EQ(testing::decoration(form.get(), QStringLiteral("dayPointer"))->height(), 307);
    EXPECT_EQ(placed(named(QStringLiteral("背景音乐"))).topLeft(), QPoint(668, 7));
}

TEST_F(CreatedForm, ShowsTheDesignedStatesLimitsAndHints)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Orvanta "));
    EXPECT_TRUE(named<QAbstractButton>(QStringLiteral("第一人显示曲线"))->isChecked());
    EXPECT_FALSE(named<QAbstractButton>(QStringLiteral("第二人显示曲线"))->isChecked());
    for (const char* name : {"第二人", "第二人出生年", "第二人出生月", "第二人出生日", "第二人出生日期卷动板"})
        EXPECT_FALSE(named(QString::fromUtf8(name))->isEnabled()) << name;
    QWidget* secondYear = named(QStringLiteral("第二人出生年"));
    int secondCaptions = 0;
    for (Label* label : captionsOf(form.get()))
        if (label->parentWidget() == secondYear->parentWidget()) {
            ++secondCaptions;
            EXPECT_FALSE(label->isEnabled()) << label->text().toStdString();
        }
    EXPECT_EQ(secondCaptions, 4);
    EXPECT_TRUE(named(QStringLiteral("第一人出生年"))->isEnabled());
    EXPECT_TRUE(named(QStringLiteral("第一人临界日"))->isHidden());
    EXPECT_TRUE(named(QStringLiteral("双人综合"))->isHidden());
    EXPECT_FALSE(named(QStringLiteral("虚线"))->isHidden());
    EXPECT_TRUE(testing::decoration(form.get(), QStringLiteral("cursorBar"))->isHidden());
    auto* zoom = named<QSlider>(QStringLiteral("缩放"));
    EXPECT_EQ(zoom->value(), 1);
    EXPECT_EQ(zoom->toolTip(), QStringLiteral("缩放100％"));
    EXPECT_EQ(named(QStringLiteral("相对综合"))->toolTip(), QStringLiteral("相对综合曲线查询"));
    EXPECT_EQ(named<SpeedButton>(QStringLiteral("退出"))->toolTip(), QStringLiteral("退出 (Ctrl+Q)"));
    EXPECT_EQ(named<SpeedButton>(QStringLiteral("情绪比较方式"))->text(), QStringLiteral("="));
    auto* top = topBar();
    auto* bottom = bottomBar();
    EXPECT_EQ(top->panel(0).text, QStringLiteral("每日提示"));
    EXPECT_EQ(bottom->panelCount(), 6);
    EXPECT_TRUE(bottom->panel(5).ownerDraw);

    // Before the settings are read nothing brings the typing into range; the
    // year and the values still stop at their limits.
    auto* year = named<SpinEdit>(QStringLiteral("查询年"));
    typeInto(year, QStringLiteral("99999"));
    EXPECT_EQ(year->Value(), 9999);
    QTest::keyClick(year, Qt::Key_Up);
    EXPECT_EQ(year->Value(), 9999);
    auto* month = named<SpinEdit>(QStringLiteral("查询月"));
    typeInto(month, QStringLiteral("-6"));
    QTest::keyClick(month, Qt::Key_Down);
    EXPECT_EQ(month->Value(), -7);
    auto* intellect = named<SpinEdit>(QStringLiteral("查询智力值"));
    typeInto(intellect, QStringLiteral("99"));
    QTest::keyClick(intellect, Qt::Key_Up);
    QTest::keyClick(intellect, Qt::Key_Up);
    EXPECT_EQ(intellect->Value(), 100);
    typeInto(intellect, QStringLiteral("-99"));
    QTest::keyClick(intellect, Qt::Key_Down);
    QTest::keyClick(intellect, Qt::Key_Down);
    EXPECT_EQ(intellect->Value(), -100);
    EXPECT_EQ(form->model().searchValues()[0], -100);
}

struct ExitCase {
    MessageAnswer answer;
    bool closes;
};

// The fixture is already a test class, so only the parameter interface is added. Inside this
// namespace testing:: means the program's own helpers, and Google Test needs the leading colons.
class ExitQuestion : public testing::FormFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitQuestion, OnlyYesClosesTheWindow)
{
    form->show();
    // Must be set before the click, since the question is asked and answered while the click is
    // handled.
    messages.answer = GetParam().answer;
    click(named(QStringLiteral("退出")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("退出Orvanta吗?"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("程序退出"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(form->isVisible(), !GetParam().closes);
}

// One case for each of the three buttons the question offers; No and Cancel must both leave the
// window open.
INSTANTIATE_TEST_SUITE_P(Answers, ExitQuestion,
                         ::testing::Values(ExitCase{MessageAnswer::Yes, true}, ExitCase{MessageAnswer::No, false},
                                           ExitCase{MessageAnswer::Cancel, false}));

class Captions : public testing::FormFixture {};

TEST_F(Captions, EveryCharacterLiesWholeInItsDesignedBox)
{
    form->show();
    const std::vector<Label*> labels = captionsOf(form.get());
    // Each character is a label of its own: three captions of four characters and three single
    // ones, 3 x 4 + 3 = 15.
    EXPECT_EQ(labels.size(), 15u);  // 出生日期 twice, 查询日期, 智 情 体
    for (Label* label : labels) {
        const QRect ink = label->inkRect();
        EXPECT_FALSE(ink.isEmpty()) << label->text().toStdString();
        EXPECT_TRUE(label->rect().contains(ink)) << label->text().toStdString() << " ink " << ink.height()
                                                 << " px high in a " << label->height() << " px box";
        // Disabled captions are drawn in gray and would not reach the darkness asked for below;
        // the next test counts their pixels instead.
        if (!label->isEnabled())
            continue;
        const QImage shown = label->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                dark += qGray(shown.pixel(x, y)) < 100;
        // The ink rectangle is the label's own account of where its text lies; counting dark
        // pixels in the grabbed picture shows that the text is painted too.
        EXPECT_GT(dark, 10) << label->text().toStdString();
    }
}

TEST_F(Captions, DisabledCaptionsAreGrayWithAWhiteEmboss)
{
    form->show();
    Label* label = nullptr;
    // The buddy is the field a caption belongs to, and it picks out a caption of the second
    // person, who is disabled at the start.
    for (Label* caption : captionsOf(form.get()))
        if (caption->buddy() == named(QStringLiteral("第二人出生年")))
            label = caption;
    ASSERT_NE(label, nullptr) << "the second person's fields have no caption";
    ASSERT_FALSE(label->isEnabled());
    const QImage shown = label->grab().toImage();
    int gray = 0, white = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            // The two ranges lie apart, so no pixel counts twice, and the shades from 151 to 239
            // between them count for neither.
            gray += qGray(p) >= 100 && qGray(p) <= 150;
            white += qGray(p) >= 240;
        }
    }
    EXPECT_GT(gray, 10);
    EXPECT_GT(white, 5);
}

// The widest value each field can hold, typed into it, shows whole: at
// every scale the fields keep their designed size and make room inside.
TEST_F(CreatedForm, EveryFieldShowsItsWidestValueWhole)
{
    form->show();
    finishStartUp();
    // Found by the names the window's language gives them.
    const auto shown = [](const char* context, const char* text) { return QCoreApplication::translate(context, text); };
    const QString firstPerson = shown("orvanta::MainWindow", "第一人");
    const std::pair<QString, const char*> widest[] = {
        {firstPerson + shown("orvanta::PersonPanel", "出生年"), "8888"},
        {firstPerson + shown("orvanta::PersonPanel", "出生月"), "12"},
        {firstPerson + shown("orvanta::PersonPanel", "出生日"), "28"},
        {shown("orvanta::MainWindow", "查询年"), "8888"},
        {shown("orvanta::MainWindow", "查询月"), "12"},
        {shown("orvanta::MainWindow", "查询日"), "28"},
        {shown("orvanta::MainWindow", "查询智力值"), "-100"},
        {shown("orvanta::MainWindow", "查询情绪值"), "-100"},
        {shown("orvanta::MainWindow", "查询体力值"), "-100"},
    };
    for (const auto& [name, value] : widest) {
        auto* field = named<SpinEdit>(name);
        typeInto(field, QString::fromUtf8(value));
        ASSERT_EQ(field->text(), QString::fromUtf8(value)) << name.toStdString();
        EXPECT_TRUE(testing::showsWholeText(field))
            << name.toStdString() << " cuts " << value << " at scale " << form->devicePixelRatioF();
    }
}

TEST(Pictures, EveryPictureOfTheWindowIsInTheResources)
{
    // A picture missing from the resources loads as a null one of size 0 x 0, so comparing sizes
    // also finds missing files. The pointer's 14 x 257 is the size it has in the window as
    // designed.
    EXPECT_EQ(pointerPicture().size(), QSize(14, 257));
    EXPECT_EQ(cursorBarPicture().size(), QSize(70, 16));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(headerPicture(i).size(), QSize(100, 64)) << i;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(noteFrame(i).size(), QSize(50, 50)) << i;
    // Walks the numbers from the first glyph to the last, so the enumerators must follow each
    // other without gaps, and one added outside these two ends would not be checked.
    for (int g = int(Glyph::Change); g <= int(Glyph::Right); ++g)
        EXPECT_FALSE(glyph(Glyph(g)).isNull()) << g;
}

}  // namespace
}  // namespace orvanta
