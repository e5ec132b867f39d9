// Haa haa from the title to the panel: the pillars' build, the hang, the coins, the spikes, the fall, the
// TIME bar, the clean-up behind the view, the bot and a monkey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "games/arcade/haa_haa/haa_haa.h"
#include "games/arcade/haa_haa/objects.h"
#include "games/arcade/haa_haa/rules.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::haa_haa {
namespace {

using shell::contains;

constexpr Vec2 finger{450, 1000};  // screen px
constexpr InputEvent down = touch_down(finger);
constexpr InputEvent up = touch_up(finger);

TEST(HaaHaaRules, TheCoinFloatsAboveItsPillarAndTheHangNeverLifts) {
    const Vec2 pillar{500, 1400};
    EXPECT_LT(coin_at(pillar).y + 24, pillar_top(pillar.y));  // the coin's rim clears the top
    EXPECT_GT(strip_y(pillar.y), pillar_top(pillar.y));       // the trims start on the pillar
    struct Case {
        Vec2 in, out;
    };
    const Case cases[] = {{{3, -4}, {3, 0}}, {{-2, 5}, {0, 5}}, {{12, 60}, {10, 50}}, {{4, 2}, {4, 2}}};
    for (const Case& c : cases) EXPECT_EQ(clamp_hang(c.in), c.out);
    EXPECT_DOUBLE_EQ(player_mass * gravity, -hang_force.y);
}

class HaaHaaTest : public ::testing::Test, public shell::GameHarness {
protected:
    HaaHaaTest() : GameHarness({add_rooms, tile, room_name}) {}
    obj_player_haa& player() { return the<obj_player_haa>(); }
};

TEST_F(HaaHaaTest, TheTitleHoldsStillAndTheFirstPressGrabsTheCeiling) {
    steps(30);
    EXPECT_TRUE(drew("HAA HAA"));
    EXPECT_EQ(player().position(), (Vec2{290, 500}));
    EXPECT_EQ(world().count<obj_wall_haa>(), 3);  // the two starting pillars and the first group's
    EXPECT_EQ(world().count<obj_puyas_haa>(), 5);
    EXPECT_EQ(world().count<obj_coin_haa>(), 3);
    EXPECT_DOUBLE_EQ(player().v_reduce, 1);
    sounds();
    steps(1, {down});
    EXPECT_FALSE(world().state<HaaState>().play);
    EXPECT_TRUE(player().hanging());
    EXPECT_TRUE(contains(sounds(), "snd_pop_dd"));
    EXPECT_TRUE(shell::shell(world()).haa_haa_tuto);
    EXPECT_EQ(world().saves().read_real("tutoriales.ini", "Haa Haa", "Tutorial", 0), 1);

    // Held, it glides forward and never rises.
    const double start_y = player().y;
    double last_x = player().x;
    for (int i = 0; i < 300; ++i) {
        world().step();
        EXPECT_LE(player().y, start_y + 0.5);
        EXPECT_GE(player().y, start_y - 0.5);
        EXPECT_GE(player().x, last_x - 1e-9);
        last_x = player().x;
    }
    EXPECT_GT(player().x, 290 + 50);
    EXPECT_LE(player().velocity().x, max_hang_hspeed + 1e-9);
    EXPECT_NEAR(world().view().position.x, player().x - 450 + 160, 20);
    EXPECT_FALSE(drew("HAA HAA"));  // the tutorial went with the first press

    // Let go, it drops.
    steps(1, {up});
    steps(10);
    EXPECT_FALSE(player().hanging());
    EXPECT_GT(player().y, start_y + 20);
}

TEST_F(HaaHaaTest, ALandingFromAHangKeepsMostOfItsHeightAndTheBouncesAfterItDieDownOnTheTop) {
    steps(30);
    steps(1, {down});
    steps(1, {up});
    const double let_go = player().y;
    std::vector<double> tops, lows;  // y at the top of each bounce and at each landing
    double last_vy = player().velocity().y, highest = player().y;
    int still = 0, ran = 0;
    for (; ran < 900 && still < 30; ++ran) {
        world().step();
        ASSERT_TRUE(world().exists<obj_player_haa>()) << "lost after " << ran << " steps of hopping";
        const double vy = player().velocity().y;
        highest = std::min(highest, player().y);
        if (last_vy > 0 && vy <= 0) {
            lows.push_back(player().y);
            if (lows.size() > 1) tops.push_back(highest);
            highest = player().y;
        }
        still = vy == 0 ? still + 1 : 0;
        last_vy = vy;
    }
    ASSERT_GE(lows.size(), 3u);
    ASSERT_GE(tops.size(), 2u);
    const double drop = lows[0] - let_go;
    ASSERT_GT(drop, 200);
    // Straight from the hang it comes back up most of the way, but not all; every bounce after that
    // reaches well under the one before.
    std::vector<double> heights;
    for (const double top : tops) heights.push_back(lows[0] - top);
    EXPECT_GT(heights[0], 0.9 * drop);
    EXPECT_LT(heights[0], 0.99 * drop);
    for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_LT(heights[i], 0.6 * heights[i - 1]) << i;
    EXPECT_EQ(still, 30) << "still hopping after " << ran << " steps";
    EXPECT_LT(ran, 600);  // within ten seconds, before the TIME bar is empty
    EXPECT_FALSE(shell::panel_up(world()));
    EXPECT_EQ(score(), 1);  // the coin, taken on the way down
    bool on_a_top = false;
    world().each<obj_wall_haa2>([&](obj_wall_haa2& pillar) {
        if (std::abs(player().x - pillar.x) < pillar.width() / 2 &&
            std::abs(player().y + player_radius - pillar_top(pillar.y)) < 2)
            on_a_top = true;
    });
    EXPECT_TRUE(on_a_top) << "resting at " << player().x << ", " << player().y;
}

TEST_F(HaaHaaTest, ACoinScoresFillsTheBarAndPopsUp) {
    steps(1, {down});
    steps(1, {up});
    const auto* coin = world().first<obj_coin_haa>();
    ASSERT_TRUE(coin);
    player().set_position(coin->position());
    sounds();
    steps(1);
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(contains(sounds(), "snd_bubble2"));
    EXPECT_TRUE(world().state<HaaState>().aumento);
    EXPECT_EQ(world().count<shell::obj_coin_sube>(), 1);
    EXPECT_EQ(world().count<obj_spark_haa>(), 15);
    EXPECT_EQ(world().count<obj_coin_haa>(), 2);
    EXPECT_LE(player().v_reduce, 1);  // never more than full
    EXPECT_GT(player().v_reduce, 0.99);
    steps(15);
    EXPECT_FALSE(world().state<HaaState>().aumento);
}

TEST_F(HaaHaaTest, ACeilingSpikeEndsTheRoundThroughThePanel) {
    steps(1, {down});
    auto& spike = *world().first<obj_puyas_haa>();
    player().set_position(spike.position() + Vec2{0, 20});
    steps(1);
    EXPECT_FALSE(world().exists<obj_player_haa>());
    EXPECT_EQ(world().count<shell::obj_spark_hoop_side>(), 15);
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    steps(1, {up});
    steps(20);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::full);
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    steps(2);
    EXPECT_TRUE(world().state<HaaState>().play);
    EXPECT_FALSE(drew("HAA HAA"));  // the tutorial does not come back in this run
    EXPECT_TRUE(drew("TIME"));

    // Let go over the gap between the pillars, it falls out of sight and the panel leads back home.
    steps(1, {down});
    steps(1, {up});
    player().set_position({player().x, 1640});
    steps(40);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(score(), 0);
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(HaaHaaTest, AFallAndAnEmptyBarEndTheRoundOrGoToTheTimeUpRoom) {
    struct Case {
        bool fall;  // else the bar runs out
        bool ran_out;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        reopen(3);
        shell::shell(world()).reloj_activo = c.ran_out ? shell::AdFree::ran_out : shell::AdFree::off;
        steps(1, {down});
        steps(1, {up});
        if (c.fall)
            player().set_position({player().x, 1700});
        else
            player().v_reduce = 0.001;
        steps(2);
        EXPECT_FALSE(world().exists<obj_player_haa>()) << c.fall << c.ran_out;
        if (c.ran_out)
            EXPECT_EQ(world().room_name(), shell::room_names::time_up) << c.fall;
        else
            EXPECT_TRUE(world().exists<shell::obj_ctr_botones>()) << c.fall;
    }
}

TEST_F(HaaHaaTest, TheBarLastsAboutSevenHundredAndSeventyFrames) {
    steps(1, {down});
    int frames = 1;
    while (world().exists<obj_player_haa>() && frames < 2000) {
        // Held up, away from pillars and spikes, only the bar can end it.
        player().set_position({player().x, 600});
        world().step();
        ++frames;
    }
    EXPECT_NEAR(frames, 770, 3);
}

TEST_F(HaaHaaTest, WhatTheViewHasPassedIsRemovedSoALongRoundDoesNotGrow) {
    steps(1, {down});
    int most = 0;
    for (int i = 0; i < 3000; ++i) {
        // Carried along the top at full speed, taking no coins and touching nothing.
        player().set_position({player().x + 10, 600});
        world().step();
        player().v_reduce = 1;
        most = std::max(most, world().instance_count());
    }
    EXPECT_LT(world().instance_count(), 60);
    EXPECT_LT(most, 60);
    // The starting pillars' coins stayed until the view had passed them by 100 px.
    EXPECT_EQ(world().count<obj_wall_haa2>(), world().count<obj_wall_haa>() + 1);  // and the placed stump

    // A coin's sparks fall out of sight long before they have faded, and go then.
    for (int i = 0; i < 15; ++i) world().create<obj_spark_haa>(player().position());
    for (int i = 0; i < 200; ++i) {
        player().set_position({player().x + 10, 600});
        world().step();
        player().v_reduce = 1;
    }
    EXPECT_EQ(world().count<obj_spark_haa>(), 0);
}

TEST_F(HaaHaaTest, TestingKeys) {
    steps(1, {down});
    key(Key::up);
    EXPECT_EQ(score(), 1);
    key(Key::down);
    EXPECT_TRUE(shell::shell(world()).game_over);
    key(Key::enter);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

// Grabbing at the top of every bounce keeps the body high enough for pillar after pillar: a good round.
TEST_F(HaaHaaTest, TheBotPlaysALongRoundOfTwentyCoins) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
        .limit = 20000,
        .mark = [this](int) { return score() >= 20; },
    });
    EXPECT_GE(reached, 6);
}

TEST_F(HaaHaaTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::haa_haa
