// The tyre car's rules: steering and its return, the sideways friction, the skid nodes and their tracks;
// and the family's gauges.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "games/vehicles/common/bar.h"
#include "games/vehicles/common/skid_marks.h"
#include "games/vehicles/common/tyre_car.h"

namespace vexo::games::vehicles {
namespace {

constexpr TyreCarConstants constants{.friction_strength = 2,
                                     .center_to_front = 35,
                                     .skid_side_offset = 14,
                                     .rear_skid_forward = 20,
                                     .return_divisor = 7};

/// One update of a car whose body stands at `position` with `heading`, after `moved` px since the update
/// before, so that the axles measure that motion.
AxleForces slide(TyreCar& car, Vec2 moved, double heading = 0) {
    car.place({0, 0}, heading);
    car.front.point += moved;
    car.rear.point += moved;
    car.measure();
    return car.grip(moved, heading);
}

TEST(TyreCar, OnlySidewaysSlideMeetsFriction) {
    TyreCar car{constants};
    const AxleForces rest = slide(car, {0, 0});
    EXPECT_EQ(rest.front_force, Vec2{});
    EXPECT_EQ(rest.rear_force, Vec2{});
    EXPECT_EQ(rest.node_count, 0);

    const AxleForces rolling = slide(car, {6, 0});
    EXPECT_DOUBLE_EQ(car.front.length, 6);
    EXPECT_NEAR(car.front.sideways, 0, 1e-12);
    EXPECT_NEAR(rolling.front_force.length(), 0, 1e-9);
    EXPECT_NEAR(rolling.rear_force.length(), 0, 1e-9);

    // Heading right, sliding 2 px per step down the screen: the force points up, k times the slide.
    const AxleForces sliding = slide(car, {0, 2});
    EXPECT_NEAR(sliding.rear_force.x, 0, 1e-9);
    EXPECT_NEAR(sliding.rear_force.y, -4, 1e-9);
    EXPECT_DOUBLE_EQ(car.rear.sideways, 2);

    // A steered front axle meets part of a straight roll as slide, and pulls the nose round to the left.
    car.place({0, 0}, 0);
    car.front.point += Vec2{6, 0};
    car.rear.point += Vec2{6, 0};
    car.measure();
    car.richting = 30;
    const AxleForces steered = car.grip({6, 0}, 0);
    EXPECT_NEAR(car.front.sideways, 3, 1e-9);
    EXPECT_LT(steered.front_force.y, 0);  // up the screen: to the car's left
    EXPECT_NEAR(steered.rear_force.length(), 0, 1e-9);
}

TEST(TyreCar, AxleVelocityTrailsTheBodyByOneUpdate) {
    TyreCar car{constants};
    car.place({100, 100}, 90);
    EXPECT_EQ(car.front.point, (Vec2{100, 65}));
    EXPECT_EQ(car.rear.point, (Vec2{100, 135}));
    car.measure();
    car.grip({110, 100}, 90);  // the body jumped 10 px right: not yet seen
    EXPECT_EQ(car.front.velocity, Vec2{});
    car.measure();
    EXPECT_EQ(car.front.velocity, (Vec2{10, 0}));
    EXPECT_EQ(car.rear.velocity, (Vec2{10, 0}));
}

TEST(TyreCar, SkidNodesStartAboveThreePxOfSlide) {
    TyreCar car{constants};
    EXPECT_EQ(slide(car, {0, 3}).node_count, 0);
    const AxleForces hard = slide(car, {0, 3.5});
    ASSERT_EQ(hard.node_count, 4);
    const Vec2 moved{0, 3.5};
    const Vec2 expected[] = {{35, -14}, {35, 14}, {-15, -14}, {-15, 14}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hard.nodes[static_cast<std::size_t>(i)].track, i);
        EXPECT_NEAR(hard.nodes[static_cast<std::size_t>(i)].at.x, (expected[i] + moved).x, 1e-9);
        EXPECT_NEAR(hard.nodes[static_cast<std::size_t>(i)].at.y, (expected[i] + moved).y, 1e-9);
        EXPECT_DOUBLE_EQ(hard.nodes[static_cast<std::size_t>(i)].sideways, 3.5);
    }
}

/// Steps of a steering rule from `start` until it comes to rest at 0, or -1 if it does not within 100.
template <class Rule>
int steps_to_centre(double start, Rule rule) {
    double r = start;
    for (int n = 1; n <= 100; ++n) {
        r = rule(r);
        if (r == 0) return n;
    }
    return -1;
}

TEST(Steering, HoldsItsLockAndReturnsToCentre) {
    // Turn left: 3 a step to 45, a seventh back.
    auto turn_left_free = [](double a) { return return_to_centre(a, false, false, 7); };
    EXPECT_EQ(steps_to_centre(45, turn_left_free), 18);
    double r = 0;
    for (int i = 0; i < 30; ++i) r = return_to_centre(steer_towards(r, 3, 45), true, false, 7);
    EXPECT_DOUBLE_EQ(r, 45);
    // Left pressed while turned right: the press adds 3 and the right side's return applies the same step.
    EXPECT_DOUBLE_EQ(return_to_centre(steer_towards(-21, 3, 45), true, false, 7), -18 + 18.0 / 7);
    // The snap needs both keys free.
    EXPECT_DOUBLE_EQ(return_to_centre(2, false, true, 7), 2 - 2.0 / 7);

    // Car drift: a touch held on one half settles at 30; the Left key climbs to 60 and stays.
    auto drift = [](double a, bool touch_left, bool key_left) {
        if (touch_left) a = steer_towards(a, 15, 45);
        if (key_left) a = steer_towards(a, 15, 60, false);
        return return_to_centre(a, key_left, false, 3);
    };
    r = 0;
    for (int i = 0; i < 80; ++i) r = drift(r, true, false);
    EXPECT_NEAR(r, 30, 1e-9);
    r = 0;
    std::vector<double> climb;
    for (int i = 0; i < 6; ++i) climb.push_back(r = drift(r, false, true));
    EXPECT_EQ(climb, (std::vector<double>{15, 30, 45, 60, 60, 60}));
    auto drift_free = [](double a) { return return_to_centre(a, false, false, 3); };
    EXPECT_EQ(steps_to_centre(45, drift_free), 7);
    EXPECT_EQ(steps_to_centre(60, drift_free), 8);
    EXPECT_EQ(steps_to_centre(-45, drift_free), 7);
}

const SkidLook look{.color = colors::white, .width = 10, .fixed_alpha = 0.2, .fade = 0.01};

class obj_test_skid final : public SkidMark {
public:
    obj_test_skid() : SkidMark(look) {}
};

/// A car stand-in that carries the tracks.
class obj_test_car final : public Instance {
public:
    SkidTracks tracks{*this};
};

TEST(SkidTracks, ATrackBreaksAfterAnUpdateWithoutNodes) {
    World world;
    world.add_room({.name = "rm_test", .setup = [](World& w) { w.create<obj_test_car>(0, 0); }});
    world.start();
    obj_test_car& car = *world.first<obj_test_car>();
    AxleForces front{.nodes = {{{0, {0, 0}, 6}, {1, {0, 28}, 6}}}, .node_count = 2};
    AxleForces rear{.nodes = {{{2, {0, 0}, 6}}}, .node_count = 1};

    car.tracks.lay<obj_test_skid>(front);
    SkidMark* first = car.tracks.previd[0].get();
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->counter, 0.1);
    EXPECT_FALSE(first->previd);
    world.step();
    car.tracks.lay<obj_test_skid>(rear);  // the other axle keeps the front tracks alive
    world.step();
    car.tracks.lay<obj_test_skid>(front);
    Ref<SkidMark> second = car.tracks.previd[0];
    EXPECT_EQ(second->previd.get(), first);
    world.step();
    world.step();  // an update without nodes: every track starts anew
    car.tracks.lay<obj_test_skid>(front);
    EXPECT_FALSE(car.tracks.previd[0]->previd);
    EXPECT_FALSE(car.tracks.previd[1]->previd);

    // Each node fades on its own time, 0.1 at 0.01 a step; a node whose predecessor has gone draws nothing.
    Ref<SkidMark> gone = *first;
    int steps = 0;
    while (gone && steps < 20) world.step(), ++steps;
    EXPECT_TRUE(steps == 6 || steps == 7) << steps;  // 10 or 11 steps after it was laid
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->previd);
}

TEST(Gauge, ABarEmptiesFromItsRightEndItsLeftEndHeld) {
    // A 400 px bar drawn about its centre at x 450: full it spans 250..650.
    constexpr SpriteDef bar{.name = "bar", .bundle = "test", .size = {400, 40}, .origin = {200, 20}};
    auto span = [&](double share) {
        DrawList list;
        Draw pen(list);
        draw_bar_fill(pen, bar, 0, {450, 100}, share);
        double left = 1e9, right = -1e9;
        for (const Batch& b : list.batches)
            for (const Vertex& v : b.vertices)
                left = std::min<double>(left, v.x), right = std::max<double>(right, v.x);
        return std::pair{left, right};
    };
    for (const double share : {1.0, 0.5, 0.1}) {
        const auto [left, right] = span(share);
        EXPECT_NEAR(left, 250, 1e-3) << share;
        EXPECT_NEAR(right, 250 + 400 * share, 1e-3) << share;
    }
    // Past either end it shows no more than full, and no less than empty.
    EXPECT_NEAR(span(1.3).second, 650, 1e-3);
    EXPECT_LE(span(-0.2).second - span(-0.2).first, 1e-3);
}

}  // namespace
}  // namespace vexo::games::vehicles
