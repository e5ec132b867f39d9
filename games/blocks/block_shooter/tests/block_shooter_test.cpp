// Block shooter from the title to the panel: the grid's placement, the throw and its rest, the growth, the
// hits and bounces, the win, the losses to the clock and to eleven points, the icons, the bot and a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "games/blocks/block_shooter/block_shooter.h"
#include "games/blocks/block_shooter/objects.h"
#include "games/blocks/block_shooter/rules.h"
#include "shell/effects/effects.h"
#include "shell/rooms.h"
#include "shell/round/celebration.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::block_shooter {
namespace {

using shell::contains;

// With 49 cells at one in eight, a scan finds about six on average, so it usually meets a count of
// 3 to 5 but sometimes falls short. Hence the lower bound of 1 here.
TEST(BlockShooterRules, TheFirstBlocksAreThreeToFiveAndNeverNone) {
    int fewer_than_three = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        Rng rng(seed);
        Grid grid;
        grid.at({0, 0}) = true;  // cleared at the start
        const auto cells = first_blocks(grid, rng);
        ASSERT_GE(cells.size(), 1u);
        ASSERT_LE(cells.size(), 5u);
        if (cells.size() < 3) ++fewer_than_three;
        // Counting the marks in the grid shows that the old mark was wiped and that each new mark
        // has its cell in the list.
        int taken = 0;
        for (const auto& row : grid.taken)
            for (const bool t : row) taken += t;
        EXPECT_EQ(taken, static_cast<int>(cells.size()));
    }
    EXPECT_GT(fewer_than_three, 0);  // the scan may end short of its count
}

// Only the diagonal is taken, so a returned cell with equal row and column would be one that was
// not free. The counts run through 0, 1 and 2, and 0 must give no cells.
TEST(BlockShooterRules, LaterPlacementsTakeOnlyEmptyCellsUpToTheirCount) {
    Rng rng(5);
    for (int round = 0; round < 200; ++round) {
        Grid grid;
        for (int i = 0; i < grid_size; ++i) grid.at({i, i}) = true;
        const int count = round % 3;
        const auto cells = place_blocks(grid, count, rng);
        EXPECT_LE(static_cast<int>(cells.size()), count);
        for (const Cell& c : cells) EXPECT_NE(c.i, c.e);
    }
    EXPECT_EQ(cell_centre({0, 0}), (Vec2{67, 213}));
    // Row and column 6 give 67 + 128 * 6 = 835 across and 213 + 128 * 6 = 981 down.
    EXPECT_EQ(cell_centre({6, 6}), (Vec2{835, 981}));
    EXPECT_EQ(block_hue(1), 90);
    EXPECT_EQ(block_hue(6), 40);
    EXPECT_EQ(block_hue(10), 0);
}

// Plays the room through touches and steps, and reaches into its instances to set up a position or
// read the result.
class BlockShooterTest : public ::testing::Test, public shell::GameHarness {
protected:
    BlockShooterTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_control_block_dd& controller() { return the<obj_control_block_dd>(); }
    obj_ball_dd& ball() { return the<obj_ball_dd>(); }
    /// Starts the round and lets the first blocks settle and the win watcher come.
    void start() {
        steps(1);
        tap({360, 600});
        steps(watcher_delay);
    }
    // Placeholders go too, or they would settle into blocks a few steps later. The grid is reset
    // by hand because a block frees its cell only when its points run out. An empty grid counts as
    // a win, so the tests put a block down before the next step.
    void clear_blocks() {
        world().destroy_all<obj_block_dd>();
        world().destroy_all<obj_mask_bolck>();
        shooter(world()).matriz = Grid{};
    }
    // Replaces the random points and marks the cell, as place_blocks would; without the mark the
    // watcher would take the grid for empty.
    obj_block_dd& block_at(Cell c, int points) {
        auto& b = world().create<obj_block_dd>(cell_centre(c));
        b.cell = c;
        b.puntos = points;
        shooter(world()).matriz.at(c) = true;
        return b;
    }
    /// Aims from the ball toward a room point and lets go.
    void throw_toward(Vec2 at) {
        steps(1, {touch_down(at)});
        steps(2, {touch_move(at)});
        steps(1, {touch_up(at)});
    }
    // The limit of 600 is well above the 389 steps a full throw lasts. Reaching it raises no
    // failure, so a test that depends on the rest has to assert it.
    void wait_for_rest(int limit = 600) {
        for (int i = 0; i < limit && !ball().next_tiro; ++i) steps(1);
    }
};

TEST_F(BlockShooterTest, TheTitleWaitsForAPressInsideTheStartZone) {
    steps(120);
    EXPECT_TRUE(controller().empezar);
    EXPECT_FALSE(
        world().exists<shell::obj_ctr_botones>());  // the first blocks are there: no win on the title
    EXPECT_GE(world().count<obj_block_dd>(), 1);
    EXPECT_TRUE(drew("TIME"));
    tap({800, 600});  // right of the 720-wide zone
    EXPECT_TRUE(controller().empezar);
    EXPECT_FALSE(world().exists<obj_ball_dd>());
    steps(1, {touch_down({360, 600})});
    EXPECT_FALSE(controller().empezar);
    ASSERT_TRUE(world().exists<obj_ball_dd>());
    EXPECT_EQ(ball().position(), ball_start);
    EXPECT_FALSE(ball().agarrar);  // the starting press does not aim
    // The ball's own burst of debris as it appears.
    EXPECT_EQ(world().count<obj_tank_particulas>(), 20);
    // The clock ticks one step later, and then every 30 steps.
    steps(1, {touch_up({360, 600})});
    EXPECT_EQ(shooter(world()).time, first_clock - 1);
    steps(29);
    EXPECT_EQ(shooter(world()).time, first_clock - 1);
    steps(1);
    EXPECT_EQ(shooter(world()).time, first_clock - 2);
}

TEST_F(BlockShooterTest, AThrowSlowsToARestAndTheBlocksGrowOnceSixtyStepsLater) {
    start();
    clear_blocks();
    auto& b = block_at({0, 0}, 3);
    // Empties the list of sounds, so that the next call returns only what the throw plays.
    sounds();
    throw_toward({450, 700});  // straight up the empty middle
    // The step of the release already slows the ball once: 35 - 0.09 = 34.91.
    EXPECT_NEAR(ball().speed(), throw_speed - slowdown, 1e-9);
    EXPECT_FALSE(ball().next_tiro);
    EXPECT_TRUE(contains(sounds(), "snd_lanzado_dd"));
    wait_for_rest();
    ASSERT_TRUE(ball().next_tiro);
    EXPECT_EQ(ball().speed(), 0);
    // Read after the rest, so that a hit on the way would not upset the count. The growth must
    // then come on the 60th step and not on the 59th.
    const int points = b.puntos;
    steps(59);
    EXPECT_EQ(b.puntos, points);
    steps(1);
    EXPECT_EQ(b.puntos, points + 1);
    steps(300);
    EXPECT_EQ(b.puntos, points + 1);  // the rest was reported once
}

// The second rest comes fewer than 60 steps after the first, so the first wait must be dropped and
// not run alongside the second.
TEST_F(BlockShooterTest, ASecondRestWithinTheWaitStartsItAgainForASingleGrowth) {
    start();
    clear_blocks();
    auto& b = block_at({0, 0}, 3);
    throw_toward({450, 700});
    wait_for_rest();
    steps(30);
    throw_toward({450, 700});
    // 0.2 falls to 0.11, then 0.02, and the third step stops the ball.
    ball().set_speed(0.2);  // a short throw that rests again at once
    // The first wait would have run out within these 40 steps, so unchanged points show that it
    // was replaced. The second ends about 63 steps after the throw, inside the next 30.
    steps(40);
    EXPECT_EQ(b.puntos, 3);
    steps(30);
    EXPECT_EQ(b.puntos, 4);
    steps(100);
    EXPECT_EQ(b.puntos, 4);
}

TEST_F(BlockShooterTest, AHitTakesAPointScoresOneAndTheBallBouncesClear) {
    start();
    clear_blocks();
    auto& b = block_at({2, 3}, 5);
    sounds();
    // The block's centre is (451, 469), straight above the ball's start at (450, 990).
    throw_toward({451, 700});
    // Stops on the very step of the hit, while the block still has its enlarged scale; its next
    // on_step would reset it.
    for (int i = 0; i < 40 && b.puntos == 5; ++i) steps(1);
    EXPECT_EQ(b.puntos, 4);
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(contains(sounds(), "snd_pop_dd"));
    // Positive is downward: the ball came up and was sent back.
    EXPECT_GT(ball().vspeed(), 0);
    EXPECT_DOUBLE_EQ(b.scale.x, 1.1);
    steps(1);  // the block is back to its size, and the ball clear of it
    EXPECT_FALSE(ball().bbox().overlaps(b.bbox()));
}

TEST_F(BlockShooterTest, ABallMadeInsideABlockLeavesItAtOnce) {
    // Not start(), since the block has to stand there before the ball is made.
    steps(1);
    clear_blocks();
    // The centre of this cell is (451, 981), 9 px above the ball's starting point and 1 px to its
    // right.
    auto& b = block_at({6, 3}, 5);  // its cell holds the ball's starting point
    ASSERT_TRUE(b.bbox().contains(ball_start));
    tap({360, 600});
    steps(30);
    // At most one hit: the first bounce must move the ball out, or each further step of overlap
    // would cost another point.
    EXPECT_GE(b.puntos, 4);
    EXPECT_FALSE(ball().bbox().overlaps(b.bbox()));
    EXPECT_TRUE(ball().next_tiro);
}

TEST_F(BlockShooterTest, APlaceholderOnTheRestingBallGivesNoBlock) {
    start();
    clear_blocks();
    // Keeps the grid from being empty, which would end the round as won.
    block_at({0, 0}, 3);
    const Cell under_ball{6, 3};
    shooter(world()).matriz.at(under_ball) = true;
    world().create<obj_mask_bolck>(cell_centre(under_ball)).cell = under_ball;
    // One step more than the placeholder's wait of 5.
    steps(6);
    EXPECT_FALSE(world().exists<obj_mask_bolck>());
    EXPECT_EQ(world().count<obj_block_dd>(), 1);
    EXPECT_FALSE(shooter(world()).matriz.at(under_ball));
}

TEST_F(BlockShooterTest, ClearingTheGridWinsWithTheSoundAndTheCelebration) {
    shell::shell(world()).mejor_score[tile] = 1000;  // no new best this round
    start();
    clear_blocks();
    // Kept as an id because the block is destroyed during the test and a reference to it would
    // dangle.
    const InstanceId b = block_at({2, 3}, 1).id();
    sounds();
    throw_toward({451, 700});
    for (int i = 0; i < 60 && world().find(b); ++i) steps(1);
    // The last hit leaves 0 points, the block's next step frees the cell, and the watcher then
    // finds the grid empty.
    steps(2);
    EXPECT_TRUE(contains(sounds(), "snd_complete_level_dd"));
    EXPECT_TRUE(controller().tu_ganaste);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::full);
    steps(30);
    ASSERT_TRUE(panel_up());
    EXPECT_TRUE(drew("YOU WON!"));
    steps(5);
    EXPECT_TRUE(world().exists<shell::obj_gen_emoji>());
    EXPECT_FALSE(contains(sounds(), "snd_complete_level_dd"));  // once
}

TEST_F(BlockShooterTest, LossesShowTheOrdinaryBannerWithoutTheWinsSoundOrCelebration) {
    struct Case {
        const char* how;
        bool by_clock;
    };
    // Each case opens the room afresh, because the first loss has already ended its round.
    for (const Case c : {Case{"eleven", false}, Case{"clock", true}}) {
        reopen(7);
        shell::shell(world()).mejor_score[tile] = 1000;
        start();
        sounds();
        if (c.by_clock) {
            shooter(world()).time = 1;
            // The clock ticks every 30 steps, so 31 are sure to hold the tick that takes it from 1
            // to 0.
            steps(31);
        } else {
            the<obj_block_dd>().puntos = losing_points;
            steps(1);
        }
        EXPECT_TRUE(world().exists<shell::obj_ctr_botones>()) << c.how;
        EXPECT_FALSE(world().exists<obj_block_dd>()) << c.how;
        EXPECT_FALSE(world().exists<obj_ball_dd>()) << c.how;
        steps(60);
        ASSERT_TRUE(panel_up()) << c.how;
        EXPECT_FALSE(drew("YOU WON!")) << c.how;
        EXPECT_FALSE(controller().tu_ganaste) << c.how;
        EXPECT_FALSE(contains(sounds(), "snd_complete_level_dd")) << c.how;
        // Time enough for a celebration to appear if one were wrongly under way.
        steps(200);
        EXPECT_FALSE(world().exists<shell::obj_gen_emoji>()) << c.how;
    }
}

TEST_F(BlockShooterTest, TheTwoLossesStillMakeTheTimeUpTestButTheMenuIconDoesNot) {
    for (const bool by_clock : {false, true}) {
        reopen(9);
        start();
        // Set after start(), so that only the end of the round meets the spent time: a loss leads
        // to the time-up room, the menu icon stays in this one.
        shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
        if (by_clock)
            shooter(world()).time = 0;
        else
            the<obj_block_dd>().puntos = losing_points;
        steps(3);
        EXPECT_EQ(world().room_name(), shell::room_names::time_up) << by_clock;
    }
    reopen(9);
    start();
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    const int blocks = world().count<obj_block_dd>();
    sounds();
    // The tap at y 60 is above aim_top, so it reaches the icon without aiming the ball.
    tap({50, 60});
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(contains(sounds(), "snd_pop_dd"));
    EXPECT_FALSE(world().exists<obj_ball_dd>());
    EXPECT_EQ(world().count<obj_block_dd>(), blocks);  // the blocks stay
    steps(30);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_TRUE(panel_up());
    EXPECT_FALSE(drew("YOU WON!"));  // a round left by the menu is no win
    EXPECT_FALSE(contains(sounds(), "snd_complete_level_dd"));
    // The back key acts while the panel is up.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(BlockShooterTest, TheRestartIconKeepsTheScoreAndThePanelsRestartClearsIt) {
    start();
    clear_blocks();
    block_at({0, 0}, 9);
    // Added directly, so the 4 points read after the icon's restart can only have been carried
    // over.
    shell::add_points(world(), 4);
    tap({850, 60});
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_TRUE(controller().empezar);
    EXPECT_EQ(score(), 4);
    start();
    // Ends the round by the clock to bring up the panel, whose restart, unlike the icon's, must
    // clear the score.
    shooter(world()).time = 0;
    steps(40);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(controller().empezar);
}

TEST_F(BlockShooterTest, StrongBlocksBlinkWithTheWarning) {
    start();
    clear_blocks();
    auto& b = block_at({3, 3}, 9);
    sounds();
    steps(2);
    EXPECT_TRUE(shooter(world()).warning);
    EXPECT_TRUE(contains(sounds(), "snd_warning_dd"));
    bool shown = false, hidden = false;
    // The blink changes every 21 steps, so 50 steps cover both the shown and the hidden phase.
    for (int i = 0; i < 50; ++i) {
        steps(1);
        (b.visible ? shown : hidden) = true;
    }
    EXPECT_TRUE(shown && hidden);
    // Exactly at the limit: the warning needs more than 8 points, so it must stop and the block
    // must stay visible.
    b.puntos = 8;
    steps(2);
    EXPECT_FALSE(shooter(world()).warning);
    EXPECT_TRUE(b.visible);
}

TEST_F(BlockShooterTest, TheBallStaysInTheFieldWhereverItIsThrown) {
    start();
    Rng rng(3);
    const Rect field{0, 145, 900, 1050};
    // Blocks grow and arrive between throws and may end the round, which removes the ball; the
    // loops therefore test that it exists before touching it.
    for (int t = 0; t < 12 && world().exists<obj_ball_dd>(); ++t) {
        const Vec2 at = ball().position() + lengthdir(60, rng.real(0, 360));
        // The lowest y of 160 keeps the aim below aim_top, and x stays inside the 900 px room.
        throw_toward({std::clamp(at.x, 5.0, 895.0), std::max(at.y, 160.0)});
        // 420 steps outlast the 389 of a full throw, so each throw is followed to its rest.
        for (int i = 0; i < 420 && world().exists<obj_ball_dd>(); ++i) {
            steps(1);
            if (!world().exists<obj_ball_dd>()) break;
            ASSERT_TRUE(field.contains(ball().position())) << ball().x << ", " << ball().y;
        }
        if (panel_up()) break;
    }
}

// Play depends on the seed, so three of the ten may miss the mark within 18000 steps each.
TEST_F(BlockShooterTest, TheBotReachesFifteenPointsOnMostSeeds) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        .limit = 60 * 300,
        .mark = [this](int) { return score() >= 15; },
    });
    EXPECT_GE(reached, 7);
}

TEST_F(BlockShooterTest, IdlePlayLosesToTheClockThroughThePanel) {
    start();
    // The whole clock is 700 * 30 = 21000 steps, and 40 more let the panel come up. With no throw
    // no rest is reported, so no block grows and the clock alone can end the round.
    steps(first_clock * clock_tick + 40);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

// Nothing is checked beyond getting through 5000 rounds of random input for each seed without a
// crash or a failed assertion.
TEST_F(BlockShooterTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(5000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::block_shooter
