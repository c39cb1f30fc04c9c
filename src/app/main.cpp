#include "mainwindow/form1.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QScreen>

int main(int argc, char** argv)
{
    orvanta::QtMessageBoxes messages;
    orvanta::Application app(argc, argv, messages);
    orvanta::installFontSubstitutes();

    orvanta::SystemClock clock;
    orvanta::TForm1 form({clock, messages, orvanta::ProgramFiles(orvanta::Application::applicationFilePath())});
    if (const QScreen* screen = form.screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return orvanta::Application::exec();
}
