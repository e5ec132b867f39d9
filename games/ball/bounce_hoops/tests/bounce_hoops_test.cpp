// Bounce hoops from the title to the panel: the kick, the wrap, the baskets and the next hoop, the streak and
// fire mode, the walls and the life bar, the menu button, the bot and a monkey.
#include <gtest/gtest.h>

#include <cstdint>

#include "games/ball/bounce_hoops/bounce_hoops.h"
#include "games/ball/bounce_hoops/objects.h"
#include "games/ball/bounce_hoops/rules.h"
#include "games/ball/common/hoop.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::bounce_hoops {
namespace {

using shell::contains;

// Checks the drain table by itself, then plays the room through a shared fixture. The fixture
// starts play with a tap and can set the ball just above the waiting hoop's sensor, so a basket
// takes two steps instead of a well-timed kick. The tests then read BounceState, the score and
// which objects stand, and some set the bar or move the ball by hand after start() has woken its
// body.
TEST(BounceHoopsRules, TheBarDrainsFasterAsTheScoreGrows) {
    struct Case {
        double score, drain;
    };
    // Scores on both sides of each limit, 4 and 5, 9 and 10, 19 and 20, catch a comparison that
    // shifts by one.
    for (const Case c : {Case{0, 0.0007}, Case{4, 0.0007}, Case{5, 0.001}, Case{9, 0.001}, Case{10, 0.0012},
                         Case{19, 0.0012}, Case{20, 0.0016}, Case{200, 0.0016}})
        EXPECT_DOUBLE_EQ(drain(c.score), c.drain) << c.score;
}

class BounceHoopsTest : public ::testing::Test, public shell::GameHarness {
protected:
    BounceHoopsTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_bounce_ball& ball() { return the<obj_bounce_ball>(); }
    BounceState& g() { return bounce(world()); }
    void start() { tap({450, 1300}); }
    /// Drops the ball onto the waiting hoop's sensor from just above it.
    void drop_in() {
        const Instance* sensor = g().cambio == 0
                                     ? static_cast<Instance*>(world().first<ball::obj_cambio_bounce>())
                                     : static_cast<Instance*>(world().first<ball::obj_cambio_bounce2>());
        // A failed ASSERT leaves this helper alone, not the test that called it, so the checks
        // there still run.
        ASSERT_NE(sensor, nullptr);
        ball().body.set_active(true);
        // Starting above the sensor makes paso true, without which the contact scores nothing.
        ball().set_position(sensor->position() + Vec2{0, -10});
        ball().body.set_velocity({0, 4});
        steps(2);
        // Then out of the way, held still, so that nothing else touches it while the hoops move.
        ball().set_position({450, 1000});
        ball().body.set_velocity({});
        ball().body.set_active(false);
    }
    /// Lets the waiting hoop slide in and settle.
    void settle() { steps(40); }
};

TEST_F(BounceHoopsTest, TheTitleHoldsTheBallAndTheFirstPressKicksItTowardTheHoop) {
    steps(30);
    EXPECT_TRUE(drew("BASKET"));
    EXPECT_TRUE(drew("GENIUS"));
    EXPECT_TRUE(drew("TAP TO START"));
    EXPECT_EQ(ball().position(), ball_start);
    steps(1, {touch_down({450, 1300})});
    EXPECT_TRUE(the<obj_control_bounce_hoops>().empezar);
    // A kick sets 8 across and -30 up, and gravity adds 1 per step, so the limits leave room for a
    // step's pull.
    EXPECT_GT(ball().body.velocity().x, 7);
    EXPECT_LT(ball().body.velocity().y, -28);
    EXPECT_TRUE(contains(sounds(), "snd_basket2S"));
    // A quick second tap is an ordinary press: it kicks again.
    steps(1, {touch_up({450, 1300})});
    steps(2);
    // Gravity has to slow the rise below 28 first; otherwise the last check would pass on the
    // first kick alone.
    ASSERT_GT(ball().body.velocity().y, -28);
    steps(1, {touch_down({450, 1300})});
    EXPECT_LT(ball().body.velocity().y, -28);
}

TEST_F(BounceHoopsTest, TheBallWrapsAroundTheSidesAndItsRightwardSpeedIsCapped) {
    start();
    // The x is 933, past the 900 px room by more than the ball's radius; less 900 it comes to 33,
    // and a step at up to 30 px keeps it below 100.
    ball().set_position({905 + ball_radius, 700});
    ball().body.set_velocity({30, 0});
    steps(1);
    EXPECT_LT(ball().x, 100);
    EXPECT_LE(ball().body.velocity().x, right_speed_cap + 1e-6);
}

TEST_F(BounceHoopsTest, ABasketScoresRefillsSendsTheNextHoopAndTakesTheOldOneAlone) {
    start();
    settle();
    // Each hoop slides 220 px in, in 22 moves of 10 px: the room's first from its start, the next from the
    // basket that sends it.
    EXPECT_NEAR(the<ball::obj_aro_bounce>().x, 768, 0.5);
    // Half empty, so that the clamp at 1 does not hide the refill: 0.5 + 0.2 leaves about 0.7
    // after a few frames' drain.
    g().bar_xscale = 0.5;
    drop_in();
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(g().cambio, 1);
    EXPECT_GT(g().bar_xscale, 0.65);
    EXPECT_FALSE(world().exists<ball::obj_cambio_bounce>());
    EXPECT_FALSE(world().exists<ball::obj_solido_hoop_side1>());
    EXPECT_TRUE(world().exists<ball::obj_aro_soporte2>());
    EXPECT_TRUE(world().exists<shell::obj_coin_sube>());
    EXPECT_TRUE(contains(sounds(), "snd_espada_agarra_new"));
    // The left hoop comes in; a basket there within the right hoop's 60 steps brings a new right hoop,
    // which the old one's removal leaves standing.
    settle();
    // The carrier goes from -196 to 24 and the hoop rests 122 px nearer the middle, the mirror of
    // 890 and 768 on the right.
    EXPECT_NEAR(the<ball::obj_aro_bounce2>().x, 146, 0.5);
    drop_in();
    EXPECT_EQ(g().cambio, 0);
    EXPECT_EQ(score(), 1 + 6) << "the second basket of a streak pays 6 and lights the fire";
    EXPECT_TRUE(g().activar_fuego);
    EXPECT_EQ(world().count<obj_barra_efect_bounce>(), 6);
    steps(60);
    EXPECT_EQ(world().count<ball::obj_aro_soporte>(), 1);
    EXPECT_TRUE(world().exists<ball::obj_cambio_bounce>()) << "a right-hand hoop waits to be scored in";
    EXPECT_EQ(world().count<ball::obj_eslabon>(), 16);
    drop_in();
    EXPECT_EQ(score(), 13) << "a basket in fire mode pays 6 too";
}

TEST_F(BounceHoopsTest, ARimBreaksTheStreakAndABallFromBelowScoresNothing) {
    start();
    settle();
    drop_in();
    // Without a streak of 1 here, the 0 after the rim would prove nothing.
    ASSERT_EQ(g().max_score, 1);
    settle();
    auto* rim = world().first<ball::obj_solido_hoop_side2>();
    ASSERT_NE(rim, nullptr);
    ball().body.set_active(true);
    ball().set_position(rim->position() + Vec2{0, -ball_radius - 6});
    ball().body.set_velocity({0, 4});
    steps(3);
    EXPECT_EQ(g().max_score, 0);
    // From below the sensor: nothing.
    const auto& sensor = the<ball::obj_cambio_bounce2>();
    const double before = score();
    // The ball overlaps the sensor but its centre is 20 px lower, so paso is false; rising at 2
    // against a gravity of 1, it climbs about 1 px in these two steps and stays below.
    ball().set_position(sensor.position() + Vec2{0, 20});
    ball().body.set_velocity({0, -2});
    steps(2);
    EXPECT_EQ(score(), before);
}

TEST_F(BounceHoopsTest, WallsDrainTheBarAndAnEmptyBarEndsTheRound) {
    start();
    const double before = g().bar_xscale;
    for (int i = 0; i < 5; ++i) {
        // Put back before each step, as the wall would bounce it away and the contact would end.
        ball().set_position({450, 30 + ball_radius - 2});  // pressed against the top wall
        ball().body.set_velocity({0, -1});
        steps(1);
    }
    // That is 0.5 from the wall and 0.0035 from the drain at no points.
    EXPECT_NEAR(before - g().bar_xscale, 5 * wall_drain + 5 * drain(0), 0.02);
    g().bar_xscale = 0.01;
    // At 0.0007 a frame, 0.01 is used up in 15 frames, so 20 steps see the round end.
    steps(20);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_FALSE(world().exists<obj_bounce_ball>());
    steps(20);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_FALSE(the<obj_control_bounce_hoops>().empezar);
    start();
    g().bar_xscale = 0.01;
    steps(40);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(BounceHoopsTest, TheMenuButtonEndsTheRoundEvenWhenTheAdFreeTimeRanOut) {
    start();
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    tap({50, 60});
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_FALSE(world().exists<obj_bounce_ball>());
}

TEST_F(BounceHoopsTest, TheBackKeyLeavesDuringPlay) {
    start();
    // Points to lose, so that the 0 below shows that leaving cleared them.
    shell::add_points(world(), 3);
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(BounceHoopsTest, TheBotMakesSixBasketsOnMostSeeds) {
    int baskets = 0;
    int side = 0;
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
                               .limit = 30000,
                               .mark =
                                   [&](int) {
                                       // A basket turns cambio, so counting its changes counts
                                       // baskets, without the fire bonus in the score getting in
                                       // the way.
                                       if (bounce(world()).cambio != side)
                                           side = bounce(world()).cambio, ++baskets;
                                       return baskets >= 6;
                                   },
                               .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
                               .start =
                                   [&](std::uint64_t seed) {
                                       reopen(seed);
                                       baskets = side = 0;
                                   },
                               .tell = [&] { return std::to_string(baskets) + " baskets"; }});
    EXPECT_GE(reached, 6);
}

TEST_F(BounceHoopsTest, APlacedFlameShrinksThenFadesAndGoes) {
    const Ref<obj_fuego> flame(world().create<obj_fuego>(Vec2{450, 800}));
    // The scale falls 0.02 a step, to about 0.8 after 10 with alpha untouched; past 0.7, near step
    // 16, it falls 0.05 and alpha 0.1 a step, and the flame is gone near step 30.
    steps(10);
    ASSERT_TRUE(flame);
    EXPECT_DOUBLE_EQ(flame->alpha, 1);
    EXPECT_LT(flame->scale.x, 0.85);
    steps(10);
    ASSERT_TRUE(flame);
    EXPECT_LT(flame->alpha, 1);
    steps(20);
    EXPECT_FALSE(flame);
}

TEST_F(BounceHoopsTest, RandomTouchesFindNoCrash) {
    // Nothing is compared: the test passes if both seeds run to the end without a crash or a
    // failed check on the way.
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::bounce_hoops
