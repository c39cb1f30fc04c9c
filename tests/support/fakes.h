#pragma once

#include "platform/dialogs.h"
#include "platform/media_player.h"
#include "platform/print_dialog.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/url_opener.h"

#include <QDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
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

// A media player that plays nothing and remembers what it was asked, with
// the notices a real one gives, delivered after the call that caused them.
class FakeMediaPlayer final : public MediaPlayer {
public:
    enum class State { Closed, Stopped, Playing, Paused };
    State state = State::Closed;
    QString file;
    QString fileName;
    int position = 0;  // how far the piece has played, in steps of the test's choosing
    std::vector<QString> calls;
    bool failOpen = false;

    void setFileName(const QString& path) override { fileName = path; }
    void Open() override
    {
        calls.push_back(QStringLiteral("Open"));
        if (failOpen)
            throw MediaError("找不到音乐文件。");
        file = fileName;
        state = State::Stopped;
        position = 0;
    }
    void Play() override
    {
        calls.push_back(QStringLiteral("Play"));
        if (state == State::Closed)
            throw MediaError(notOpenText().toStdString());
        state = State::Playing;
    }
    void Pause() override
    {
        calls.push_back(QStringLiteral("Pause"));
        if (state == State::Closed)
            throw MediaError(notOpenText().toStdString());
        if (state == State::Paused) {
            state = State::Playing;
        } else if (state == State::Playing) {
            state = State::Paused;
            notifyLater();
        }
    }
    void Close() override
    {
        calls.push_back(QStringLiteral("Close"));
        if (state == State::Playing)
            notifyLater();
        state = State::Closed;
        file.clear();
    }
    // The piece runs to its end.
    void finish()
    {
        state = State::Stopped;
        position = 0;
        notifyLater();
    }

private:
    void notifyLater()
    {
        QTimer::singleShot(0, this, [this] { emit notified(); });
    }
};

// Confirms or cancels printing without a dialog; confirmed, the page goes to
// a PDF file at the chosen resolution.
class ScriptedPrintDialog final : public PrintDialog {
public:
    bool confirm = true;
    QString pdfFile;
    int resolution = 600;
    int shown = 0;

    bool Execute(QPrinter& printer, QWidget*) override
    {
        ++shown;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        printer.setResolution(resolution);
        return confirm;
    }
};

// Answers the save dialog with a name, or gives up when it has none.
class ScriptedSaveDialog final : public SaveDialog {
public:
    std::optional<QString> answer;
    QStringList captions;
    QString offered;

    std::optional<QString> askFileName(QWidget*, const QString& caption, const QString& offeredName, const QString&,
                                       const QString&) override
    {
        captions << caption;
        offered = offeredName;
        return answer;
    }
};

// Remembers the addresses it was asked to open, and opens them or not.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool succeeds = true;
    std::vector<QUrl> opened;
    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return succeeds;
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
        bool overVisibleOwner;  // the box stands over a window on the screen
    };

    MessageAnswer answer = MessageAnswer::Ok;
    std::vector<Shown> shown;

    MessageAnswer show(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                       MessageButtons buttons) override
    {
        shown.push_back({text, caption, icon, buttons, owner && owner->isVisible()});
        return answer;
    }
};

}  // namespace orvanta::testing
