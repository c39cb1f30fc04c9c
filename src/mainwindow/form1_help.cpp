// The help and About windows, each opened modally from the button bar.
#include "mainwindow/form1.h"

#include "help/about_dialog.h"
#include "help/help_window.h"
#include "platform/dialogs.h"

#include <memory>

namespace orvanta {

void TForm1::readmeButton1Click()
{
    const auto helps = std::make_unique<HelpWindow>(
        QStringLiteral(
            "F1 使用说明，Ctrl+P 打印，Ctrl+Q 退出，F2 人员信息，F3 月经周期，F5 曲线与临界日切换，Ctrl+T 今天，"
            "Ctrl+M 音乐开关，Ctrl+Shift+M 换音乐"),
        this);
    services_.modal.run(*helps);
}

void TForm1::helpButtonClick()
{
    const auto about = std::make_unique<AboutDialog>(services_.urls, services_.messages, this);
    services_.modal.run(*about);
}

}  // namespace orvanta
