// The help and About windows, each opened modally from the button bar.
#include "mainwindow/main_window.h"

#include "help/about_dialog.h"
#include "help/help_window.h"
#include "platform/dialogs.h"

#include <memory>

namespace orvanta {

void MainWindow::openHelp()
{
    const auto helps = std::make_unique<HelpWindow>(commandKeysText(), this);
    services_.modal.run(*helps);
}

void MainWindow::openAbout()
{
    const auto about = std::make_unique<AboutDialog>(services_.urls, services_.messages, this);
    services_.modal.run(*about);
}

}  // namespace orvanta
