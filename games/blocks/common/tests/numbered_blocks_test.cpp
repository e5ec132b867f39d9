// The numbered blocks' colours and the bounce that always leaves a ball outside what it hit.
#include <gtest/gtest.h>

#include "games/blocks/common/numbered_blocks.h"

namespace vexo::games::blocks {
namespace {

TEST(NumberedBlocks, HuesRunRoundTheColourWheelAndWrap) {
    EXPECT_EQ(hue_color(0), Color::rgb(255, 0, 0));
    EXPECT_EQ(hue_color(256.0 / 3), Color::rgb(0, 255, 0));
    EXPECT_EQ(hue_color(512.0 / 3), Color::rgb(0, 0, 255));
    EXPECT_EQ(hue_color(256), hue_color(0));
    EXPECT_EQ(hue_color(-10), hue_color(246));
    EXPECT_EQ(hue_color(300), hue_color(44));
}

TEST(NumberedBlocks, ABounceLeavesThroughTheFaceItCameThroughOrTheNearestFreeOne) {
    const Rect block{100, 100, 228, 228};
    struct Case {
        Rect ball;
        Vec2 velocity;
        Side side;
        Vec2 velocity_after;
    };
    const Case cases[] = {
        {{150, 220, 190, 260}, {3, -30}, Side::vertical, {3, 30}},    // from below
        {{150, 70, 190, 110}, {3, 30}, Side::vertical, {3, -30}},     // from above
        {{90, 150, 130, 190}, {30, 2}, Side::horizontal, {-30, 2}},   // from the left
        {{220, 150, 260, 190}, {-30, 2}, Side::horizontal, {30, 2}},  // from the right
        {{150, 215, 190, 255}, {0, 0}, Side::vertical, {0, 0}},       // made inside, at rest
        {{150, 220, 190, 260}, {3, 30}, Side::vertical, {3, 30}},     // already leaving: it goes on
    };
    for (const Case& c : cases) {
        Mover m{c.ball, c.velocity};
        EXPECT_EQ(bounce_out_of(m, block, {}), c.side);
        EXPECT_FALSE(m.box.overlaps(block));
        EXPECT_EQ(m.velocity, c.velocity_after);
    }
    Mover apart{{300, 300, 340, 340}, {5, 5}};
    EXPECT_EQ(bounce_out_of(apart, block, {}), Side::none);
    EXPECT_EQ(apart.box, (Rect{300, 300, 340, 340}));
}

TEST(NumberedBlocks, ABallMadeInsideABlockOverAWallLeavesByAnotherSide) {
    const Rect block{100, 100, 228, 228};
    const Rect wall{0, 241, 400, 300};  // just below the block: no room for the ball there
    Mover m{{150, 200, 190, 240}, {0, 0}};
    bounce_out_of(m, block, [&](const Rect& r) { return r.overlaps(wall) || r.overlaps(block); });
    EXPECT_FALSE(m.box.overlaps(block));
    EXPECT_FALSE(m.box.overlaps(wall));
}

TEST(NumberedBlocks, ABallSqueezedUnderALongWallIsNotSentAlongItOutOfTheField) {
    const Rect ceiling{-70, 75, 970, 145};
    const Rect block{8, 153, 126, 271};  // a block 8 px under the ceiling
    const Rect right_wall{900, 145, 970, 1050};
    Mover m{{40, 130, 90, 180}, {10, -30}};
    bounce_out_of(m, ceiling, [&](const Rect& r) {
        return r.overlaps(block) || r.overlaps(right_wall) || r.overlaps(ceiling);
    });
    EXPECT_LT(m.box.right, 900);
    EXPECT_GT(m.box.top, ceiling.top);
    EXPECT_GT(m.velocity.y, 0);
}

}  // namespace
}  // namespace vexo::games::blocks
