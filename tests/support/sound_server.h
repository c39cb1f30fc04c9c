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
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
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

    explicit PrivateSoundServer(Pace pace = Pace::AsDrained) : pace_(pace) { ready_ = launch(); }

    ~PrivateSoundServer() { stop(); }

    // Ends the server, as a crash or a desktop's restart of it would.
    void stop()
    {
        stop_ = true;
        if (listener_.joinable())
            listener_.join();
        if (pipe_ >= 0)
            ::close(pipe_);
        pipe_ = -1;
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000))
                server_.kill();
            server_.waitForFinished();
        }
        QFile::remove(socket_);
        QFile::remove(folder_.filePath(QStringLiteral("sink.fifo")));
        ready_ = false;
    }

    // Starts it again at the same address.
    bool restart()
    {
        stop();
        stop_ = false;
        ready_ = launch();
        return ready_;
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

    bool launch()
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
            pace_ == Pace::RealTime
                ? QStringLiteral("module-null-sink sink_name=orvanta")
                : QStringLiteral("module-pipe-sink sink_name=orvanta format=s16le rate=%1 channels=1 file=%2")
                      .arg(kRate)
                      .arg(pipe);
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--disable-shm=yes"), QStringLiteral("-L"), sink, QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket_,
                       QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error")});
        const bool piped = pace_ == Pace::AsDrained;
        if (!server_.waitForStarted() ||
            !QTest::qWaitFor([&] { return QFileInfo::exists(socket_) && (!piped || QFileInfo::exists(pipe)); }, 10000))
            return false;
        if (!piped)
            return true;
        pipe_ = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (pipe_ < 0)
            return false;
        listener_ = std::thread([this] { listen(); });
        return true;
    }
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

    const Pace pace_;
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

namespace orvanta::testing {

// A sound server that takes connections and never answers: the socket
// listens, and nobody reads what comes.
class SilentSoundServer {
public:
    SilentSoundServer()
    {
        path_ = folder_.filePath(QStringLiteral("silent.socket"));
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path_);
        if (socket_ < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        ready_ =
            ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(socket_, 16) == 0;
    }
    ~SilentSoundServer()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    SilentSoundServer(const SilentSoundServer&) = delete;
    SilentSoundServer& operator=(const SilentSoundServer&) = delete;

    bool ready() const { return ready_; }
    QByteArray address() const { return "unix:" + QFile::encodeName(path_); }

private:
    QTemporaryDir folder_;
    QString path_;
    int socket_ = -1;
    bool ready_ = false;
};

// Points the program's sound at a server for the length of a test.
class SoundServerAddress {
public:
    explicit SoundServerAddress(const QByteArray& address) : saved_(qgetenv("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", address);
    }
    ~SoundServerAddress() { saved_.isNull() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", saved_); }
    SoundServerAddress(const SoundServerAddress&) = delete;
    SoundServerAddress& operator=(const SoundServerAddress&) = delete;

private:
    QByteArray saved_;
};

}  // namespace orvanta::testing
