#include "platform/handler_guard.h"

#include "platform/dialogs.h"
#include "platform/user_error.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <new>
#include <typeinfo>

namespace orvanta {

namespace {

// The exception's type as the source spells it ("std::out_of_range").
QString typeName(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
    return QString::fromUtf8(status == 0 ? readable.get() : mangled);
}

// A fault of the program or a library: the user learns only that the
// operation failed; the details go to standard error for whoever looks into it.
QString internalErrorText(const std::exception& error)
{
    qWarning().noquote() << "Internal error:" << typeName(error) << "-" << QString::fromUtf8(error.what());
    return QCoreApplication::translate("Errors", "程序内部出错，操作未能完成。");
}

}  // namespace

QString errorText(const std::exception& error)
{
    if (dynamic_cast<const UserError*>(&error))
        return QString::fromUtf8(error.what());
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QCoreApplication::translate("Errors", "内存不足，操作未能完成。");
    return internalErrorText(error);
}

QString unknownErrorText()
{
    return QCoreApplication::translate("Errors", "未知错误");
}

void showHandlerError(MessageBoxes& messages, QWidget* owner, const QString& text)
{
    messages.show(owner, text, programCaption(), MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace orvanta
