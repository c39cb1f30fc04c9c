#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <atomic>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace orvanta::testing {

// A PulseAudio server of the test's own whose one sink writes into a pipe
// that a thread of the test drains and listens to. The sink takes sound as
// fast as it is drained, so a player's audio thread renders without pause
// while it plays: whatever else touches the synthesiser meanwhile meets it
// at work, and the test hears a piece within milliseconds. Played at its
// own pace instead, the sink takes sound as a sound card does, so a piece
// lasts its time; nothing is listened to then.
class PrivateSoundServer {
public:
    enum class Pace { AsDrained, RealTime };

    explicit PrivateSoundServer(Pace pace = Pace::AsDrained)
    {
        const QString runtime = folder_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        socket_ = folder_.filePath(QStringLiteral("pulse.socket"));
        const QString pipe = folder_.filePath(QStringLiteral("sink.fifo"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("HOME"), runtime);
        server_.setProcessEnvironment(environment);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test that crashes must not leave its server behind.
        server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        const QString sink =
            pace == Pace::RealTime
                ? QStringLiteral("module-null-sink sink_name=orvanta")
                : QStringLiteral("module-pipe-sink sink_name=orvanta format=s16le rate=%1 channels=1 file=%2")
                      .arg(kRate)
                      .arg(pipe);
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--disable-shm=yes"), QStringLiteral("-L"), sink, QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket_,
                       QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error")});
        const bool piped = pace == Pace::AsDrained;
        if (!server_.waitForStarted() ||
            !QTest::qWaitFor([&] { return QFileInfo::exists(socket_) && (!piped || QFileInfo::exists(pipe)); }, 10000))
            return;
        if (!piped) {
            ready_ = true;
            return;
        }
        pipe_ = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (pipe_ < 0)
            return;
        listener_ = std::thread([this] { listen(); });
        ready_ = true;
    }

    ~PrivateSoundServer()
    {
        stop_ = true;
        if (listener_.joinable())
            listener_.join();
        if (pipe_ >= 0)
            ::close(pipe_);
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000))
                server_.kill();
            server_.waitForFinished();
        }
    }

    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool ready() const { return ready_; }
    // What PULSE_SERVER must hold for a client to play here.
    QByteArray address() const { return "unix:" + QFile::encodeName(socket_); }

    // Waits until the sink plays a stretch (a tenth of a second of sound)
    // louder than the level (root mean square of 16-bit samples), or the
    // time is up; Qt's events are handled meanwhile, so a player on this
    // thread keeps going.
    bool waitForSound(double level, int milliseconds)
    {
        level_ = level;
        heard_ = false;
        return QTest::qWaitFor([this] { return heard_.load(); }, milliseconds);
    }

private:
    static constexpr int kRate = 22050;
    static constexpr qsizetype kStretchBytes = kRate / 10 * 2;

    void listen()
    {
        QByteArray pending;
        char buffer[16384];
        pollfd waiting{pipe_, POLLIN, 0};
        while (!stop_) {
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
            if (got == 0)
                return;  // the server has ended
            if (got < 0)
                continue;
            pending.append(buffer, got);
            for (; pending.size() >= kStretchBytes; pending.remove(0, kStretchBytes))
                if (loudness(pending.first(kStretchBytes)) > level_)
                    heard_ = true;
        }
    }

    static double loudness(QByteArrayView bytes)
    {
        const qsizetype count = bytes.size() / 2;
        double sum = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const double sample = qFromLittleEndian<qint16>(bytes.data() + 2 * i);
            sum += sample * sample;
        }
        return count ? std::sqrt(sum / double(count)) : 0;
    }

    QTemporaryDir folder_;
    QString socket_;
    QProcess server_;
    int pipe_ = -1;
    std::thread listener_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> heard_{false};
    std::atomic<double> level_{0};
    bool ready_ = false;
};

}  // namespace orvanta::testing
