#include "mainwindow/program.h"

#include "help/about_dialog.h"
#include "mainwindow/command_line.h"
#include "mainwindow/main_window.h"
#include "media/fluid_player.h"
#include "platform/dialogs.h"
#include "platform/drawing/fonts.h"
#include "platform/media_player.h"
#include "platform/system/application.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/termination.h"
#include "platform/url_opener.h"
#include "platform/widgets/paint_box.h"
#include "print/print_job.h"

#include <QEvent>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace orvanta {

namespace {

// Runs an action once the chart has been painted for the first time.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> action) : action_(std::move(action))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && action_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(action_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> action_;
};

// Qt hands the X server the pixels of every repaint in shared memory, and
// then waits for the server to be done with them before it paints again: a
// round trip and an event for each of the turning note's ten repaints a
// second. Sent as plain requests the note's small picture costs a fraction
// of that, and the window's few large repaints hardly more.
void sendPixelsAsRequests()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace

int runProgram(int argc, char** argv, Music music)
{
    if (isCommandLine(argc, argv))
        return runCommandLine(argc, argv);
    if (!hasDisplay())
        return sayThereIsNoDisplay(argc, argv);
    sendPixelsAsRequests();
    const Script script = scriptFromEnvironment();
    tellFontsTheLanguage(script);
    QtMessageBoxes messages;
    Application app(argc, argv, script);
    installFontSubstitutes();
    // The menu entry an installed program comes with.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Orvanta"));
    // The picture of its own; looking the icon up in the desktop's theme would delay the window.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/artwork/about_small.png")));

    SystemClock clock;
    SeededRandom random;
    QtModalRunner modal;
    std::unique_ptr<MediaPlayer> media;
    std::function<void()> startMusicEngine;
    if (music == Music::Play) {
        auto fluid = std::make_unique<FluidMediaPlayer>();
        startMusicEngine = [player = fluid.get()] { player->startEngine(); };
        media = std::move(fluid);
    } else {
        media = std::make_unique<SilentMediaPlayer>();
    }
    QtPrintDialog printDialog;
    DesktopUrlOpener urls;
    QtSaveDialog saveDialog;
    MainWindow form({clock, messages, modal, random, *media, printDialog, urls, saveDialog,
                     ProgramFiles::forProgram(Application::applicationFilePath())});
    // The synthesiser and its libraries load once the window has been painted:
    // loading them meanwhile would hold the window up.
    const AfterFirstPaint engine(form.chartWidget(), startMusicEngine);
    // A signal or the end of the desktop session saves as a close does, without the exit question.
    const auto saveAndQuit = [&form] {
        form.saveSettings();
        Application::exit(0);
    };
    const TerminationSignals termination(saveAndQuit);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form] { form.saveSettings(); });
    if (const QScreen* screen = form.screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return Application::exec();
}

}  // namespace orvanta
