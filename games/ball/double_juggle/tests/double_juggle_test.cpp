// Double juggle from the title to the panel: the paddle and its row, the hit, the balls that join, the walls,
// the floor, the in-game buttons, the bot and a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "games/ball/double_juggle/double_juggle.h"
#include "games/ball/double_juggle/objects.h"
#include "games/ball/double_juggle/rules.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::double_juggle {
namespace {

using shell::contains;

TEST(DoubleJuggleRules, BallsJoinAtFiveThirtySixtyAndAHundredExactly) {
    for (const double s : {5.0, 30.0, 60.0, 100.0}) EXPECT_TRUE(joins_ball(s)) << s;
    for (const double s : {0.0, 4.0, 6.0, 31.0, 99.0, 101.0, 150.0}) EXPECT_FALSE(joins_ball(s)) << s;
}

class DoubleJuggleTest : public ::testing::Test, public shell::GameHarness {
protected:
    DoubleJuggleTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_paddle_juggle& paddle() { return the<obj_paddle_juggle>(); }
    obj_control_juggle& control() { return the<obj_control_juggle>(); }
    void start() { tap({paddle_start_x, 900}); }
    /// Drops a ball onto the paddle from just above it.
    obj_ball_juggle& drop_on(double x) {
        auto& ball = world().create<obj_ball_juggle>(Vec2{x, paddle_y - 60});
        ball.activate();
        ball.body.set_velocity({0, 10});
        return ball;
    }
    /// Steps until the ball is sent up, or gives up.
    void until_hit(obj_ball_juggle& ball) {
        for (int i = 0; i < 30 && ball.body.velocity().y > -30; ++i) steps(1);
    }
};

TEST_F(DoubleJuggleTest, TheTitleSpinsThePaddleAndHoldsTheBallUntilThePress) {
    steps(60);
    EXPECT_NE(std::fmod(std::abs(paddle().angle), 360.0), 0);
    const Vec2 ball_at = the<obj_ball_juggle>().position();
    EXPECT_LT(point_distance(ball_at, first_ball_at), 0.5);
    EXPECT_TRUE(drew("DOUBLE"));
    EXPECT_TRUE(drew("MOVE TO PADDLE"));
    start();
    steps(1);
    EXPECT_TRUE(juggle(world()).start);
    EXPECT_NEAR(paddle().angle, 180, 1e-3);
    steps(10);
    EXPECT_GT(the<obj_ball_juggle>().y, ball_at.y) << "it falls";
}

TEST_F(DoubleJuggleTest, ThePaddleFollowsTheFingerWithinItsBoundsAndItsRowGoesAlong) {
    start();
    const double xs[] = {200, 700, 20, 890, 446.5};
    for (const double want : xs) {
        steps(1, {touch_down({want, 1400})});
        steps(1, {touch_up({want, 1400})});
        const double x = std::clamp(want, paddle_min_x, paddle_max_x);
        EXPECT_NEAR(paddle().x, x, 1e-3) << want;
        int i = 0;
        world().each<obj_aux_juggle>([&](obj_aux_juggle& piece) {
            EXPECT_NEAR(piece.x - paddle().x, piece_first_x + piece_gap * piece_slots[i] - paddle_start_x,
                        0.5)
                << want;
            EXPECT_NEAR(piece.y, paddle_y + piece_drop, 0.5) << want;
            ++i;
        });
        EXPECT_EQ(i, 6);
    }
}

TEST_F(DoubleJuggleTest, AHitSendsTheBallUpAndScores) {
    start();
    world().destroy_all<obj_ball_juggle>();
    sounds();
    obj_ball_juggle& ball = drop_on(piece_first_x - piece_half.x);
    until_hit(ball);
    EXPECT_NEAR(ball.body.velocity().y, hit_speed, 1.5);
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(contains(sounds(), "snd_ball_juggle"));
    EXPECT_GE(world().count<obj_spark_juggle>(), sparks_per_hit);
    EXPECT_TRUE(paddle().temblar);
    steps(12);
    EXPECT_FALSE(paddle().temblar);
    EXPECT_EQ(paddle().frame, 0);
}

TEST_F(DoubleJuggleTest, ABallOverTheGapLandsOnBothMiddlePiecesAndScoresTwo) {
    start();
    world().destroy_all<obj_ball_juggle>();
    obj_ball_juggle& ball = drop_on(paddle_start_x);
    until_hit(ball);
    EXPECT_EQ(score(), 2);
    EXPECT_LT(ball.y, paddle_y) << "it did not slip through";
}

TEST_F(DoubleJuggleTest, AtFiveABallJoinsHalfASecondLaterAndStartsTwoSecondsAfter) {
    start();
    world().destroy_all<obj_ball_juggle>();
    shell::add_points(world(), 4);
    obj_ball_juggle& ball = drop_on(piece_first_x - piece_half.x);
    until_hit(ball);
    ASSERT_EQ(score(), 5);
    sounds();
    steps(join_delay - 1);
    const int before = world().count<obj_ball_juggle>();
    steps(1);
    ASSERT_EQ(world().count<obj_ball_juggle>(), before + 1);
    obj_ball_juggle& joined = *world().last<obj_ball_juggle>();
    EXPECT_TRUE(contains(sounds(), "snd_alerta_juggle"));
    EXPECT_DOUBLE_EQ(joined.y, 200);
    EXPECT_FALSE(joined.body.active());
    EXPECT_GT(joined.frame_speed, 0);
    steps(start_delay);
    EXPECT_TRUE(joined.body.active());
    EXPECT_EQ(joined.frame_speed, 0);
    EXPECT_TRUE(contains(sounds(), "snd_creattion_ball_juggle"));
}

TEST_F(DoubleJuggleTest, APressSetsAWaitingBallGoing) {
    start();
    world().destroy_all<obj_ball_juggle>();
    shell::add_points(world(), 29);
    obj_ball_juggle& ball = drop_on(piece_first_x - piece_half.x);
    until_hit(ball);
    ASSERT_EQ(score(), 30);
    steps(join_delay + 1);
    obj_ball_juggle& joined = *world().last<obj_ball_juggle>();
    ASSERT_FALSE(joined.body.active());
    tap({450, 900});
    EXPECT_TRUE(joined.body.active());
}

TEST_F(DoubleJuggleTest, WallsKickBallsBackAndTheRightwardSpeedIsCapped) {
    start();
    world().destroy_all<obj_ball_juggle>();
    auto& ball = world().create<obj_ball_juggle>(Vec2{820, 600});
    ball.activate();
    ball.body.set_velocity({30, 0});
    steps(1);
    EXPECT_LE(ball.body.velocity().x, right_speed_cap + 1e-6);
    auto& left = world().create<obj_ball_juggle>(Vec2{80, 600});
    left.activate();
    left.body.set_velocity({-30, 0});
    sounds();
    for (int i = 0; i < 10 && left.body.velocity().x < 0; ++i) steps(1);
    EXPECT_GT(left.body.velocity().x, 0);
    EXPECT_TRUE(contains(sounds(), "snd_wall_juggle"));
}

TEST_F(DoubleJuggleTest, OneBallOnTheFloorEndsTheRoundForAll) {
    start();
    auto& high = world().create<obj_ball_juggle>(Vec2{700, 300});
    high.activate();
    auto& low = world().create<obj_ball_juggle>(Vec2{100, floor_line - 50});
    low.activate();
    low.body.set_velocity({0, 20});
    steps(5);
    EXPECT_FALSE(world().exists<obj_ball_juggle>());
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(world().exists<shell::obj_fade_out>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    steps(20);
    ASSERT_TRUE(panel_up());
    EXPECT_FALSE(control().habi_botons);
    EXPECT_EQ(control().depth, shell::depth_over_panel);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_FALSE(juggle(world()).start);
    start();
    world().create<obj_ball_juggle>(Vec2{100, floor_line - 50}).activate();
    steps(30);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(DoubleJuggleTest, TheRestartButtonKeepsTheScoreAndTheMenuButtonEndsTheRound) {
    start();
    shell::add_points(world(), 7);
    tap({850, 60});
    EXPECT_FALSE(juggle(world()).start) << "a fresh room";
    EXPECT_EQ(score(), 7);
    start();
    shell::shell(world()).reloj_activo =
        shell::AdFree::ran_out;  // the menu button does not ask the ad-free clock
    tap({50, 60});
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_FALSE(world().exists<obj_paddle_juggle>());
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_FALSE(control().habi_botons);
}

TEST_F(DoubleJuggleTest, TheBackKeyLeavesDuringPlay) {
    start();
    shell::add_points(world(), 3);
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(DoubleJuggleTest, TheBackKeyGoesWithThePaddleThatTheMenuButtonTakesAway) {
    start();
    shell::add_points(world(), 3);
    tap({50, 60});
    ASSERT_FALSE(world().exists<obj_paddle_juggle>());
    ASSERT_FALSE(panel_up()) << "the panel's buttons come 15 steps later";
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_EQ(score(), 3);
}

TEST_F(DoubleJuggleTest, TheBotReachesThirtyPointsOnMostSeeds) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
        .limit = 20000,
        .mark = [this](int) { return score() >= 30; },
        .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
    });
    EXPECT_GE(reached, 6);
}

TEST_F(DoubleJuggleTest, ThroughTheBotsRoundsThePaddlesPiecesKeepTheirPlacesOnIt) {
    // The pieces turn on their pins at the paddle's centre, each at its own distance from it, however fast
    // the finger drags the paddle and however hard the balls land.
    std::vector<double> reach;  // each piece's distance from the paddle's centre at the start
    double worst = 0;
    trial({.make_bot = make_bot,
           .seeds = {1, 2, 3, 4},
           .limit = 3000,
           .mark =
               [&](int) {
                   const auto* p = world().first<obj_paddle_juggle>();
                   if (!p) return false;
                   std::size_t i = 0;
                   world().each<obj_aux_juggle>([&](obj_aux_juggle& piece) {
                       const double d = point_distance(piece.position(), p->position());
                       if (i == reach.size()) reach.push_back(d);
                       worst = std::max(worst, std::abs(d - reach[i++]));
                   });
                   return false;
               },
           .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
           .start =
               [&](std::uint64_t seed) {
                   reopen(seed);
                   reach.clear();
               },
           .tell = [&] { return "a piece at most " + std::to_string(worst) + " px off its place"; }});
    EXPECT_LT(worst, 3);
}

TEST_F(DoubleJuggleTest, ThroughTheBotsRoundsEachLandingScoresOnOneStepOnly) {
    // A hit leaves the ball going up at exactly the hit speed until the next update; a ball seen so on two
    // steps in a row was hit twice by one landing. The paddle slides under the balls as the bot chases them.
    // A ball that meets a piece's corner at the very end of a step is still within the engine's contact
    // margin as the next step begins, and that contact counts again: about one landing in a hundred.
    // A row that jumped sideways under the balls, or pieces that gave a landing ball no bounce, did it in
    // every tenth landing or more.
    std::map<std::uint64_t, std::int64_t> last_hit;  // each ball's last step with a hit, by its id
    int landings = 0, twice = 0;
    trial({.make_bot = make_bot,
           .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
           .limit = 4000,
           .mark =
               [&](int) {
                   const std::int64_t now = world().step_count();
                   world().each<obj_ball_juggle>([&](obj_ball_juggle& ball) {
                       if (std::abs(ball.body.velocity().y - hit_speed) > 0.01) return;
                       const auto [it, first] = last_hit.try_emplace(
                           std::uint64_t{ball.id().slot} << 32 | ball.id().generation, now);
                       if (!first && it->second == now - 1)
                           ++twice;
                       else
                           ++landings;
                       it->second = now;
                   });
                   return false;
               },
           .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
           .start =
               [&](std::uint64_t seed) {
                   reopen(seed);
                   last_hit.clear();
               },
           .tell =
               [&] { return std::to_string(landings) + " landings, " + std::to_string(twice) + " twice"; }});
    EXPECT_GT(landings, 200);
    EXPECT_LE(twice * 50, landings) << "at most one landing in fifty scores twice";
}

TEST_F(DoubleJuggleTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::double_juggle
