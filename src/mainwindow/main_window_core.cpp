// The main window's paint dispatch, the first timer tick and closing.
#include "mainwindow/main_window.h"

#include "platform/dialogs.h"
#include "platform/widgets/paint_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace orvanta {

QWidget* MainWindow::chartWidget() const
{
    return chart;
}

void MainWindow::tick()
{
    stepNote();
    restoreSettings();
}

// The settings are read before the window is first shown, so it never shows
// today's dates first and a close right after start cannot overwrite them;
// the first tick then finds nothing left to do.
void MainWindow::restoreSettings()
{
    if (!wide.settingsPending)
        return;
    loadSettings();
    wide.settingsPending = false;
    state.refreshEnabled = true;
    describeDateBars();
    repaintChart();
}

void MainWindow::askToExit()
{
    const MessageAnswer answer = services_.messages.show(this, tr("退出Orvanta吗?"), tr("程序退出"),
                                                         MessageIcon::Question, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Yes)
        close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    saveSettings();
    event->accept();
}

}  // namespace orvanta
