#include "media/music_thread.h"

#include "media/music_engine.h"
#include "platform/media_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvanta {

namespace {

constexpr char kModuleName[] = "liborvanta-music.so";
// How long the window waits for the music to end when the program ends.
constexpr std::chrono::milliseconds kPatienceAtEnd{1500};
// How often a lost sound server is looked for again.
constexpr std::chrono::seconds kReconnectPause{2};

// What the window wants of the music.
struct Wish {
    quint64 piece = 0;
    QByteArray midi;
    QString name;
    bool playing = false;
    quint64 playRequest = 0;  // counts the wishes to play

    bool sameAs(const Wish& other) const
    {
        return piece == other.piece && playing == other.playing && playRequest == other.playRequest;
    }
};

QString moduleError(const QString& path, const QString& loaderError)
{
    if (loaderError.contains(QStringLiteral("libfluidsynth")))
        return QCoreApplication::translate("Music", "找不到音乐合成库 FluidSynth，无法播放音乐。"
                                                    "请安装软件包 libfluidsynth3，然后重新启动本程序。");
    if (loaderError.contains(QStringLiteral("libpulse")))
        return QCoreApplication::translate("Music", "找不到声音服务器的库 libpulse，无法播放音乐。"
                                                    "请安装软件包 libpulse0，然后重新启动本程序。");
    return QCoreApplication::translate("Music", "无法载入音乐模块“%1”，无法播放音乐。请重新安装本程序。").arg(path);
}

}  // namespace

struct MusicThread::Shared {
    std::mutex lock;
    std::condition_variable changed;
    std::condition_variable endedSignal;
    Wish wish;
    bool quit = false;
    bool deviceLost = false;
    bool pieceStuck = false;
    bool ended = false;
    std::thread thread;
    // Null once the window's side has gone: nothing is posted then.
    QObject* receiver = nullptr;
    Notices notices;
    QStringList modulePaths;
    // The piece the device plays, for its notices.
    std::atomic<quint64> soundingPiece{0};

    template <typename Call>
    void post(Call call)
    {
        const std::lock_guard guard(lock);
        if (receiver)
            QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
    }

    void raise(bool Shared::*flag)
    {
        const std::lock_guard guard(lock);
        this->*flag = true;
        changed.notify_all();
    }
};

namespace {

using Shared = std::shared_ptr<MusicThread::Shared>;

// The engine as the music thread drives it: loads a piece when it is to
// play, keeps what failed from being tried again until the window asks
// anew, and looks for a lost sound server now and then.
class Follower {
public:
    Follower(Shared shared, std::unique_ptr<MusicEngine> engine)
        : shared_(std::move(shared)), engine_(std::move(engine))
    {
    }

    // True when it wants to be called again soon, whatever the wishes.
    bool follow(const Wish& wish, bool deviceLost, bool pieceStuck)
    {
        // The stuck piece is the loaded one; a piece wished for since replaces it anyway.
        if (pieceStuck && wish.piece == loaded_)
            refuseStuckPiece(wish);
        if (deviceLost) {
            engine_->pause();
            serverGone_ = true;
        }
        if (wish.piece != loaded_) {
            engine_->dropPiece();
            loaded_ = 0;
        }
        if (!wish.playing || wish.piece == 0) {
            engine_->pause();
            return false;
        }
        if (wish.playRequest == failedRequest_)
            return false;
        return play(wish);
    }

private:
    bool play(const Wish& wish)
    {
        try {
            if (!loaded_) {
                engine_->loadPiece(wish.midi, wish.name);
                loaded_ = wish.piece;
            }
            shared_->soundingPiece = loaded_;
            engine_->play();
            serverGone_ = false;
            return false;
        } catch (const MediaError& e) {
            // The server went away while the piece played: it is looked for again, without a word.
            if (serverGone_ && loaded_)
                return true;
            fail(wish, QString::fromUtf8(e.what()));
            return false;
        }
    }

    void refuseStuckPiece(const Wish& wish)
    {
        engine_->dropPiece();
        loaded_ = 0;
        fail(wish, QCoreApplication::translate("Music", "无法播放音乐文件“%1”：乐曲太短，无法循环播放。"
                                                        "请单击“换音乐”换一首。")
                       .arg(wish.name));
    }

    void fail(const Wish& wish, const QString& error)
    {
        failedRequest_ = wish.playRequest;
        const quint64 piece = wish.piece;
        const auto& notices = shared_->notices;
        shared_->post([notices, piece, error] {
            if (notices.playFailed)
                notices.playFailed(piece, error);
        });
    }

    Shared shared_;
    std::unique_ptr<MusicEngine> engine_;
    quint64 loaded_ = 0;
    quint64 failedRequest_ = 0;
    bool serverGone_ = false;
};

MusicEngine::Listener listenerFor(const Shared& shared)
{
    // The engine, and with it the device's thread, ends before the thread
    // that holds this; the shared state outlives both.
    MusicThread::Shared* state = shared.get();
    MusicEngine::Listener listener;
    listener.pieceCameRound = [state] {
        const quint64 piece = state->soundingPiece;
        const auto& notices = state->notices;
        state->post([notices, piece] {
            if (notices.pieceCameRound)
                notices.pieceCameRound(piece);
        });
    };
    listener.pieceStuck = [state] { state->raise(&MusicThread::Shared::pieceStuck); };
    listener.deviceLost = [state] { state->raise(&MusicThread::Shared::deviceLost); };
    return listener;
}

std::unique_ptr<MusicEngine> startEngine(const Shared& shared, QString& error)
{
    for (const QString& path : shared->modulePaths) {
        if (!QFileInfo(path).isFile())
            continue;
        // Never unloaded: the engine's code runs until the program ends.
        QLibrary module(path);
        if (!module.load()) {
            error = moduleError(path, module.errorString());
            return nullptr;
        }
        const auto start = reinterpret_cast<StartMusicEngine>(module.resolve(kStartMusicEngine));
        if (!start) {
            error = moduleError(path, {});
            return nullptr;
        }
        return std::unique_ptr<MusicEngine>(start(listenerFor(shared), &error));
    }
    error = QCoreApplication::translate("Music", "找不到音乐模块 %1，无法播放音乐。请重新安装本程序。")
                .arg(QLatin1String(kModuleName));
    return nullptr;
}

void reportEngineFailure(const Shared& shared, const QString& error)
{
    const auto& notices = shared->notices;
    shared->post([notices, error] {
        if (notices.engineFailed)
            notices.engineFailed(error);
    });
}

void run(const Shared& shared)
{
    QString error;
    std::unique_ptr<MusicEngine> engine = startEngine(shared, error);
    std::unique_lock lock(shared->lock);
    if (!engine) {
        lock.unlock();
        reportEngineFailure(shared, error);
        lock.lock();
        shared->changed.wait(lock, [&] { return shared->quit; });
    } else {
        Follower follower(shared, std::move(engine));
        while (!shared->quit) {
            const Wish wish = shared->wish;
            const bool lost = std::exchange(shared->deviceLost, false);
            const bool stuck = std::exchange(shared->pieceStuck, false);
            lock.unlock();
            const bool again = follower.follow(wish, lost, stuck);
            lock.lock();
            const auto anythingNew = [&] {
                return shared->quit || shared->deviceLost || shared->pieceStuck || !shared->wish.sameAs(wish);
            };
            if (again)
                shared->changed.wait_for(lock, kReconnectPause, anythingNew);
            else
                shared->changed.wait(lock, anythingNew);
        }
        lock.unlock();
        // The follower and its engine go first, the device with them.
    }
    if (!lock.owns_lock())
        lock.lock();
    shared->ended = true;
    shared->endedSignal.notify_all();
}

}  // namespace

MusicThread::MusicThread(QObject* receiver, Notices notices, QStringList modulePaths)
    : shared_(std::make_shared<Shared>())
{
    shared_->receiver = receiver;
    shared_->notices = std::move(notices);
    shared_->modulePaths = std::move(modulePaths);
}

MusicThread::~MusicThread()
{
    std::unique_lock lock(shared_->lock);
    shared_->receiver = nullptr;
    shared_->quit = true;
    shared_->changed.notify_all();
    if (!shared_->thread.joinable())
        return;
    const bool ended = shared_->endedSignal.wait_for(lock, kPatienceAtEnd, [this] { return shared_->ended; });
    std::thread thread = std::move(shared_->thread);
    lock.unlock();
    if (ended)
        thread.join();
    else
        thread.detach();
}

void MusicThread::start()
{
    const std::lock_guard lock(shared_->lock);
    if (shared_->thread.joinable())
        return;
    shared_->thread = std::thread([shared = shared_] { run(shared); });
}

void MusicThread::setPiece(quint64 number, const QByteArray& midi, const QString& name)
{
    const std::lock_guard lock(shared_->lock);
    shared_->wish.piece = number;
    shared_->wish.midi = midi;
    shared_->wish.name = name;
    shared_->changed.notify_all();
}

void MusicThread::setPlaying(bool playing)
{
    const std::lock_guard lock(shared_->lock);
    shared_->wish.playing = playing;
    if (playing)
        ++shared_->wish.playRequest;
    shared_->changed.notify_all();
}

QStringList MusicThread::installedModulePaths()
{
    const QString folder = QCoreApplication::applicationDirPath();
    return {QDir(folder).filePath(QLatin1String(kModuleName)),
            QDir(folder).filePath(QStringLiteral(ORVANTA_MODULE_FROM_PROGRAM "/") + QLatin1String(kModuleName))};
}

}  // namespace orvanta
