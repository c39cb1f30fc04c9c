/*
 * Writes one byte into a pipe from the signal handler and reads it back in the event loop through
 * a socket notifier, so the callback runs as ordinary code. The constructor publishes the write
 * end before it installs the handlers, and the destructor restores the default actions before it
 * closes the pipe. Signals that arrive close together may share one callback.
 */
#include "platform/system/termination.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace orvanta {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe; a signal handler may do little more than write to it.
volatile std::sig_atomic_t writeEnd = -1;

void onSignal(int)
{
    const char byte = 1;
    // A failed write sets errno, which the interrupted code may be about to read.
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    // Without a pipe no handler is installed, and the signals keep their earlier actions.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { handle(); });
    struct sigaction action {};
    action.sa_handler = orvanta::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    writeEnd = -1;
    for (int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

void TerminationSignals::handle()
{
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    if (onSignal_)
        onSignal_();
}

}  // namespace orvanta
