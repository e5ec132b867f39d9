// Turn left in its room: the walls and their picture, the start, the goal passes, the wreck and the round's
// end, the top buttons, the bot's drive and a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/vehicles/turn_left/objects.h"
#include "games/vehicles/turn_left/track.h"
#include "games/vehicles/turn_left/turn_left.h"
#include "shell/effects/palette.h"
#include "shell/rooms.h"
#include "shell/round/celebration.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::turn_left {
namespace {

using shell::shell;

/// Distance from a point to a stadium of the track's shape with bends of radius `r`.
double off_stadium(Vec2 p, double r) {
    const double dy = std::abs(p.y - track_centre.y);
    if (dy <= straight_half) return std::abs(std::abs(p.x - track_centre.x) - r);
    const Vec2 bend{track_centre.x, track_centre.y + (p.y > track_centre.y ? straight_half : -straight_half)};
    return std::abs((p - bend).length() - r);
}

TEST(Track, WallsArePiecesOfTheirPathsAndLieOnThePicture) {
    constexpr PathPoint points[] = {{{0, 0}, 1},  {{40, 0}, 100}, {{40, 0}, 100}, {{80, 0}, 100},
                                    {{0, 50}, 1}, {{0, 90}, 100}, {{5, 5}, 1}};
    const PathDef asset{"cut", points, PathCurve::smooth};
    const std::vector<Path> pieces = wall_sub_paths(asset);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), 3u);  // the repeated point is skipped
    EXPECT_EQ(pieces[0].points()[1].speed, added_speed);
    const std::vector<Vec2> chain = chain_points(pieces[0]);
    EXPECT_EQ(chain.size(), 21u);  // 80 px in steps of 4, both ends
    EXPECT_NEAR(chain.back().x, 80, 1e-6);
    EXPECT_TRUE(chain_points(pieces[2]).empty());  // a piece of one point has no length

    for (const auto& [wall_asset, radius] :
         {std::pair{&path_outer, outer_radius}, {&path_inner, inner_radius}}) {
        const std::vector<Path> wall = wall_sub_paths(*wall_asset);
        ASSERT_EQ(wall.size(), 1u);
        const std::vector<Vec2> loop = chain_points(wall[0]);
        double worst = 0;
        for (Vec2 p : loop) worst = std::max(worst, off_stadium(p, radius));
        EXPECT_LT(worst, 0.5) << radius;
        EXPECT_LT((loop.front() - loop.back()).length(), 1e-6);  // closed
    }
}

class TurnLeftTest : public ::testing::Test, public shell::GameHarness {
protected:
    TurnLeftTest() : GameHarness({add_rooms, tile, room_name}) {}

    void press(Vec2 at) { steps(1, {{.kind = InputEvent::Kind::touch_down, .position = at}}); }
    void release(Vec2 at) { steps(1, {{.kind = InputEvent::Kind::touch_up, .position = at}}); }
    obj_car_left* car() { return world().first<obj_car_left>(); }
    /// Runs the car into the outer wall at once.
    void wreck() {
        ASSERT_TRUE(car());
        car()->set_position({track_centre.x + outer_radius - 10, track_centre.y});
        steps(2);
        ASSERT_FALSE(car());
    }
    Vec2 button(shell::obj_botone_menu::Role role) {
        Vec2 at;
        world().each<shell::obj_botone_menu>([&](shell::obj_botone_menu& b) {
            if (b.role() == role) at = b.position();
        });
        return at;
    }
    std::string saved(const std::string& file) {
        std::ifstream in(save_directory() / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(TurnLeftTest, TheFirstPressStartsTheCarSteersItAndHidesTheTutorial) {
    steps(5);
    ASSERT_TRUE(car());
    EXPECT_EQ(car()->acceleration_speed, 0);
    EXPECT_FALSE(shell(world()).turn_left_tuto);
    press({450, 1300});
    EXPECT_EQ(car()->acceleration_speed, 0);   // from the next step
    EXPECT_DOUBLE_EQ(car()->car.richting, 3);  // the same press is already the Left key
    EXPECT_TRUE(shell(world()).turn_left_tuto);
    world().step();
    EXPECT_DOUBLE_EQ(car()->acceleration_speed, drive);
    EXPECT_DOUBLE_EQ(car()->car.richting, 6);
    steps(20);
    EXPECT_DOUBLE_EQ(car()->car.richting, steer_lock);
    EXPECT_EQ(world().count<obj_reaccion_circulo>(), 4);  // 5 steps after the hold began, then every 5
    release({450, 1300});
    steps(17);
    EXPECT_DOUBLE_EQ(car()->car.richting, 0);
    world().saves().flush_all();
    EXPECT_NE(saved("tutoriales.ini").find("[Turn Left]"), std::string::npos);

    // The background shows the cycler's palette entry.
    const obj_control_left* controller = world().first<obj_control_left>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(world().background(), shell::palette_color(controller->cycler.num_color));
}

TEST_F(TurnLeftTest, GoalsAlternateAndAPassScoresTenStepsAfterLeaving) {
    auto bot = make_bot(world(), 1);
    sounds();
    play(*bot, 2000, [&] { return world().exists<obj_goal_right>(); });  // the right-hand goal is touched
    ASSERT_TRUE(world().exists<obj_goal_left>());
    play(*bot, 200, [&] { return score() > 0; });
    EXPECT_EQ(score(), 1);
    EXPECT_FALSE(world().exists<obj_goal_left>());
    EXPECT_EQ(world().count<obj_goal_right>(), 1);  // never a second one
    EXPECT_TRUE(shell::contains(sounds(), "snd_orbit_coin"));
    play(*bot, 3000, [&] { return score() >= 2; });
    EXPECT_EQ(score(), 2);
    EXPECT_TRUE(world().exists<obj_goal_left>());

    // A car that wrecks within the 10 steps after a goal gets no point, and the goal stays.
    play(*bot, 3000, [&] { return world().exists<obj_goal_right>(); });
    play(*bot, 200, [&] {
        const obj_goal_left* goal = world().first<obj_goal_left>();
        return !goal || !car()->overlaps(*goal);
    });
    ASSERT_TRUE(world().exists<obj_goal_left>());
    wreck();
    steps(20);
    EXPECT_EQ(score(), 2);
    EXPECT_TRUE(world().exists<obj_goal_left>());
}

TEST_F(TurnLeftTest, EitherWallWrecksTheCarFromTheLane) {
    struct Case {
        const char* wall;
        Vec2 at;
        double heading;
    };
    const Case cases[] = {
        {"island, from the right-hand straight", {696, 700}, 180},
        {"island, from the left-hand straight", {200, 700}, 0},
        {"outside, from the right-hand straight", {696, 700}, 0},
        {"outside, from the top bend", {447, 250}, 90},
    };
    for (const Case& c : cases) {
        world().restart_room();
        world().step();
        ASSERT_TRUE(car());
        car()->set_position(c.at);
        car()->angle = c.heading;
        car()->car.place(c.at, c.heading);
        tap({450, 1300});
        for (int i = 0; i < 120 && car(); ++i) world().step();
        EXPECT_FALSE(car()) << c.wall;
    }
}

TEST_F(TurnLeftTest, AWreckBringsThePanelWithTheCrashSoundAndTheBackKeyWaits) {
    tap({450, 1300});
    steps(10);
    shell(world()).score() = 3;  // above the stored best of 0: a new best
    steps(1);
    sounds();
    wreck();
    EXPECT_TRUE(shell::contains(sounds(), "snd_explocion_car"));
    EXPECT_EQ(world().count<obj_part_destello_ko_physic>(), 11);
    EXPECT_FALSE(shell(world()).game_over);
    steps(25);
    EXPECT_TRUE(shell(world()).game_over);  // the first piece has faded
    key(Key::backspace);                    // nothing answers the back key once the car is gone
    EXPECT_EQ(world().room_name(), room_name);
    steps(90);
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell(world()).best_score);
    steps(20);
    const auto panel = sounds();
    EXPECT_TRUE(shell::contains(panel, "snd_explocion_car"));
    EXPECT_FALSE(shell::contains(panel, "snd_new_record"));
    EXPECT_TRUE(shell::panel_up(world()));
    steps(60);
    EXPECT_TRUE(world().exists<shell::obj_follow_corneta>());  // the celebration runs all the same
}

TEST_F(TurnLeftTest, AWreckAfterTheAdFreeTimeRanOutGoesToTheTimeUpRoom) {
    shell(world()).reloj_activo = shell::AdFree::ran_out;
    tap({450, 1300});
    steps(10);
    wreck();
    steps(40);
    EXPECT_TRUE(shell(world()).game_over);
    for (int i = 0; i < 80 && world().room_name() == room_name; ++i) world().step();
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
    EXPECT_FALSE(shell(world()).game_over);
}

TEST_F(TurnLeftTest, TopButtonsRestartKeepingTheScoreOrOpenThePanel) {
    tap({450, 1300});
    shell(world()).score() = 4;
    steps(5);
    tap({840, 60});  // restart
    EXPECT_EQ(world().room_name(), room_name);
    ASSERT_TRUE(car());
    EXPECT_EQ(car()->acceleration_speed, 0);  // a new car, at rest
    EXPECT_EQ(score(), 4);

    tap({450, 1300});
    steps(3);
    tap({50, 60});  // menu
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell(world()).game_over);
    ASSERT_TRUE(car());
    const Vec2 before = car()->position();
    steps(20);
    ASSERT_TRUE(car());
    EXPECT_GT((car()->position() - before).length(), 20);  // the car drives on under the panel
}

// Under the menu's panel the car goes on and can still pass a goal: that pass counts nothing, so it chimes
// nothing either, while the goals go on taking turns.
TEST_F(TurnLeftTest, UnderTheMenusPanelAPassScoresNothingAndChimesNothing) {
    tap({450, 1300});
    steps(3);
    tap({50, 60});  // menu
    steps(16);
    ASSERT_TRUE(shell::panel_up(world()));
    ASSERT_TRUE(car());
    ASSERT_TRUE(world().exists<obj_goal_left>());
    const double pinned = score();
    sounds();
    car()->set_position(goal_left_at);
    for (int i = 0; i < 60 && world().exists<obj_goal_left>(); ++i) world().step();
    EXPECT_FALSE(world().exists<obj_goal_left>()) << "passed";
    EXPECT_TRUE(world().exists<obj_goal_right>());
    EXPECT_EQ(score(), pinned);
    EXPECT_FALSE(shell::contains(sounds(), "snd_orbit_coin"));
}

TEST_F(TurnLeftTest, TheBackKeyLeavesWhileTheCarDrivesAndTakesTheLeftKeyAlong) {
    press({450, 1300});
    steps(5);
    shell(world()).score() = 2;
    world().step({{.kind = InputEvent::Kind::key_down, .key = Key::backspace}});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
    world().step();
    EXPECT_FALSE(world().input().key_held(Key::left));  // the finger is still down, but the key has gone
}

TEST_F(TurnLeftTest, TheBotReachesSixGoalsOnMostSeeds) {
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                               .limit = 60 * 60,
                               .mark = [this](int) { return score() >= 6; },
                               .over = [this] { return !car(); },
                               .start =
                                   [this](std::uint64_t) {
                                       shell(world()).score() = 0;
                                       world().restart_room();
                                       world().step();
                                   }});
    EXPECT_GE(reached, 8);
}

TEST_F(TurnLeftTest, APlayerWhoNeverSteersLosesThroughThePanelAndCanRestartAndLeave) {
    tap({450, 1300});
    steps(300);
    EXPECT_FALSE(car());  // straight up into the top bend's wall
    steps(150);
    ASSERT_TRUE(shell::panel_up(world()));
    EXPECT_EQ(score(), 1);  // the goal it starts before
    tap(button(shell::obj_botone_menu::Role::restart));
    steps(6);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_FALSE(shell(world()).game_over);
    EXPECT_EQ(score(), 0);
    ASSERT_TRUE(car());

    tap({450, 1300});
    steps(450);
    ASSERT_TRUE(shell::panel_up(world()));
    tap(button(shell::obj_botone_menu::Role::back));
    steps(6);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(TurnLeftTest, RandomTouchesAndKeysNeverBreakTheRoom) {
    Rng rng(5);
    const Key keys[] = {Key::left, Key::right, Key::down, Key::backspace};
    int rounds = 0;
    for (int i = 0; i < 4000; ++i) {
        std::vector<InputEvent> events;
        const int t = rng.integer(0, 3);
        const Vec2 at{rng.real(0, 900), rng.real(0, 1600)};
        const Key k = keys[rng.integer(0, 3)];
        switch (rng.integer(0, 9)) {
            case 0:
                events.push_back({.kind = InputEvent::Kind::touch_down, .touch = t, .position = at});
                break;
            case 1:
                events.push_back({.kind = InputEvent::Kind::touch_up, .touch = t, .position = at});
                break;
            case 2:
                events.push_back({.kind = InputEvent::Kind::touch_move, .touch = t, .position = at});
                break;
            case 3:
                events.push_back(
                    {.kind = rng.chance(0.1) ? InputEvent::Kind::key_down : InputEvent::Kind::key_up,
                     .key = k});
                break;
            default:
                break;
        }
        world().step(events);
        if (world().room_name() != room_name) {
            ++rounds;
            shell(world()).juego = tile;
            world().goto_room(room_name);
            world().step();
        }
    }
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_GT(rounds, 0);  // it found the ways out, too
}

}  // namespace
}  // namespace vexo::games::turn_left
