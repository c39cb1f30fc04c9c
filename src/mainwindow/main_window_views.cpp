// The critical-day view, the switch between the views, the pointer and the mouse.
#include "mainwindow/main_window.h"

#include "mainwindow/person_panel.h"

#include "chart/chart_columns.h"
#include "critical/critical_drawing.h"
#include "platform/handler_guard.h"
#include "platform/widgets/anchor_layout.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"

#include <QAction>
#include <QLabel>

namespace orvanta {

void MainWindow::switchView()
{
    model_->setCurveView(!model_->curveView());
}

// The critical-day view shows the second person's table when that person is
// shown, the first's otherwise; a radio button chooses between them.
void MainWindow::showView()
{
    const bool curves = model_->curveView();
    if (curves)
        chart->unsetCursor();
    else
        chart->setCursor(Qt::PointingHandCursor);
    command(CommandId::SwitchView)->setText(curves ? tr("临界日查询") : tr("生物节律曲线查询"));
    for (Person person : kPersons)
        panelOf(person)->showCurveControls(curves);
    updateCommands();
    dayPointer->setVisible(curves);
    cursorBar->setVisible(!curves);
    // The second person first, as the table has always been chosen: the
    // keyboard then moves on as the first person's fields close and open.
    if (!curves) {
        model_->setCriticalPerson(Person::Second);
        if (!model_->isShown(Person::Second))
            model_->setCriticalPerson(Person::First);
    }
    showPersons();
}

Date MainWindow::dateOfColumnAt(int x) const
{
    const DayColumns columns(chart->width(), wide.tables.dayWidth());
    const Date query = queryDate();
    return calendar.normalized(
        {query.year, query.month, query.day + columns.dayOffsetOf(columns.columnAt(x, wide.tables.dayWidth()))});
}

void MainWindow::pointChartAt(QPoint at)
{
    if (!isActiveWindow() || !model_->curveView())
        return;
    const int x = at.x();
    reportDay(dateOfColumnAt(x));
    const int dayWidth = wide.tables.dayWidth();
    if (x < chart->width() - dayWidth) {
        const DayColumns columns(chart->width(), dayWidth);
        QRect designed = windowLayout_->designedRect(dayPointer);
        designed.moveLeft(chart->x() + columns.columnLeft(columns.columnAt(x, dayWidth), dayWidth));
        const QRect before = dayPointer->geometry();
        windowLayout_->redesign(dayPointer, designed);
        // A pointer moved to another column has the chart under it repainted,
        // and the bars go back to the query day when that repaint would come:
        // after the pending events, so this move's day stands until then.
        if (dayPointer->geometry() != before)
            QMetaObject::invokeMethod(
                this, [this] { runHandler(services_.messages, this, [this] { refreshReport(); }); },
                Qt::QueuedConnection);
    }
}

void MainWindow::pickChartAt(QPoint at)
{
    if (model_->curveView())
        model_->setDates({.query = dateOfColumnAt(at.x())});
    else if (const std::optional<Date> picked =
                 criticalDayAt(layoutCriticalDays(criticalInput(), calendar), at.x(), at.y()))
        showCurvesOn(*picked);
}

// A date chosen in the critical-day view becomes the query day, and the curves show.
void MainWindow::showCurvesOn(const Date& day)
{
    writeDatesQuietly({.query = day});
    switchView();
}

}  // namespace orvanta
