#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QString>
#include <vector>

namespace orvanta::testing {

class FixedClock final : public Clock {
public:
    explicit FixedClock(Date date) : date_(date) {}
    Date today() const override { return date_; }
    void set(Date date) { date_ = date; }

private:
    Date date_;
};

// Answers every message box with a set answer and remembers what was asked.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        QString text;
        QString caption;
        MessageIcon icon;
        MessageButtons buttons;
    };

    MessageAnswer answer = MessageAnswer::Ok;
    std::vector<Shown> shown;

    MessageAnswer show(QWidget*, const QString& text, const QString& caption, MessageIcon icon,
                       MessageButtons buttons) override
    {
        shown.push_back({text, caption, icon, buttons});
        return answer;
    }
};

} // namespace orvanta::testing
