#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace orvanta {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the user-interface thread,
// so the program can save its files and end cleanly instead of being killed
// in the middle of whatever it was doing. One instance at a time.
class TerminationSignals final : public QObject {
public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    void handle();

    std::function<void()> onSignal_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orvanta
