// Zorbek in its rooms: the terrain and its coins, reading the touches, the wheels' lock, the life bar, both
// ends of a round and the panel, the settings file, the landing room, the bot and a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "games/vehicles/zorbek/objects.h"
#include "games/vehicles/zorbek/rules.h"
#include "games/vehicles/zorbek/zorbek.h"
#include "shell/rooms.h"
#include "shell/startup/saves.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::zorbek {
namespace {

using shell::contains;
using shell::shell;

TEST(ZorbekRules, TheProfileStartsWithAWallAndAFlatAndKeepsToItsBand) {
    Rng rng(5);
    const Profile p = scr_generate_terrain(profile_points, rng);
    ASSERT_EQ(p.x.size(), 2508u);
    EXPECT_EQ(profile_to_room(p.x[0], p.level[0]), (Vec2{-1500, 800}));
    EXPECT_EQ(profile_to_room(p.x[1], p.level[1]), (Vec2{-1500, 1000}));
    for (int i = 2; i < 12; ++i) EXPECT_EQ(p.level[static_cast<std::size_t>(i)], 20) << i;
    EXPECT_EQ(profile_to_room(p.x[11], 0).x, 500);
    EXPECT_EQ(profile_to_room(p.x.back(), 0).x, 250'100);
    for (std::size_t i = 12; i < p.x.size(); ++i) {
        const double step = p.level[i] - p.level[i - 1];
        EXPECT_GE(step, -6);
        EXPECT_LE(step, 4);
        EXPECT_GT(p.level[i], -30);  // the low bound overshoots by four points at most
        EXPECT_LT(p.level[i], 180);
    }
}

TEST(ZorbekRules, CoinsScoresAndTouches) {
    Rng rng(2);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(coin_frame(4999, rng), 0);
        EXPECT_EQ(coin_frame(20'001, rng), 2);
        EXPECT_LE(coin_frame(9000, rng), 1);
    }
    EXPECT_EQ(coin_life(2), 0.013);
    EXPECT_EQ(coin_life(1), 0.01);
    struct Case {
        double distance, score;
    };
    for (const Case c : {Case{-50, 0}, Case{0, 0}, Case{333, 0}, Case{334, 1}, Case{5000, 15}})
        EXPECT_EQ(distance_score(c.distance), c.score) << c.distance;
    // Each side counts once: two fingers on the right still drive forward.
    EXPECT_EQ(drive_of(true, false, false), Drive::forward);
    EXPECT_EQ(drive_of(false, true, false), Drive::backward);
    EXPECT_EQ(drive_of(true, true, false), Drive::brake);
    EXPECT_EQ(drive_of(false, false, true), Drive::brake);
    EXPECT_EQ(drive_of(false, false, false), Drive::none);
}

class ZorbekTest : public ::testing::Test, public shell::GameHarness {
protected:
    ZorbekTest() : GameHarness({add_rooms, tile, room_name}) {}
    obj_truck_zorbek& truck() { return the<obj_truck_zorbek>(); }
    obj_controlador_zorbek& controller() { return the<obj_controlador_zorbek>(); }
    /// The play room without its title, after the opening pan, driving.
    void drive_off() {
        world().state<ZorbekState>().Play = true;
        enter(play_room);
        steps(55);
        ASSERT_TRUE(truck().Puede);
        tap({450, 1200});
        ASSERT_TRUE(truck().start);
    }
    /// Drops the ball on the ground below the truck.
    void drop_ball() {
        auto& ball = the<obj_zorbek>();
        ball.set_position(truck().position() + Vec2{0, 60});
        ball.body.set_velocity({0, 10});
        for (int i = 0; i < 30 && !shell(world()).game_over; ++i) steps(1);
    }
    Vec2 finger_on(double share_of_width) {
        const View& v = world().view();
        return world().to_screen({v.position.x + v.size.x * share_of_width, v.position.y + v.size.y * 0.7});
    }
    void write_settings(double pelota, double mute) {
        const auto file = save_directory() / "D.ini";
        std::ofstream(file) << "[Personaje]\nPelota=" << pelota << "\n[sonido]\nm=" << mute << "\n";
        ASSERT_TRUE(shell::encryptar(world(), "D.ini"));
    }
};

TEST_F(ZorbekTest, TheLandingRoomPassesOnAfterItsThirtySteps) {
    EXPECT_EQ(world().room_name(), landing_room);
    steps(29);
    EXPECT_EQ(world().room_name(), landing_room);
    steps(2);
    EXPECT_EQ(world().room_name(), play_room);
    EXPECT_FALSE(controller().Estado);  // from the launcher: the title
    const View& v = world().view();
    EXPECT_LE(v.position.y, 550);
    EXPECT_GE(v.position.y + v.size.y, 1494);
}

TEST_F(ZorbekTest, TheGroundHasEdgesWhereTheViewIsAndNoCoinsNearTheStart) {
    drive_off();
    world().each<obj_coin_zorbek>([](obj_coin_zorbek& c) { EXPECT_GT(c.x, coins_from); });
    // The truck runs on at its top speed, without its ball: the ground in view, and so under it, always has
    // its edges.
    world().destroy_all<obj_zorbek>();
    for (int i = 0; i < 1500; ++i) {
        truck().body.set_velocity({max_hspeed, truck().body.velocity().y});
        // The segments judge the view as it stood when they stepped, before the truck moved it on.
        const Rect v = world().view().rect();
        steps(1);
        double covered_from = 1e18, covered_to = -1e18;
        bool under_truck = false;
        world().each<o_platform_zorbek>([&](o_platform_zorbek& s) {
            const bool overlaps = s.end.x >= v.left && s.start.x <= v.right;
            EXPECT_EQ(s.phy_enabled, overlaps) << s.start.x << " view " << v.left;
            if (!overlaps) return;
            covered_from = std::min(covered_from, s.start.x);
            covered_to = std::max(covered_to, s.end.x);
            if (s.start.x <= truck().x && truck().x <= s.end.x) under_truck = true;
        });
        // Segments run in order and each one overlapping the view is switched on and bound: they cover it.
        ASSERT_LE(covered_from, v.left) << "at view x " << v.left;
        ASSERT_GE(covered_to, v.right) << "at view x " << v.left;
        ASSERT_TRUE(under_truck) << "at x " << truck().x;
    }
    EXPECT_GT(truck().x, 20'000);
}

TEST_F(ZorbekTest, ASegmentsBandLiesAcrossItAndItsEdgeIsReplacedNotAdded) {
    enter(play_room);
    auto& s = scr_create_platform(world(), 100, 900, 200, 860);
    EXPECT_EQ(s.p1, (Vec2{100, 887.5}));
    EXPECT_EQ(s.p2, (Vec2{100, 912.5}));
    EXPECT_EQ(s.e1, (Vec2{200, 847.5}));
    EXPECT_EQ(s.e2, (Vec2{200, 872.5}));
    for (int i = 0; i < 3; ++i) s.scr_set_plate_physics();
    EXPECT_TRUE(s.phy_enabled);
    EXPECT_EQ(s.body.fixture_count(), 1);
}

TEST_F(ZorbekTest, TheWheelsStayLockedUntilThePressAfterTheOpeningPan) {
    world().state<ZorbekState>().Play = true;
    enter(play_room);
    steps(20, {touch_down(finger_on(0.9))});
    EXPECT_FALSE(truck().Puede);
    EXPECT_EQ(the<obj_wheel_zorbek>().touch, Drive::brake);
    steps(40);
    EXPECT_TRUE(truck().Puede);
    EXPECT_FALSE(truck().start);  // a touch held through the pan is no press
    EXPECT_LT(std::abs(truck().hspeed()), 0.5);
    steps(1, {touch_up(finger_on(0.9))});
    steps(1, {touch_down(finger_on(0.9))});
    EXPECT_TRUE(truck().start);
    steps(30);
    EXPECT_GT(truck().hspeed(), 2);
    EXPECT_EQ(truck().touch, Drive::forward);
    // A second finger on the same side still drives forward; one on each side brakes.
    steps(1, {touch_down(finger_on(0.8), 1)});
    EXPECT_EQ(truck().touch, Drive::forward);
    steps(1, {touch_up(finger_on(0.8), 1), touch_down(finger_on(0.2), 2)});
    EXPECT_EQ(truck().touch, Drive::brake);
    EXPECT_EQ(the<obj_wheel_zorbek>().touch, Drive::brake);
}

TEST_F(ZorbekTest, CoinsTopUpTheBarWhichNeverPassesFull) {
    drive_off();
    controller().zorbek_life = 0.5;
    auto& coin = world().create<obj_coin_zorbek>(truck().position());
    coin.frame = 2;
    sounds();
    steps(1);
    EXPECT_NEAR(controller().zorbek_life, 0.5 + 0.013 - life_drain, 1e-9);
    EXPECT_TRUE(contains(sounds(), "snd_coins_zorbek"));
    EXPECT_EQ(world().count<o_ball_s_zorbek>(), 5);
    controller().zorbek_life = 1;
    world().create<obj_coin_zorbek>(truck().position());
    steps(1);
    EXPECT_LE(controller().zorbek_life, 1);
}

TEST_F(ZorbekTest, TheBallOnTheGroundEndsTheRoundOnTheCompactPanelAtTheMarker) {
    drive_off();
    steps(60, {touch_down(finger_on(0.9))});
    const double reached = score();
    ASSERT_GT(reached, 0);
    sounds();
    drop_ball();
    ASSERT_TRUE(shell(world()).game_over);
    EXPECT_FALSE(world().exists<obj_zorbek>());
    EXPECT_TRUE(world().exists<obj_marca_zorbek>());
    EXPECT_EQ(best(), reached);  // checked once, as it fell
    const auto heard = sounds();
    EXPECT_TRUE(contains(heard, "snd_foto_zorbek"));
    EXPECT_TRUE(contains(heard, "snd_perdio_zorbek"));
    // The right mouse button's testing point stays now that the distance no longer scores.
    key(Key::mouse_right);  // two steps: down and up
    EXPECT_EQ(score(), reached + 1);
    steps(157);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    steps(2);
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(contains(sounds(), "snd_explocion_car"));  // game_over came first: the crash sound
    EXPECT_EQ(shell(world()).option_room, shell::PanelLayout::compact);
    // The view has come to the marker before the buttons are laid out on it.
    EXPECT_LT(point_distance(world().view().centre(), the<obj_marca_zorbek>().position()), 1);
    steps(20);
    ASSERT_TRUE(panel_up());
    EXPECT_TRUE(world().exists<obj_game_over_zorbek>());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), play_room);
    EXPECT_TRUE(controller().Estado);  // a restart skips the title
    EXPECT_FALSE(shell(world()).game_over);
}

TEST_F(ZorbekTest, AnEmptyBarMakesOneSignThatLandsAndEndsTheRoundWithItsBest) {
    drive_off();
    steps(60, {touch_down(finger_on(0.9))});
    shell(world()).reloj_activo = shell::AdFree::ran_out;  // the time-up room follows this round
    // A hidden truck that ran on at its top speed would go on scoring, and take the view, and the ground's
    // edges with it, from under the falling sign.
    truck().body.set_velocity({max_hspeed, truck().body.velocity().y});
    controller().zorbek_life = 0.0001;
    steps(2);
    const double reached = score();
    ASSERT_GT(reached, 0);
    EXPECT_EQ(world().count<obj_muerte_life>(), 1);
    EXPECT_FALSE(truck().visible);
    const double view_x = world().view().position.x;
    steps(5);
    EXPECT_EQ(world().count<obj_muerte_life>(), 1);
    EXPECT_NEAR(world().view().position.x, view_x, 1e-9);  // the view waits for the sign
    for (int i = 0; i < 200 && !shell(world()).game_over; ++i) steps(1);
    ASSERT_TRUE(shell(world()).game_over);
    EXPECT_EQ(best(), reached);
    for (int i = 0; i < 200 && world().room_name() == play_room; ++i) steps(1);
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
    EXPECT_EQ(best(), reached);
}

TEST_F(ZorbekTest, TheSettingsFileGivesTheSkinAndTheSoundOnlyWhenItExists) {
    world().state<ZorbekState>().Play = false;
    enter(play_room);
    EXPECT_EQ(the<obj_zorbek>().sprite->name, "spr_pelota_zorbek_0");
    // The sound switch works for this visit; with no file it writes nothing.
    const Vec2 sound = world().to_screen({360, 1426});
    tap(sound);
    EXPECT_TRUE(world().state<ZorbekState>().Mute);
    EXPECT_FALSE(std::filesystem::exists(save_directory() / "D.ini"));
    world().restart_room();
    steps(1);
    EXPECT_FALSE(world().state<ZorbekState>().Mute);

    for (const auto& [pelota, skin] : {std::pair{1.0, "spr_pelota_zorbek_1"},
                                       {7.0, "spr_pelota_zorbek_0"},
                                       {-2.0, "spr_pelota_zorbek_0"},
                                       {1.5, "spr_pelota_zorbek_0"}}) {
        write_settings(pelota, 1);
        world().restart_room();
        steps(1);
        EXPECT_EQ(the<obj_zorbek>().sprite->name, skin) << pelota;
        EXPECT_TRUE(world().state<ZorbekState>().Mute);
    }
    tap(sound);  // back on, and stored
    EXPECT_FALSE(world().state<ZorbekState>().Mute);
    EXPECT_EQ(shell::ScrambledIni(world(), "D.ini").read("sonido", "m", -1, {0, 1}), 0);
}

TEST_F(ZorbekTest, ThePlayButtonStartsWithTheWhistleAndTheBackKeyLeaves) {
    world().state<ZorbekState>().Play = false;
    enter(play_room);
    sounds();
    tap(world().to_screen({360, 1200}));
    EXPECT_TRUE(controller().Estado);
    EXPECT_TRUE(world().state<ZorbekState>().Play);
    const auto heard = sounds();
    EXPECT_TRUE(contains(heard, "snd_boton_zorbek"));
    EXPECT_TRUE(contains(heard, "snd_pito_zorbek"));
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(ZorbekTest, TheBotDrivesFifteenPointsOnMostSeeds) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        .limit = 6000,
        .mark = [this](int) { return score() >= 15; },
        .over = [this] { return shell(world()).game_over; },
    });
    EXPECT_GE(reached, 8);
}

TEST_F(ZorbekTest, PoorPlayLosesThroughThePanel) {
    drive_off();
    // Flat out, without a care for the ball.
    for (int i = 0; i < 3000 && !panel_up(); ++i)
        steps(1, i == 0 ? std::vector{touch_down(finger_on(0.9))} : std::vector<InputEvent>{});
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

/// How far a wheel has strayed from where it is joined to the truck, in the truck's frame: across its
/// spring's axis and along it.
struct Stray {
    double across = 0, along = 0;
    void take(obj_truck_zorbek& truck) {
        const std::pair<obj_wheel_zorbek*, Vec2> wheels[] = {{truck.Rueda_1.get(), {33, 30}},
                                                             {truck.Rueda_2.get(), {-43, 30}}};
        for (const auto& [wheel, anchor] : wheels) {
            if (!wheel) continue;
            const Vec2 off = rotated(wheel->position() - truck.position(), -truck.angle) - anchor;
            across = std::max(across, std::abs(off.x));
            along = std::max(along, std::abs(off.y));
        }
    }
};

// The wheels on their springs flex but never leave the truck: under the bot's driving, flat out over the
// crests, and through the end of a round while the view pans away and the truck is kept inside it.
TEST_F(ZorbekTest, TheWheelsStayOnTheirSprings) {
    Stray bot;
    trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3},
        .limit = 3000,
        .mark =
            [&](int) {
                if (auto* t = world().first<obj_truck_zorbek>()) bot.take(*t);
                return false;
            },
    });
    EXPECT_LT(bot.across, 8);
    EXPECT_LT(bot.along, 25);

    // Flat out, so that the truck outruns the view when the ball falls and the view pans back to it.
    Stray flat_out;
    drive_off();
    double cut_off = 0;  // px of the truck's picture outside the view once the round is over
    for (int i = 0; i < 3000 && !panel_up(); ++i) {
        steps(1, i == 0 ? std::vector{touch_down(finger_on(0.9))} : std::vector<InputEvent>{});
        flat_out.take(truck());
        if (!shell(world()).game_over) continue;
        const Rect v = world().view().rect();
        for (const Vec2 corner : {Vec2{-82, -52}, Vec2{78, -52}, Vec2{-82, 44}, Vec2{78, 44}}) {
            const Vec2 p = truck().position() + rotated(corner, truck().angle);
            cut_off = std::max({cut_off, v.left - p.x, p.x - v.right, v.top - p.y, p.y - v.bottom});
        }
    }
    ASSERT_TRUE(panel_up());
    EXPECT_LT(flat_out.across, 8);
    EXPECT_LT(flat_out.along, 25);
    EXPECT_LE(cut_off, 0);
}

// Let go after a short drive: the truck rolls about the hills on its free wheels, and the draining bar ends
// the round through the panel within its 3,334 frames, the sign's fall, the pan and the marker's second.
TEST_F(ZorbekTest, ATruckLeftToRollLosesThroughThePanel) {
    drive_off();
    steps(40, {touch_down(finger_on(0.9))});
    steps(1, {touch_up(finger_on(0.9))});
    int ran = 0;
    while (ran < 3334 + 400 && !panel_up()) steps(1), ++ran;
    ASSERT_TRUE(panel_up()) << ran;
    EXPECT_EQ(world().count<obj_muerte_life>(), 1);
}

TEST_F(ZorbekTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(3000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::zorbek
