// Basket happy from the title to the panel: the catch line, the streak's points, the rim pegs, the clean
// bomb, the patterns, the flames' particle systems, the end of round, the bot and random touches.
#include <gtest/gtest.h>

#include "games/ball/basket_happy/basket_happy.h"
#include "games/ball/basket_happy/objects.h"
#include "games/ball/common/effects.h"
#include "runtime/particles.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::basket_happy {
namespace {

using shell::contains;

TEST(BasketHappyRules, TheCatchLineAndTheStreak) {
    const Vec2 hoop{450, 1000};
    struct Case {
        Vec2 now;
        double previous_y;
        bool caught;
    };
    const Case cases[] = {
        {{450, 1000}, 990, true},                               // reaches the line
        {{450, 1010}, 999, true},                               // passes it
        {{544, 1010}, 990, true},                               // 94 px beside
        {{545, 1010}, 990, false},                              // exactly 95 px beside
        {{355, 1010}, 990, false}, {{450, 1010}, 1000, false},  // was not above
        {{450, 999}, 990, false},                               // not yet there
    };
    // The hoop's previous y is passed as 1000, the same as its present y, so every row tests a
    // hoop at rest. The last two rows each break one half of the line test: 1000 < 1000 is false,
    // and so is 999 >= 1000.
    for (const Case& c : cases)
        EXPECT_EQ(crosses_hoop(c.now, c.previous_y, hoop, 1000), c.caught) << c.now.x << ", " << c.now.y;

    EXPECT_EQ(ball_points(1), 1);
    EXPECT_EQ(ball_points(3), 2);
    EXPECT_EQ(ball_points(4), 2);
    EXPECT_EQ(ball_points(5), 5);
    // A coin never leaves the streak at 3: from 2 it makes 3, which pays once more and gives 4.
    EXPECT_EQ(streak_after_coin(0), 1);
    EXPECT_EQ(streak_after_coin(1), 2);
    EXPECT_EQ(streak_after_coin(2), 4);  // reaches 3: one more
    EXPECT_EQ(streak_after_coin(4), 6);
    EXPECT_EQ(wrap_state(10), 10);
    EXPECT_EQ(wrap_state(11), 1);
    EXPECT_TRUE(short_pattern(2) && short_pattern(4) && short_pattern(5));
    EXPECT_FALSE(short_pattern(3) || short_pattern(11));
}

class BasketHappyTest : public ::testing::Test, public shell::GameHarness {
protected:
    BasketHappyTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_control_basket& controller() { return the<obj_control_basket>(); }
    ball::obj_canasta_happy& hoop() { return the<ball::obj_canasta_happy>(); }
    /// Starts play with a press and a release, then holds the spawns off.
    void start() {
        // Both timers are stopped only after the tap has begun play. From then on no throw or
        // pattern change mixes with the objects a test creates and counts.
        steps(2);
        tap({450, 1400});
        controller().spawn.stop();
        controller().pattern.stop();
    }
    /// Drops an object through the hoop's opening, `dx` beside its centre.
    template <class T>
    T& drop_through(double dx = 0) {
        // At 8 px per step plus 0.5 px more each step, the object covers the 150 px in about 14
        // steps. It therefore starts well above the line, as a catch requires.
        T& made = world().create<T>(hoop().position() + Vec2{dx, -150});
        made.body.set_velocity({0, 8});
        return made;
    }
};

TEST_F(BasketHappyTest, BallsPayTheStreakOnTheHudButOneOnTheScore) {
    start();
    HappyState& g = happy(world());
    for (int i = 0; i < 5; ++i) {
        drop_through<obj_ball_happy>();
        steps(40);
    }
    // The five streaks 1 to 5 pay 1, 1, 2, 2 and 5, so the HUD shows 11 while the score takes one
    // per ball. Five catches stay below level_catches, so nivel has not been reset.
    EXPECT_EQ(g.max_score, 5);
    EXPECT_EQ(g.puntos, 1 + 1 + 2 + 2 + 5);
    EXPECT_EQ(score(), 5);
    EXPECT_TRUE(g.activar_fuego);
    EXPECT_EQ(g.nivel, 5);
    EXPECT_TRUE(contains(sounds(), "snd_catch_happy") || contains(sounds(), "snd_catch2_happy"));
    EXPECT_TRUE(world().exists<obj_partis_sube_reverse>());  // the fire's columns rise
}

TEST_F(BasketHappyTest, ARimPegBreaksTheStreakAndMarksTheObject) {
    start();
    HappyState& g = happy(world());
    // The streak and the fire are set by hand because a new round has 0 and false, and the checks
    // below would then pass without any touch.
    g.max_score = 4;
    g.activar_fuego = true;
    // Straight onto the left peg.
    auto& ball = world().create<obj_ball_happy>(hoop().position() + Vec2{-95, -120});
    ball.body.set_velocity({0, 6});
    // Stopping at the first touch reads the state right after it; the 40 steps only bound the
    // wait.
    for (int i = 0; i < 40 && !ball.touched_peg; ++i) steps(1);
    EXPECT_TRUE(ball.touched_peg);
    EXPECT_EQ(g.max_score, 0);
    EXPECT_FALSE(g.activar_fuego);
    // The 18 sparks of one touch lie under the limit of 25, so a second touch can bring them to 36
    // before a third one clears them.
    EXPECT_GE(world().count<ball::obj_spark2>(), 18);
    EXPECT_LE(world().count<ball::obj_spark2>(), 2 * 18);  // cleared at 25 before each 18
}

TEST_F(BasketHappyTest, ACleanBombWipesTheAirAndShakesTheHoopButTheRoundGoesOn) {
    start();
    HappyState& g = happy(world());
    g.max_score = 3;
    // These three stand far to the side of the hoop and fall only about 160 px in the 25 steps
    // below. If they vanish, the bomb did it, not a catch or the lost line.
    world().create<obj_ball_happy>(Vec2{100, 200});
    world().create<obj_coin_reverse>(Vec2{800, 200});
    auto& colour = world().create<obj_color_ball_happy>(Vec2{700, 100});
    drop_through<obj_bomba_happy>();
    steps(25);
    EXPECT_FALSE(world().exists<obj_parent_happy>());
    // The wipe goes by the parent class, and obj_color_ball_happy derives from Falling directly,
    // not from obj_parent_happy.
    EXPECT_TRUE(colour.alive());  // colour balls stand apart
    EXPECT_EQ(g.max_score, 0);
    EXPECT_TRUE(g.temblar);
    EXPECT_TRUE(g.explosion);
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(contains(sounds(), "snd_muerte"));
    // This is checked before the longer wait: a free fall from y 100 reaches the lost line at 1500
    // after about 75 steps, and the uncaught colour ball would then end the round.
    EXPECT_FALSE(panel_up());
    steps(60);
    EXPECT_FALSE(g.temblar);  // the stop timer ends the shaking
    EXPECT_EQ(hoop().body.velocity(), Vec2{});
}

TEST_F(BasketHappyTest, TenCatchesRaiseThePatternAndTheTimerPicksShortBursts) {
    start();
    HappyState& g = happy(world());
    // One catch short of level_catches and already at last_state, so a single catch shows both the
    // level-up and the wrap.
    g.estado = 10;
    g.nivel = 9;
    drop_through<obj_color_ball_happy>();
    steps(40);
    EXPECT_EQ(g.estado, 1);  // 11 starts again at 1
    EXPECT_EQ(g.nivel, 0);
    // Space raises it too.
    key(Key::space);
    EXPECT_EQ(g.estado, 2);
}

TEST_F(BasketHappyTest, TheHoopFollowsTheFingerAtMostAHundredPixelsAStepAndStopsDeadOnRelease) {
    start();
    steps(1, {touch_down({450, 1400})});
    steps(1, {touch_move({850, 700})});
    steps(1);
    // The hoop has some 800 px to go, about nine steps at full speed, so the distance is measured
    // in mid-flight, before arrival can shorten a step.
    const Vec2 before = hoop().position();
    steps(1);
    EXPECT_NEAR(point_distance(before, hoop().position()), hoop_max_speed, 1);
    steps(20);
    EXPECT_NEAR(hoop().x, 850, 1);
    // The finger is at 700 and the hoop aims finger_above, 200 px, higher: 500.
    EXPECT_NEAR(hoop().y, 500, 1);
    steps(1, {touch_up({850, 700})});
    // Ten steps would expose a slow drift: even sway_speed, 0.8 px per step, would add up to 8 px
    // against a tolerance of 1.
    steps(10);
    EXPECT_NEAR(hoop().x, 850, 1);
    EXPECT_NEAR(hoop().y, 500, 1);
}

TEST_F(BasketHappyTest, ColourFlamesKeepTheirOwnSystemThatEndsWithItsLastParticle) {
    start();
    happy(world()).max_score = 3;
    auto& colour = world().create<obj_color_ball_happy>(Vec2{450, 100});
    steps(5);
    const int with_flames = world().particles().particle_count();
    EXPECT_GT(with_flames, 0);
    colour.destroy();
    steps(40);  // longer than any flame lives
    // Only the controller's system and what it still streams remain: the ball's system went with its flames.
    int systems_particles = world().particles().particle_count();
    // The count covers all systems of the world, so 0 after clearing the controller's alone shows
    // that no other system still holds a particle. The earlier count is printed only on failure.
    world().particles().clear_particles(controller().flames);
    EXPECT_EQ(world().particles().particle_count(), 0) << systems_particles;
}

TEST_F(BasketHappyTest, AnUncaughtBallEndsTheRoundThroughThePanelAndAMissedBombDoesNot) {
    start();
    // From y 1400 a free fall needs about 20 steps to the lost line at 1500, so 30 are enough. The
    // bomb comes first because a round already ended by the ball could not show that the bomb
    // spares it.
    world().create<obj_bomba_happy>(Vec2{100, 1400});
    steps(30);
    EXPECT_FALSE(world().exists<obj_bomba_happy>());
    EXPECT_FALSE(shell::shell(world()).game_over);
    world().create<obj_ball_happy>(Vec2{100, 1400});
    steps(30);
    EXPECT_TRUE(shell::shell(world()).game_over);
    steps(20);
    EXPECT_TRUE(panel_up());
    EXPECT_FALSE(world().exists<Falling>());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    // Restarting builds the room anew with a fresh controller back on the title, so start() is
    // needed again before the coin.
    EXPECT_FALSE(controller().started);
    start();
    world().create<obj_coin_reverse>(Vec2{100, 1400});
    steps(50);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), "rSelect");
}

TEST_F(BasketHappyTest, TheBackKeyLeavesDuringPlayButNotOnceTheRoundHasEnded) {
    start();
    world().create<obj_ball_happy>(Vec2{100, 1450});
    steps(15);
    // An assertion that stops the test: if the round were still on, the key would rightly leave
    // the room and the next check would mislead.
    ASSERT_TRUE(shell::shell(world()).game_over);
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    reopen(5);
    start();
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), "rSelect");
}

TEST_F(BasketHappyTest, TheBotCatchesTwentyOnMostSeeds) {
    // The limit is 7200 steps, two minutes of play at 60 steps a second, for each seed.
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                               .limit = 60 * 120,
                               .mark = [this](int) { return score() >= 20; }});
    // Measured: 9 of the 10 seeds reach the mark.
    EXPECT_GE(reached, 8);
}

TEST_F(BasketHappyTest, RandomTouchesFindNoCrash) {
    // Nothing is compared; the test passes if the run comes to its end.
    monkey(6000, 3);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::basket_happy
