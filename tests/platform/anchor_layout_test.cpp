// Children that keep their distances to the anchored edges of a growing window.
#include "platform/widgets/anchor_layout.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

struct AnchorCase {
    Anchors anchors;
    QRect expected;
};

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTest, KeepsDistancesToTheAnchoredEdges)
{
    // Designed 10,20 30x40 in a 100x100 container, which grows by 50 x 30.
    const QRect placed = AnchorLayout::placeFor({10, 20, 30, 40}, GetParam().anchors, {100, 100}, {150, 130});
    EXPECT_EQ(placed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Anchors, AnchorTest,
                         ::testing::Values(AnchorCase{akLeft | akTop, {10, 20, 30, 40}},
                                           AnchorCase{akLeft | akTop | akRight | akBottom, {10, 20, 80, 70}},
                                           AnchorCase{akTop | akRight, {60, 20, 30, 40}},
                                           AnchorCase{akLeft | akBottom, {10, 50, 30, 40}},
                                           AnchorCase{akRight | akBottom, {60, 50, 30, 40}}));

TEST(AnchorLayout, StretchedChildrenNeverGetANegativeSize)
{
    const QRect placed =
        AnchorLayout::placeFor({104, 64, 528, 287}, akLeft | akTop | akRight | akBottom, {632, 437}, {50, 40});
    EXPECT_EQ(placed.width(), 0);
    EXPECT_EQ(placed.height(), 0);
}

}  // namespace
}  // namespace orvanta
