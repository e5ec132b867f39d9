// Ball drop from the title to the panel: the paddle's hit, the fire, the baskets' points, the death line and
// the lives, the cannons, the bot and a monkey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "games/ball/ball_drop/ball_drop.h"
#include "games/ball/ball_drop/objects.h"
#include "games/ball/ball_drop/rules.h"
#include "shell/effects/effects.h"
#include "shell/effects/shake.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::ball_drop {
namespace {

using shell::contains;

// Checks the hit rule on its own with plain numbers, then plays the real room one step at a time
// through the harness. Most room tests press once to leave the title, clear or place balls by
// hand, run a few steps and read back the score, the lives, the sounds or the objects left. Scores
// are compared as differences or against a saved value where earlier points could be in them.
// Balls made by a cannon or left from an earlier check would disturb the results, so several tests
// destroy them first.
TEST(BallDropRules, APaddleHitGoesByWhereTheBallMeetsIt) {
    struct Case {
        double ball_minus_paddle;  // px
        int side;
        bool perfect;
    };
    // The expected sides are not symmetric: 20 and 40 px to the right still count as the middle,
    // while 20 and 40 px to the left give side -1. On both sides 40 px is the last perfect offset
    // and 41 px is not.
    const double width = 72;  // a sixth of it is 12 px
    const Case cases[] = {{0, 0, true},    {12, 0, true},   {20, 0, true},    {40, 0, true},  {41, 1, false},
                          {-20, -1, true}, {-40, -1, true}, {-41, -1, false}, {-12, 0, true}, {90, 1, false}};
    for (const Case& c : cases) {
        const HitSide h = hit_side(c.ball_minus_paddle, width);
        EXPECT_EQ(h.side, c.side) << c.ball_minus_paddle;
        EXPECT_EQ(h.perfect, c.perfect) << c.ball_minus_paddle;
    }
}

// The accessors look their object up on each call and keep no reference, which matters where a
// test restarts the round and then reads the lives again.
class BallDropTest : public ::testing::Test, public shell::GameHarness {
protected:
    BallDropTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_paddle_2& paddle() { return the<obj_paddle_2>(); }
    obj_control_drop& control() { return the<obj_control_drop>(); }
    void start() { tap({450, 1450}); }
    /// A ball just above the paddle, falling onto it at `offset` px from its centre.
    obj_ball_drop& drop_on(double offset) {
        auto& ball = world().create<obj_ball_drop>(Vec2{paddle().x + offset, paddle_y - 70});
        ball.body.set_velocity({0, 8});
        return ball;
    }
    // Steps until the ball flies up at 30 px a step or faster, for at most 20 steps. A miss ends
    // the loop silently, so the caller must check the speed itself.
    void until_hit(obj_ball_drop& ball) {
        for (int i = 0; i < 20 && ball.body.velocity().y > -30; ++i) steps(1);
    }
    /// Holds a ball in the first basket's sensor.
    void in_sensor(obj_ball_drop& ball) {
        // Position and speed are both set again before each step, because the step itself moves
        // the ball on.
        ball.set_position(the<ball::obj_puntos_reverse>().position());
        ball.body.set_velocity({});
    }
};

TEST_F(BallDropTest, TheTitleRemovesEveryBallAndAPressStartsPlay) {
    steps(120);
    // jugar is true on the title and again after the last life is lost; it is false while a round
    // is played.
    EXPECT_TRUE(drop(world()).jugar);
    EXPECT_FALSE(world().exists<obj_ball_drop>());
    // The baskets have slid in on the title, 27 moves of 5 px from beyond the sides.
    EXPECT_NEAR(the<ball::obj_aro_soporte_drop1>().x, 1000 - 135, 0.01);
    EXPECT_NEAR(the<ball::obj_aro_soporte_drop2>().x, -100 + 135, 0.01);
    const double aimed = the<obj_tube_drop1>().angle;
    steps(10);
    EXPECT_EQ(the<obj_tube_drop1>().angle, aimed) << "the cannons stand still on the title";
    start();
    EXPECT_FALSE(drop(world()).jugar);
    // The cannons keep the schedule they have kept since the room began: the first fires again at 390.
    steps(390 - 132 - 1);
    // The 132 steps already run are the 120 and 10 above and two for the press, so this check
    // stands at step 389 and the next one at 391, either side of the shot.
    EXPECT_FALSE(world().exists<obj_ball_drop>());
    steps(2);
    EXPECT_TRUE(world().exists<obj_ball_drop>());
}

TEST_F(BallDropTest, AHitTwentyPxRightIsAFireBallAndTwentyLeftGoesLeftOnFire) {
    start();
    world().destroy_all<obj_ball_drop>();
    struct Case {
        double offset;
        bool left_fast;  // x speed -7 or -11
    };
    // At 20 px right the hit is perfect with side 0, so the ball may leave either way and only the
    // size of its x speed is checked. At 20 px left the side is -1 and the speed must be negative.
    for (const Case c : {Case{20, false}, Case{-20, true}}) {
        obj_ball_drop& ball = drop_on(c.offset);
        // The result is dropped on purpose: sounds heard before the hit must not satisfy the check
        // after it.
        sounds();
        until_hit(ball);
        const double vx = ball.body.velocity().x;
        EXPECT_TRUE(ball.particulas) << c.offset;
        EXPECT_NEAR(ball.body.velocity().y, hit_speed_y, 1.5) << c.offset;
        if (c.left_fast)
            EXPECT_TRUE(std::abs(vx + 7) < 0.5 || std::abs(vx + 11) < 0.5) << vx;
        else
            EXPECT_NEAR(std::abs(vx), perfect_speed, 0.5) << vx;
        EXPECT_TRUE(contains(sounds(), "snd_pop2_dd"));
        EXPECT_TRUE(world().exists<obj_animo_letras>());
        // The ball goes before the next case drops its own, so that the two cannot meet above the
        // paddle.
        ball.destroy();
        steps(1);
    }
}

TEST_F(BallDropTest, AFireBallThreeStepsInASensorScoresFifteenAndOneFromBelowScoresOneAStep) {
    start();
    steps(40);  // the baskets have slid in
    world().destroy_all<obj_ball_drop>();
    auto& fire = world().create<obj_ball_drop>(Vec2{450, 100});
    fire.particulas = true;
    // One step at y 100, above the baskets, is what sets paso; the ball would otherwise count as
    // coming from below.
    steps(1);
    EXPECT_TRUE(fire.paso) << "it has been above the sensors";
    const double before = score();
    for (int i = 0; i < 3; ++i) {
        in_sensor(fire);
        steps(1);
    }
    // Three steps in the sensor at 5 points each make 15.
    EXPECT_EQ(score() - before, 15);
    EXPECT_TRUE(contains(sounds(), "snd_coin3"));
    fire.destroy();
    // This ball starts under the sensors and is held 2 px below their height, so paso stays false
    // and each of the three steps gives 1 point.
    auto& low = world().create<obj_ball_drop>(Vec2{450, 900});
    low.particulas = true;
    steps(1);
    const double mid = score();
    for (int i = 0; i < 3; ++i) {
        in_sensor(low);
        low.y += 2;  // kept below the sensor's height
        steps(1);
    }
    EXPECT_FALSE(low.paso);
    EXPECT_EQ(score() - mid, 3);
}

// Once the panel's buttons are up the balls still fall through the baskets, but a basket that scores
// nothing plays no coin sound and raises no coin behind the panel.
TEST_F(BallDropTest, UnderThePanelABasketGivesNoPointNoCoinSoundAndNoPopUp) {
    start();
    steps(40);
    // Taking the lives away directly ends the round without any ball crossing the line; the 20
    // steps let the panel come up.
    control().num_vidas = 0;
    steps(20);
    ASSERT_TRUE(panel_up());
    auto& plain = world().create<obj_ball_drop>(Vec2{450, 100});
    auto& fire = world().create<obj_ball_drop>(Vec2{450, 100});
    fire.particulas = true;
    steps(1);
    ASSERT_TRUE(fire.paso);
    // Coins and sounds from before the panel are cleared here, so whatever is found afterwards
    // comes from the three steps below.
    world().destroy_all<shell::obj_coin_sube>();
    sounds();
    const double pinned = score();
    for (int i = 0; i < 3; ++i) {
        in_sensor(plain);
        in_sensor(fire);
        steps(1);
    }
    EXPECT_EQ(score(), pinned);
    const std::vector<std::string> heard = sounds();
    EXPECT_FALSE(contains(heard, "snd_coin2"));
    EXPECT_FALSE(contains(heard, "snd_coin3"));
    EXPECT_FALSE(world().exists<shell::obj_coin_sube>());
}

TEST_F(BallDropTest, TwoBallsOverTheLineCostTwoLivesAndTheThirdEndsTheRound) {
    start();
    world().destroy_all<obj_ball_drop>();
    for (const double x : {200.0, 600.0}) world().create<obj_ball_drop>(Vec2{x, death_line - 10});
    steps(1);
    EXPECT_EQ(control().num_vidas, 1);
    EXPECT_TRUE(world().exists<obj_ball_fake_drop>());
    EXPECT_TRUE(world().exists<shell::obj_shake>());
    // A ball still rising high in the room does not keep the round going once the last life is
    // gone.
    auto& high = world().create<obj_ball_drop>(Vec2{450, 300});
    high.body.set_velocity({0, -10});
    world().create<obj_ball_drop>(Vec2{700, death_line});
    steps(1);
    EXPECT_EQ(control().num_vidas, 0);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_TRUE(drop(world()).jugar);
    steps(20);
    ASSERT_TRUE(panel_up());
    // With the panel up the back key leaves the room as it is, unlike during play.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(control().num_vidas, lives_start);
    start();
    // Three presses of the down key end the new round; the releases between them make each one a
    // fresh press.
    steps(1, {key_down(Key::down)});
    steps(1, {key_up(Key::down)});
    steps(1, {key_down(Key::down)});
    steps(1, {key_up(Key::down)});
    steps(1, {key_down(Key::down)});
    steps(25);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(BallDropTest, ThePaddleFollowsAHeldFingerAndKeepsEightyFromTheSides) {
    start();
    // 300 is reached exactly, while 10 and 890 lie outside the limits and stop at paddle_min_x and
    // paddle_max_x.
    for (const double want : {300.0, 10.0, 890.0}) {
        steps(1, {touch_down({want, 1450})});
        EXPECT_NEAR(paddle().x, std::clamp(want, paddle_min_x, paddle_max_x), 1e-3) << want;
        steps(1, {touch_up({want, 1450})});
    }
    const double x = paddle().x;
    steps(1, {touch_move({500, 1450})});
    EXPECT_NEAR(paddle().x, x, 1e-3) << "a finger that is not down does not move it";
}

TEST_F(BallDropTest, TheBackKeyLeavesDuringPlay) {
    start();
    shell::add_points(world(), 3);
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

// A seed counts when the score reaches 10 before the panel's buttons exist or the limit runs out;
// six of the eight seeds are enough, so a little bad luck does not fail the test.
TEST_F(BallDropTest, TheBotReachesTenPointsOnMostSeeds) {
    const int reached =
        trial({.make_bot = make_bot,
               .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
               .limit = 20000,
               .mark = [this](int) { return score() >= 10; },
               .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
               .tell = [this] { return std::to_string(the<obj_control_drop>().num_vidas) + " lives left"; }});
    EXPECT_GE(reached, 6);
}

TEST_F(BallDropTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::ball_drop
