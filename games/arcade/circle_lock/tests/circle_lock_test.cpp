// Circle lock from the title to the panel: the circle and the speed steps, the start, hits and misses, the
// life and its restart, the end of round, the bot and a monkey.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "assets/circle_lock.h"
#include "games/arcade/circle_lock/circle_lock.h"
#include "games/arcade/circle_lock/objects.h"
#include "games/arcade/circle_lock/rules.h"
#include "shell/effects/shake.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::circle_lock {
namespace {

using shell::contains;

constexpr Vec2 finger{450, 1350};  // screen px
constexpr InputEvent down = touch_down(finger);
constexpr InputEvent up = touch_up(finger);

TEST(CircleLockRules, TheCircleAndTheSpeedSteps) {
    EXPECT_NEAR(on_circle(90).x, 360, 1e-9);
    EXPECT_NEAR(on_circle(90).y, 600 - 183, 1e-9);
    EXPECT_NEAR(on_circle(0).x, 360 + 183, 1e-9);
    EXPECT_NEAR(on_circle(270).y, 600 + 183, 1e-9);
    EXPECT_DOUBLE_EQ(wrap_turn(361), 1);
    EXPECT_DOUBLE_EQ(wrap_turn(359), 359);
    struct Case {
        double score;
        bool armed, steps, sounds;
    };
    const Case cases[] = {{5, true, true, false},  {5, false, false, false}, {20, true, true, true},
                          {30, true, true, false}, {40, true, true, true},   {10, true, false, false},
                          {41, true, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(speeds_up(c.score, c.armed), c.steps) << c.score;
        if (c.steps) {
            EXPECT_EQ(sounds_upgrade(c.score), c.sounds) << c.score;
        }
    }
    EXPECT_EQ(stage_of(2), 2);
    EXPECT_EQ(stage_of(2.5), 3);
    EXPECT_EQ(stage_of(4), 4);
}

class CircleLockTest : public ::testing::Test, public shell::GameHarness {
protected:
    CircleLockTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_player_candado& needle() { return the<obj_player_candado>(); }
    obj_punto_candado& dot() { return the<obj_punto_candado>(); }
    obj_control_lock& controller() { return the<obj_control_lock>(); }
    /// Leaves the title and lets the needle run.
    void start_play() {
        steps(1);
        steps(1, {down});
        steps(1, {up});
    }
    /// Puts the dot where the needle will be on the next step, so that a tap then hits.
    void dot_under_needle() {
        dot().Angle = needle().Angle;
        dot().place();
        world().step();
        ASSERT_TRUE(needle().overlaps(dot()));
    }
    void dot_far() {
        dot().Angle = needle().Angle + 180;
        dot().place();
    }
};

TEST_F(CircleLockTest, TheFirstPressHidesTheTitleAndTheNeedleStartsOnItsReleaseFromTheTop) {
    steps(2);
    EXPECT_TRUE(drew("THE POINT"));
    EXPECT_NEAR(needle().x, 360, 1e-9);
    EXPECT_NEAR(needle().y, 417, 1e-9);
    EXPECT_NEAR(dot().y, 783, 1e-9);
    sounds();
    steps(1, {down});
    EXPECT_TRUE(contains(sounds(), "snd_game_over_lock"));
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(controller().subir_logo);
    EXPECT_DOUBLE_EQ(needle().Angle, 90);  // held at the top until the release
    steps(1, {up});
    EXPECT_TRUE(world().state<LockState>().empezo);
    steps(1);
    EXPECT_DOUBLE_EQ(needle().Angle, 94);  // counter-clockwise, 2 degrees a step
    EXPECT_LT(needle().x, 360);
    EXPECT_TRUE(drew("STAGE"));
    EXPECT_TRUE(drew("2"));
}

TEST_F(CircleLockTest, APressAndItsReleaseInOneStepOnTheTitleOnlyStartTheNeedle) {
    steps(2);
    sounds();
    steps(1, {down, up});
    EXPECT_TRUE(contains(sounds(), "snd_game_over_lock"));
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    EXPECT_FALSE(shell::shell(world()).game_over);
    EXPECT_TRUE(world().state<LockState>().empezo);
    steps(1);
    EXPECT_TRUE(needle().visible);
    EXPECT_GT(needle().Angle, 90);
    // From then on a quick tap off the dot ends the round.
    dot_far();
    steps(1, {down, up});
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
}

TEST_F(CircleLockTest, AHitTurnsTheNeedleBackMovesTheDotScoresAndFillsTheLife) {
    start_play();
    steps(10);
    controller().hp = 50;
    dot_under_needle();
    const double life = controller().hp;
    const double angle = needle().Angle;
    sounds();
    steps(1, {down});
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(needle().lado);
    EXPECT_FALSE(needle().parar);  // a turn to clockwise arms nothing
    // The dot takes its new place on its own step, after the needle's, which still finds it underneath:
    // that step's half point and the over-the-dot sound are the hit's.
    EXPECT_NEAR(controller().hp, life + 8 - 0.5 - 0.05, 1e-9);
    EXPECT_DOUBLE_EQ(dot().Angle, wrap_turn(dot().Angle));
    EXPECT_TRUE(dot().position() == on_circle(dot().Angle));
    EXPECT_TRUE(world().exists<shell::obj_shake>());
    const auto heard = sounds();
    EXPECT_TRUE(contains(heard, "snd_toque_clock"));
    EXPECT_DOUBLE_EQ(needle().Angle, angle + 2);  // on this step it went forward, then turned back
    steps(1, {up});
    EXPECT_DOUBLE_EQ(needle().Angle, angle);

    // The turn back to counter-clockwise arms the next speed step.
    dot_under_needle();
    steps(1, {down});
    steps(1, {up});
    EXPECT_EQ(score(), 2);
    EXPECT_FALSE(needle().lado);
    EXPECT_TRUE(needle().parar);
}

TEST_F(CircleLockTest, AHitAtNinetySixLeavesAFullBarAndTheLifeDrainsFasterOverTheDot) {
    start_play();
    controller().hp = 96;
    dot_under_needle();
    steps(1, {down});
    EXPECT_LE(controller().hp, 100);
    EXPECT_GT(controller().hp, 99.4);
    steps(1, {up});
    // Over the dot: half a point a step as well as the twentieth of every frame.
    dot_under_needle();
    EXPECT_TRUE(world().audio().is_playing(assets::circle_lock::snd_falla_lock));
    const double before = controller().hp;
    world().step();
    EXPECT_NEAR(controller().hp, before - 0.55, 1e-9);
}

TEST_F(CircleLockTest, TheSpeedStepsAtFiveTwentyThirtyAndFortyOnceArmed) {
    start_play();
    for (int hits = 1; hits <= 40; ++hits) {
        dot_under_needle();
        sounds();
        steps(1, {down});
        steps(1, {up});
        ASSERT_EQ(score(), hits);
        const auto heard = sounds();
        const double want = hits < 5 ? 2 : hits < 20 ? 2.5 : hits < 30 ? 3 : hits < 40 ? 3.5 : 4;
        EXPECT_DOUBLE_EQ(needle().Speed, want) << hits;
        EXPECT_EQ(contains(heard, "snd_upgrade_lock"), hits == 20 || hits == 40) << hits;
        controller().hp = 100;
    }
    EXPECT_TRUE(drew("4"));
}

TEST_F(CircleLockTest, WithoutAnArmingTurnTheStepAtFiveIsMissed) {
    start_play();
    shell::add_points(world(), 4);
    // One hit to clockwise: score 5, nothing armed.
    dot_under_needle();
    steps(1, {down});
    steps(1, {up});
    ASSERT_EQ(score(), 5);
    EXPECT_DOUBLE_EQ(needle().Speed, 2);
}

TEST_F(CircleLockTest, TheLifeRunsOutAfterAboutThirtyThreeSecondsAndTheRoomRestartsKeepingTheScore) {
    start_play();
    dot_under_needle();
    steps(1, {down});
    steps(1, {up});
    ASSERT_EQ(score(), 1);
    dot_far();
    controller().hp = 100;
    sounds();
    int frames = 0;
    while (controller().hp > 0 && frames < 3000) {
        // Keeps the dot away so that only the steady drain counts.
        dot_far();
        world().step();
        ++frames;
    }
    EXPECT_NEAR(frames, 2000, 2);
    EXPECT_TRUE(contains(sounds(), "snd_time_up_lock"));
    world().step();  // the drawing that finds no life left restarts the room
    world().step();
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    EXPECT_FALSE(controller().subir_logo);
    EXPECT_DOUBLE_EQ(controller().hp, 100);
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(drew("THE POINT"));
    EXPECT_TRUE(drew("1"));
}

TEST_F(CircleLockTest, AMissEndsTheRoundThroughThePanelAndTheNeedleStops) {
    start_play();
    steps(5);
    dot_far();
    steps(1, {down});
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_FALSE(needle().visible);
    EXPECT_DOUBLE_EQ(needle().Speed, 0);
    const double angle = needle().Angle;
    const double life = controller().hp;
    steps(1, {up});
    steps(30);
    EXPECT_DOUBLE_EQ(needle().Angle, angle);
    EXPECT_DOUBLE_EQ(controller().hp, life);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::compact);
    EXPECT_EQ(controller().depth, shell::depth_over_panel);
    // Neither taps nor the back key do anything more.
    steps(1, {down});
    steps(1, {up});
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_EQ(world().count<shell::obj_ctr_botones>(), 1);

    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_FALSE(shell::shell(world()).game_over);
    steps(1);
    EXPECT_TRUE(drew("THE POINT"));
    start_play();
    steps(3);
    dot_far();
    steps(1, {down});
    steps(1, {up});
    steps(20);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(CircleLockTest, AMissWithTheAdFreeTimeRunOutGoesToTheTimeUpRoom) {
    start_play();
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    dot_far();
    steps(1, {down});
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
}

TEST_F(CircleLockTest, TheBackKeyDuringPlayLeavesWithTheScoreCleared) {
    start_play();
    dot_under_needle();
    steps(1, {down});
    steps(1, {up});
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(best(), 1);
}

TEST_F(CircleLockTest, TestingKeysFillTheLifeAndRestartTheCollection) {
    start_play();
    controller().hp = 50;
    steps(10, {key_down(Key::up)});
    EXPECT_NEAR(controller().hp, 50 + 10 - 10 * 0.05, 1e-9);  // one a step while held
    steps(1, {key_up(Key::up), key_down(Key::enter)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(CircleLockTest, TheBackgroundMovesToTheNextPaletteEntryAfterOneStepThenEveryFiveHundred) {
    const int start = controller().cycler.num_color;
    steps(1);
    EXPECT_EQ(controller().cycler.num_color, shell::next_palette_entry(start));
    EXPECT_EQ(world().background(), shell::palette_color(shell::next_palette_entry(start)));
    steps(499);
    EXPECT_EQ(controller().cycler.num_color, shell::next_palette_entry(start));
    steps(1);
    EXPECT_EQ(controller().cycler.num_color, shell::next_palette_entry(shell::next_palette_entry(start)));
}

TEST_F(CircleLockTest, TheBotReachesTwentyFivePoints) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
        .limit = 20000,
        .mark = [this](int) { return score() >= 25; },
    });
    EXPECT_GE(reached, 7);
}

TEST_F(CircleLockTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::circle_lock
