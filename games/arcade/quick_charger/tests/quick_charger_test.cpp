// Quick charger from the title to the panel: the judgement of a release, the charge, the targets, the hit's
// effects, the end of round, the bot and a monkey.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "assets/quick_charger.h"
#include "games/arcade/common/coin_sube_charger.h"
#include "games/arcade/quick_charger/objects.h"
#include "games/arcade/quick_charger/quick_charger.h"
#include "games/arcade/quick_charger/rules.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::quick_charger {
namespace {

using shell::contains;

constexpr Vec2 finger{450, 1100};  // screen px
constexpr InputEvent down = touch_down(finger);
constexpr InputEvent up = touch_up(finger);

TEST(QuickChargerRules, AReleaseScoresWithinTenPixelsOrPastTheMarker) {
    const Vec2 marker{360, 602};  // its point is (360, 600)
    struct Case {
        double bar_top;
        bool hit;
    };
    const Case cases[] = {
        {609, true},    // 9 px below the point
        {610, false},   // 10 px below
        {700, false},   // far below
        {600, true},    // at the point
        {500, true},    // an overshoot: the point lies inside the bar
        {440.0, true},  // a full bar
    };
    for (const Case& c : cases) {
        const Rect bar{320, c.bar_top, 400, 800};
        EXPECT_EQ(is_hit(bar, marker), c.hit) << "bar top " << c.bar_top;
    }
}

class QuickChargerTest : public ::testing::Test, public shell::GameHarness {
protected:
    QuickChargerTest() : GameHarness({add_rooms, tile, room_name}) {}

    /// Steps until a bar is there to charge.
    obj_bar_charger& wait_for_bar() {
        for (int i = 0; i < 200 && !live_bar(); ++i) world().step();
        obj_bar_charger* bar = live_bar();
        if (!bar) throw std::runtime_error("no bar came");
        return *bar;
    }
    obj_bar_charger* live_bar() {
        obj_bar_charger* bar = world().last<obj_bar_charger>();
        return bar && bar->live() ? bar : nullptr;
    }
    obj_barrita_punto& marker() { return the<obj_barrita_punto>(); }
    obj_control_quick& controller() { return the<obj_control_quick>(); }
    /// Puts the marker still at a height.
    void park_marker(double y) {
        marker().y = y;
        marker().yy = y;
    }
};

TEST_F(QuickChargerTest, TheFirstBarComesAfterSixtyStepsAndTheTitleWaitsForIt) {
    // Presses and releases before the first bar change nothing.
    steps(1, {down});
    steps(1, {up});
    steps(57);
    EXPECT_TRUE(controller().title_up());
    EXPECT_FALSE(world().exists<obj_bar_charger>());
    sounds();
    steps(1);
    ASSERT_TRUE(world().exists<obj_bar_charger>());
    EXPECT_EQ(world().step_count(), 60);
    EXPECT_TRUE(contains(sounds(), "snd_barrita_quick"));
    const double yy = marker().yy;
    EXPECT_GE(yy, target_top);
    EXPECT_LE(yy, target_bottom);
    EXPECT_EQ(wait_for_bar().position(), bar_at);
    EXPECT_FALSE(drew("0%"));  // the title hides the numbers

    // The press that hides the title charges the bar too.
    steps(1, {down});
    EXPECT_FALSE(controller().title_up());
    EXPECT_EQ(wait_for_bar().charge(), 1);
    EXPECT_TRUE(contains(sounds(), "snd_quick_charger"));
    EXPECT_TRUE(drew("1%"));
}

TEST_F(QuickChargerTest, AHeldBarStopsAtOneHundredAndOnePercentAndItsOvershootScores) {
    obj_bar_charger& bar = wait_for_bar();
    steps(150, {down});
    EXPECT_EQ(bar.charge(), 101);
    EXPECT_NEAR(bar.scale.y, 1.01, 1e-12);
    // The fill stands on y 800 and a full one reaches past the highest target.
    EXPECT_DOUBLE_EQ(bar.bbox().bottom, bar_at.y);
    bar.set_charge(full_charge);
    EXPECT_LT(bar.bbox().top, aim_point({bar_at.x, target_top}).y);
    bar.set_charge(101);
    EXPECT_TRUE(drew("101%"));
    sounds();
    steps(1, {up});
    EXPECT_EQ(score(), 1);
    const auto heard = sounds();
    EXPECT_TRUE(contains(heard, "snd_quick_perdio"));
    EXPECT_TRUE(contains(heard, "snd_charger_full"));
    EXPECT_FALSE(world().audio().is_playing(assets::quick_charger::snd_quick_perdio));
    EXPECT_EQ(world().count<obj_charger_particulas>(), 25);
    EXPECT_EQ(world().count<arcade::obj_coin_sube_charger>(), 1);
    EXPECT_EQ(world().count<shell::obj_fade_out>(), 1);
    // Made at the marker, the coin has risen once already.
    EXPECT_EQ(the<arcade::obj_coin_sube_charger>().position(), (marker().position() + Vec2{0, -3}));
    EXPECT_TRUE(bar.creacion);
    EXPECT_TRUE(bar.encoger);

    // The scored bar shrinks two hundredths a step, to just under nothing, and takes no further part: a hold
    // before the next bar fills nothing, a release scores nothing.
    steps(51);
    EXPECT_EQ(bar.charge(), -1);
    EXPECT_FALSE(bar.encoger);
    steps(1, {down});
    steps(10);
    EXPECT_EQ(bar.charge(), -1);
    steps(1, {up});
    EXPECT_EQ(score(), 1);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
}

TEST_F(QuickChargerTest, TheNextTargetAndBarComeFortyStepsAfterAHit) {
    wait_for_bar();
    steps(120, {down});
    steps(1, {up});
    ASSERT_EQ(score(), 1);
    const std::int64_t hit_at = world().step_count();
    while (!live_bar() && world().step_count() < hit_at + 100) world().step();
    EXPECT_EQ(world().step_count() - hit_at, 40);
    EXPECT_EQ(world().count<obj_bar_charger>(), 2);
}

TEST_F(QuickChargerTest, ATopNinePixelsBelowTheMarkerScoresAndTenPixelsEndsTheRound) {
    struct Case {
        double below;  // px from the marker's point down to the bar's top
        bool scores;
    };
    for (const Case c : {Case{9, true}, Case{10, false}}) {
        world().restart_room();
        world().step();
        obj_bar_charger& bar = wait_for_bar();
        bar.set_charge(50);  // its top at y 620
        ASSERT_EQ(bar.bbox().top, 620);
        park_marker(620 - c.below + 2);
        const double before = score();
        steps(1, {down, up});  // a release judged at once, without a step of charging
        EXPECT_EQ(score() - before, c.scores ? 1 : 0) << c.below;
        steps(29);
        EXPECT_FALSE(world().exists<shell::obj_ctr_botones>()) << c.below;
        steps(1);
        EXPECT_EQ(world().exists<shell::obj_ctr_botones>(), !c.scores) << c.below;
        if (!c.scores) {
            EXPECT_TRUE(shell::shell(world()).game_over);
            EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::compact);
        }
    }
}

TEST_F(QuickChargerTest, AReleaseIsJudgedOnceSoAGlidingMarkerCannotTurnAMissIntoAPoint) {
    obj_bar_charger& bar = wait_for_bar();
    bar.set_charge(50);  // top at 620
    // The marker glides down to 700 and will cross the bar's top a few steps after the release.
    marker().y = 560;
    marker().yy = 700;
    marker().mover = true;
    steps(1, {down, up});
    EXPECT_TRUE(bar.missed);
    steps(45);
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(world().exists<obj_charger_particulas>());
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(panel_up());
}

TEST_F(QuickChargerTest, AQuickTapLosesThroughThePanelWhoseRestartAndBackWork) {
    wait_for_bar();
    steps(1, {down});
    steps(1, {up});
    EXPECT_TRUE(wait_for_bar().missed);
    EXPECT_FALSE(world().audio().is_playing(assets::quick_charger::snd_quick_charger));
    steps(50);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(controller().depth, shell::depth_over_panel);
    EXPECT_TRUE(drew("0"));  // the end-of-round display's score

    // The back key is ignored while the panel is up.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);

    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    EXPECT_FALSE(shell::shell(world()).game_over);
    EXPECT_TRUE(controller().title_up());
    EXPECT_FALSE(world().exists<obj_bar_charger>());

    wait_for_bar();
    steps(1, {down, up});
    steps(50);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(QuickChargerTest, TheBackKeyDuringPlayLeavesWithTheScoreCleared) {
    wait_for_bar();
    steps(120, {down});
    steps(1, {up});
    ASSERT_EQ(score(), 1);
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(shell::shell(world()).mejor_score[tile], 1);  // the best was kept as it was reached
    EXPECT_FALSE(shell::shell(world()).best_score);
}

TEST_F(QuickChargerTest, EnterOnTheBarRestartsTheCollection) {
    wait_for_bar();
    steps(1, {key_down(Key::enter)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);  // the first room of this collection
}

TEST_F(QuickChargerTest, TheBotReachesTenHitsOnEverySeed) {
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
                               .limit = 6000,
                               .mark = [this](int) { return score() >= 10; },
                               .check =
                                   [this](std::uint64_t seed) {
                                       EXPECT_GE(score(), 10) << "seed " << seed;
                                       EXPECT_FALSE(world().exists<shell::obj_ctr_botones>())
                                           << "seed " << seed;
                                   }});
    EXPECT_EQ(reached, 8);
}

TEST_F(QuickChargerTest, RandomTouchesFindNoCrash) {
    // It fails by a crash, or by a report of the sanitizers' build.
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::quick_charger
