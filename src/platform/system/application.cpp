#include "platform/system/application.h"

#include "platform/dialogs.h"
#include "platform/widgets/accessibility.h"
#include "platform/widgets/accessible_extents.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orvanta {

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

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(programCaption());
    installAccessibleInterfaces();
    reportAccessibleExtentsInScreenPixels();
    installChineseQtTexts(*this);
}

}  // namespace orvanta
