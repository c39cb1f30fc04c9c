#include "print/print_job.h"

#include "model/print_scale.h"
#include "platform/drawing/painter_canvas.h"
#include "platform/handler_guard.h"
#include "platform/system/atomic_file.h"

#include <QCoreApplication>
#include <QFile>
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

namespace {

QString drawPage(QPrinter& printer, const QString& target, const std::function<void(Canvas&, PrintFactors)>& draw)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return QCoreApplication::translate("Print", "无法开始打印到“%1”。").arg(target);
    try {
        PainterCanvas canvas(painter);
        canvas.setBrushColour(clWhite);
        draw(canvas, printFactors(printer));
    } catch (const std::exception& e) {
        printer.abort();
        painter.end();
        return QCoreApplication::translate("Print", "打印时出错：%1").arg(errorText(e));
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QCoreApplication::translate("Print", "打印到“%1”没有完成。").arg(target);
    return {};
}

// The PDF writer does not report a write that failed (a full disk): the
// file is checked to be whole, from its header to its end marker.
bool isWholePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64 || !file.read(5).startsWith("%PDF-"))
        return false;
    file.seek(file.size() - 32);
    return file.read(32).trimmed().endsWith("%%EOF");
}

// A PDF is written beside the file asked for and takes its place only when
// it is whole, so a failed print leaves no broken file, nor destroys an
// earlier one.
QString printPdf(QPrinter& printer, const std::function<void(Canvas&, PrintFactors)>& draw)
{
    const QString target = printer.outputFileName();
    StagedFile staged(target, NamedBy::User);
    if (!staged.ok())
        return QCoreApplication::translate("Print", "无法打印到“%1”：%2").arg(target, staged.error());
    printer.setOutputFileName(staged.temporaryPath());
    const QString error = drawPage(printer, target, draw);
    printer.setOutputFileName(target);
    if (!error.isEmpty())
        return error;
    if (!isWholePdf(staged.temporaryPath()))
        return QCoreApplication::translate("Print",
                                           "打印到“%1”没有完成：文件没有写完整，也许磁盘已满。请腾出空间后再试。")
            .arg(target);
    if (!staged.commit())
        return QCoreApplication::translate("Print", "打印到“%1”没有完成：%2").arg(target, staged.error());
    return {};
}

}  // namespace

QString printPage(QPrinter& printer, const std::function<void(Canvas&, PrintFactors)>& draw)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printPdf(printer, draw);
    return drawPage(printer, printer.printerName(), draw);
}

}  // namespace orvanta
