#pragma once

#include "platform/system/language.h"

#include <QApplication>

namespace orvanta {

// The program's application: its texts and Qt's own in the script's Chinese, the accessible
// interfaces of the program's controls. Errors are caught where the program's
// code is called, at its connections, not around every event.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv, Script script);
};

}  // namespace orvanta
