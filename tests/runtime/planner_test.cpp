// The potential-field planner: round obstacles to a goal, and a clean failure when there is no way.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/collision.h"
#include "runtime/planner.h"

namespace vexo {
namespace {

constexpr SpriteDef block{.name = "block", .bundle = "test", .size = {20, 20}, .origin = {10, 10}};

/// What the movers steer round.
class Solid final : public Instance {
public:
    void on_create() override { sprite = &block; }
};
class Car final : public Instance {
public:
    void on_create() override { sprite = &block; }  // 20 x 20
};

/// Whether a box at `c` enters the inside of any obstacle's box; touching along an edge is allowed.
bool enters_obstacle(World& w, const Rect& c) {
    bool inside = false;
    w.each<Solid>([&](Solid& o) {
        const Rect r = o.bbox();
        inside |= c.left < r.right && r.left < c.right && c.top < r.bottom && r.top < c.bottom;
    });
    return inside;
}

// The chase's driver: any turn in one planning step, 1 degree apart, 32 steps ahead, turning in place.
constexpr PlannerSettings driver{.max_turn = 360, .turn_step = 1, .look_ahead = 32, .turn_on_spot = true};

struct Chase : ::testing::Test {
    World w;
    void SetUp() override {
        w.add_room({.name = "r"});
        w.start();
    }
    Solid& wall(Vec2 at, Vec2 size_px) {
        Solid& s = w.create<Solid>(at);
        s.scale = size_px / 20;
        return s;
    }
    /// Walks the path's legs in 1 px steps, checking the car's box never overlaps an obstacle's.
    void expect_clear_walk(Car& car, const PlannedPath& path) {
        for (std::size_t i = 1; i < path.points.size(); ++i) {
            const Vec2 a = path.points[i - 1], b = path.points[i];
            EXPECT_LE(point_distance(a, b), 32 + 1e-9);
            const int n = static_cast<int>(std::ceil(point_distance(a, b)));
            for (int k = 0; k <= n; ++k) {
                const Vec2 p = a + (b - a) * (n ? static_cast<double>(k) / n : 0);
                ASSERT_FALSE(enters_obstacle(w, shape_at(car, p).bounds()))
                    << "leg " << i << " at (" << p.x << ", " << p.y << ")";
            }
        }
    }
};

TEST_F(Chase, TheDriverPlansRoundAnObstacleToItsTarget) {
    for (const PlannerSettings& settings : {driver, PlannerSettings{}}) {
        Car& car = w.create<Car>(100, 800);
        Solid& block_ahead = wall({450, 800}, {100, 300});
        const Vec2 target{800, 800};
        EXPECT_NE(on_line<Solid>(w, car.position(), target, {.how = Precision::box, .except = &car}),
                  nullptr);

        const Planner planner(settings);
        const PlannedPath path = planner.plan_around<Solid>(car, target, 32, 2);
        ASSERT_TRUE(path.reached);
        EXPECT_EQ(path.points.front(), car.position());
        EXPECT_EQ(path.points.back(), target);
        expect_clear_walk(car, path);
        double length = 0;
        for (std::size_t i = 1; i < path.points.size(); ++i)
            length += point_distance(path.points[i - 1], path.points[i]);
        EXPECT_LE(length, 2 * 700);
        // The way is found again, point for point.
        EXPECT_EQ(planner.plan_around<Solid>(car, target, 32, 2).points, path.points);
        car.destroy();
        block_ahead.destroy();
        w.step();
    }
}

TEST_F(Chase, StepByStepTheCarGoesRoundAndArrives) {
    Car& car = w.create<Car>(100, 800);
    wall({450, 800}, {100, 300});
    Planner planner({.max_turn = 45, .turn_step = 5, .look_ahead = 4});
    PlannerStep last = PlannerStep::moved;
    for (int i = 0; i < 200 && last != PlannerStep::reached; ++i) {
        last = planner.step_toward<Solid>(car, {800, 800}, 8);
        ASSERT_NE(last, PlannerStep::blocked);
        ASSERT_FALSE(enters_obstacle(w, car.bbox())) << "step " << i;
    }
    EXPECT_EQ(last, PlannerStep::reached);
    EXPECT_EQ(car.position(), (Vec2{800, 800}));
}

TEST_F(Chase, ItGivesUpWhenBoxedInOrTheGoalCannotBeReached) {
    // Walls all round, with room inside to drive about but no way out.
    Car& car = w.create<Car>(450, 800);
    wall({450, 650}, {300, 20});
    wall({450, 950}, {300, 20});
    wall({300, 800}, {20, 300});
    wall({600, 800}, {20, 300});
    for (const PlannerSettings& settings :
         {driver, PlannerSettings{}, PlannerSettings{.turn_on_spot = false}}) {
        const PlannedPath path = Planner(settings).plan_around<Solid>(car, {450, 200}, 32, 2);
        EXPECT_FALSE(path.reached);
        expect_clear_walk(car, path);
    }
    // Squeezed in tight, it cannot move at all.
    Car& stuck = w.create<Car>(100, 100);
    wall({100, 85}, {60, 10});
    wall({100, 115}, {60, 10});
    wall({85, 100}, {10, 60});
    wall({115, 100}, {10, 60});
    EXPECT_EQ(Planner(driver).plan_around<Solid>(stuck, {100, 400}, 32, 2).points.size(), 1u);
    Planner stepper;
    EXPECT_EQ(stepper.step_toward<Solid>(stuck, {100, 400}, 8), PlannerStep::blocked);
    EXPECT_EQ(stuck.position(), (Vec2{100, 100}));
    // A goal inside an obstacle is never reached, but the plan ends.
    Car& outside = w.create<Car>(800, 1400);
    wall({800, 1200}, {100, 100});
    EXPECT_FALSE(Planner(driver).plan_around<Solid>(outside, {800, 1200}, 32, 2).reached);
}

TEST(Planner, AClearWayIsStraightAndEvenlySpaced) {
    const Planner planner;
    const std::array<Rect, 1> far_away{{{0, 500, 100, 600}}};
    const PlannedPath path = planner.plan({0, 0}, {100, 0}, 32, far_away, 200);
    ASSERT_TRUE(path.reached);
    ASSERT_EQ(path.points.size(), 5u);
    for (std::size_t i = 1; i + 1 < path.points.size(); ++i) {
        EXPECT_NEAR(path.points[i].x, 32.0 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(path.points[i].y, 0, 1e-9);
    }
    EXPECT_EQ(path.points.back(), (Vec2{100, 0}));
    // Too short an allowance ends the plan where it stands.
    EXPECT_FALSE(planner.plan({0, 0}, {100, 0}, 32, far_away, 50).reached);
}

// The fan's angles are wrapped without a division where the remainder is known; the results are fmod's own,
// to the bit, at the edges of that shortcut and beyond it.
TEST(AngleWrap, GivesTheRemainderOfADivisionToTheBit) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double a : {-1e9,
                     -720.5,
                     -720.0,
                     -360.0,
                     -359.9999999999999,
                     -180.0,
                     -1e-300,
                     -0.0,
                     0.0,
                     1e-300,
                     179.99999999999997,
                     359.99999999999994,
                     360.0,
                     360.00000000000006,
                     540.25,
                     719.9999999999999,
                     720.0,
                     1e9,
                     inf,
                     -inf}) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fmod_360(a)),
                  std::bit_cast<std::uint64_t>(std::fmod(a, 360.0)))
            << a;
    }
    EXPECT_TRUE(std::isnan(fmod_360(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(wrap_degrees(-90), 270);
    EXPECT_EQ(wrap_degrees(725), 5);
    EXPECT_EQ(angle_difference(10, 350), 20);
    EXPECT_EQ(angle_difference(350, 10), -20);
    EXPECT_EQ(angle_difference(0, 180), -180);  // the range is half open
}

}  // namespace
}  // namespace vexo
