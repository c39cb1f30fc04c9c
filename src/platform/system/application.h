#pragma once

#include <QApplication>

namespace orvanta {

// The program's application: Qt's own texts in Chinese and the accessible
// interfaces of the program's controls. Errors are caught where the program's
// code is called, at its connections, not around every event.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv);
};

// Qt's own Simplified Chinese texts (standard buttons, the print and file
// dialogs, the command line's messages) whatever the system's language: the
// whole interface is Chinese. Without them installed, Qt's English texts stay.
void installChineseQtTexts(QCoreApplication& app);

}  // namespace orvanta
