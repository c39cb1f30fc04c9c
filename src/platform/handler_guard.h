#pragma once

#include <QString>
#include <concepts>
#include <exception>
#include <utility>

class QWidget;

namespace orvanta {

class MessageBoxes;

// What a handler threw, in words for the user: a UserError's text as it is,
// lack of memory as such; anything else is a fault of the program, shown
// as such, its type and English text written to standard error.
QString errorText(const std::exception& error);

// What the user is told of a thrown thing that is no exception at all.
QString unknownErrorText();

// Shows what a handler threw: its text in an error box over the window.
void showHandlerError(MessageBoxes& messages, QWidget* owner, const QString& text);

// Runs a handler that a signal or a control's callback calls. Qt leaves an
// exception that travels through its signals and events undefined, so one
// is caught here, shown, and the program goes on.
template <typename Handler>
void runHandler(MessageBoxes& messages, QWidget* owner, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        showHandlerError(messages, owner, errorText(e));
    } catch (...) {
        showHandlerError(messages, owner, unknownErrorText());
    }
}

// A handler wrapped for a connection: called with a signal's arguments, it
// runs the handler through runHandler. Constrained, so that a signal passes
// only the arguments the handler takes.
template <typename Handler>
class GuardedHandler {
public:
    GuardedHandler(MessageBoxes& messages, QWidget* owner, Handler handler)
        : messages_(&messages), owner_(owner), handler_(std::move(handler))
    {
    }

    template <typename... Arguments>
    requires std::invocable<const Handler&, Arguments...>
    void operator()(Arguments&&... arguments) const
    {
        runHandler(*messages_, owner_, [&] { handler_(std::forward<Arguments>(arguments)...); });
    }

private:
    MessageBoxes* messages_;
    QWidget* owner_;
    Handler handler_;
};

template <typename Handler>
GuardedHandler<Handler> guardHandler(MessageBoxes& messages, QWidget* owner, Handler handler)
{
    return {messages, owner, std::move(handler)};
}

}  // namespace orvanta
