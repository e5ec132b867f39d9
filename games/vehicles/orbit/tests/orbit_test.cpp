// Orbit in its room: the ring and the arcs, the first tap and the shots it puts off, an arc's points, the hit
// and what follows it, the top buttons, the panel, the back key, the bot and a monkey.
#include <gtest/gtest.h>

#include <cstdint>

#include "games/vehicles/orbit/objects.h"
#include "games/vehicles/orbit/orbit.h"
#include "games/vehicles/orbit/rules.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::orbit {
namespace {

using shell::contains;
using shell::shell;

constexpr Vec2 finger{450, 1200};
constexpr Vec2 restart_at{840, 60};  // screen px, the top buttons (the view rests at the origin)
constexpr Vec2 menu_at{60, 60};

TEST(OrbitRules, TheRingAndTheArcs) {
    EXPECT_NEAR(ring_point(0).x, 860, 1e-9);
    EXPECT_NEAR(ring_point(90).y, 390, 1e-9);  // counter-clockwise is up from the right
    const auto one = arc_angles(1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], 20);
    const auto all = arc_angles(17);
    EXPECT_EQ(all.size(), 17u);
    EXPECT_EQ(all.back(), 340);
    EXPECT_EQ(turn_of(true), -3);
    EXPECT_EQ(aim_at({10, 20}, -5), (Vec2{5, 15}));
}

class OrbitTest : public ::testing::Test, public shell::GameHarness {
protected:
    OrbitTest() : GameHarness({add_rooms, tile, room_name}) {}
    o_player_orbit& player() { return the<o_player_orbit>(); }
    /// Leaves one coin of the arc, at 20 degrees.
    void one_coin_arc() {
        world().destroy_all<obj_coin_orbit>();
        world().create<obj_coin_orbit>(centre + lengthdir(coin_radius, 20));
    }
};

TEST_F(OrbitTest, TheRoomStartsWithThePlayerStillAtTheRightAndAnArcOnTheRing) {
    steps(1);
    EXPECT_EQ(player().position(), ring_point(0));
    EXPECT_EQ(the<o_tank_shoot_orbit>().position(), centre);
    const int coins = world().count<obj_coin_orbit>();
    EXPECT_GE(coins, arc_min);
    EXPECT_LE(coins, arc_max);
    world().each<obj_coin_orbit>(
        [](obj_coin_orbit& c) { EXPECT_NEAR(point_distance(c.position(), centre), coin_radius, 1e-9); });
    steps(100);
    EXPECT_EQ(player().position(), ring_point(0));
    EXPECT_FALSE(world().exists<o_bullet_orbit>());
    EXPECT_TRUE(drew("TAP TO GO#THE LEFT OR RIGHT"));
    EXPECT_TRUE(drew("STAGE"));
}

TEST_F(OrbitTest, TheFirstTapGoesClockwiseAndEachTurnBackToClockwisePutsTheShotsOff) {
    steps(1);
    sounds();
    tap(finger);
    EXPECT_TRUE(player().lado);
    EXPECT_TRUE(contains(sounds(), "snd_espada_agarra"));
    steps(3);
    EXPECT_EQ(player().dir,
              -3 * 5);  // clockwise from the tap's own step on: the angle falls 3 degrees a step
    // A turn back and forth every 12 steps keeps the turret quiet.
    for (int i = 0; i < 10; ++i) {
        tap(finger);
        tap(finger);
        steps(8);
    }
    EXPECT_FALSE(world().exists<o_bullet_orbit>());
    // Left alone, the turret fires 15 steps after the last turn to clockwise, and then every 5.
    world().destroy_all<obj_coin_orbit>();
    tap(finger);
    tap(finger);  // the turn to clockwise, one step ago
    steps(13);
    EXPECT_FALSE(world().exists<o_bullet_orbit>());
    steps(1);
    EXPECT_EQ(world().count<o_bullet_orbit>(), 1);
    steps(5);
    EXPECT_EQ(world().count<o_bullet_orbit>(), 2);
}

TEST_F(OrbitTest, AnArcOfOneCoinIsWorthTwoPointsAndBringsANewArc) {
    steps(1);
    one_coin_arc();
    tap(finger);  // clockwise, away from the coin
    tap(finger);  // back counter-clockwise, toward it
    sounds();
    for (int i = 0; i < 30 && score() == 0; ++i) steps(1);
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(contains(sounds(), "snd_coin2"));
    EXPECT_TRUE(world().exists<obj_efectos_orbi>());
    player().dir = 350;  // between the ends of any arc
    steps(1);
    EXPECT_EQ(score(), 2);  // the cleared arc
    EXPECT_TRUE(world().exists<obj_coin_orbit>());
}

TEST_F(OrbitTest, AHitEndsTheRoundAndNoArcIsScoredAfterIt) {
    steps(1);
    auto& shot = world().create<o_bullet_orbit>(player().position());
    shot.set_velocity({});
    steps(1);
    EXPECT_FALSE(player().visible);
    EXPECT_FALSE(world().exists<obj_coin_orbit>());
    EXPECT_EQ(world().count<obj_orbit_particulas>(), hit_particles);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell(world()).game_over);
    steps(5);
    EXPECT_EQ(score(), 0);  // the coin controller went with the round
    EXPECT_FALSE(world().exists<obj_control_orbit>());
    EXPECT_FALSE(world().exists<obj_coin_orbit>());
    // The menu button after the hit only pops.
    sounds();
    tap(menu_at);
    EXPECT_TRUE(contains(sounds(), "snd_pop_dd"));
    steps(20);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(score(), 0);
    // The panel's restart clears the score and brings the title again.
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_TRUE(player().visible);
    EXPECT_FALSE(player().mover);
}

TEST_F(OrbitTest, TheRestartButtonKeepsTheScoreAndTheMenuButtonEndsTheRound) {
    steps(1);
    one_coin_arc();
    tap(finger);
    tap(finger);
    steps(12);
    const double reached = score();
    ASSERT_GE(reached, 2);
    tap(restart_at);
    steps(1);
    EXPECT_EQ(score(), reached);
    EXPECT_FALSE(player().mover);
    tap(menu_at);
    EXPECT_FALSE(player().visible);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_EQ(the<shell::obj_ctr_botones>().position(), centre);
    steps(20);
    ASSERT_TRUE(panel_up());
    EXPECT_TRUE(drew(shell::score_text(reached)));
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(OrbitTest, TheBackKeyDuringPlayLeavesForTheLauncher) {
    steps(1);
    one_coin_arc();
    tap(finger);
    tap(finger);
    steps(12);
    const double reached = score();
    ASSERT_GE(reached, 2);
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(best(), reached);
}

TEST_F(OrbitTest, TheBotClearsAnArcOnMostSeeds) {
    int arc = 0;  // the coins of the first arc; its star scores one more
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                               .limit = 3000,
                               .mark = [&](int) { return score() > arc; },
                               .start =
                                   [&](std::uint64_t seed) {
                                       reopen(seed);
                                       world().step();
                                       arc = world().count<obj_coin_orbit>();
                                   },
                               .tell = [&] { return "of " + std::to_string(arc + 1); }});
    EXPECT_GE(reached, 8);
}

TEST_F(OrbitTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::orbit
