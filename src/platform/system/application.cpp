#include "platform/system/application.h"

#include "platform/dialogs.h"
#include "platform/widgets/accessibility.h"
#include "platform/widgets/accessible_extents.h"

namespace orvanta {

Application::Application(int& argc, char** argv, Script script) : QApplication(argc, argv)
{
    setApplicationName(programCaption());
    installProgramLanguage(*this, script);
    installAccessibleInterfaces();
    reportAccessibleExtentsInScreenPixels();
}

}  // namespace orvanta
