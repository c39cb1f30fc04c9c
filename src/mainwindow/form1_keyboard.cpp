// The keyboard and screen readers: the focus order, the shortcuts, the
// chart's keys, and what a screen reader reads of every control.
#include "mainwindow/form1.h"

#include "critical/critical_drawing.h"
#include "platform/handler_guard.h"
#include "platform/widgets/focus_frame.h"
#include "platform/widgets/label.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "report/day_report.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>

namespace orvanta {

void TForm1::setUpKeyboard()
{
    new FocusFrame(this);
    PaintBox1->setFocusPolicy(Qt::StrongFocus);
    PaintBox1->setAccessibleRole(QAccessible::Chart);
    PaintBox1->OnResize = guardHandler(services_.messages, this, [this] { settleCriticalCursor(); });
    PaintBox1->OnKey = [this](const QKeyEvent& key) {
        bool used = false;
        runHandler(services_.messages, this, [&] { used = ChartKey(key); });
        return used;
    };
    PaintBox2->setFocusPolicy(Qt::TabFocus);
    PaintBox2->setAccessibleRole(QAccessible::Button);
    PaintBox2->setSwitchedOn(state.musicOn);
    lineType->setSwitchedOn(state.gridStyle == GridStyle::Dotted);
    twoManButton->setSwitchedOn(state.relativeComposite);
    twoManLine->setSwitchedOn(state.combinedTwo);
    nameControls();
    setFocusOrder();
    addShortcuts();
}

void TForm1::nameControls()
{
    personA.name(QStringLiteral("第一人"));
    personB.name(QStringLiteral("第二人"));
    const std::pair<QWidget*, const char*> names[] = {
        {queryYear, "查询年"},           {queryMonth, "查询月"},        {queryDay, "查询日"},
        {ScrollBarQ1, "查询日期卷动板"}, {ScrollBarQ2, "曲线图卷动板"}, {TrackBar1, "缩放"},
        {PaintBox2, "背景音乐"},         {compar1, "智力比较方式"},     {compar2, "情绪比较方式"},
        {compar3, "体力比较方式"},       {zlQuery, "查询智力值"},       {qxQuery, "查询情绪值"},
        {tlQuery, "查询体力值"},         {StatusBarA, "状态栏一"},      {StatusBarB, "状态栏二"},
    };
    for (auto [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
    const std::pair<Label*, QWidget*> captions[] = {
        {LabelC[0], queryYear}, {Labelz, zlQuery}, {Labelq, qxQuery}, {LabelT, tlQuery}};
    for (auto [caption, field] : captions)
        caption->setBuddy(field);
    for (int cycle = 0; cycle < 3; ++cycle)
        describeComparison(cycle);
}

// Reading order: the left column top to bottom, the note above the chart,
// the chart and its scroll bar, the value search strip, the button bar.
void TForm1::setFocusOrder()
{
    QWidget* const order[] = {
        CheckBox1,   RadioButtonA, ComboBoxA,   bronYearA,   bronMonthA,  bronDayA,     ScrollBarA,
        CheckBox2,   RadioButtonB, ComboBoxB,   bronYearB,   bronMonthB,  bronDayB,     ScrollBarB,
        TodayButton, queryYear,    queryMonth,  queryDay,    ScrollBarQ1, TrackBar1,    lineType,
        twoManLine,  twoManButton, PaintBox2,   PaintBox1,   ScrollBarQ2, compar1,      zlQuery,
        compar2,     qxQuery,      compar3,     tlQuery,     leftQuery,   rightQuery,   ChangeButton,
        nameButton,  SpeedButton1, PrintButton, changeMusic, helpButton,  readmeButton, exitButton,
    };
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::addShortcuts()
{
    const std::pair<SpeedButton*, const char*> buttons[] = {
        {readmeButton, "F1"}, {PrintButton, "Ctrl+P"}, {exitButton, "Ctrl+Q"},  {nameButton, "F2"},
        {SpeedButton1, "F3"}, {ChangeButton, "F5"},    {TodayButton, "Ctrl+T"}, {changeMusic, "Ctrl+Shift+M"},
    };
    for (auto [button, keys] : buttons) {
        const QKeySequence sequence(QString::fromLatin1(keys));
        button->setKeys(sequence.toString(QKeySequence::NativeText));
        auto* shortcut = new QShortcut(sequence, this);
        QObject::connect(shortcut, &QShortcut::activated, button, &SpeedButton::click);
    }
    auto* music = new QShortcut(QKeySequence(musicKeys()), this);
    QObject::connect(music, &QShortcut::activated, this,
                     guardHandler(services_.messages, this, [this] { PaintBox2Click(); }));
}

bool TForm1::ChartKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: TrackBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Minus: TrackBar1->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    default: break;
    }
    return state.curveView ? curveChartKey(key) : criticalChartKey(key);
}

// The chart's scroll bar takes the steps, as if it had the focus.
bool TForm1::curveChartKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: ScrollBarQ2->step(*ScrollBar::actionForKey(key.key())); return true;
    default: return false;
    }
}

bool TForm1::criticalChartKey(const QKeyEvent& key)
{
    const CriticalLayout layout = layoutCriticalDays(criticalInput(), calendar);
    const int at = criticalCursorIn(layout);
    int dx = 0, dy = 0;
    switch (key.key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: chooseCriticalDate(layout, at); return true;
    default: return false;
    }
    criticalCursor_ = stepCriticalCursor(layout, at, dx, dy);
    PaintBox1->update();
    return true;
}

// The cell the cursor is on; a table laid out anew may have fewer cells.
int TForm1::criticalCursorIn(const CriticalLayout& layout) const
{
    const bool valid = criticalCursor_ >= 0 && size_t(criticalCursor_) < layout.cells.size();
    return valid ? criticalCursor_ : firstCriticalDate(layout);
}

// Every change of the table's view, person, dates or size puts the cursor
// on a cell of the new table, so a paint only reads it.
void TForm1::settleCriticalCursor()
{
    if (!state.curveView)
        criticalCursor_ = criticalCursorIn(layoutCriticalDays(criticalInput(), calendar));
}

// Enter takes the date under the cursor as a click in its cell does.
void TForm1::chooseCriticalDate(const CriticalLayout& layout, int cell)
{
    if (const std::optional<Date> date = criticalDateOf(layout, cell))
        showCurvesOn(*date);
}

void TForm1::drawCriticalCursor(Canvas& canvas, const CriticalLayout& layout) const
{
    if (!PaintBox1->hasFocus() || state.printing)
        return;
    if (const int cell = criticalCursorIn(layout); cell >= 0)
        orvanta::drawCriticalCursor(canvas, layout.cells[size_t(cell)]);
}

// What a screen reader reads of the chart: the query day's report, or the
// critical-day table row by row.
void TForm1::describeChart()
{
    if (state.curveView) {
        PaintBox1->setAccessibleName(QCoreApplication::translate("MainWindow", "曲线图"));
        describeQueryDay();
        return;
    }
    PaintBox1->setAccessibleName(QCoreApplication::translate("MainWindow", "临界日"));
    PaintBox1->describe(criticalDaysText(layoutCriticalDays(criticalInput(), calendar)));
}

// The query day in the status bars' words, worked out from the dates.
void TForm1::describeQueryDay()
{
    const Date query = queryDate();
    const int weekday = weekdayOf(calendar.DayNumberOf(query));
    if (!state.twoPersons) {
        PaintBox1->describe(dateWeekdayText(query, weekday) + QStringLiteral("，") +
                            spokenValues(query, shownBirthDate()));
        return;
    }
    PaintBox1->describe(QStringLiteral("%1 %2，第一人 %3：%4；第二人 %5：%6")
                            .arg(dateText(query), weekdayAloneText(weekday), dateText(birthDateA()),
                                 spokenValues(query, birthDateA()), dateText(birthDateB()),
                                 spokenValues(query, birthDateB())));
}

// One person's intellect, emotion, physical and composite values of a day.
QString TForm1::spokenValues(const Date& day, const Date& birth) const
{
    const int32_t age = calendar.DayNumberOf(day) - calendar.DayNumberOf(birth);
    QStringList texts;
    for (const auto& [panel, text] : valuePanelTexts(dayPercentsAt(wide.tables, age), state.relativeComposite))
        texts << text;
    return texts.join(QStringLiteral("，"));
}

void TForm1::describeComparison(int cycle)
{
    SpeedButton* const buttons[3] = {compar1, compar2, compar3};
    const char* words = "等于";
    if (state.compareModes.at(size_t(cycle)) == CompareMode::AtLeast)
        words = "不小于";
    else if (state.compareModes.at(size_t(cycle)) == CompareMode::AtMost)
        words = "不大于";
    buttons[cycle]->setAccessibleDescription(QString::fromUtf8(words));
}

}  // namespace orvanta
