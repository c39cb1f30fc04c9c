// The critical-day view, the switch between the views, the pointer and the mouse.
#include "mainwindow/form1.h"

#include "chart/chart_columns.h"
#include "critical/critical_drawing.h"
#include "platform/handler_guard.h"
#include "platform/scoped_clear.h"
#include "platform/widgets/anchor_layout.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace orvanta {

Date TForm1::criticalBirthDate() const
{
    return RadioButtonA->isChecked() ? birthDateA() : birthDateB();
}

CriticalInput TForm1::criticalInput() const
{
    return {PaintBox1->width(), PaintBox1->height(), criticalBirthDate(), queryDate()};
}

void TForm1::DrawCriticalDays(Canvas& canvas)
{
    const CriticalInput input = criticalInput();
    const CriticalLayout layout = layoutCriticalDays(input, calendar);
    CriticalDrawInput draw;
    draw.printing = state.printing;
    draw.scaleX = printScale_.width();
    draw.scaleY = printScale_.height();
    draw.screenFontName = PaintBox1->font().family();
    drawCriticalDays(canvas, layout, input, draw);
    drawCriticalCursor(canvas, layout);
}

std::optional<Date> TForm1::CriticalDayAt(int x, int y) const
{
    return criticalDayAt(layoutCriticalDays(criticalInput(), calendar), x, y);
}

void TForm1::ChangeButtonClick()
{
    // The view changes first: the radio buttons below repaint, and their
    // report must be that of the view being switched to.
    state.curveView = !state.curveView;
    if (!state.curveView) {
        const ScopedClear quiet(state.refreshEnabled);
        PaintBox1->setCursor(Qt::PointingHandCursor);
        ChangeButton->setHint(QStringLiteral("生物节律曲线查询"));
        CheckBox1->hide();
        CheckBox2->hide();
        RadioButtonA->show();
        RadioButtonB->show();
        RadioButtonB->setChecked(true);
        for (QWidget* w : std::initializer_list<QWidget*>{leftQuery, rightQuery, twoManLine, lineType, twoManButton})
            w->setEnabled(false);
        if (!CheckBox2->isChecked())
            RadioButtonA->setChecked(true);
        pointer->hide();
        cursorBar->show();
    } else {
        PaintBox1->unsetCursor();
        ChangeButton->setHint(QStringLiteral("临界日查询"));
        CheckBox1->show();
        CheckBox2->show();
        RadioButtonA->hide();
        RadioButtonB->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{leftQuery, rightQuery, twoManLine, lineType, twoManButton})
            w->setEnabled(true);
        pointer->show();
        cursorBar->hide();
        // The person controls follow the tick boxes again, not the radio buttons.
        EnablePersonA(CheckBox1->isChecked());
        EnablePersonB(CheckBox2->isChecked());
    }
    RepaintChart();
}

Date TForm1::dateOfColumnAt(int x) const
{
    const DayColumns columns(PaintBox1->width(), wide.tables.dayWidth());
    const Date query = queryDate();
    return calendar.normalized(
        {query.year, query.month, query.day + columns.dayOffsetOf(columns.columnAt(x, wide.tables.dayWidth()))});
}

void TForm1::PaintBox1MouseMove(Qt::KeyboardModifiers, int x, int)
{
    if (!isActiveWindow() || !state.curveView)
        return;
    const Date pointed = dateOfColumnAt(x);
    ShowQueryDay(pointed.year, pointed.month, pointed.day);
    const int dayWidth = wide.tables.dayWidth();
    if (x < PaintBox1->width() - dayWidth) {
        const DayColumns columns(PaintBox1->width(), dayWidth);
        QRect designed = windowLayout_->designedRect(pointer);
        designed.moveLeft(PaintBox1->x() + columns.columnLeft(columns.columnAt(x, dayWidth), dayWidth));
        const QRect before = pointer->geometry();
        windowLayout_->redesign(pointer, designed);
        // A pointer moved to another column has the chart under it repainted,
        // and the bars go back to the query day when that repaint would come:
        // after the pending events, so this move's day stands until then.
        if (pointer->geometry() != before)
            QMetaObject::invokeMethod(
                this, [this] { runHandler(services_.messages, this, [this] { refreshReport(); }); },
                Qt::QueuedConnection);
    }
}

void TForm1::PaintBox1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    const ScopedClear quiet(state.refreshEnabled);
    if (state.curveView) {
        writeQueryDate(dateOfColumnAt(x));
        RepaintChart();
        SyncScrollBars();
    } else if (const std::optional<Date> picked = CriticalDayAt(x, y)) {
        showCurvesOn(*picked);
    }
}

// A date chosen in the critical-day view becomes the query day, and the curves show.
void TForm1::showCurvesOn(const Date& day)
{
    const ScopedClear quiet(state.refreshEnabled);
    writeQueryDate(day);
    SyncScrollBars();
    ChangeButtonClick();
}

}  // namespace orvanta
