// The curve view of the chart, drawn from the window's controls and state.
#include "mainwindow/form1.h"

#include "platform/widgets/paint_box.h"

#include <QCheckBox>

namespace orvanta {

// Takes a fresh snapshot on each call, so the drawing code works from plain values and needs no
// access to the controls.
ChartInput TForm1::chartInput() const
{
    ChartInput in;
    in.width = PaintBox1->width();
    in.height = PaintBox1->height();
    in.query = queryDate();
    in.birthA = birthDateA();
    in.birthB = birthDateB();
    in.showA = CheckBox1->isChecked();
    in.showB = CheckBox2->isChecked();
    in.twoPersons = state.twoPersons;
    in.combinedTwo = state.combinedTwo;
    in.relativeComposite = state.relativeComposite;
    in.cycleColouring = state.cycleColouring;
    in.gridStyle = state.gridStyle;
    in.lastPeriod = {state.lastPeriodYear, state.lastPeriodMonth, state.lastPeriodDay};
    in.cycleLength = state.cycleLength;
    in.printing = state.printing;
    // Both factors are 1 except while a page is drawn for the printer.
    in.scaleX = printScale_.width();
    in.scaleY = printScale_.height();
    return in;
}

// Runs from PaintBox1Paint while state.curveView is set. The input is gathered anew each time, so
// a repaint is enough to show a changed setting.
void TForm1::DrawCurveChart(Canvas& canvas)
{
    drawCurveChart(canvas, chartInput(), calendar, wide.tables);
}

}  // namespace orvanta
