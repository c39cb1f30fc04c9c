#include "mainwindow/pictures.h"
#include "platform/media_player.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/speed_button.h"
#include "support/form_fixture.h"
#include "support/recording_canvas.h"

#include <QLabel>
#include <QTest>

namespace orvanta {
namespace {

using State = testing::FakeMediaPlayer::State;

class Music : public testing::FormFixture {
protected:
    void SetUp() override { finishStartUp(); }

    QString piece() const { return QFileInfo(media.file).fileName().toLower(); }
    void settle() { QCoreApplication::processEvents(); }
    int plays() const { return int(std::count(media.calls.begin(), media.calls.end(), QStringLiteral("Play"))); }
};

TEST_F(Music, StartsWithTheFirstPieceAndPlaysItAgainAtItsEnd)
{
    EXPECT_EQ(piece(), QStringLiteral("orvantaa.mid"));
    EXPECT_EQ(media.state, State::Playing);
    EXPECT_EQ(form->musicNote->toolTip(), hintWithKeys(QStringLiteral("音乐关"), MainWindow::musicKeys()));
    media.finish();
    EXPECT_EQ(media.state, State::Stopped);  // the notice comes after, not inside, the call
    settle();
    EXPECT_EQ(media.state, State::Playing);
}

TEST_F(Music, OffAndOnAgainGoesOnFromThePause)
{
    media.position = 42;
    form->toggleMusic();
    EXPECT_EQ(form->musicNote->toolTip(), hintWithKeys(QStringLiteral("音乐开"), MainWindow::musicKeys()));
    EXPECT_FALSE(form->windowState().musicOn);
    const int before = plays();
    settle();  // the pause's notice finds the music off and plays nothing
    EXPECT_EQ(plays(), before);
    EXPECT_EQ(media.state, State::Paused);
    form->toggleMusic();
    settle();
    EXPECT_EQ(media.state, State::Playing);
    EXPECT_EQ(media.position, 42);
    EXPECT_EQ(form->musicNote->toolTip(), hintWithKeys(QStringLiteral("音乐关"), MainWindow::musicKeys()));
}

TEST_F(Music, ChangingWhileOffOnlyLoadsAndTheFourthChangeBringsBackTheFirst)
{
    form->toggleMusic();
    form->nextMusicButton->click();
    form->nextMusicButton->click();
    settle();
    EXPECT_EQ(piece(), QStringLiteral("orvantac.mid"));
    EXPECT_EQ(media.state, State::Stopped);
    form->toggleMusic();
    EXPECT_EQ(media.state, State::Playing);
    EXPECT_EQ(media.position, 0);  // piece c from its beginning

    form->nextMusicButton->click();  // while on: the interrupted piece's notice plays the new one
    settle();
    EXPECT_EQ(piece(), QStringLiteral("orvantad.mid"));
    EXPECT_EQ(media.state, State::Playing);
    form->nextMusicButton->click();
    settle();
    EXPECT_EQ(piece(), QStringLiteral("orvantaa.mid"));
}

TEST_F(Music, APieceThatCannotBeOpenedIsSkippedByTheNextChange)
{
    form->toggleMusic();
    settle();
    media.failOpen = true;
    EXPECT_THROW(form->nextMusic(), MediaError);
    EXPECT_EQ(form->windowState().musicIndex, 1);
    // Switched on with nothing open: the player's not-open error.
    EXPECT_THROW(form->toggleMusic(), MediaError);
    EXPECT_TRUE(form->windowState().musicOn);
    EXPECT_EQ(form->musicNote->toolTip(), hintWithKeys(QStringLiteral("音乐关"), MainWindow::musicKeys()));
    media.failOpen = false;
    form->nextMusic();
    EXPECT_EQ(piece(), QStringLiteral("orvantac.mid"));
}

// Errors of the handlers are shown where the controls call them: they never
// leave a signal or an event, so they reach neither the test nor Qt.
TEST_F(Music, AnErrorOfTheChangeButtonIsShownAndTheWindowGoesOn)
{
    form->toggleMusic();
    settle();
    media.failOpen = true;
    EXPECT_NO_THROW(form->nextMusicButton->click());  // emits clicked right here
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("找不到音乐文件。"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Orvanta "));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(form->windowState().musicIndex, 1);

    // A click on the note, delivered as mouse events: nothing is open to play.
    EXPECT_NO_THROW(QTest::mouseClick(form->musicNote, Qt::LeftButton, {}, QPoint(25, 25)));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, MediaPlayer::notOpenText());
    EXPECT_TRUE(form->windowState().musicOn);

    media.failOpen = false;
    EXPECT_NO_THROW(QTest::mouseClick(form->nextMusicButton, Qt::LeftButton));
    settle();
    EXPECT_EQ(piece(), QStringLiteral("orvantac.mid"));
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(Music, AFailingPlayAfterTheNoticeOfAnInterruptedPieceIsShown)
{
    media.failOpen = true;
    form->nextMusicButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    // The interrupted piece's notice plays on, with nothing open.
    EXPECT_NO_THROW(settle());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, MediaPlayer::notOpenText());
    EXPECT_EQ(messages.shown[1].icon, MessageIcon::Error);
    EXPECT_EQ(media.calls.back(), QStringLiteral("Play"));
}

TEST(MusicAtStart, AMissingPieceIsReportedOnceTheWindowIsUp)
{
    testing::FormFakes fakes;
    fakes.media.failOpen = true;
    QTemporaryDir folder;
    const auto form = fakes.makeForm(ProgramFiles(folder.filePath(QStringLiteral("orvanta"))));
    EXPECT_TRUE(fakes.messages.shown.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(form->windowState().musicOn);
    EXPECT_FALSE(form->windowState().activityWords[0][0].empty());
}

class Animation : public Music {};

TEST_F(Animation, TheNoteTurnsWhileTheMusicPlaysAndWaitsWhileItIsOff)
{
    std::vector<int> frames;
    const int first = form->windowState().noteFrame;  // the start-up tick turned it once
    for (int tick = 0; tick < 10; ++tick) {
        form->tick();
        testing::RecordingCanvas canvas;
        form->paintNote(canvas);
        ASSERT_EQ(canvas.pictures.size(), 1u);
        EXPECT_EQ(canvas.pictures[0].topLeft, QPoint(1, 1));
        frames.push_back(form->windowState().noteFrame);
    }
    std::vector<int> expected;
    for (int tick = 1; tick <= 10; ++tick)
        expected.push_back((first + tick) % 8);
    EXPECT_EQ(frames, expected);
    const int frozen = form->windowState().noteFrame;
    form->toggleMusic();
    form->tick();
    form->tick();
    EXPECT_EQ(form->windowState().noteFrame, frozen);
    form->toggleMusic();
    form->tick();
    EXPECT_EQ(form->windowState().noteFrame, (frozen + 1) % 8);
}

TEST_F(Animation, TheNoteKeepsItsDistanceFromTheRightEdge)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const int frame = form->frameGeometry().width() - form->width();
    for (auto [width, offset] : {std::pair{632, 70}, std::pair{1005, 100}}) {
        form->resize(width, 437);
        QCoreApplication::processEvents();
        form->tick();
        EXPECT_EQ(form->titleBand->width(), width - 105);
        EXPECT_EQ(form->musicNote->x(), width + frame - offset) << width;
    }
}

TEST_F(Animation, TheHeaderShowsOnePictureDrawnAtRandom)
{
    random.numbers = {2, 0, 3};
    for (int expected : {2, 0, 3}) {
        form->showNextPicture();
        EXPECT_EQ(form->windowState().headerPicture, expected);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(!form->headerPictures[std::size_t(i)]->isHidden(), i == expected);
    }
    EXPECT_EQ(random.ranges, (std::vector<int>{4, 4, 4}));
}

}  // namespace
}  // namespace orvanta
