/*
 * Drives a horizontal bar from code and with the mouse, and checks when its handler is told. The
 * fixture logs each notice with the position read at that moment, so a notice sent before the step
 * can be told from one sent after it.
 */
#include "platform/widgets/scroll_bar.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace orvanta {
namespace {

struct Notice {
    ScrollCode code;
    int position;
};

class ScrollBarTest : public ::testing::Test {
protected:
    ScrollBarTest() : bar(Qt::Horizontal)
    {
        bar.resize(300, 16);
        QObject::connect(&bar, &ScrollBar::scrolled, [this](ScrollCode code) {
            notices.push_back({code, bar.Position()});
        });
    }

    ScrollBar bar;
    std::vector<Notice> notices;
};

TEST_F(ScrollBarTest, SetsRangeAndClampsPositionsFromCodeSilently)
{
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 36500);
    bar.setPosition(40000);
    EXPECT_EQ(bar.Position(), 36500);
    bar.setPosition(-5);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ScrollBarTest, HandlerSeesThePositionBeforeTheStepThenAnEndOfScroll)
{
    bar.setPosition(10);
    // On a bar 300 pixels wide x = 295 lies on the arrow at the end: LineDown comes while the
    // position is still 10, EndScroll once it is 11.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(295, 8));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].code, ScrollCode::LineDown);
    EXPECT_EQ(notices[0].position, 10);
    EXPECT_EQ(notices[1].code, ScrollCode::EndScroll);
    EXPECT_EQ(notices[1].position, 11);
}

TEST_F(ScrollBarTest, TheStepLandsEvenWhenTheHandlerSetsThePosition)
{
    QObject::disconnect(&bar, &ScrollBar::scrolled, nullptr, nullptr);
    QObject::connect(&bar, &ScrollBar::scrolled, [this](ScrollCode code) {
        notices.push_back({code, bar.Position()});
        // Writes the old position back in mid-step, 0 on the first click; the bar must still
        // arrive at 1.
        bar.setPosition(bar.Position());
    });
    bar.setPosition(0);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(295, 8));
    EXPECT_EQ(bar.Position(), 1);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_EQ(bar.Position(), 0);
}

}  // namespace
}  // namespace orvanta
