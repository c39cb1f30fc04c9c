// The main window's paint dispatch, the first timer tick and closing.
#include "mainwindow/form1.h"

#include "platform/dialogs.h"
#include "platform/widgets/paint_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace orvanta {

void TForm1::PaintBox1Paint(Canvas& canvas)
{
    if (state.curveView)
        DrawCurveChart(canvas);
    else
        DrawCriticalDays(canvas);
}

void TForm1::Timer1Timer()
{
    stepNote();
    restoreSettings();
}

// The settings are read before the window is first shown, so it never shows
// today's dates first and a close right after start cannot overwrite them;
// the first tick then finds nothing left to do.
void TForm1::restoreSettings()
{
    if (!wide.settingsPending)
        return;
    LoadSettings();
    wide.settingsPending = false;
    state.refreshEnabled = true;
    RepaintChart();
}

void TForm1::exitButtonClick()
{
    const MessageAnswer answer =
        services_.messages.show(this, QStringLiteral("退出Orvanta吗?"), QStringLiteral("程序退出"),
                                MessageIcon::Question, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Yes)
        close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    SaveSettings();
}

}  // namespace orvanta
