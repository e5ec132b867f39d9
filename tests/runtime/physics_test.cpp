// The physics world: units, scale changes, filtering, contact dispatch, fixtures and joints at run time,
// shape validation and the lifetimes of bodies and joints.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/physics.h"
#include "runtime/world.h"

namespace vexo {
namespace {

constexpr double pi = std::numbers::pi;

class Ball;
class Floor;
class Wall;

/// A fixed box 400 px wide, its top at its y.
class Floor final : public Instance {
public:
    void on_create() override {
        body.create({.type = BodyType::fixed});
        body.add_box({100, 10}, {}, {-100, 10});
        body.add_box({100, 10}, {}, {100, 10});
    }
    Body body{*this};
    Contact<Ball> ball{*this, [this](Ball&) { touched.push_back(step_count()); }};
    std::vector<std::int64_t> touched;
};

/// A ball of radius 10 px that collides with floors and walls and counts the steps on which it touched.
class Ball final : public Instance {
public:
    void on_create() override {
        body.create({.bullet = true});
        body.add_circle(10, {.restitution = restitution});
    }
    Body body{*this};
    double restitution = 0;
    bool breaks_floor = false;
    Contact<Floor> floor{*this, [this](Floor& f) {
                             touched.push_back(step_count());
                             normal = body.contact().normal;
                             if (breaks_floor) f.destroy();
                         }};
    Contact<Wall> wall{*this, [this](Wall&) { touched.push_back(step_count()); }};
    std::vector<std::int64_t> touched;
    Vec2 normal;
};

/// A ball that declares nothing, so it collides with nothing.
class Ghost final : public Instance {
public:
    void on_create() override {
        body.create();
        body.add_circle(10);
    }
    Body body{*this};
};

/// A thin wall whose fixtures are bound by the test.
class Wall final : public Instance {
public:
    void on_create() override { body.create({.type = BodyType::fixed}); }
    Body body{*this};
    Contact<Ball> ball{*this, [this](Ball&) { touched.push_back(step_count()); }};
    std::vector<std::int64_t> touched;
};

World& room_with(World& w, PhysicsSettings settings) {
    w.add_room({.name = "r", .physics = settings});
    w.start();
    return w;
}

TEST(Physics, ABallFallsByGravityInPixelsPerStepAndTakesImpulsesInWorldUnits) {
    for (const double scale : {0.1, 0.01}) {
        World w;
        room_with(w, {.metres_per_px = scale, .gravity = {0, 10}});
        auto& ball = w.create<Ghost>(100, 100);
        constexpr int steps = 60;
        for (int i = 0; i < steps; ++i) w.step();
        // Each step adds g dt to the speed, then moves by the speed: dt = 1/60 s.
        const double per_step = 10.0 / (60 * 60) / scale;  // px per step gained each step
        EXPECT_NEAR(ball.body.velocity().y, steps * per_step, 1e-3 * steps * per_step) << scale;
        const int summed_steps = steps * (steps + 1) / 2;  // 1 + 2 + ... + steps
        EXPECT_NEAR(ball.y - 100, summed_steps * per_step, 1e-3 * steps * steps * per_step) << scale;
        EXPECT_NEAR(ball.x, 100, 1e-6);
        // 1 kg/m^2 over a disc of 10 px: an impulse of m * v (N s) gives v m/s.
        const double radius_m = 10 * scale;
        const double mass = pi * radius_m * radius_m;
        EXPECT_NEAR(ball.body.mass(), mass, 1e-4 * mass);
        ball.body.apply_impulse(ball.position(), {mass * 60 * scale, 0});  // 1 px per step
        EXPECT_NEAR(ball.body.velocity().x, 1, 1e-4);
    }
}

TEST(Physics, TheInstanceFollowsItsBodyAndTeleportsIt) {
    World w;
    room_with(w, {.gravity = {0, 0}});
    auto& ball = w.create<Ghost>(100, 100);
    ball.body.set_velocity({2, 0});
    ball.body.set_angular_velocity(60);  // degrees per second, clockwise
    w.step();
    EXPECT_NEAR(ball.x, 102, 1e-4);
    EXPECT_NEAR(ball.body.rotation(), 1, 1e-4);
    EXPECT_NEAR(ball.angle, -1, 1e-4);
    ball.x = 300;
    ball.angle = 90;
    w.step();
    EXPECT_NEAR(ball.x, 302, 1e-3);
    EXPECT_NEAR(ball.body.rotation(), -89, 1e-3);
    EXPECT_NEAR(ball.body.velocity().x, 2, 1e-4);
    // The instance's speed and direction are the body's.
    EXPECT_NEAR(ball.hspeed(), 2, 1e-4);
    EXPECT_NEAR(ball.direction(), 0, 1e-4);
}

TEST(Physics, ChangingScaleOrGravityKeepsPixelPlacesSpeedsFixturesAndJoints) {
    World w;
    room_with(w, {.metres_per_px = 0.1, .gravity = {0, 0}});
    auto& a = w.create<Ghost>(100, 100);
    auto& b = w.create<Ghost>(140, 100);
    Joint pin = join_revolute(a.body, b.body, {.anchor = {120, 100}});
    a.body.set_velocity({3, -1});
    b.body.set_velocity({3, -1});
    w.step();
    const Vec2 pa = a.body.position(), va = a.body.velocity();
    PhysicsWorld& physics = *w.physics();
    physics.set_scale(0.01);
    physics.set_gravity({0, 0});
    EXPECT_NEAR((a.body.position() - pa).length(), 0, 1e-3);
    EXPECT_NEAR((a.body.velocity() - va).length(), 0, 1e-4);
    EXPECT_EQ(a.body.fixture_count(), 1);
    EXPECT_NEAR(a.body.mass(), pi * 0.1 * 0.1, 1e-5);  // the same 10 px disc, now 0.1 m across
    EXPECT_TRUE(pin.alive());
    EXPECT_EQ(physics.joint_count(), 1);
    for (int i = 0; i < 10; ++i) w.step();
    EXPECT_NEAR(a.x, pa.x + 30, 1e-2);
    // Pushing one drags the other through the joint.
    a.body.set_velocity({0, 5});
    for (int i = 0; i < 10; ++i) w.step();
    EXPECT_NEAR(point_distance(a.position(), b.position()), 40, 0.5);
}

TEST(Physics, OnlyDeclaredPairsCollide) {
    World w;
    room_with(w, {});
    w.create<Floor>(450, 500);
    auto& ball = w.create<Ball>(450, 480);
    auto& ghost = w.create<Ghost>(450, 480);
    for (int i = 0; i < 120; ++i) w.step();
    EXPECT_NEAR(ball.y, 490, 1);  // resting on the floor's top at 500
    EXPECT_GT(ghost.y, 600);      // fell through the floor and the ball
}

TEST(Physics, CollisionGroupsOverrideTheDeclarations) {
    struct Case {
        int wall_group, ghost_group;
        bool blocks;
    };
    for (const Case c : {Case{1, 1, true}, Case{-1, -1, false}, Case{1, 2, false}}) {
        World w;
        room_with(w, {});
        auto& wall = w.create<Wall>(0, 0);
        wall.body.add_edge({300, 500}, {600, 500}, {.group = c.wall_group});
        auto& ghost = w.create<Ghost>(450, 400);
        ghost.body.remove_fixtures();
        ghost.body.add_circle(10, {.group = c.ghost_group});
        auto& ball = w.create<Ball>(450, 300);  // declared against walls, in the wall's group
        ball.body.remove_fixtures();
        ball.body.add_circle(10, {.group = c.wall_group});
        for (int i = 0; i < 120; ++i) w.step();
        EXPECT_EQ(ghost.y < 500, c.blocks) << c.wall_group << " " << c.ghost_group;
        EXPECT_EQ(ball.y < 500, (c.wall_group > 0)) << c.wall_group;
    }
}

TEST(Physics, OutlinesFollowTheBodyInRoomPixels) {
    World w;
    room_with(w, {.gravity = {0, 0}});
    auto& ghost = w.create<Ghost>(100, 100);
    ghost.body.remove_fixtures();
    ghost.body.add_box({20, 5});
    ghost.body.set_rotation(90);
    DrawList list;
    Draw pen(list);
    ghost.body.draw_outline(pen, colors::white, 1);
    Rect bounds{1e9, 1e9, -1e9, -1e9};
    for (const Batch& b : list.batches)
        for (const Vertex& v : b.vertices) {
            const Vec2 p = v.position();
            bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                      std::max(bounds.bottom, p.y)};
        }
    // Turned a quarter, the 40 x 10 box stands upright; the lines are 1 px wide, with a feathered edge
    // of up to a pixel more.
    EXPECT_NEAR(bounds.left, 94.5, 0.8);
    EXPECT_NEAR(bounds.right, 105.5, 0.8);
    EXPECT_NEAR(bounds.top, 79.5, 0.8);
    EXPECT_NEAR(bounds.bottom, 120.5, 0.8);
}

TEST(Physics, ContactHandlersRunOncePerStepOnBothSidesWhileTouching) {
    World w;
    room_with(w, {});
    auto& floor = w.create<Floor>(450, 500);
    // Straddles the seam of the floor's two boxes: two fixture contacts, one pair of instances.
    auto& ball = w.create<Ball>(450, 491);
    for (int i = 0; i < 30; ++i) w.step();
    std::vector<std::int64_t> every_step;
    for (std::int64_t s = 1; s <= 30; ++s) every_step.push_back(s);
    EXPECT_EQ(ball.touched, every_step);
    EXPECT_EQ(floor.touched, every_step);
    EXPECT_NEAR(ball.normal.y, 1, 1e-3);  // from the ball toward the floor, below it
    EXPECT_NEAR(ball.normal.x, 0, 1e-3);
    // Lifted away, the contacts stop.
    ball.y = 300;
    ball.body.set_velocity({});
    w.physics()->set_gravity({0, 0});
    w.step();
    w.step();
    EXPECT_EQ(ball.touched.size(), 30u);
    EXPECT_EQ(floor.touched.size(), 30u);
}

TEST(Physics, AnInstanceDestroyedByAnEarlierHandlerGetsNoMoreContacts) {
    World w;
    room_with(w, {});
    auto& floor = w.create<Floor>(450, 500);
    auto& first = w.create<Ball>(400, 491);
    auto& second = w.create<Ball>(500, 491);
    w.step();
    EXPECT_EQ(floor.touched.size(), 2u);
    EXPECT_EQ(second.touched.size(), 1u);
    first.breaks_floor = true;
    w.step();
    EXPECT_EQ(first.touched.size(), 2u);
    EXPECT_EQ(second.touched.size(), 1u);
    EXPECT_EQ(w.physics()->body_count(), 2);
}

TEST(Physics, AFastRicochetWithinOneStepIsSeen) {
    for (const int updates : {1, 4}) {
        World w;
        room_with(w, {.gravity = {0, 0}, .updates_per_step = updates});
        auto& wall = w.create<Wall>(0, 0);
        wall.body.add_edge({200, 0}, {200, 400});
        auto& ball = w.create<Ball>(150, 200);
        ball.restitution = 1;
        ball.body.remove_fixtures();
        ball.body.add_circle(10, {.restitution = 1});
        ball.body.set_velocity({18, 0});  // within 2 m per update at 0.1 m per px
        for (int i = 0; i < 6; ++i) w.step();
        EXPECT_LT(ball.body.velocity().x, -17) << updates;  // it bounced back
        EXPECT_FALSE(ball.touched.empty()) << updates;
        EXPECT_EQ(ball.touched, wall.touched) << updates;
        EXPECT_LE(ball.touched.size(), 2u) << updates;
    }
}

TEST(Physics, ABouncyBallComesToRestOnlyBelowItsFixturesBounceThreshold) {
    // Strong gravity adds more than 1 m/s a step, so at the engine's own threshold every touch of the floor
    // bounces again and the ball never rests. Both fixtures need the higher threshold: they meet at the
    // lower.
    struct Case {
        double ball, floor;
        bool rests;
    };
    for (const Case c : {Case{0, 0, false}, Case{5, 0, false}, Case{0, 5, false}, Case{5, 5, true}}) {
        World w;
        room_with(w, {.metres_per_px = 1.0 / 32, .gravity = {0, 135}});
        auto& floor = w.create<Wall>(0, 0);
        floor.body.add_box({400, 10}, {.bounce_threshold = c.floor}, {400, 1010});
        auto& ball = w.create<Ball>(400, 600);
        ball.body.remove_fixtures();
        ball.body.add_circle(10, {.restitution = 0.9, .bounce_threshold = c.ball});
        double fastest = 0;
        for (int i = 0; i < 1200; ++i) {
            w.step();
            if (i >= 1140) fastest = std::max(fastest, std::abs(ball.body.velocity().y));
        }
        EXPECT_EQ(fastest < 0.01, c.rests) << c.ball << ' ' << c.floor << ": " << fastest;
        EXPECT_NEAR(ball.y, 990, 15);  // on the floor, or bouncing low over it
    }
}

TEST(Physics, AForceActsThroughEveryUpdateOfItsStepAndThenIsSpent) {
    double speed_after[2] = {};
    int i = 0;
    for (const int updates : {1, 4}) {
        World w;
        room_with(w, {.gravity = {0, 0}, .updates_per_step = updates});
        auto& ball = w.create<Ball>(450, 800);
        w.step();
        ball.body.apply_force(ball.position(), {5, 0});
        w.step();
        speed_after[i++] = ball.body.velocity().x;
        w.step();
        EXPECT_DOUBLE_EQ(ball.body.velocity().x, speed_after[i - 1]) << updates;  // spent
    }
    EXPECT_GT(speed_after[0], 0);
    EXPECT_NEAR(speed_after[1], speed_after[0], speed_after[0] * 1e-3);
}

TEST(Physics, FixturesAreBoundAndRemovedAtRunTime) {
    World w;
    room_with(w, {});
    auto& wall = w.create<Wall>(0, 0);
    const FixtureId edge = wall.body.add_edge({300, 500}, {600, 500}, {.friction = 0.5});
    ASSERT_NE(edge, FixtureId::none);
    auto& ball = w.create<Ball>(450, 400);
    for (int i = 0; i < 120; ++i) w.step();
    EXPECT_NEAR(ball.y, 490, 1);
    EXPECT_FALSE(wall.touched.empty());
    wall.body.set_friction(edge, 0.1);
    wall.body.remove_fixture(edge);
    EXPECT_EQ(wall.body.fixture_count(), 0);
    for (int i = 0; i < 60; ++i) w.step();
    EXPECT_GT(ball.y, 520);
    // Bound again further down, it catches the ball again.
    wall.body.add_edge({300, 900}, {600, 900});
    for (int i = 0; i < 240; ++i) w.step();
    EXPECT_NEAR(ball.y, 890, 1);
}

TEST(Physics, AChainBlocksFromTheLeftOfItsDirectionOnScreen) {
    for (const bool rightward : {true, false}) {
        World w;
        room_with(w, {});
        auto& wall = w.create<Wall>(0, 0);
        const std::vector<Vec2> points = rightward ? std::vector<Vec2>{{300, 500}, {450, 500}, {600, 500}}
                                                   : std::vector<Vec2>{{600, 500}, {450, 500}, {300, 500}};
        ASSERT_NE(wall.body.add_chain(points, false), FixtureId::none);
        auto& ball = w.create<Ball>(420, 400);
        for (int i = 0; i < 120; ++i) w.step();
        if (rightward)
            EXPECT_NEAR(ball.y, 490, 1);
        else
            EXPECT_GT(ball.y, 520);
    }
}

/// A hoop hung from a fixed carrier on a wheel joint along y.
struct Hung {
    Ghost& carrier;
    Ghost& hoop;
    Joint spring;
};

Hung hang(World& w, double frequency) {
    auto& carrier = w.create<Ghost>(450, 300);
    carrier.body.create({.type = BodyType::fixed});
    auto& hoop = w.create<Ghost>(450, 300);
    Joint spring =
        join_wheel(carrier.body, hoop.body, {.anchor = {450, 300}, .axis = {0, 1}, .frequency = frequency});
    return {carrier, hoop, spring};
}

/// Steps from a downward kick at the rest point until the hoop is moving down again: three quarters of a
/// period.
int swing(World& w, Ghost& hoop) {
    hoop.y = 300;
    hoop.body.set_velocity({3, 5});
    bool rising = false;
    for (int i = 1; i <= 200; ++i) {
        w.step();
        const double v = hoop.body.velocity().y;
        if (v < 0) rising = true;
        if (rising && v >= 0) return i;
    }
    return 0;
}

TEST(Physics, AWheelJointSpringsAtItsFrequencyAndTakesANewOne) {
    World w;
    room_with(w, {.gravity = {0, 0}});
    Hung h = hang(w, 4);
    // 11.25 steps at 4 Hz and 60 steps per second; sideways the axis holds it.
    const int fast = swing(w, h.hoop);
    EXPECT_GE(fast, 11);
    EXPECT_LE(fast, 13);
    EXPECT_NEAR(h.hoop.x, 450, 0.5);
    EXPECT_EQ(h.spring.spring_frequency(), 4);
    h.spring.set_spring(2, 0);
    const int slow = swing(w, h.hoop);
    EXPECT_NEAR(slow, 2 * fast, 3);
    // A new scale keeps the spring.
    w.physics()->set_scale(0.02);
    EXPECT_NEAR(swing(w, h.hoop), slow, 1);
}

TEST(Physics, ShapesTheEngineCannotTakeAreRepairedOrRejectedWithoutAborting) {
    World w;
    room_with(w, {.metres_per_px = 0.1});
    auto& wall = w.create<Wall>(0, 0);
    Body& b = wall.body;
    const std::vector<Vec2> collinear{{0, 0}, {10, 0}, {20, 0}};
    const std::vector<Vec2> tiny{{0, 0}, {0.01, 0}, {0, 0.01}};
    std::vector<Vec2> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(lengthdir(30, 40.0 * i));
    const std::vector<Vec2> doubled{{0, 0}, {0, 0}, {30, 0}, {30, 0.01}, {30, 30}};
    EXPECT_EQ(b.add_polygon(collinear), FixtureId::none);
    EXPECT_EQ(b.add_polygon(tiny), FixtureId::none);
    EXPECT_EQ(b.add_polygon(std::vector<Vec2>{{0, 0}, {1, 1}}), FixtureId::none);
    EXPECT_NE(b.add_polygon(nine), FixtureId::none);
    EXPECT_NE(b.add_polygon(doubled), FixtureId::none);
    EXPECT_NE(b.add_box({0, 0}), FixtureId::none);
    const std::vector<Vec2> close_chain{{0, 0}, {0.01, 0}, {10, 0}, {10, 0.01}, {20, 0}, {20, 0}};
    EXPECT_NE(b.add_chain(close_chain, false), FixtureId::none);
    EXPECT_NE(b.add_chain(close_chain, true), FixtureId::none);
    EXPECT_EQ(b.add_chain(std::vector<Vec2>{{5, 5}, {5, 5.01}}, false), FixtureId::none);
    EXPECT_EQ(b.add_edge({0, 0}, {0, 0.01}), FixtureId::none);
    // Numbers that are not numbers are ignored.
    const double nan = std::nan("");
    EXPECT_EQ(b.add_circle(nan), FixtureId::none);
    auto& ghost = w.create<Ghost>(100, 100);
    ghost.body.apply_impulse({nan, 0}, {1, 1});
    ghost.body.set_velocity({0, nan});
    ghost.x = nan;
    w.step();
    EXPECT_TRUE(std::isfinite(ghost.body.position().x));
    // A world a thousand times smaller leaves some shapes too small: they drop out, nothing aborts.
    w.physics()->set_scale(0.0001);
    w.physics()->set_scale(0.1);
    w.step();
    EXPECT_EQ(b.fixture_count(), 5);
}

TEST(Physics, ABodyAndItsJointsGoWithItsInstanceAndTheRoom) {
    World w;
    w.add_room({.name = "r", .physics = PhysicsSettings{}});
    w.add_room({.name = "next"});
    w.start();
    auto& a = w.create<Ghost>(100, 100);
    auto& b = w.create<Ghost>(100, 150);
    auto& c = w.create<Ghost>(100, 200);
    c.persistent = true;
    Joint ab = join_revolute(a.body, b.body, {.anchor = {100, 125}});
    Joint bc = join_prismatic(b.body, c.body, {.anchor = {100, 175}, .limits = true});
    PhysicsWorld& physics = *w.physics();
    EXPECT_EQ(physics.joint_count(), 2);
    a.destroy();
    EXPECT_FALSE(ab.alive());
    EXPECT_TRUE(bc.alive());
    EXPECT_EQ(physics.body_count(), 2);
    ab.destroy();  // harmless on a gone joint
    ab.set_motor_speed(10);
    w.step();
    // The room ends: its world goes, the persistent instance lets go of its body.
    w.goto_room("next");
    w.step();
    EXPECT_FALSE(bc.alive());
    EXPECT_EQ(w.physics(), nullptr);
    EXPECT_FALSE(c.body.created());
    EXPECT_EQ(c.Instance::body(), nullptr);
}

TEST(Physics, TheSameInputGivesTheSameResult) {
    auto run = [] {
        World w;
        room_with(w, {});
        w.create<Floor>(450, 800);
        std::vector<Ball*> balls;
        for (int i = 0; i < 30; ++i) {
            const int column = i % 6, row = i / 6;
            balls.push_back(&w.create<Ball>(380 + column * 23.0, 400 - row * 25.0));
        }
        for (int i = 0; i < 180; ++i) w.step();
        std::vector<double> out;
        for (Ball* b : balls) out.insert(out.end(), {b->x, b->y, b->angle});
        return out;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace vexo
