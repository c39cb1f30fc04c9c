#include "platform/system/application.h"

#include "platform/dialogs.h"

#include <exception>

namespace orvanta {

bool ErrorReporter::run(const std::function<bool()>& handler)
{
    try {
        return handler();
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("未知错误"));
    }
    return false;
}

void ErrorReporter::report(const QString& text)
{
    // An error raised while the box itself is up is not shown again.
    if (reporting_)
        return;
    reporting_ = true;
    messages_.show(QApplication::activeWindow(), text, caption_, MessageIcon::Error, MessageButtons::Ok);
    reporting_ = false;
}

Application::Application(int& argc, char** argv, MessageBoxes& messages)
    : QApplication(argc, argv), reporter_(messages, programCaption())
{
    setApplicationName(programCaption());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    return reporter_.run([&] { return QApplication::notify(receiver, event); });
}

}  // namespace orvanta
