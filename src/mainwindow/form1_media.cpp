// Background music, the turning note and the changing header picture.
#include "mainwindow/form1.h"

#include "mainwindow/pictures.h"
#include "platform/drawing/canvas.h"
#include "platform/handler_guard.h"
#include "platform/media_player.h"
#include "platform/system/random.h"
#include "platform/widgets/anchor_layout.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/speed_button.h"

#include <QLabel>
#include <QTimer>

namespace orvanta {

namespace {

constexpr char kPieceLetters[4] = {'a', 'b', 'c', 'd'};
constexpr int kNoteFrames = 8;
constexpr int kNoteMinimumOffset = 70;

}  // namespace

// The last step of FormCreate. An error is shown once the window is up:
// the window opens all the same, without music.
void TForm1::StartMusic()
{
    MediaPlayer1 = &services_.media;
    // The notices come from the player's timers: a failing Play must not travel through them.
    MediaPlayer1->OnNotify = guardHandler(services_.messages, this, [this] { MediaPlayer1Notify(); });
    MediaPlayer1->OnError = [this](const QString& text) { showMusicError(text); };
    for (int i = 0; i < kNoteFrames; ++i)
        noteFrames_[std::size_t(i)] = noteFrame(i);
    try {
        MediaPlayer1->setFileName(files().musicFile(kPieceLetters[state.musicIndex]));
        MediaPlayer1->Open();
        MediaPlayer1->Play();
    } catch (const MediaError& e) {
        const QString text = QString::fromUtf8(e.what());
        QTimer::singleShot(0, this, [this, text] { showMusicError(text); });
    }
}

void TForm1::showMusicError(const QString& text)
{
    showHandlerError(services_.messages, this, text);
}

// A play request that ended or was interrupted: while the music is on, play
// again, which starts an ended piece from its beginning.
void TForm1::MediaPlayer1Notify()
{
    if (state.musicOn)
        MediaPlayer1->Play();
}

void TForm1::PaintBox2Click()
{
    if (state.musicOn) {
        PaintBox2->setToolTip(hintWithKeys(QStringLiteral("音乐开"), musicKeys()));
        // Off before the pause, so the notice the pause causes plays nothing.
        state.musicOn = false;
        MediaPlayer1->Pause();
    } else {
        state.musicOn = true;
        PaintBox2->setToolTip(hintWithKeys(QStringLiteral("音乐关"), musicKeys()));
        MediaPlayer1->Play();
    }
    PaintBox2->setSwitchedOn(state.musicOn);
}

// With the music on, closing interrupts the piece and its notice starts the
// new one from its beginning; with the music off the new one only waits.
void TForm1::changeMusicClick()
{
    state.musicIndex = (state.musicIndex + 1) % 4;
    MediaPlayer1->Close();
    MediaPlayer1->setFileName(files().musicFile(kPieceLetters[state.musicIndex]));
    MediaPlayer1->Open();
}

// The note's left edge: a ninth of the title band's width, and at least 70
// pixels, left of the window's outer right edge.
int TForm1::noteLeft() const
{
    return frameGeometry().width() - std::max(ImageTil->width() / 9, kNoteMinimumOffset);
}

void TForm1::stepNote()
{
    if (!state.musicOn)
        return;
    QRect designed = windowLayout_->designedRect(PaintBox2);
    designed.moveLeft(noteLeft() - (width() - kDesignedClientSize.width()));
    windowLayout_->redesign(PaintBox2, designed);
    drawnNoteFrame_ = state.noteFrame;
    PaintBox2->update();
    state.noteFrame = (state.noteFrame + 1) % kNoteFrames;
}

void TForm1::PaintBox2Paint(Canvas& canvas)
{
    if (drawnNoteFrame_)
        canvas.Draw(1, 1, noteFrames_[std::size_t(*drawnNoteFrame_)]);
}

void TForm1::Timer2Timer()
{
    for (QLabel* picture : headerPictures)
        picture->hide();
    state.headerPicture = services_.random.below(4);
    headerPictures[std::size_t(state.headerPicture)]->show();
}

}  // namespace orvanta
