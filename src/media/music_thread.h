#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace orvanta {

// The music's own thread. It loads the music module, starts the engine and
// has it follow what the window wants — which piece, playing or not —
// however long FluidSynth, a SoundFont or the sound server take. The window
// only states its wishes, which never wait; a wish made while the thread is
// busy replaces the one before. What the thread has to tell comes back as
// queued calls on the receiver's thread, and stops once this is destroyed.
class MusicThread {
public:
    struct Notices {
        // The engine could not be started: no music this run.
        std::function<void(const QString& error)> engineFailed;
        // Playing the piece of this number failed.
        std::function<void(quint64 piece, const QString& error)> playFailed;
        // The piece of this number has played its last event and begins again.
        std::function<void(quint64 piece)> pieceCameRound;
    };

    // The module is looked for in these paths, in turn.
    MusicThread(QObject* receiver, Notices notices, QStringList modulePaths);
    MusicThread(const MusicThread&) = delete;
    MusicThread& operator=(const MusicThread&) = delete;
    // Waits for the thread a moment; one still at work then (a sound server
    // that does not answer, a SoundFont still loading) is left to finish
    // alone, and what it holds is never freed.
    ~MusicThread();

    // Starts the thread, once; the wishes made before are kept.
    void start();

    // The piece of this number, from its beginning; 0 and no bytes for none.
    void setPiece(quint64 number, const QByteArray& midi, const QString& name);
    // Whether the piece plays; each wish to play tries again what failed.
    void setPlaying(bool playing);

    // The module's file beside the program, or where an installation puts it.
    static QStringList installedModulePaths();

    // What the window and the thread share; it outlives a thread left to finish alone.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace orvanta
