// Pixel from the title to the panel: steering, the drops and what they leave behind, coins, crashes, the bot
// and a monkey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "games/arcade/pixel/objects.h"
#include "games/arcade/pixel/pixel.h"
#include "games/arcade/pixel/rules.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::pixel {
namespace {

using shell::contains;

constexpr Vec2 left_half{200, 1400}, right_half{700, 1400};  // screen px

// The cases sit on both sides of the split: 449.9 still steers left, while 450 itself belongs to
// the right half.
TEST(PixelRules, AFingerSteersByTheHalfItHolds) {
    struct Case {
        double x, speed;
    };
    for (const Case c : {Case{0, -7}, Case{449.9, -7}, Case{450, 7}, Case{899, 7}})
        EXPECT_EQ(steer(c.x), c.speed) << c.x;
}

class PixelTest : public ::testing::Test, public shell::GameHarness {
protected:
    PixelTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_player_pixel& player() { return the<obj_player_pixel>(); }
    /// Starts play with a tap on the right half and waits for the first drop.
    void start() {
        // Three steps are needed: the press steers, the next step makes the controller, and the
        // third lets its one-step timer make the first drop. The player is left moving right at 7
        // with no finger down, which later tests rely on.
        steps(1, {touch_down(right_half)});
        steps(1, {touch_up(right_half)});
        steps(1);
    }
};

// Follows one round from the title through the first two drops. The step counts are exact, so a
// change to the order in which the controller, its timer and the steering run shows up here.
TEST_F(PixelTest, TheTitleWaitsThenAHeldHalfSteersAndTheLastSpeedStays) {
    steps(30);
    EXPECT_TRUE(player().start_game);
    EXPECT_EQ(player().position(), player_at);
    EXPECT_FALSE(world().exists<obj_control_pixel>());
    EXPECT_FALSE(world().exists<obj_plat_pixel_left>());

    sounds();
    steps(1, {touch_down(left_half)});
    EXPECT_TRUE(contains(sounds(), "snd_jump"));
    EXPECT_FALSE(player().start_game);
    EXPECT_EQ(player().hspeed(), -7);
    // The controller comes on the next step, at the player, and drops one step after that.
    EXPECT_FALSE(world().exists<obj_control_pixel>());
    steps(1);
    ASSERT_TRUE(world().exists<obj_control_pixel>());
    EXPECT_FALSE(world().exists<obj_plat_pixel_left>());
    steps(1);
    EXPECT_EQ(world().count<obj_plat_pixel_left>(), 1);
    const double x = player().x;
    // Ten steps at -7 make 70 px, the step that lifts the finger included.
    steps(10, {touch_up(left_half)});
    EXPECT_NEAR(player().x, x - 70, 1e-9);  // lifting the finger keeps it going left
    steps(1, {touch_down(right_half)});
    // This step is the 11th since the first drop. The 68 that follow make 79, so the count must
    // still be one, and the single step after them is the 80th.
    EXPECT_EQ(player().hspeed(), 7);
    // The next drop, 80 steps after the first.
    steps(68);
    EXPECT_EQ(world().count<obj_plat_pixel_left>(), 1);
    steps(1);
    EXPECT_EQ(world().count<obj_plat_pixel_left>(), 2);
}

TEST_F(PixelTest, EachDropIsAGapOfTwoOrThreeHundredBetweenBarriersThatReachTheSidesAndFourCoins) {
    start();
    int gaps200 = 0, gaps300 = 0;
    // Each pass checks the drop just made, clears it and waits one period, so it ends on the very
    // step of the next drop. The player soon runs off the right side, but the controller goes on
    // dropping without it.
    for (int drop = 0; drop < 40; ++drop) {
        auto& left = *world().last<obj_plat_pixel_left>();
        auto& right = *world().last<obj_plat_pixel_rigth>();
        EXPECT_EQ(left.y, drop_y + fall_speed);  // made before this step's motion
        EXPECT_GE(left.x, 0);
        EXPECT_LE(left.x, drop_range);
        const double gap = right.x - left.x;
        const bool narrow = std::abs(gap - 200) < 1e-9;
        EXPECT_TRUE(narrow || std::abs(gap - 300) < 1e-9) << gap;
        (narrow ? gaps200 : gaps300)++;
        // The gap lies between the two shapes, which reach past the room's sides.
        EXPECT_DOUBLE_EQ(left.bbox().right, left.x);
        EXPECT_DOUBLE_EQ(right.bbox().left, right.x);
        EXPECT_LE(left.bbox().left, 0);
        EXPECT_GE(right.bbox().right, room_size.x);
        EXPECT_EQ(left.vspeed(), fall_speed);
        EXPECT_EQ(right.vspeed(), fall_speed);
        int coins = 0;
        world().each<obj_coin_pixel>([&](obj_coin_pixel& coin) {
            // Picks out the coins that are still above the barriers' line at -80. Those of a fresh
            // drop have moved one step, so the lowest is at -350.
            if (coin.y < drop_y + fall_speed) {
                ++coins;
                EXPECT_GE(coin.x, coin_left);
                EXPECT_LE(coin.x, coin_right);
                EXPECT_EQ(coin.vspeed(), fall_speed);
            }
        });
        EXPECT_EQ(coins, 4);
        // The next drop: the coins of this one have fallen below its barriers' start by then.
        world().destroy_all<obj_plat_pixel_left>();
        world().destroy_all<obj_plat_pixel_rigth>();
        world().destroy_all<obj_coin_pixel>();
        steps(drop_period);
    }
    // The gap is random, so the test asks only that both widths turn up at least six times in 40
    // drops, not for an even split.
    EXPECT_GT(gaps200, 5);
    EXPECT_GT(gaps300, 5);
}

// Runs 2000 steps, long enough for some 25 drops, and checks that only the latest ones are still
// there.
TEST_F(PixelTest, WhatFallsPastTheRoomIsRemovedSoALongRoundDoesNotGrow) {
    start();
    // Steer out of the way of nothing: the player leaves the room and the drops go on behind the panel.
    steps(2000, {touch_down(right_half)});
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    // A pair falls 1890 px before removal and drops are 800 px apart: 1890 / 800 is 2.36, cut to
    // 2, plus 1 gives 3 pairs.
    const int drops_in_view = static_cast<int>((gone_below - drop_y) / (fall_speed * drop_period)) + 1;
    EXPECT_LE(world().count<obj_plat_pixel_left>(), drops_in_view);
    EXPECT_LE(world().count<obj_plat_pixel_rigth>(), drops_in_view);
    // The highest coin starts at -660 and needs 246 steps to reach 1800, just over three periods,
    // so the coins of a fourth drop can be present: 16 at most.
    EXPECT_LE(world().count<obj_coin_pixel>(), 4 * (drops_in_view + 1));  // coins start higher
    EXPECT_LE(world().count<obj_cola_pixel>(), 4);
    // A barrier is removed only after its y is found to be past 1800, so it may be seen up to one
    // step's fall beyond that.
    world().each<obj_plat_pixel_rigth>(
        [](obj_plat_pixel_rigth& r) { EXPECT_LE(r.y, gone_below + fall_speed); });
}

// Two coins lie on the same spot, so both contacts come in a single step. Each must score and
// burst by itself, rather than one touch hiding the other.
TEST_F(PixelTest, EveryCoinTouchedScoresEvenTwoInOneStep) {
    start();
    // The first drop is cleared so that the two coins made below are the only ones that can score.
    world().destroy_all<obj_plat_pixel_left>();
    world().destroy_all<obj_plat_pixel_rigth>();
    world().destroy_all<obj_coin_pixel>();
    const Vec2 at = player().position();
    for (int i = 0; i < 2; ++i) {
        // The player moves 7 px right in the coming step, so this offset leaves the coins straight
        // above its centre by 6 px. Their speed is zeroed afterwards because on_create has set
        // them falling.
        auto& coin = world().create<obj_coin_pixel>(at + Vec2{7, -6});
        coin.set_vspeed(0);
    }
    sounds();
    steps(1);
    EXPECT_EQ(score(), 2);
    EXPECT_FALSE(world().exists<obj_coin_pixel>());
    EXPECT_TRUE(contains(sounds(), "snd_coin3"));
    EXPECT_EQ(world().count<obj_particulas_pixel>(), 2 * coin_burst);
    world().each<obj_particulas_pixel>([](obj_particulas_pixel& p) {
        EXPECT_DOUBLE_EQ(p.scale.x, 0.2);
        EXPECT_TRUE(p.angle == 5 || p.angle == -5);
        EXPECT_GE(p.speed(), 12);
        EXPECT_LE(p.speed(), 18);
    });
}

TEST_F(PixelTest, ABarrierBurstsThePlayerAndBringsThePanelWithTheCoinsCleared) {
    start();
    // Stopped, the player stays under the barrier, whose end is placed 10 px to its left and which
    // reaches right from there.
    player().set_hspeed(0);
    auto& barrier = world().create<obj_plat_pixel_rigth>(player().position() + Vec2{-10, -40});
    barrier.set_vspeed(10);
    steps(2);
    EXPECT_FALSE(world().exists<obj_player_pixel>());
    // An exact count also shows that the crash ran once: a second run would leave 30 particles.
    EXPECT_EQ(world().count<obj_particulas_pixel>(), crash_burst);
    world().each<obj_particulas_pixel>([](obj_particulas_pixel& p) { EXPECT_DOUBLE_EQ(p.scale.x, 0.3); });
    // The coins of the first drop were still high above the room, so they are gone because of the
    // crash and not because they fell out.
    EXPECT_FALSE(world().exists<obj_coin_pixel>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::full);
    steps(20);
    EXPECT_TRUE(panel_up());
}

// Goes off each side in turn and restarts from the panel, then goes off once more to leave by the
// panel's back button.
TEST_F(PixelTest, RunningOffASideEndsTheRoundWithoutABurst) {
    for (const Vec2 half : {left_half, right_half}) {
        world().restart_room();
        world().step();
        steps(1, {touch_down(half)});
        // From the centre a side is 450 px away, about 65 steps at 7 px. The first barriers are
        // then still far above the player, so the round can only end at the side.
        steps(120);
        EXPECT_FALSE(world().exists<obj_player_pixel>());
        EXPECT_FALSE(world().exists<obj_particulas_pixel>());
        EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
        steps(1, {touch_up(half)});
        steps(20);
        ASSERT_TRUE(panel_up());
        tap_panel(shell::obj_botone_menu::Role::restart);
        // The restart must bring back the title state, with no controller left over from the ended
        // round.
        EXPECT_TRUE(player().start_game);
        EXPECT_FALSE(world().exists<obj_control_pixel>());
    }
    steps(1, {touch_down(left_half)});
    steps(120);
    steps(1, {touch_up(left_half)});
    steps(20);
    ASSERT_TRUE(panel_up());
    key(Key::backspace);  // ignored while the panel is up
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(PixelTest, ANewBestPlaysTheRecordSoundAndTheBackKeyLeavesWithTheScoreCleared) {
    start();
    world().destroy_all<obj_plat_pixel_left>();
    world().destroy_all<obj_plat_pixel_rigth>();
    // The coins of the first drop are still above the room, so this one alone can be touched and
    // the score is exactly 1.
    world().create<obj_coin_pixel>(player().position()).set_vspeed(0);
    steps(1);
    ASSERT_EQ(score(), 1);
    EXPECT_TRUE(shell::shell(world()).best_score);
    sounds();
    // Puts the player outside the room at once, which ends the round without the long run to the
    // side.
    player().x = -200;
    steps(1);
    EXPECT_TRUE(contains(sounds(), "snd_new_record"));

    // Under the title the player answers the back key.
    world().restart_room();
    world().step();
    // Gives the score a value other than zero, so that the check for 0 after the back key proves
    // it was cleared.
    shell::shell(world()).score() = 3;
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(shell::shell(world()).best_score);
}

TEST_F(PixelTest, TheBotReachesTenPointsOnMostSeeds) {
    // A seed counts once its score reaches 10 within the limit of 8000. The bot draws its spare
    // travel from the seed, so its choices differ between runs, and two of the ten seeds may fall
    // short.
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        .limit = 8000,
        .mark = [this](int) { return score() >= 10; },
    });
    EXPECT_GE(reached, 8);
}

TEST_F(PixelTest, RandomTouchesFindNoCrash) {
    // Nothing is compared afterwards; the test passes by getting through both runs of random
    // touches.
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::pixel
