#include "platform/system/application.h"

#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/widgets/accessibility.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

namespace orvanta {

bool ErrorReporter::run(const std::function<bool()>& handler)
{
    try {
        return handler();
    } catch (const std::exception& e) {
        report(errorText(e));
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

namespace {

// Qt's own Simplified Chinese texts (standard buttons, the print dialog and
// its questions) whatever the system's language: the whole interface is
// Chinese. Without them installed, Qt's English texts stay.
void installChineseQtTexts(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

}  // namespace

Application::Application(int& argc, char** argv, MessageBoxes& messages)
    : QApplication(argc, argv), reporter_(messages, programCaption())
{
    setApplicationName(programCaption());
    installAccessibleInterfaces();
    installChineseQtTexts(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    return reporter_.run([&] { return QApplication::notify(receiver, event); });
}

}  // namespace orvanta
