// Car drift from the title to the panel: the steering, the fuel and the coins, the rings, the camera and the
// walls, the obstacles, the end of the tank, the back key, the bot and a monkey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "games/vehicles/car_drift/car_drift.h"
#include "games/vehicles/car_drift/objects.h"
#include "games/vehicles/car_drift/rules.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::car_drift {
namespace {

using Touch = SteerInput::Touch;

constexpr Vec2 left_half{200, 1200};  // screen px
constexpr Vec2 right_half{700, 1200};

/// The steering after a step of input and its return, as the car runs them.
double steer_step(double r, SteerInput in) {
    return vehicles::return_to_centre(steer(r, in), in.left_key, in.right_key, tyre_constants.return_divisor);
}

TEST(CarDriftRules, ATouchSettlesAtThirtyAndTheLeftKeyClimbsToSixty) {
    struct Case {
        const char* what;
        SteerInput in;
        double settles;
    };
    const Case cases[] = {
        {"touch left", {.touch = Touch::left}, 30},
        {"touch right", {.touch = Touch::right}, -30},
        {"Left key", {.left_key = true}, 60},
        {"Right key", {.right_key = true}, -45},
    };
    for (const Case& c : cases) {
        double r = 0;
        for (int i = 0; i < 60; ++i) r = steer_step(r, c.in);
        EXPECT_NEAR(r, c.settles, 1e-6) << c.what;
    }
    double r = 0;
    std::vector<double> climb;
    for (int i = 0; i < 5; ++i) climb.push_back(r = steer_step(r, {.left_key = true}));
    EXPECT_EQ(climb, (std::vector<double>{15, 30, 45, 60, 60}));
    for (const auto& [from, steps] : {std::pair{45.0, 7}, {60.0, 8}}) {
        r = from;
        int n = 0;
        while (r != 0 && n < 20) r = steer_step(r, {}), ++n;
        EXPECT_EQ(n, steps) << from;
    }
}

TEST(CarDriftRules, RingsHoldEighteenCoinsOnTwelveAnglesAndStandTwoViewsApart) {
    int doubled = 0;
    for (int a = 0; a < 360; a += 30) {
        int here = 0;
        for (int k = 1; k <= coin_count; ++k)
            if (std::lround(wrap_degrees(coin_angle(k))) % 360 == a) ++here;
        EXPECT_GE(here, 1) << a;
        if (here == 2) ++doubled;
    }
    EXPECT_EQ(doubled, 6);
    EXPECT_DOUBLE_EQ(next_ring_limit(0, 1600), -1920);
    EXPECT_DOUBLE_EQ(ring_place_views * (next_ring_limit(0, 1600) - 0), -2880);
}

class CarDriftTest : public ::testing::Test, public shell::GameHarness {
protected:
    CarDriftTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_car_drift* car() { return world().first<obj_car_drift>(); }
    obj_control_drift& controller() { return the<obj_control_drift>(); }
    double& tank() { return fuel(world()); }
    /// Starts the car with a tap on the right half.
    void start() {
        tap(right_half);
        ASSERT_TRUE(car() && car()->start);
    }
    /// Steps with the tank kept full.
    void drive_full(int n, const std::vector<InputEvent>& first = {}) {
        for (int i = 0; i < n; ++i) {
            tank() = 1;
            world().step(i == 0 ? first : std::vector<InputEvent>{});
        }
    }
};

TEST_F(CarDriftTest, TheTitleWaitsWithAFullTankAndTheFirstTouchStartsTheDrive) {
    steps(200);
    ASSERT_TRUE(car());
    EXPECT_FALSE(car()->start);
    EXPECT_EQ(tank(), 1);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(car()->position(), (Vec2{450, 1330}));
    EXPECT_NEAR(car()->angle, 90, 1e-4);
    EXPECT_FALSE(controller().destroy_sprite);
    EXPECT_TRUE(world().exists<obj_logo_drift>());
    EXPECT_EQ(the<obj_logo_drift>().position(), (Vec2{450, 330}));  // at the end of its path

    steps(1, {touch_down(left_half)});
    EXPECT_TRUE(car()->start);
    EXPECT_TRUE(controller().destroy_sprite);
    EXPECT_DOUBLE_EQ(car()->car.richting, 10);  // +15, then a third returns
    steps(30);
    EXPECT_NEAR(car()->car.richting, 30, 0.01);
    EXPECT_NEAR(score(), 0.31, 1e-9);
    EXPECT_NEAR(tank(), 1 - 31 * fuel_per_frame, 1e-9);
    EXPECT_GT(car()->speed(), 6);
    EXPECT_TRUE(world().exists<obj_particulas_real>());
    EXPECT_TRUE(world().exists<obj_particulas_drift>());
}

TEST_F(CarDriftTest, TheScoreCountsWholeStepsOfDrivingInHundredths) {
    world().destroy_all<obj_goal_drift>();
    start();  // two steps of driving
    for (long n = 3; n <= 1300; ++n) {
        drive_full(1);
        ASSERT_EQ(score(), static_cast<double>(n) / 100) << n;  // exactly, not by a tolerance
        if (n == 500) {
            EXPECT_TRUE(drew("5"));
        }
    }
    EXPECT_TRUE(drew("13"));
    EXPECT_EQ(shell::shell(world()).best(), 13);  // the stored best reads the same
}

TEST_F(CarDriftTest, ACoinFillsTheTankOnEachStepOfContactForElevenSteps) {
    // On the title nothing drains, so the coins' fuel can be counted alone.
    for (const int coins : {1, 2}) {
        world().restart_room();
        world().step();
        tank() = 0;
        for (int i = 0; i < coins; ++i) world().create<obj_coin_drift>(car()->position());
        sounds();
        steps(20);
        EXPECT_NEAR(tank(), coins * coin_life_after_touch * fuel_per_coin_step, 1e-9) << coins;
        EXPECT_FALSE(world().exists<obj_coin_drift>());
        EXPECT_TRUE(shell::contains(sounds(), "snd_colision_coin"));
    }
    // The bar never shows more than a full tank.
    start();  // two frames
    EXPECT_NEAR(tank(), 1 - 2 * fuel_per_frame, 1e-9);
}

TEST_F(CarDriftTest, TheTankRunsOutInTheFrameItFallsBelowZeroAndThePanelComesAtTheStart) {
    start();
    steps(200);
    ASSERT_LT(car()->y, 0);
    tank() = fuel_per_frame;
    steps(1);
    EXPECT_TRUE(car());  // at exactly 0 the round goes on
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    sounds();
    steps(1);
    EXPECT_FALSE(car());
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_EQ(world().view().position, (Vec2{0, 0}));  // back at the controller before the buttons
    EXPECT_FALSE(the<obj_particulas_real>().streaming());
    EXPECT_TRUE(shell::contains(sounds(), "snd_new_record"));
    const double final_score = score();
    steps(20);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(score(), final_score);
    EXPECT_EQ(the<shell::obj_botone_menu>().y, 800 + 373);
    EXPECT_TRUE(drew(shell::score_text(std::floor(final_score))));
    key(Key::backspace);  // ignored with the panel up
    EXPECT_EQ(world().room_name(), room_name);
}

TEST_F(CarDriftTest, AnEmptyTankAfterTheAdFreeTimeRanOutGoesToTheTimeUpRoom) {
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    start();
    tank() = 0.001;
    steps(2);
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
}

TEST_F(CarDriftTest, RingsComeOnlyPastTheTopEdgeAndStandAViewAndAHalfTimesApart) {
    world().destroy_all<obj_goal_drift>();  // a clear road straight up
    start();
    std::vector<double> rings;
    InstanceId newest;
    for (int i = 0; i < 700 && rings.size() < 3; ++i) {
        const double car_y = car()->y;
        drive_full(1);
        obj_circulo_central* ring = world().last<obj_circulo_central>();
        if (ring && ring->id() != newest) {
            newest = ring->id();
            EXPECT_LT(car_y, -(static_cast<double>(rings.size()) * 1920) + 20);
            EXPECT_LT(ring->y, world().view().position.y);  // above the view
            rings.push_back(ring->y);
        }
        // The camera holds the car 20 px below the view's centre once it is above the room's middle.
        if (car()->y < 700) {
            EXPECT_NEAR(world().view().centre().y - car()->y, -camera_drop, 15);
        }
    }
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_NEAR(rings[0] - rings[1], 2880, 40);
    EXPECT_NEAR(rings[1] - rings[2], 2880, 40);
}

TEST_F(CarDriftTest, TheKerbsTravelWithTheViewAndHoldACarThatTurnsIntoThem) {
    start();
    drive_full(150);
    drive_full(400, {touch_down(left_half)});
    double lowest = 900;
    for (int i = 0; i < 300; ++i) {
        drive_full(1);
        lowest = std::min(lowest, car()->x);
        EXPECT_GT(car()->x, 26) << i;
    }
    // A wall covers the view from top to bottom on both sides.
    const View& v = world().view();
    const obj_wall_drift& wall = the<obj_wall_drift>();
    EXPECT_NEAR(wall.y, v.position.y - 50, 15);
}

TEST_F(CarDriftTest, ACarThatMeetsAKerbGlancesOffAndNeverStandsPinnedThere) {
    // Held on one side the car circles into a kerb within two seconds; it must not stand there nose-first,
    // whichever side is then held.
    struct Case {
        const char* what;
        Vec2 first, then;
    };
    const Case cases[] = {{"left, then right", left_half, right_half},
                          {"right, then left", right_half, left_half},
                          {"left held", left_half, left_half}};
    for (const Case& c : cases) {
        world().restart_room();
        steps(20);
        drive_full(120, {touch_down(c.first)});
        drive_full(1, {touch_up(c.first)});
        int pinned = 0, longest = 0;
        Vec2 before = car()->position();
        for (int i = 0; i < 400; ++i) {
            drive_full(1, i == 0 ? std::vector<InputEvent>{touch_down(c.then)} : std::vector<InputEvent>{});
            // Against a kerb or the wall behind the start, and hardly moving.
            const bool at_kerb = car()->x < 26 + 45 || car()->x > 900 - 26 - 45 || car()->y > 1470 - 45;
            pinned = at_kerb && (car()->position() - before).length() < 3 ? pinned + 1 : 0;
            longest = std::max(longest, pinned);
            before = car()->position();
        }
        EXPECT_LT(longest, 20) << c.what;
        EXPECT_GT(car()->speed(), 5) << c.what;
        drive_full(1, {touch_up(c.then)});
    }
}

TEST_F(CarDriftTest, HardKnocksWearACrateDownAndItBurstsIntoTwelvePieces) {
    start();
    steps(40);
    const Ref<obj_goal_drift> crate(world().create<obj_goal_drift>(car()->position() + Vec2{0, -120}));
    for (int i = 0; i < 15 && crate && crate->hp == goal_hp; ++i) world().step();
    ASSERT_TRUE(crate);
    EXPECT_LT(crate->hp, goal_hp);  // a knock at speed costs it that much of its 10
    if (crate->hp >= 1) crate->hp = 0.5;
    steps(1);  // it bursts on the next step
    EXPECT_FALSE(crate);
    EXPECT_EQ(world().count<obj_goal_pieces>(), goal_pieces);

    // A crate left still costs nothing.
    obj_goal_drift& still = world().create<obj_goal_drift>(Vec2{450, 5000});
    steps(20);
    EXPECT_EQ(still.hp, goal_hp);
}

TEST_F(CarDriftTest, ALongDriveLeavesNothingBehindItThatGrows) {
    const auto bot = make_bot(world(), 4);
    int most_puffs = 0, most_marks = 0;
    for (int i = 0; i < 3000 && car(); ++i) {
        world().step(bot->act(world()));
        tank() = 1;
        most_puffs = std::max(most_puffs, world().count<obj_particulas_drift>());
        most_marks = std::max(most_marks, world().count<obj_skid_mark_drift>());
    }
    ASSERT_TRUE(car());
    ASSERT_LT(car()->y, -30000);
    EXPECT_LE(most_puffs, 12);
    EXPECT_LE(most_marks, 400);
    const double gone = world().view().position.y + cleanup_below + 20;
    auto behind = [&](Instance& i) { EXPECT_LE(i.y, gone) << i.class_name(); };
    world().each<obj_circulo_central>(behind);
    world().each<obj_coin_drift>(behind);
    world().each<obj_goal_pieces>(behind);
    world().each<obj_banderin_drift>(behind);
    world().each<obj_particulas_drift>(behind);
}

TEST_F(CarDriftTest, ThroughTheBotsRunTheSkidTracksHoldTogether) {
    // A skid line runs from a node to the one before it in its track: a step's travel apart, or a few steps'
    // where one axle's track picks up again while the other's kept the tracks going. A track that never
    // restarts draws lines back to old skids across the road.
    double longest = 0, fastest = 0;
    int lines = 0;
    for (const std::uint64_t seed : {1, 2, 3}) {
        reopen(seed);
        const auto bot = make_bot(world(), seed);
        for (int i = 0; i < 60 * 30 && car(); ++i) {
            world().step(bot->act(world()));
            tank() = 1;
            fastest = std::max(fastest, car()->speed());
            world().each<obj_skid_mark_drift>([&](const obj_skid_mark_drift& m) {
                if (const vehicles::SkidMark* before = m.previd.get()) {
                    longest = std::max(longest, point_distance(m.position(), before->position()));
                    ++lines;
                }
            });
        }
    }
    EXPECT_GT(lines, 1000);
    EXPECT_GT(fastest, 10);
    EXPECT_LT(longest, 120);  // px: a car and a half
}

TEST_F(CarDriftTest, TheBackKeyLeavesFromTheTitleAndWhileDriving) {
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    enter(room_name);
    start();
    steps(60);
    ASSERT_GT(score(), 0);
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(CarDriftTest, TestingKeysHideTheTutorialRemoveTheCarAndRestartTheCollection) {
    steps(1, {key_down(Key::up)});
    EXPECT_TRUE(controller().destroy_sprite);
    steps(1, {key_up(Key::up)});
    start();
    steps(3);
    steps(1, {key_down(Key::space)});
    EXPECT_FALSE(car());
    steps(700);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());  // nothing ends the round then
    steps(1, {key_up(Key::space), key_down(Key::enter)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);  // this collection's first room
}

TEST_F(CarDriftTest, TheBotDrivesTwentySecondsOnMostSeeds) {
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
                               .limit = 60 * 40,
                               .mark = [this](int) { return score() >= 12; },
                               .over = [this] { return !car(); }});
    EXPECT_GE(reached, 6);
}

TEST_F(CarDriftTest, HoldingOneSideSpinsTheTankDryAndThePanelRestartsAndLeaves) {
    steps(1, {touch_down(left_half)});
    for (int i = 0; i < 700 && !panel_up(); ++i) world().step();
    ASSERT_TRUE(panel_up());
    EXPECT_LT(score(), 6);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_EQ(score(), 0);
    ASSERT_TRUE(car());
    EXPECT_FALSE(car()->start);
    steps(1, {touch_down(right_half)});
    for (int i = 0; i < 700 && !panel_up(); ++i) world().step();
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(CarDriftTest, ThePlacedSparkFadesAway) {
    const Ref<Instance> spark(place_spark2_new(world(), {450, 800}));
    steps(61);
    EXPECT_FALSE(spark);
}

TEST_F(CarDriftTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::car_drift
