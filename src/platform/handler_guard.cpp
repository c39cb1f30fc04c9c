#include "platform/handler_guard.h"

#include "platform/dialogs.h"

namespace orvanta {

void showHandlerError(MessageBoxes& messages, QWidget* owner, const QString& text)
{
    messages.show(owner, text, programCaption(), MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace orvanta
