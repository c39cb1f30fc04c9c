// The keyboard and screen readers: the focus order, the shortcuts, the
// chart's keys, and what a screen reader reads of every control.
#include "mainwindow/main_window.h"

#include "mainwindow/person_panel.h"

#include "chart/chart_columns.h"
#include "critical/critical_drawing.h"
#include "model/phase_colour.h"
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

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSlider>

namespace orvanta {

namespace {

QRect cellRect(const CellRect& cell)
{
    return QRect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1));
}

}  // namespace

void MainWindow::setUpKeyboard()
{
    new FocusFrame(this);
    chart->setFocusPolicy(Qt::StrongFocus);
    chart->setAccessibleRole(QAccessible::Chart);
    chart->installEventFilter(this);
    musicNote->setFocusPolicy(Qt::TabFocus);
    musicNote->setAccessibleRole(QAccessible::Button);
    musicNote->setSwitchedOn(model_->musicOn());
    gridButton->setSwitchedOn(model_->gridStyle() == GridStyle::Dotted);
    relativeCompositeButton->setSwitchedOn(model_->relativeComposite());
    combinedTwoButton->setSwitchedOn(model_->combinedTwo());
    nameControls();
    setFocusOrder();
}

// The chart's keys; what it does not use goes on as usual.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != chart || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    bool used = false;
    runHandler(services_.messages, this, [&] { used = chartKey(*static_cast<QKeyEvent*>(event)); });
    return used;
}

void MainWindow::nameControls()
{
    firstPerson->nameControls(tr("第一人"));
    secondPerson->nameControls(tr("第二人"));
    const std::pair<QWidget*, const char*> names[] = {
        {queryFields[0], QT_TR_NOOP("查询年")},
        {queryFields[1], QT_TR_NOOP("查询月")},
        {queryFields[2], QT_TR_NOOP("查询日")},
        {queryDateBar, QT_TR_NOOP("查询日期卷动板")},
        {chartBar, QT_TR_NOOP("曲线图卷动板")},
        {zoomSlider, QT_TR_NOOP("缩放")},
        {musicNote, QT_TR_NOOP("背景音乐")},
        {compareButtons[0], QT_TR_NOOP("智力比较方式")},
        {compareButtons[1], QT_TR_NOOP("情绪比较方式")},
        {compareButtons[2], QT_TR_NOOP("体力比较方式")},
        {searchValueFields[0], QT_TR_NOOP("查询智力值")},
        {searchValueFields[1], QT_TR_NOOP("查询情绪值")},
        {searchValueFields[2], QT_TR_NOOP("查询体力值")},
        {gridButton, QT_TR_NOOP("虚线")},
        {combinedTwoButton, QT_TR_NOOP("双人综合")},
        {relativeCompositeButton, QT_TR_NOOP("相对综合")},
    };
    for (auto [control, name] : names)
        control->setAccessibleName(tr(name));
    const std::pair<Label*, QWidget*> captions[] = {{queryCaptions[0], queryFields[0]},
                                                    {searchCaptions[0], searchValueFields[0]},
                                                    {searchCaptions[1], searchValueFields[1]},
                                                    {searchCaptions[2], searchValueFields[2]}};
    for (auto [caption, field] : captions)
        caption->setBuddy(field);
    for (int cycle = 0; cycle < 3; ++cycle)
        describeComparison(cycle);
}

// Reading order: the left column top to bottom, the note above the chart,
// the chart and its scroll bar, the value search strip, the button bar.
void MainWindow::setFocusOrder()
{
    std::vector<QWidget*> order = firstPerson->focusOrder();
    const std::vector<QWidget*> second = secondPerson->focusOrder();
    order.insert(order.end(), second.begin(), second.end());
    const std::initializer_list<QWidget*> rest = {
        todayButton,
        queryFields[0],
        queryFields[1],
        queryFields[2],
        queryDateBar,
        zoomSlider,
        gridButton,
        combinedTwoButton,
        relativeCompositeButton,
        musicNote,
        chart,
        chartBar,
        compareButtons[0],
        searchValueFields[0],
        compareButtons[1],
        searchValueFields[1],
        compareButtons[2],
        searchValueFields[2],
        searchBackButton,
        searchForwardButton,
    };
    order.insert(order.end(), rest.begin(), rest.end());
    order.insert(order.end(), commandButtons_.begin(), commandButtons_.end());
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

bool MainWindow::chartKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Minus: zoomSlider->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    default: break;
    }
    return model_->curveView() ? curveChartKey(key) : criticalChartKey(key);
}

// The arrows step the chart's scroll bar, as if it had the focus; the page
// keys turn to the days before or after the ones the chart shows.
bool MainWindow::curveChartKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: chartBar->step(*ScrollBar::actionForKey(key.key())); return true;
    case Qt::Key_PageUp: turnChartPage(-1); return true;
    case Qt::Key_PageDown: turnChartPage(+1); return true;
    default: return false;
    }
}

void MainWindow::turnChartPage(int direction)
{
    const DayColumns columns(chart->width(), wide.tables.dayWidth());
    const int daysShown = 2 * columns.sideDays + 1;
    const Date query = queryDate();
    model_->setDates({.query = calendar.normalized({query.year, query.month, query.day + direction * daysShown})});
}

bool MainWindow::criticalChartKey(const QKeyEvent& key)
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
    showCriticalCursor(layout);
    return true;
}

// The cell the cursor is on; a table laid out anew may have fewer cells.
int MainWindow::criticalCursorIn(const CriticalLayout& layout) const
{
    const bool valid = criticalCursor_ >= 0 && size_t(criticalCursor_) < layout.cells.size();
    return valid ? criticalCursor_ : firstCriticalDate(layout);
}

// Every change of the table's view, person, dates or size puts the cursor
// on a cell of the new table, so a paint only reads it; a screen reader
// gets the table's dates as the chart's items.
void MainWindow::settleCriticalCursor()
{
    if (model_->curveView()) {
        chart->setAccessibleItems({}, QAccessible::ListItem);
        return;
    }
    const CriticalLayout layout = layoutCriticalDays(criticalInput(), calendar);
    criticalCursor_ = criticalCursorIn(layout);
    std::vector<AccessibleItem> items;
    for (const CriticalCell& cell : layout.cells)
        if (cell.kind != CriticalCellKind::SectionLabel)
            items.push_back({criticalCellText(cell), cellRect(cell.hit)});
    chart->setAccessibleItems(std::move(items), QAccessible::ListItem);
    showCriticalCursor(layout);
}

// The cursor drawn, and told to a screen reader as the focused date.
void MainWindow::showCriticalCursor(const CriticalLayout& layout)
{
    int item = -1;
    for (int cell = 0; cell <= criticalCursor_ && size_t(cell) < layout.cells.size(); ++cell)
        item += layout.cells[size_t(cell)].kind != CriticalCellKind::SectionLabel;
    chart->setCurrentItem(item);
    chart->update();
}

// Enter takes the date under the cursor as a click in its cell does.
void MainWindow::chooseCriticalDate(const CriticalLayout& layout, int cell)
{
    if (const std::optional<Date> date = criticalDateOf(layout, cell))
        showCurvesOn(*date);
}

void MainWindow::drawCriticalCursor(Canvas& canvas, const CriticalLayout& layout) const
{
    if (!chart->hasFocus() || state.printing)
        return;
    if (const int cell = criticalCursorIn(layout); cell >= 0)
        orvanta::drawCriticalCursor(canvas, layout.cells[size_t(cell)]);
}

// What a screen reader reads of the chart: the query day's report, or whose
// critical days the table lists, its dates being its items.
void MainWindow::describeChart()
{
    if (model_->curveView()) {
        chart->setAccessibleRole(QAccessible::Chart);
        chart->setAccessibleName(tr("曲线图"));
        describeQueryDay();
        return;
    }
    const Person person = model_->criticalPerson();
    chart->setAccessibleRole(QAccessible::List);
    chart->setAccessibleName(tr("临界日"));
    chart->describe(tr("%1（%2出生）的临界日表：方向键选日期，回车显示那天的曲线，Ctrl+S 存为日历")
                        .arg(person == Person::First ? tr("第一人") : tr("第二人"), dateText(birthDate(person))));
}

// The query day in the status bars' words, worked out from the dates.
void MainWindow::describeQueryDay()
{
    const Date query = queryDate();
    const int weekday = weekdayOf(calendar.DayNumberOf(query));
    if (!model_->twoPersons()) {
        chart->describe(dateWeekdayText(query, weekday) + tr("，") + spokenValues(query, shownBirthDate()) +
                        spokenPhase(query));
        return;
    }
    const Date first = birthDate(Person::First);
    const Date second = birthDate(Person::Second);
    // The date as spoken, not spaced out as the narrow status panel shows it.
    chart->describe(tr("%1，第一人 %2：%3；第二人 %4：%5")
                        .arg(dateWeekdayText(query, weekday), dateText(first), spokenValues(query, first),
                             dateText(second), spokenValues(query, second)) +
                    spokenPhase(query));
}

// The day's phase of the menstrual cycle, once one is entered.
QString MainWindow::spokenPhase(const Date& day) const
{
    const MenstrualCycle& cycle = model_->cycle();
    if (!cycle.colouring)
        return {};
    const int32_t offset = calendar.DayNumberOf(day) - calendar.DayNumberOf(cycle.lastPeriod);
    switch (cyclePhaseOf(offset, cycle.length)) {
    case CyclePhase::Menstruation: return tr("，月经期");
    case CyclePhase::Fertile: return tr("，受孕期");
    case CyclePhase::Safe: return tr("，安全期");
    }
    return {};
}

// One person's intellect, emotion, physical and composite values of a day.
QString MainWindow::spokenValues(const Date& day, const Date& birth) const
{
    const int32_t age = calendar.DayNumberOf(day) - calendar.DayNumberOf(birth);
    QStringList texts;
    for (const auto& [panel, text] : valuePanelTexts(dayPercentsAt(wide.tables, age), model_->relativeComposite()))
        texts << text;
    return texts.join(tr("，"));
}

void MainWindow::describeComparison(int cycle)
{
    const char* words = QT_TR_NOOP("等于");
    if (model_->compareMode(cycle) == CompareMode::AtLeast)
        words = QT_TR_NOOP("不小于");
    else if (model_->compareMode(cycle) == CompareMode::AtMost)
        words = QT_TR_NOOP("不大于");
    compareButtons[std::size_t(cycle)]->setAccessibleDescription(tr(words));
}

}  // namespace orvanta
