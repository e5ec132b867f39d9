// Soccer star from the title to the panel: the title's press, the aim, the kick, the bounce, the two deaths,
// the panel, the bot and a monkey.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "games/ball/soccer_star/objects.h"
#include "games/ball/soccer_star/rules.h"
#include "games/ball/soccer_star/soccer_star.h"
#include "shell/effects/effects.h"
#include "shell/effects/shake.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::soccer_star {
namespace {

using shell::contains;

// Its place does not matter to the game, which answers a press anywhere.
constexpr Vec2 finger{450, 1300};  // screen px

TEST(SoccerStarRules, TheThrowGainsAFifthAKickUntilFifteen) {
    double speed = 5;
    // Fifty additions of 0.2 may land a hair off 15 in floating point; the rule's 1e-9 slack keeps
    // such a sum from gaining once more.
    for (int kick = 0; kick < 50; ++kick) speed = speed_after_kick(speed);
    EXPECT_NEAR(speed, 15, 1e-9);
    EXPECT_NEAR(speed_after_kick(speed), 15, 1e-9) << "no gain from fifteen on";
    EXPECT_NEAR(speed_after_kick(14.9), 15.1, 1e-9) << "a speed below fifteen still gains";
}

class SoccerStarTest : public ::testing::Test, public shell::GameHarness {
protected:
    SoccerStarTest() : GameHarness({add_rooms, tile, room_name}) {}

    // Looked up afresh on each call, because a miss replaces the aim and a restart remakes the
    // room; a reference kept across either would dangle.
    obj_control_star& control() { return the<obj_control_star>(); }
    obj_mira_star& aim() { return the<obj_mira_star>(); }
    /// Ends the title with a press and lets go.
    void start() {
        tap(finger);
        // A failed ASSERT leaves only this helper, so the calling test would still run on.
        ASSERT_TRUE(control().started);
    }
    /// A ball of the test's own, still in the air at a point.
    obj_ball_star& ball_at(Vec2 at, double hspeed = -5) {
        auto& ball = world().create<obj_ball_star>(at);
        // Set after creation, so these values replace the ones the ball was made with.
        ball.gravity = 0;
        ball.set_velocity({hspeed, 0});
        return ball;
    }
    // Tests call this before placing their own ball, since the aim and the tap both act on the
    // nearest one.
    void clear_balls() { world().destroy_all<obj_ball_star>(); }
};

TEST_F(SoccerStarTest, DuringTheTitleTheBridgeTakesEveryThrownBall) {
    // Long enough for five throws: the first comes at step 1 and the others 85 to 90 steps apart.
    steps(400);
    EXPECT_FALSE(control().started);
    EXPECT_FALSE(world().exists<obj_ball_star>());
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(control().dead);
}

TEST_F(SoccerStarTest, ThePressThatEndsTheTitleNeitherKicksNorKills) {
    // A ball under the aim, and one far off: the first press only ends the title.
    steps(2);
    // It starts 10 px to the right and moves 5 px left per step, so it is still within the ring
    // when the second press comes two steps later.
    obj_ball_star& under = ball_at(aim().position() + Vec2{10, 0});
    steps(1, {touch_down(finger)});
    EXPECT_TRUE(control().started);
    EXPECT_FALSE(world().exists<obj_puente_star>());
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(control().dead);
    EXPECT_FALSE(under.ok);
    steps(1, {touch_up(finger)});
    // The next press over the ball kicks it.
    steps(1, {touch_down(finger)});
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(under.ok);
    EXPECT_DOUBLE_EQ(under.hspeed(), -5 + kick_boost);
    EXPECT_TRUE(contains(sounds(), "snd_one_socore_basket"));
}

TEST_F(SoccerStarTest, APressWithNoBallNeitherKicksNorKills) {
    start();
    clear_balls();
    steps(1);
    // The tap returns before its overlap test when there is no ball, so this cannot count as a
    // miss.
    steps(1, {touch_down(finger)});
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(control().dead);
}

TEST_F(SoccerStarTest, TheAimRidesToTheNearestIncomingBallAndOtherwiseBackToRest) {
    start();
    clear_balls();
    steps(1);
    obj_ball_star& coming = ball_at({700, 300});
    steps(1);
    EXPECT_DOUBLE_EQ(aim().y, 300);
    // A passed ball is not followed: the aim goes half the way to 750 each step.
    coming.ok = true;
    steps(1);
    EXPECT_DOUBLE_EQ(aim().y, 525);
    // Nor is one that a farther ball stands behind: only the nearest counts.
    ball_at({890, 1000});
    // The new ball is unkicked and within vertical reach, so the aim would follow it if it were
    // the nearest. The aim still halves its gap to 750 instead: 525 plus 112.5.
    steps(1);
    EXPECT_DOUBLE_EQ(aim().y, 637.5);
}

TEST_F(SoccerStarTest, KicksSpeedTheThrowsAndEveryFewBringConfetti) {
    start();
    // Chosen so the first kick steps over the limit to 15.1 and the second must add nothing; the
    // counter of 2 makes the second kick bring the shower.
    aim().bolasp = 14.9;
    aim().confetti_left = 2;
    for (int kick = 1; kick <= 2; ++kick) {
        clear_balls();
        ball_at(aim().position());
        steps(1, {touch_down(finger)});
        steps(1, {touch_up(finger)});
        EXPECT_EQ(score(), kick);
    }
    EXPECT_NEAR(aim().bolasp, 15.1, 1e-9);
    EXPECT_EQ(world().count<obj_confenti_star>(), confetti_per_shower);
    EXPECT_TRUE(aim().confetti_left == 3 || aim().confetti_left == 5 || aim().confetti_left == 6);
    EXPECT_TRUE(control().praise);
    // The second kick restarted the praise, so this wait outlasts it.
    steps(praise_steps);
    EXPECT_FALSE(control().praise);
    // The player's rain, when a room starts it, brings 45 more pieces, all from above the room.
    world().destroy_all<obj_confenti_star>();
    // Started by hand, because play itself never starts it.
    the<obj_player_star>().confetti_rain.start(1);
    steps(1);
    EXPECT_EQ(world().count<obj_confenti_star>(), confetti_per_rain);
    // Pieces start at -5 or higher up; the margin allows for the step they have already fallen.
    world().each<obj_confenti_star>([](obj_confenti_star& c) { EXPECT_LT(c.y, 20); });
}

TEST_F(SoccerStarTest, ABallBouncesWithoutLossAndOnlyWhileFalling) {
    start();
    clear_balls();
    steps(1);
    auto& ball = world().create<obj_ball_star>(Vec2{880, 500});
    ball.gravity = 1;
    ball.set_velocity({0, 0});
    // Both start outside the ball's range, so the first real reading replaces them.
    double lowest = 0, highest_after = 2000;
    bool bounced = false;
    // From 500 to the line at 1059 takes about 33 steps at gravity 1 and the way back as many, so
    // the loop holds several bounces.
    for (int i = 0; i < 200; ++i) {
        steps(1);
        if (ball.y > lowest) lowest = ball.y;
        // The shake serves as the sign of a bounce and is latched, so the later rise is still
        // measured once it has gone.
        if (world().exists<shell::obj_shake>()) bounced = true;
        if (bounced && ball.vspeed() < 0) highest_after = std::min(highest_after, ball.y);
        ball.x = 880;  // kept in sight
    }
    EXPECT_TRUE(bounced);
    EXPECT_LE(lowest, ground_line_y + 1);
    EXPECT_NEAR(highest_after, 500, 40) << "it comes back up to about the height it fell from";
    // A ball still in the line on its way up is not turned back down.
    auto& rising = world().create<obj_ball_star>(Vec2{880, ground_line_y + 10});
    rising.gravity = 0;
    rising.set_velocity({0, -3});
    steps(2);
    EXPECT_LT(rising.vspeed(), 0);
    EXPECT_LT(rising.y, ground_line_y + 10);
}

TEST_F(SoccerStarTest, AMissEndsTheRoundThroughThePanelWhoseRestartAndBackWork) {
    start();
    clear_balls();
    // It is 550 px to the right of the aim, while ring and ball together span at most about 175
    // px, so the press is sure to miss.
    ball_at({850, 300}, -1);
    world().create<obj_confenti_star>(Vec2{100, 100});
    steps(1, {touch_down(finger)});
    EXPECT_TRUE(control().dead);
    EXPECT_FALSE(world().exists<obj_ball_star>());
    EXPECT_FALSE(world().exists<obj_confenti_star>());
    // The new aim has not moved, because death removed the balls it would steer by.
    EXPECT_EQ(aim().position(), aim_start);
    EXPECT_TRUE(world().exists<shell::obj_fade_out>());
    EXPECT_EQ(world().layers()[1].scroll, Vec2{});
    steps(1, {touch_up(finger)});
    steps(60);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(control().depth, shell::depth_over_panel);
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::full);
    // No ball comes after death.
    steps(200);
    EXPECT_FALSE(world().exists<obj_ball_star>());
    // With the panel up the back key must not leave the room.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    // The restart keeps the room's name, so the returned title and bridge are what prove that the
    // room was made again.
    EXPECT_FALSE(control().started);
    EXPECT_TRUE(world().exists<obj_puente_star>());
    start();
    clear_balls();
    ball_at({850, 300}, -1);
    tap(finger);
    steps(60);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    // Neither round scored, and no score file was written.
    EXPECT_FALSE(std::filesystem::exists(save_directory() / "score.ini"));
}

TEST_F(SoccerStarTest, ABallThatGetsPastEndsTheRound) {
    start();
    clear_balls();
    // Already left of the aim and 50 px short of the death line, it crosses within a few steps.
    ball_at({aim().x - 100, 300}, -10);
    steps(20);
    EXPECT_TRUE(control().dead);
    steps(40);
    EXPECT_TRUE(panel_up());
}

TEST_F(SoccerStarTest, TheBackKeyAndEnterLeaveDuringPlay) {
    for (const Key k : {Key::backspace, Key::enter}) {
        world().goto_room(room_name);
        steps(2);
        start();
        // Points are given first, so the zero below shows that leaving clears the score.
        shell::add_points(world(), 3);
        steps(1, {key_down(k)});
        EXPECT_EQ(world().room_name(), shell::room_names::launcher);
        EXPECT_EQ(score(), 0);
    }
}

TEST_F(SoccerStarTest, TheBotReachesTenKicksOnMostSeeds) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
        .limit = 20000,
        .mark = [this](int) { return score() >= 10; },
    });
    // One seed in eight may fall short, as the bot's play is not perfect.
    EXPECT_GE(reached, 7);
}

TEST_F(SoccerStarTest, APlacedLightShrinksAway) {
    for (int i = 0; i < 20; ++i) {
        // A Ref can still be asked whether its object lives after it is destroyed; a plain
        // reference could not.
        const Ref<obj_luces_star> light(world().create<obj_luces_star>(Vec2{450, 400}));
        EXPECT_TRUE(light->frame == 0 || light->frame == 1);
        EXPECT_GE(light->scale.x, 0.5);
        EXPECT_LE(light->scale.x, 0.9);
        // The smallest light, 0.5, loses 0.4 in four steps and is still there. The largest, 0.9,
        // is gone by the tenth even if rounding costs it a step.
        steps(4);
        EXPECT_TRUE(light) << "it lasts as many steps as tenths of its scale";
        steps(6);
        EXPECT_FALSE(light);
    }
}

TEST_F(SoccerStarTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    // Reaching this line is the whole check.
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::soccer_star
