// Printing the view that is shown, on one page.
#include "mainwindow/main_window.h"

#include "platform/dialogs.h"
#include "print/print_job.h"

#include <QLabel>
#include <QPrinter>
#include <QScopeGuard>

namespace orvanta {

void MainWindow::printChart()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!services_.printDialog.Execute(printer, this))
        return;
    QString error;
    {
        // However the job ends, later paints go to the screen again and the pointer shows.
        const bool curve = model_->curveView();
        if (curve)
            dayPointer->hide();
        state.printing = true;
        const auto restore = qScopeGuard([&] {
            state.printing = false;
            printScale_ = {1, 1};
            if (curve)
                dayPointer->show();
        });
        error = printPage(printer, [this](Canvas& canvas, PrintFactors factors) {
            printScale_ = {factors.x, factors.y};
            paintChart(canvas);
        });
    }
    // The pointer was hidden and shown again: the report goes back to the query day, as after any repaint.
    if (model_->curveView())
        repaintChart();
    if (!error.isEmpty())
        services_.messages.show(this, error, tr("打印"), MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace orvanta
