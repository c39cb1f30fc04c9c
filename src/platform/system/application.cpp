#include "platform/system/application.h"

#include "platform/dialogs.h"
#include "platform/widgets/accessibility.h"
#include "platform/widgets/accessible_extents.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orvanta {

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

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(programCaption());
    installAccessibleInterfaces();
    reportAccessibleExtentsInScreenPixels();
    installChineseQtTexts(*this);
}

}  // namespace orvanta
