#pragma once

class QPrinter;
class QWidget;

namespace orvanta {

// The print dialog, behind an interface so tests can choose a printer (or a
// PDF file) without a dialog. Returns whether the user confirmed.
class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    virtual bool Execute(QPrinter& printer, QWidget* owner) = 0;
};

}  // namespace orvanta
