#pragma once

#include <QApplication>
#include <functional>

namespace orvanta {

class MessageBoxes;

// Runs event handlers so that an exception escaping one is shown in a message
// box with its text, and the program goes on.
class ErrorReporter {
public:
    ErrorReporter(MessageBoxes& messages, QString caption) : messages_(messages), caption_(std::move(caption)) {}

    bool run(const std::function<bool()>& handler);

private:
    void report(const QString& text);

    MessageBoxes& messages_;
    QString caption_;
    bool reporting_ = false;
};

class Application final : public QApplication {
public:
    Application(int& argc, char** argv, MessageBoxes& messages);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorReporter reporter_;
};

}  // namespace orvanta
