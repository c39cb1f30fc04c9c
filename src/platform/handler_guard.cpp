#include "platform/handler_guard.h"

#include "platform/dialogs.h"
#include "platform/system/file_io.h"

#include <new>
#include <stdexcept>
#include <system_error>

namespace orvanta {

QString errorText(const std::exception& error)
{
    const QString internal = QStringLiteral("程序内部出错，操作未能完成。");
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("内存不足，操作未能完成。");
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        const std::error_category& category = system->code().category();
        const bool errorNumber = category == std::generic_category() || category == std::system_category();
        return errorNumber ? fileErrorText(system->code().value()) : internal;
    }
    // The program's own errors are runtime errors with a Chinese text; the
    // library's other exceptions (a bad index, a bad cast) are faults of the program.
    return dynamic_cast<const std::runtime_error*>(&error) ? QString::fromUtf8(error.what()) : internal;
}

void showHandlerError(MessageBoxes& messages, QWidget* owner, const QString& text)
{
    messages.show(owner, text, programCaption(), MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace orvanta
