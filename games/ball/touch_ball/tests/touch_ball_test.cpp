// Touch ball from the first tap to the panel: the kicks, the growth, the fever meter and its bumpers, the
// beams and emoji, the fall that ends the round, the bot and a monkey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "games/ball/common/effects.h"
#include "games/ball/touch_ball/objects.h"
#include "games/ball/touch_ball/rules.h"
#include "games/ball/touch_ball/touch_ball.h"
#include "shell/effects/effects.h"
#include "shell/round/celebration.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::touch_ball {
namespace {

using shell::contains;

// The quarter-width band counts its edges as centre, because both comparisons are strict: with a
// 200 px ball at 450, fingers from 400 to 500 push straight up.
TEST(TouchBallRules, TheFirstTapGoesStraightUpNearTheCentreElseAwayFromTheFinger) {
    struct Case {
        double finger_x;
        Vec2 push;
    };
    const double width = 200;  // a quarter of it is 50 px
    const Case cases[] = {
        {450, {0, -50}}, {499, {0, -50}}, {401, {0, -50}}, {399, {20, -45}}, {501, {-20, -45}}};
    for (const Case& c : cases) EXPECT_EQ(first_push(c.finger_x, 450, width), c.push) << c.finger_x;
}

class TouchBallTest : public ::testing::Test, public shell::GameHarness {
protected:
    // gtest builds a new fixture, and so a new harness, for each test; no score, meter or ball
    // position carries over between them.
    TouchBallTest() : GameHarness({add_rooms, tile, room_name}) {}

    // Looked up at every call rather than kept, so it still finds the ball after a restart has
    // rebuilt the room.
    obj_ball_fb& ball() { return the<obj_ball_fb>(); }
    /// Taps the ball at an offset from its centre.
    void tap_ball(Vec2 offset = {}) { tap(world().to_screen(ball().position() + offset)); }
    /// Keeps the ball where it is, so that taps find it.
    void hold_ball() {
        // The speed is cleared along with the position because a kick adds to the ball's own
        // speed: a leftover fall or rise would change the result of the next tap.
        ball().set_position(ball_start);
        ball().body.set_velocity({});
    }
};

TEST_F(TouchBallTest, TheBallHangsWithItsTextUntilTheFirstTapSendsItUp) {
    // Under gravity a free ball would drop about 2160 px in these 60 steps (0.6 x 60 x 60), so an
    // unchanged position proves that it hangs.
    steps(60);
    EXPECT_EQ(ball().position(), ball_start);
    EXPECT_TRUE(drew("TAP THE BALL #TO START"));
    tap_ball();
    EXPECT_EQ(score(), 1);
    EXPECT_FALSE(ball().shadow);
    EXPECT_LT(ball().body.velocity().y, -40);
    EXPECT_NEAR(ball().body.velocity().x, 0, 1e-9);
    EXPECT_TRUE(contains(sounds(), "snd_bubble"));
    EXPECT_TRUE(world().exists<shell::obj_coin_sube>());
    steps(1);
    EXPECT_FALSE(drew("TAP THE BALL #TO START"));
}

TEST_F(TouchBallTest, AFirstTapLeftOfTheCentreSendsItRight) {
    steps(1);
    // 80 px left is still on a ball of radius 85, yet outside the central band. Pressing without
    // releasing lets exactly one step pass before the speed is read.
    steps(1, {touch_down(world().to_screen(ball().position() + Vec2{-80, 0}))});
    // Read after the step's gravity and drag.
    EXPECT_NEAR(ball().body.velocity().x, first_side_kick, 0.5);
    // One step takes -45 to about -43.6: gravity adds 1.2 and drag removes about 0.2, well inside
    // the tolerance of 2.
    EXPECT_NEAR(ball().body.velocity().y, first_kick, 2);
}

TEST_F(TouchBallTest, EachTapGrowsTheBallWhichShrinksBackInFiveSteps) {
    steps(1);
    steps(1, {touch_down(world().to_screen(ball().position()))});
    EXPECT_NEAR(ball().scale.x, 1.4, 1e-9) << "grown by a half, and shrunk once in the same step";
    steps(1, {touch_up(world().to_screen(ball().position()))});
    // The release step brought the scale from 1.4 to 1.3, so three more reach 1.0. The three steps
    // after those show that shrinking stops there.
    steps(3);
    EXPECT_NEAR(ball().scale.x, 1.0, 1e-9);
    steps(3);
    EXPECT_NEAR(ball().scale.x, 1.0, 1e-9);
}

TEST_F(TouchBallTest, ATrailDotShrinksAwayInTwentySteps) {
    // Held through a Ref because the dot destroys itself: the Ref then reads null, where a plain
    // reference would dangle.
    const Ref<obj_cola_fb> dot(world().create<obj_cola_fb>(Vec2{450, 800}));
    EXPECT_EQ(dot.get()->frame, 1);
    steps(19);
    ASSERT_NE(dot.get(), nullptr);
    EXPECT_NEAR(dot.get()->scale.x, 0.04, 1e-9);
    steps(1);
    EXPECT_EQ(dot.get(), nullptr);
}

TEST_F(TouchBallTest, ALaterTapKicksTheBallUpAndAwayFromTheFinger) {
    steps(1);
    tap_ball();
    hold_ball();
    // By the tuning in the rules, 40 px off centre gives about 12 px per step sideways (40 / 85 x
    // 25), and the upward kick about 66, so both bounds leave a wide margin.
    steps(1, {touch_down(world().to_screen(ball().position() + Vec2{40, 0}))});
    EXPECT_EQ(score(), 2);
    EXPECT_LT(ball().body.velocity().x, -5) << "a finger right of the centre pushes it left";
    EXPECT_LT(ball().body.velocity().y, -50);
}

TEST_F(TouchBallTest, SixTapsFillTheMeterAndABumperEmptiesIt) {
    steps(10);
    // Six taps at 20 each make exactly 120, the full meter. The ball is put back before each one,
    // since the last kick has sent it away.
    for (int i = 0; i < 6; ++i) {
        hold_ball();
        tap_ball();
    }
    EXPECT_EQ(touch(world()).max_score, fever_full);
    steps(2);
    EXPECT_TRUE(world().exists<obj_part_sube>());
    world().each<shell::obj_coin_sube>([](shell::obj_coin_sube& c) { EXPECT_EQ(c.frame_index(), 2); });
    // The bumpers have slid 40 px in and rest there.
    world().each<obj_block_fb>(
        [](obj_block_fb& b) { EXPECT_TRUE(std::abs(b.x + 10) < 1e-3 || std::abs(b.x - 910) < 1e-3) << b.x; });
    const obj_block_fb& bumper = the<obj_block_fb>();
    // With its radius of 85 the ball's near edge starts 15 px from the bumper's position, and 20
    // px per step to the left drives it in within the three steps.
    ball().set_position(bumper.position() + Vec2{100, 0});
    ball().body.set_velocity({-20, 0});
    steps(3);
    EXPECT_EQ(touch(world()).max_score, 0);
    steps(30);
    EXPECT_FALSE(world().exists<obj_part_sube>()) << "the columns stop and rise away";
}

TEST_F(TouchBallTest, BeamsAboveFiveAndEmojiAboveTen) {
    steps(1);
    // Exactly 5 must not bring the beams, as the threshold is strict; the sixth point does. Five
    // more make 11, the first score above the emoji's 10.
    shell::add_points(world(), 5);
    steps(1);
    EXPECT_FALSE(world().exists<ball::obj_luces_policiales>());
    shell::add_points(world(), 1);
    steps(1);
    EXPECT_EQ(world().count<ball::obj_luces_policiales>(), 2);
    EXPECT_FALSE(world().exists<shell::obj_emoji_parriba>());
    shell::add_points(world(), 5);
    steps(1);
    EXPECT_EQ(world().count<shell::obj_emoji_parriba>(), emoji_count);
    // Gone after four seconds, the beams come back.
    steps(241);
    EXPECT_EQ(world().count<ball::obj_luces_policiales>(), 2);
}

TEST_F(TouchBallTest, TheFallLosesThroughThePanelWithGameOverLeftAtZero) {
    steps(1);
    tap_ball();
    // Left alone, the ball passes the lost line at 1700 after roughly 95 steps (drag aside); the
    // remainder gives the ending time to create the panel's buttons.
    steps(400);
    EXPECT_TRUE(touch(world()).murio);
    EXPECT_FALSE(shell::shell(world()).game_over);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    steps(30);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(the<obj_control_FB>().depth, shell::depth_over_panel) << "its display lies over the panel";
    EXPECT_TRUE(drew("1"));
    // Backspace leaves for the launcher during play, but must do nothing while the panel is up.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_FALSE(touch(world()).murio);
    EXPECT_TRUE(ball().shadow);
    tap_ball();
    steps(430);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(TouchBallTest, TheTestingKeys) {
    steps(1);
    tap_ball();
    steps(1, {key_down(Key::up)});
    // One point from the tap and 100 from the key; the key also fills the meter by 20, on top of
    // the tap's 20.
    EXPECT_EQ(score(), 101);
    EXPECT_EQ(touch(world()).max_score, 40);
    EXPECT_NEAR(ball().body.velocity().y, first_kick, 2);
    steps(1, {key_up(Key::up)});
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(TouchBallTest, TheBotReachesFifteenPointsOnMostSeeds) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
        .limit = 20000,
        .mark = [this](int) { return score() >= 15; },
        .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
    });
    // Two of the eight seeds may fall short, since the bot's play varies with its seed.
    EXPECT_GE(reached, 6);
}

TEST_F(TouchBallTest, RandomTouchesFindNoCrash) {
    // Fixed seeds make a failing run repeatable.
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::touch_ball
