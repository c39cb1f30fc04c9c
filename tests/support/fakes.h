#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/random.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

namespace orvanta::testing {

class FixedClock final : public Clock {
public:
    explicit FixedClock(Date date) : date_(date) {}
    Date today() const override { return date_; }
    int64_t secondsSinceEpoch() const override { return 1'700'000'000; }
    void set(Date date) { date_ = date; }

private:
    Date date_;
};

// Hands out set numbers in turn, and remembers the seed and the ranges asked for.
class ScriptedRandom final : public RandomSource {
public:
    std::vector<int> numbers{0};
    std::vector<int> ranges;
    uint32_t seeded = 0;

    void seed(uint32_t value) override { seeded = value; }
    int below(int n) override
    {
        ranges.push_back(n);
        const int value = numbers[next_++ % numbers.size()];
        return value < n ? value : n - 1;
    }

private:
    std::size_t next_ = 0;
};

// Works a modal window with the test's script instead of waiting for a user;
// a window left open by the script is closed, as a user would in the end.
class ScriptedModal final : public ModalRunner {
public:
    std::function<void(QDialog&)> script;
    int runs = 0;

    void run(QDialog& dialog) override
    {
        ++runs;
        dialog.show();
        if (script)
            script(dialog);
        if (dialog.isVisible())
            dialog.close();
    }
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

}  // namespace orvanta::testing
