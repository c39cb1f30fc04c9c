#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace orvanta {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNoCancel, OverwriteDiscard };
enum class MessageAnswer { Ok, Yes, No, Cancel, Overwrite, Discard };

// The program's title, and the caption of its message boxes.
inline QString programCaption()
{
    return QStringLiteral("Orvanta ");
}

// Message boxes behind an interface, so tests can answer them.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer show(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                               MessageButtons buttons) = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                       MessageButtons buttons) override;
};

// Puts a window in the middle of the screen that holds its owner (of the
// primary screen when it has none), title bar and border included. On
// Wayland the compositor places windows, and this does nothing.
void centreOnOwnersScreen(QWidget& window);

// Shows a window modally until it closes, centred on its owner's screen,
// behind an interface so tests can work a dialog and close it themselves.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual void run(QDialog& dialog) = 0;
};

class QtModalRunner final : public ModalRunner {
public:
    void run(QDialog& dialog) override;
};

}  // namespace orvanta
