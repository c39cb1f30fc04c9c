#pragma once

#include "platform/print_dialog.h"

#include <QString>
#include <functional>

class QPaintDevice;
class QPrinter;
class QWidget;

namespace orvanta {

class Canvas;

class QtPrintDialog final : public PrintDialog {
public:
    bool Execute(QPrinter& printer, QWidget* owner) override;
};

// The factors a screen pixel is multiplied by on a device, across and down.
struct PrintFactors {
    int x = 1;
    int y = 1;
};
PrintFactors printFactors(const QPaintDevice& device);

// Draws one page on a printer, from the printable area's top left corner,
// with a canvas and the printer's factors. Returns what went wrong starting,
// drawing or ending the job, empty when the page went out.
QString printPage(QPrinter& printer, const std::function<void(Canvas&, PrintFactors)>& draw);

}  // namespace orvanta
