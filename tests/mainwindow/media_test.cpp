#include "mainwindow/pictures.h"
#include "platform/media_player.h"
#include "platform/widgets/speed_button.h"
#include "support/form_fixture.h"

#include <QPainter>
#include <QTest>

namespace orvanta {
namespace {

using State = testing::FakeMediaPlayer::State;
using testing::click;

class Music : public testing::FormFixture {
protected:
    void SetUp() override { finishStartUp(); }

    QString piece() const { return QFileInfo(media.file).fileName().toLower(); }
    void settle() { QCoreApplication::processEvents(); }
    int plays() const { return int(std::count(media.calls.begin(), media.calls.end(), QStringLiteral("Play"))); }

    QWidget* note() const { return named(QStringLiteral("背景音乐")); }
    void clickNote() { click(note()); }
    void changePiece() { click(named(QStringLiteral("换音乐"))); }
    static QString noteHint(const char* hint)
    {
        return hintWithKeys(QString::fromUtf8(hint), QStringLiteral("Ctrl+M"));
    }
};

TEST_F(Music, StartsWithTheFirstPieceAndPlaysItAgainAtItsEnd)
{
    EXPECT_EQ(piece(), QStringLiteral("orvantaa.mid"));
    EXPECT_EQ(media.state, State::Playing);
    EXPECT_EQ(note()->toolTip(), noteHint("音乐关"));
    media.finish();
    EXPECT_EQ(media.state, State::Stopped);  // the notice comes after, not inside, the call
    settle();
    EXPECT_EQ(media.state, State::Playing);
}

TEST_F(Music, OffAndOnAgainGoesOnFromThePause)
{
    media.position = 42;
    clickNote();
    EXPECT_EQ(note()->toolTip(), noteHint("音乐开"));
    EXPECT_FALSE(form->model().musicOn());
    const int before = plays();
    settle();  // the pause's notice finds the music off and plays nothing
    EXPECT_EQ(plays(), before);
    EXPECT_EQ(media.state, State::Paused);
    clickNote();
    settle();
    EXPECT_EQ(media.state, State::Playing);
    EXPECT_EQ(media.position, 42);
    EXPECT_EQ(note()->toolTip(), noteHint("音乐关"));
}

TEST_F(Music, ChangingWhileOffOnlyLoadsAndTheFourthChangeBringsBackTheFirst)
{
    clickNote();
    changePiece();
    changePiece();
    settle();
    EXPECT_EQ(piece(), QStringLiteral("orvantac.mid"));
    EXPECT_EQ(media.state, State::Stopped);
    clickNote();
    EXPECT_EQ(media.state, State::Playing);
    EXPECT_EQ(media.position, 0);  // piece c from its beginning

    changePiece();  // while on: the interrupted piece's notice plays the new one
    settle();
    EXPECT_EQ(piece(), QStringLiteral("orvantad.mid"));
    EXPECT_EQ(media.state, State::Playing);
    changePiece();
    settle();
    EXPECT_EQ(piece(), QStringLiteral("orvantaa.mid"));
    EXPECT_EQ(form->model().piece(), 0);
}

// The errors of the controls are shown where the controls meet them: they
// never leave a signal or an event, so they reach neither the test nor Qt.
// A piece that cannot be opened is skipped by the next change.
TEST_F(Music, APieceThatCannotBeOpenedIsShownAndSkippedByTheNextChange)
{
    clickNote();
    settle();
    media.failOpen = true;
    EXPECT_NO_THROW(changePiece());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("找不到音乐文件。"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Orvanta "));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(form->model().piece(), 1);

    // Switched on with nothing open: the player's not-open error.
    EXPECT_NO_THROW(QTest::mouseClick(note(), Qt::LeftButton, {}, QPoint(25, 25)));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, MediaPlayer::notOpenText());
    EXPECT_TRUE(form->model().musicOn());
    EXPECT_EQ(note()->toolTip(), noteHint("音乐关"));

    media.failOpen = false;
    EXPECT_NO_THROW(changePiece());
    settle();
    EXPECT_EQ(piece(), QStringLiteral("orvantac.mid"));
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(Music, AFailingPlayAfterTheNoticeOfAnInterruptedPieceIsShown)
{
    media.failOpen = true;
    changePiece();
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
    EXPECT_TRUE(form->model().musicOn());
    EXPECT_FALSE(form->windowState().activityWords[0][0].empty());
}

class Animation : public Music {
protected:
    // Waits for the window's next timer tick, which turns the note when the music plays.
    int nextFrame()
    {
        const int frame = form->windowState().noteFrame;
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->windowState().noteFrame != frame; }, 2000))
            << "the note did not turn";
        return form->windowState().noteFrame;
    }

    // Which of the eight pictures the note shows, drawn one pixel in from its
    // top left corner over what lies beneath; -1 when it shows none of them.
    int shownFrame() const
    {
        const QImage shown = note()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 8; ++i) {
            QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(shown.pixel(0, 0));
            QPainter(&expected).drawPixmap(1, 1, noteFrame(i));
            if (expected == shown)
                return i;
        }
        return -1;
    }
};

TEST_F(Animation, TheNoteTurnsWhileTheMusicPlaysAndWaitsWhileItIsOff)
{
    std::vector<int> frames, drawn;
    const int first = form->windowState().noteFrame;  // the start-up tick turned it once
    EXPECT_EQ(shownFrame(), (first + 7) % 8);
    for (int tick = 0; tick < 10; ++tick) {
        frames.push_back(nextFrame());
        drawn.push_back(shownFrame());
    }
    std::vector<int> expected, expectedDrawn;
    for (int tick = 1; tick <= 10; ++tick) {
        expected.push_back((first + tick) % 8);
        expectedDrawn.push_back((first + tick + 7) % 8);
    }
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(drawn, expectedDrawn);

    clickNote();
    const int frozen = form->windowState().noteFrame;
    QTest::qWait(350);  // three ticks
    EXPECT_EQ(form->windowState().noteFrame, frozen);
    EXPECT_EQ(shownFrame(), (frozen + 7) % 8);
    clickNote();
    EXPECT_EQ(nextFrame(), (frozen + 1) % 8);
    EXPECT_EQ(shownFrame(), frozen);
}

TEST_F(Animation, TheNoteKeepsItsDistanceFromTheRightEdge)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const int frame = form->frameGeometry().width() - form->width();
    for (auto [width, offset] : {std::pair{632, 70}, std::pair{1005, 100}}) {
        form->resize(width, 437);
        QCoreApplication::processEvents();
        nextFrame();
        EXPECT_EQ(note()->x(), width + frame - offset) << width;
        // The title band stretches to the right edge: nothing of the black window shows beside the note.
        const QImage shown = form->grab(QRect(width - 12, 2, 10, 58)).toImage();
        int black = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                black += shown.pixelColor(x, y) == Qt::black;
        EXPECT_EQ(black, 0) << width;
    }
}

TEST_F(Animation, TheHeaderShowsOnePictureDrawnAtRandom)
{
    random.numbers = {2, 0, 3};
    for (int expected : {2, 0, 3}) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->windowState().headerPicture == expected; }, 5000))
            << "no picture " << expected;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(!testing::decoration(form.get(), QStringLiteral("headerPicture%1").arg(i))->isHidden(),
                      i == expected);
    }
    EXPECT_EQ(random.ranges, (std::vector<int>{4, 4, 4}));
}

}  // namespace
}  // namespace orvanta
