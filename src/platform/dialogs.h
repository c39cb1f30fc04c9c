#pragma once

#include <QString>

class QWidget;

namespace orvanta {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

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

}  // namespace orvanta
