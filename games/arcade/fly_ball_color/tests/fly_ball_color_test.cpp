// Fly ball color from the title to the panel: hops and jumps, columns and conveyors and what becomes of them,
// passes and crashes, the band's lines and the field, the bot and a monkey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

#include "games/arcade/fly_ball_color/fly_ball_color.h"
#include "games/arcade/fly_ball_color/objects.h"
#include "games/arcade/fly_ball_color/rules.h"
#include "runtime/particles.h"
#include "shell/effects/effects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::fly_ball_color {
namespace {

using shell::contains;

constexpr Vec2 finger{450, 1450};  // screen px

TEST(FlyBallColorRules, AColumnFillsTheBandAndTheFifthConveyorBarTakesTheFirstColour) {
    const auto ys = column_heights();
    // The top bar reaches up to 460 - 115 = 345, the band's line itself; the lowest reaches down
    // to 1150 + 115 = 1265, just inside 1270. So a full column leaves no way round it.
    EXPECT_EQ(ys.front() - column_pitch / 2, band_top);
    EXPECT_LE(ys.back() + column_pitch / 2, band_bottom);
    for (const auto& [i, colour] : {std::pair{0, 0}, {3, 3}, {4, 0}}) EXPECT_EQ(conveyor_colour(i), colour);
}

class FlyBallColorTest : public ::testing::Test, public shell::GameHarness {
protected:
    FlyBallColorTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_bola_floopy& ball() { return the<obj_bola_floopy>(); }
    // Exact comparison of doubles holds here because the speeds are set straight from the
    // constants and are not changed afterwards.
    int bars_moving(double hspeed) {
        int n = 0;
        world().each<obj_barra_floppy>([&](obj_barra_floppy& b) { n += b.hspeed() == hspeed; });
        return n;
    }
    // The base is named because this tap hides the harness's own; without it the call would not
    // find the version that takes a point.
    void tap() { GameHarness::tap(finger); }
    /// Starts play and clears away every bar, for a test that places its own.
    void start_clear() {
        tap();
        world().destroy_all<obj_barra_floppy>();
        // With no speed and no gravity the ball hangs where it is, so what happens next comes from
        // the bars a test places.
        ball().set_vspeed(0);
        ball().gravity = 0;
    }
    // The bar gets no speed and lies right on the ball, so the next step brings the contact.
    obj_barra_floppy& bar_on_ball(int colour) {
        auto& bar = world().create<obj_barra_floppy>(ball().position());
        bar.frame = colour;
        return bar;
    }
    int rain() { return world().particles().particle_count(); }
};

TEST_F(FlyBallColorTest, TheTitleHopsByItselfAndTheFirstTapStartsTheColumns) {
    EXPECT_EQ(bars_moving(-conveyor_speed), 5);
    EXPECT_EQ(bars_moving(conveyor_speed), 5);
    // Y grows downward, so the lowest point is the largest y; both start values lie outside the
    // ball's range.
    double lowest = 0, highest = 2000;
    for (int i = 0; i < 300; ++i) {
        steps(1);
        lowest = std::max(lowest, ball().y);
        highest = std::min(highest, ball().y);
    }
    // The ball comes back down at about the 20 px per step it left with, so it can pass the floor
    // by about one step's travel before the hop is set.
    EXPECT_LE(lowest, title_floor + 21);
    // A hop of about 190 px tops out near 660, well clear of 545.
    EXPECT_GT(highest, band_top + 200);
    EXPECT_FALSE(world().exists<obj_ctr_floppy>());
    EXPECT_TRUE(drew("FLY BALL"));
    EXPECT_GT(rain(), 100);

    sounds();
    steps(1, {touch_down(finger)});
    EXPECT_EQ(ball().vspeed(), jump_speed + ball_gravity);  // one step of gravity since the tap
    EXPECT_TRUE(contains(sounds(), "snd_jump"));
    ASSERT_TRUE(world().exists<obj_ctr_floppy>());
    ball().gravity = 0;  // kept still, so that the round goes on
    ball().set_vspeed(0);
    EXPECT_FALSE(state(world()).play);
    steps(1, {touch_up(finger)});
    EXPECT_FALSE(drew("FLY BALL"));
    EXPECT_TRUE(drew("0"));
    std::set<int> colours_seen;
    std::set<double> heights;
    world().each<obj_barra_floppy>([&](obj_barra_floppy& b) {
        if (b.hspeed() != column_speed) return;
        colours_seen.insert(b.colour());
        heights.insert(b.y);
        // The column is made one step after the spawner and has moved once by now, so its bars
        // stand at 890 - 8 = 882.
        EXPECT_EQ(b.x, column_at.x + column_speed);  // made, then moved once
    });
    EXPECT_EQ(colours_seen.size(), 4u);
    EXPECT_EQ(heights, (std::set<double>{460, 690, 920, 1150}));
    // Counts bars at x 882, where a column stands only in the step it is dropped; older columns
    // are further left.
    auto fresh = [this] {
        int n = 0;
        world().each<obj_barra_floppy>([&](obj_barra_floppy& b) { n += b.x == column_at.x + column_speed; });
        return n;
    };
    // One step short of the period there must be nothing new, and the step after it brings the
    // four bars; this pins the period from both sides.
    steps(column_period - 1);
    EXPECT_EQ(fresh(), 0);
    steps(1);
    EXPECT_EQ(fresh(), 4);
}

TEST_F(FlyBallColorTest, TheShapesBarsLieAcrossTheEdgesAndTheFieldLiesAboveTheBand) {
    const Rect field = the<obj_barra_top_dowm>().bbox();
    EXPECT_LT(field.bottom, band_top);
    world().each<obj_barra_floppy>([](obj_barra_floppy& b) {
        // A conveyor bar is as wide as the pitch between bars, so a row has no gaps.
        EXPECT_NEAR(b.bbox().width(), 230, 1e-6);
        EXPECT_NEAR(b.bbox().height(), 24, 1e-6);
    });
    // The timer the field starts at 1 fires here and adds the second set.
    steps(1);
    // The remover is left of the screen and spares the bottom row that enters from there.
    EXPECT_LT(the<obj_bar_remover_floppy>().bbox().right, 0);
    std::vector<Ref<obj_barra_floppy>> entering;
    world().each<obj_barra_floppy>([&](obj_barra_floppy& b) {
        // The bottom row's second set starts at -920, -690, -460, -230 and 0. With 115 px to
        // either side of the middle, the first four end left of 0 and the last one already reaches
        // into the screen.
        if (b.hspeed() > 0 && b.bbox().right < 0) entering.emplace_back(b);
    });
    ASSERT_EQ(entering.size(), 4u);  // wholly off the screen: all of the second set but its last
    // In 60 steps a bar moves 720 px, so those that start left of the remover's x of -350 have
    // gone past it by now: the first from -920 to about -200. They live on because the remover
    // does not reach down to their row.
    steps(60);
    for (const auto& bar : entering) EXPECT_TRUE(bar.get());
}

TEST_F(FlyBallColorTest, BarsThatHaveLeftTheScreenOnEitherSideAreRemovedSoALongRoundDoesNotGrow) {
    // Under the title the ball hops for ever while the conveyors keep coming.
    steps(4000);
    // Fifteen bars are three sets. Without removal, 4000 steps at one set per 78 would leave over
    // 250 bars in each row.
    EXPECT_LE(bars_moving(-conveyor_speed), 15);
    EXPECT_LE(bars_moving(conveyor_speed), 15);
    world().each<obj_barra_floppy>([this](obj_barra_floppy& b) {
        if (b.hspeed() > 0)
            EXPECT_LT(b.bbox().left, world().room_width());
        else
            EXPECT_GT(b.bbox().right, -400);
    });
}

TEST_F(FlyBallColorTest, ABarOfItsOwnColourScoresAndRecoloursTheBallAtRandom) {
    start_clear();
    std::set<int> after;
    // Forty passes take one step each, well within the 120 steps before the spawner's next column
    // could interfere.
    for (int pass = 1; pass <= 40; ++pass) {
        const int colour = ball().colour();
        bar_on_ball(colour);
        sounds();
        steps(1);
        ASSERT_EQ(score(), pass);
        // Kept colours are all noted as -1, so that the set tells whether the ball ever kept its
        // colour apart from which new ones it took.
        after.insert(ball().colour() == colour ? -1 : ball().colour());
        EXPECT_TRUE(contains(sounds(), "snd_orbit_coin"));
        // Clears this pass's sparks, so that the count of 20 further down belongs to a single
        // pass.
        world().destroy_all<obj_spark_floppy>();
    }
    // One draw in four keeps the colour, so forty passes without it have a chance of about 1 in
    // 100,000.
    EXPECT_TRUE(after.contains(-1));  // it may keep its colour
    EXPECT_GE(after.size(), 3u);
    // Its whole tail turns with it.
    ASSERT_TRUE(world().exists<obj_cola_floppy>());
    world().each<obj_cola_floppy>(
        [this](obj_cola_floppy& piece) { EXPECT_EQ(piece.frame_index(), ball().colour()); });
    bar_on_ball(ball().colour());
    steps(1);
    EXPECT_EQ(world().count<obj_spark_floppy>(), 20);
    world().each<obj_spark_floppy>([this](obj_spark_floppy& s) {
        // Sparks start within 100 px of the ball and may have moved one step at the top speed of
        // 1.5; the rest allows for rounding.
        EXPECT_LE(std::abs(s.y - ball().y), 100 + 1.5 + 1e-9);
        EXPECT_LE(s.speed(), 1.5);
    });
    EXPECT_TRUE(world().exists<shell::obj_fade_out>());
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
}

TEST_F(FlyBallColorTest, BarsTouchedInOneStepAreJudgedInTurnAgainstTheColourOfTheMoment) {
    int both = 0, crashed = 0;
    // After the first bar the new colour matches the second about one time in four, so 24 attempts
    // make it likely that both outcomes are seen.
    for (int attempt = 0; attempt < 24; ++attempt) {
        // A crash leaves no ball and a panel on the screen, so each attempt begins with a fresh
        // room.
        world().restart_room();
        world().step();
        start_clear();
        bar_on_ball(ball().colour());
        // The offset runs through 1, 2 and 3, so this bar never has the colour the ball starts the
        // step with.
        bar_on_ball((ball().colour() + 1 + attempt % 3) % colours);
        steps(1);
        if (score() == 2) {
            ++both;
            EXPECT_FALSE(world().exists<obj_barra_floppy>());
        } else {
            ++crashed;
            EXPECT_EQ(score(), 1);
            ASSERT_FALSE(world().exists<obj_bola_floopy>());
            EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
        }
        // Score and the game-over flag are kept by the shell, not the room, so they are put back
        // by hand before the next attempt.
        shell::shell(world()).score() = 0;
        shell::shell(world()).game_over = false;
    }
    EXPECT_GT(both, 0);
    EXPECT_GT(crashed, 0);
}

TEST_F(FlyBallColorTest, AnotherColourCrashesTheBallStopsTheRainAndBringsThePanelAtTheBar) {
    start_clear();
    auto& bar = bar_on_ball((ball().colour() + 2) % colours);
    // Moved off the ball's centre, so that the panel's place shows whether the bar's position or
    // the ball's was used.
    bar.x += 10;
    const Vec2 at = bar.position();
    sounds();
    steps(1);
    EXPECT_FALSE(world().exists<obj_bola_floopy>());
    EXPECT_TRUE(contains(sounds(), "snd_dead"));
    EXPECT_EQ(the<shell::obj_ctr_botones>().position(), at);
    EXPECT_TRUE(shell::shell(world()).game_over);
    // Longer than a streak's life of 20 steps, so with the stream stopped none may be left.
    steps(25);
    EXPECT_EQ(rain(), 0);
    EXPECT_TRUE(panel_up());
    // No more columns and no more conveyors after the end.
    const int bars = world().count<obj_barra_floppy>();
    // Longer than both the column period of 120 and the conveyor period of 78, so a timer still
    // running would show. Bars may still leave, so the count may fall.
    steps(200);
    EXPECT_LE(world().count<obj_barra_floppy>(), bars);
}

TEST_F(FlyBallColorTest, CrossingEitherLineEndsTheRound) {
    // A jump across the top line.
    tap();
    world().destroy_all<obj_barra_floppy>();
    // Four steps of a jump rise about 54 px (15 + 14 + 13 + 12). The centre stays just below the
    // line, but it is the ball's box that counts.
    ball().y = band_top + 60;
    steps(1, {touch_down(finger)});
    steps(3, {touch_up(finger)});
    EXPECT_FALSE(world().exists<obj_bola_floopy>());
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());

    // A fall across the bottom one: no tap after the first.
    world().restart_room();
    world().step();
    shell::shell(world()).game_over = false;
    tap();
    // The jump takes about 16 steps to its top and the fall from there to 1270 about 37 more, so
    // 60 steps are enough.
    steps(60);
    EXPECT_FALSE(world().exists<obj_bola_floopy>());
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
}

TEST_F(FlyBallColorTest, TouchingTheFieldEndsTheRoundButLeavesTheBallInPlay) {
    start_clear();
    ball().y = 200;  // in the field's shape, clear of the top line
    sounds();
    steps(1);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(contains(sounds(), "snd_dead"));
    ASSERT_TRUE(world().exists<obj_bola_floopy>());
    // Back inside the band, away from the field's shape and both lines, the tap shows that the
    // ball still answers with the panel up.
    ball().y = 800;
    steps(1, {touch_down(finger)});
    EXPECT_LT(ball().vspeed(), 0);
}

TEST_F(FlyBallColorTest, WithTheAdFreeTimeRunOutADeathGoesToTheTimeUpRoom) {
    start_clear();
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    bar_on_ball((ball().colour() + 1) % colours);
    steps(1);
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
}

TEST_F(FlyBallColorTest, PoorPlayLosesThroughThePanelAndTheBackKeyAndEnterWork) {
    tap();
    // The ball falls out at the bottom within these 60 steps; the 20 that follow give the panel
    // time to come up.
    steps(60);
    steps(20);
    ASSERT_TRUE(panel_up());
    key(Key::backspace);  // ignored while the panel is up
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::restart);
    // The new ball's on_create brings the title back, and no spawner exists until the next tap.
    EXPECT_TRUE(state(world()).play);
    EXPECT_FALSE(world().exists<obj_ctr_floppy>());
    tap();
    steps(80);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);

    // Under the title the field answers the back key; in play the spawner does.
    for (const bool playing : {false, true}) {
        enter(room_name);
        if (playing) tap();
        // A score other than 0 is set first, so that the check for 0 below shows that leaving by
        // the back key clears it.
        shell::shell(world()).score() = 2;
        key(Key::backspace);
        EXPECT_EQ(world().room_name(), shell::room_names::launcher) << playing;
        EXPECT_EQ(score(), 0);
    }

    enter(room_name);
    tap();
    steps(5);
    steps(1, {key_down(Key::enter)});
    EXPECT_TRUE(state(world()).play);
    EXPECT_FALSE(world().exists<obj_ctr_floppy>());
}

TEST_F(FlyBallColorTest, TheBotReachesTenPointsOnMostSeeds) {
    // A column comes every 120 steps, so ten points at one per column take about 1200 steps, well
    // below the limit.
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        .limit = 8000,
        .mark = [this](int) { return score() >= 10; },
    });
    // Two of the ten seeds may fail, since the bot plays with some randomness and its timing is
    // not perfect.
    EXPECT_GE(reached, 8);
}

TEST_F(FlyBallColorTest, RandomTouchesFindNoCrash) {
    // Nothing is checked about the play itself; the test passes if both runs get through to the
    // end.
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::fly_ball_color
