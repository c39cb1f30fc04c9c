// Background music, the turning note and the changing header picture.
#include "mainwindow/main_window.h"

#include "mainwindow/pictures.h"
#include "platform/drawing/canvas.h"
#include "platform/handler_guard.h"
#include "platform/media_player.h"
#include "platform/system/random.h"
#include "platform/widgets/anchor_layout.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/speed_button.h"

#include <QAction>

#include <QLabel>
#include <QTimer>

namespace orvanta {

namespace {

constexpr char kPieceLetters[4] = {'a', 'b', 'c', 'd'};
constexpr int kNoteFrames = 8;
constexpr int kNoteMinimumOffset = 70;

}  // namespace

// The last step of initialize. An error is shown once the window is up:
// the window opens all the same, without music.
void MainWindow::startMusic()
{
    music = &services_.media;
    // The notices come from the player's timers: a failing Play must not travel through them.
    connect(music, &MediaPlayer::notified, this, guardHandler(services_.messages, this, [this] { pieceNotified(); }));
    connect(music, &MediaPlayer::failed, this, [this](const QString& text) { showMusicError(text); });
    for (int i = 0; i < kNoteFrames; ++i)
        noteFrames_[std::size_t(i)] = noteFrame(i);
    try {
        music->setFileName(files().musicFile(kPieceLetters[model_->piece()]));
        music->Open();
        music->Play();
    } catch (const MediaError& e) {
        const QString text = QString::fromUtf8(e.what());
        QTimer::singleShot(0, this, [this, text] { showMusicError(text); });
    }
}

void MainWindow::showMusicError(const QString& text)
{
    showHandlerError(services_.messages, this, text);
}

// A play request that ended or was interrupted: while the music is on, play
// again, which starts an ended piece from its beginning.
void MainWindow::pieceNotified()
{
    if (model_->musicOn())
        music->Play();
}

// Off before the pause, so the notice the pause causes plays nothing.
void MainWindow::toggleMusic()
{
    if (model_->musicOn()) {
        model_->setMusicOn(false);
        music->Pause();
    } else {
        model_->setMusicOn(true);
        music->Play();
    }
}

void MainWindow::showMusicSwitch()
{
    command(CommandId::Music)->setText(model_->musicOn() ? tr("音乐关") : tr("音乐开"));
    musicNote->setSwitchedOn(model_->musicOn());
}

// With the music on, closing interrupts the piece and its notice starts the
// new one from its beginning; with the music off the new one only waits.
void MainWindow::nextMusic()
{
    model_->setPiece((model_->piece() + 1) % 4);
    music->Close();
    music->setFileName(files().musicFile(kPieceLetters[model_->piece()]));
    music->Open();
}

// The note's left edge: a ninth of the title band's width, and at least 70
// pixels, left of the window's outer right edge.
int MainWindow::noteLeft() const
{
    return frameGeometry().width() - std::max(titleBand->width() / 9, kNoteMinimumOffset);
}

void MainWindow::stepNote()
{
    if (!model_->musicOn())
        return;
    QRect designed = windowLayout_->designedRect(musicNote);
    designed.moveLeft(noteLeft() - (width() - kDesignedClientSize.width()));
    windowLayout_->redesign(musicNote, designed);
    drawnNoteFrame_ = state.noteFrame;
    musicNote->update();
    state.noteFrame = (state.noteFrame + 1) % kNoteFrames;
}

void MainWindow::paintNote(Canvas& canvas)
{
    if (drawnNoteFrame_)
        canvas.Draw(1, 1, noteFrames_[std::size_t(*drawnNoteFrame_)]);
}

void MainWindow::showNextPicture()
{
    for (QLabel* picture : headerPictures)
        picture->hide();
    state.headerPicture = services_.random.below(4);
    headerPictures[std::size_t(state.headerPicture)]->show();
}

}  // namespace orvanta
