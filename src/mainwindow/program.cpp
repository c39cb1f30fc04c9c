#include "mainwindow/program.h"

#include "mainwindow/form1.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/random.h"

#include <QScreen>

namespace orvanta {

int runProgram(int argc, char** argv)
{
    QtMessageBoxes messages;
    Application app(argc, argv, messages);
    installFontSubstitutes();

    SystemClock clock;
    SeededRandom random;
    TForm1 form({clock, messages, random, ProgramFiles(Application::applicationFilePath())});
    if (const QScreen* screen = form.screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return Application::exec();
}

}  // namespace orvanta
