#pragma once

#include "platform/user_error.h"

#include <QObject>
#include <QString>

namespace orvanta {

// What went wrong in the media player, in words for the user.
class MediaError : public UserError {
public:
    using UserError::UserError;
};

// The media player the background music relies on: a file is opened, then
// played, paused and closed. Play at the end of the piece starts it again
// from its beginning; Pause on a paused player resumes it; Play and Pause
// without an open file throw the not-open error. notified() comes on the
// user-interface thread, always after the call that caused it has returned,
// when a play request has run to the end or was interrupted by Pause or Close.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setFileName(const QString& path) = 0;
    virtual void Open() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Close() = 0;

    static QString notOpenText() { return tr("音乐设备没有打开。"); }

signals:
    void notified();
    // Errors found later than the call that caused them (the sound device
    // that fails while the synthesiser starts up).
    void failed(const QString& error);
};

// A player that opens what it is given and never makes a sound: the
// yardstick the start-up benchmark measures the music against.
class SilentMediaPlayer final : public MediaPlayer {
public:
    void setFileName(const QString&) override {}
    void Open() override { open_ = true; }
    void Play() override { check(); }
    void Pause() override { check(); }
    void Close() override { open_ = false; }

private:
    void check() const
    {
        if (!open_)
            throw MediaError(notOpenText().toStdString());
    }
    bool open_ = false;
};

}  // namespace orvanta
