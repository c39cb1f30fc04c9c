#pragma once

#include <QString>
#include <optional>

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

// Asks for the name of a file to save: the caption, the name offered and
// the kind of file ("iCalendar 日历 (*.ics)", whose suffix is added to a
// name typed without one). Nothing when the user gives up. Behind an
// interface, so tests can answer it.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    virtual std::optional<QString> askFileName(QWidget* owner, const QString& caption, const QString& offered,
                                               const QString& kind, const QString& suffix) = 0;
};

// Qt's own dialog, in the program's language, also where the desktop has one of its own.
class QtSaveDialog final : public SaveDialog {
public:
    std::optional<QString> askFileName(QWidget* owner, const QString& caption, const QString& offered,
                                       const QString& kind, const QString& suffix) override;
};

}  // namespace orvanta
