#include "print/print_job.h"

#include "model/print_scale.h"
#include "platform/painter_canvas.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <exception>

namespace orvanta {

bool QtPrintDialog::Execute(QPrinter& printer, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

PrintFactors printFactors(const QPaintDevice& device)
{
    return {deviceFactor(device.logicalDpiX()), deviceFactor(device.logicalDpiY())};
}

QString printPage(QPrinter& printer, const std::function<void(Canvas&, PrintFactors)>& draw)
{
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("无法开始打印到“%1”。").arg(target);
    try {
        PainterCanvas canvas(painter);
        canvas.setBrushColour(clWhite);
        draw(canvas, printFactors(printer));
    } catch (const std::exception& e) {
        printer.abort();
        painter.end();
        return QStringLiteral("打印时出错：%1").arg(QString::fromUtf8(e.what()));
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("打印到“%1”没有完成。").arg(target);
    return {};
}

}  // namespace orvanta
