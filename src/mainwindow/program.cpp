#include "mainwindow/program.h"

#include "mainwindow/form1.h"
#include "media/fluid_player.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/random.h"
#include "platform/termination.h"

#include <QScreen>

namespace orvanta {

int runProgram(int argc, char** argv)
{
    QtMessageBoxes messages;
    Application app(argc, argv, messages);
    installFontSubstitutes();

    SystemClock clock;
    SeededRandom random;
    QtModalRunner modal;
    FluidMediaPlayer media;
    TForm1 form({clock, messages, modal, random, media, ProgramFiles(Application::applicationFilePath())});
    // A signal or the end of the desktop session saves as a close does, without the exit question.
    const auto saveAndQuit = [&form] {
        form.FormClose();
        Application::exit(0);
    };
    const TerminationSignals termination(saveAndQuit);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form] { form.FormClose(); });
    if (const QScreen* screen = form.screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return Application::exec();
}

}  // namespace orvanta
