// The chart: its paint, and the two views drawn from the model.
#include "mainwindow/main_window.h"

#include "critical/critical_drawing.h"
#include "platform/widgets/paint_box.h"

namespace orvanta {

// Both branches gather their input from the model anew on each call, so a changed date or mode
// shows at the next paint without any cached chart data to invalidate.
void MainWindow::paintChart(Canvas& canvas)
{
    if (model_->curveView())
        drawCurves(canvas);
    else
        drawCriticalTable(canvas);
}

ChartInput MainWindow::chartInput() const
{
    const WindowModel& m = *model_;
    ChartInput in;
    // The size is the widget's own even while printing; the enlargement travels separately in
    // scaleX and scaleY, which stay 1 when no page is drawn.
    in.width = chart->width();
    in.height = chart->height();
    in.query = m.queryDate();
    in.birthA = m.birthDate(Person::First);
    in.birthB = m.birthDate(Person::Second);
    in.showA = m.isShown(Person::First);
    in.showB = m.isShown(Person::Second);
    in.twoPersons = m.twoPersons();
    in.combinedTwo = m.combinedTwo();
    in.relativeComposite = m.relativeComposite();
    in.cycleColouring = m.cycle().colouring;
    in.gridStyle = m.gridStyle();
    in.lastPeriod = m.cycle().lastPeriod;
    in.cycleLength = m.cycle().length;
    in.printing = state.printing;
    in.scaleX = printScale_.width();
    in.scaleY = printScale_.height();
    return in;
}

void MainWindow::drawCurves(Canvas& canvas)
{
    drawCurveChart(canvas, chartInput(), calendar, wide.tables);
}

CriticalInput MainWindow::criticalInput() const
{
    return {chart->width(), chart->height(), birthDate(model_->criticalPerson()), queryDate()};
}

void MainWindow::drawCriticalTable(Canvas& canvas)
{
    const CriticalInput input = criticalInput();
    // The layout is computed once and serves both the table and the cursor, so the two agree on
    // where the cells are.
    const CriticalLayout layout = layoutCriticalDays(input, calendar);
    CriticalDrawInput draw;
    draw.printing = state.printing;
    draw.scaleX = printScale_.width();
    draw.scaleY = printScale_.height();
    draw.screenFontName = chart->font().family();
    drawCriticalDays(canvas, layout, input, draw);
    // The cursor comes last, since the table drawn after it could cover it.
    drawCriticalCursor(canvas, layout);
}

}  // namespace orvanta
