// The help and About windows, each opened modally from the button bar.
#include "mainwindow/main_window.h"

#include "help/tabout_dlg.h"
#include "help/thelps.h"
#include "platform/dialogs.h"

#include <memory>

namespace orvanta {

void MainWindow::openHelp()
{
    const auto helps = std::make_unique<Thelps>(this);
    services_.modal.run(*helps);
}

void MainWindow::openAbout()
{
    const auto about = std::make_unique<TAboutDlg>(services_.urls, services_.messages, this);
    services_.modal.run(*about);
}

}  // namespace orvanta
