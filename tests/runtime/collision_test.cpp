// Collision queries over plain instances, box distances, and bouncing and stopping against solids.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "runtime/collision.h"

namespace vexo {
namespace {

constexpr SpriteDef box20{.name = "box20", .bundle = "test", .size = {20, 20}, .origin = {10, 10}};
constexpr SpriteDef box10{.name = "box10", .bundle = "test", .size = {10, 10}, .origin = {5, 5}};
constexpr SpriteDef disc20{.name = "disc20",
                           .bundle = "test",
                           .size = {20, 20},
                           .origin = {10, 10},
                           .mask = MaskKind::circle,
                           .circle_centre = {10, 10},
                           .circle_radius = 10};
constexpr std::array<Vec2, 3> corner_points{{{0, 0}, {0, 20}, {20, 0}}};
constexpr SpriteDef wedge{.name = "wedge",
                          .bundle = "test",
                          .size = {20, 20},
                          .origin = {0, 0},
                          .mask = MaskKind::polygon,
                          .polygon = corner_points};

class Thing : public Instance {};
class Crate final : public Thing {};
class Ghost final : public Instance {};  // no picture, so no shape

struct World1 : ::testing::Test {
    World w;
    void SetUp() override {
        w.add_room({.name = "r"});
        w.start();
    }
    template <class T = Thing>
    T& make(const SpriteDef* sprite, Vec2 at, double angle = 0, Vec2 scale = {1, 1}) {
        T& t = w.create<T>(at);
        t.sprite = sprite;
        t.angle = angle;
        t.scale = scale;
        return t;
    }
};

struct Pair {
    std::string_view what;
    const SpriteDef* a;
    double a_angle;
    Vec2 a_scale;
    const SpriteDef* b;
    Vec2 b_at;  // a stands at the origin
    double b_angle;
    Vec2 b_scale;
    bool exact;   // the shapes touch
    bool by_box;  // the bounding boxes touch
};

constexpr Vec2 one{1, 1};
constexpr Pair pairs[] = {
    {"boxes apart", &box20, 0, one, &box20, {25, 0}, 0, one, false, false},
    {"boxes sharing an edge", &box20, 0, one, &box20, {20, 0}, 0, one, true, true},
    {"turned box clear of the corner", &box20, 0, one, &box20, {27, 0}, 45, one, false, false},
    {"turned box poking in with a corner", &box20, 0, one, &box20, {24, 0}, 45, one, true, true},
    {"turned boxes whose boxes overlap", &box20, 45, one, &box20, {21, 21}, 45, one, false, true},
    {"box stretched across the gap", &box20, 0, one, &box20, {29, 0}, 0, {2, 1}, true, true},
    {"box unstretched short of it", &box20, 0, one, &box20, {29, 0}, 0, one, false, false},
    {"disc and a box's corner inside it", &disc20, 0, one, &box20, {17, 17}, 0, one, true, true},
    {"disc and a box's corner outside it", &disc20, 0, one, &box20, {18, 18}, 0, one, false, true},
    {"scaled disc reaching a disc", &disc20, 0, {2, 2}, &disc20, {29, 0}, 0, one, true, true},
    {"scaled disc short of a disc", &disc20, 0, {2, 2}, &disc20, {31, 0}, 0, one, false, false},
    {"wedge and a box over its slope", &wedge, 0, one, &box10, {16, 16}, 0, one, false, true},
    {"wedge and a box on its slope", &wedge, 0, one, &box10, {13, 13}, 0, one, true, true},
    {"wedge turned away from the box", &wedge, 180, one, &box10, {13, 13}, 0, one, false, false},
    {"wedge scaled back onto the box", &wedge, 0, {-1, -1}, &box10, {-13, -13}, 0, one, true, true},
};

TEST_F(World1, ShapePairsTouchExactlyOrByTheirBoxes) {
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        Thing& a = make(p.a, {0, 0}, p.a_angle, p.a_scale);
        Crate& b = make<Crate>(p.b, p.b_at, p.b_angle, p.b_scale);
        EXPECT_EQ(a.overlaps(b), p.exact);
        EXPECT_EQ(touching<Crate>(a) == &b, p.exact);
        EXPECT_EQ(touching<Crate>(a, Precision::box) == &b, p.by_box);
        EXPECT_EQ(touching<Thing>(b) == &a, p.exact);  // the same answer from the other side
        a.destroy();
        b.destroy();
    }
}

TEST_F(World1, PointLineRectangleAndCircleQueriesExactOrByBox) {
    // A disc of radius 10 at (100, 100); its box reaches (110, 110), where the disc does not.
    Thing& disc = make(&disc20, {100, 100});
    Probe exact{}, box = by_box;
    EXPECT_EQ(at_point<Thing>(w, {105, 105}, exact), &disc);
    EXPECT_EQ(at_point<Thing>(w, {108, 108}, exact), nullptr);
    EXPECT_EQ(at_point<Thing>(w, {108, 108}, box), &disc);
    EXPECT_EQ(at_point<Thing>(w, {111, 100}, box), nullptr);

    EXPECT_EQ(on_line<Thing>(w, {92, 120}, {120, 92}, exact), &disc);  // 8.5 px from the centre
    EXPECT_EQ(on_line<Thing>(w, {106, 110}, {110, 106}, exact), nullptr);
    EXPECT_EQ(on_line<Thing>(w, {106, 110}, {110, 106}, box), &disc);
    EXPECT_EQ(on_line<Thing>(w, {0, 0}, {50, 300}, box), nullptr);

    EXPECT_EQ(in_rect<Thing>(w, {107, 107, 115, 115}, exact), &disc);
    EXPECT_EQ(in_rect<Thing>(w, {108, 108, 115, 115}, exact), nullptr);
    EXPECT_EQ(in_rect<Thing>(w, {108, 108, 115, 115}, box), &disc);
    EXPECT_EQ(in_rect<Thing>(w, {80, 80, 120, 120}, exact), &disc);  // wholly inside the rectangle

    EXPECT_EQ(in_circle<Thing>(w, {116, 116}, 9, exact), nullptr);
    EXPECT_EQ(in_circle<Thing>(w, {116, 116}, 9, box), &disc);
    EXPECT_EQ(in_circle<Thing>(w, {116, 116}, 8, box), nullptr);

    EXPECT_EQ(at_point<Thing>(w, {100, 100}, {.except = &disc}), nullptr);
}

TEST_F(World1, QueriesFindTheOldestOfAClassAndItsChildrenAndSkipTheShapeless) {
    Crate& older = make<Crate>(&box20, {0, 0});
    Thing& plain = make(&box20, {5, 0});
    make<Ghost>(nullptr, {0, 0});
    EXPECT_EQ(at_point<Thing>(w, {2, 0}), &older);
    EXPECT_EQ(at_point<Crate>(w, {14, 0}), nullptr);  // only the plain thing reaches there
    EXPECT_EQ(at_point<Thing>(w, {14, 0}), &plain);
    EXPECT_EQ(at_point<Ghost>(w, {0, 0}), nullptr);
    older.destroy();
    EXPECT_EQ(at_point<Thing>(w, {2, 0}), &plain);
    // The instance at a trial position never finds itself.
    EXPECT_EQ(touching_at<Thing>(plain, {5, 0}), nullptr);
    EXPECT_EQ(touching_at<Thing>(plain, {500, 0}), nullptr);
}

TEST_F(World1, BoxDistancesAndTheNearestInstance) {
    Thing& bar = make(&box20, {0, 0}, 0, {5, 1});  // box (-50, -10)-(50, 10)
    EXPECT_EQ(box_distance(bar, {20, 5}), 0);
    EXPECT_DOUBLE_EQ(box_distance(bar, {53, 14}), 5);
    Thing& near_edge = make(&box20, {0, 60}, 0, {10, 2});  // big: its centre is far, its edge 30 px away
    Thing& near_centre = make(&box20, {80, 0});            // centre 80 px away, box 20 px away
    EXPECT_EQ(box_distance(bar, near_centre), 20);
    EXPECT_EQ(nearest_to<Thing>(bar).instance, &near_edge);  // by position: 60 < 80
    const Nearest<Thing> by_boxes = nearest_by_box<Thing>(bar);
    EXPECT_EQ(by_boxes.instance, &near_centre);
    EXPECT_EQ(by_boxes.distance, 20);
    near_centre.x = 30;  // overlapping now
    EXPECT_EQ(box_distance(bar, near_centre), 0);
    EXPECT_FALSE(nearest_by_box<Crate>(bar));
}

/// A ball that bounces off solids before it moves, or from its contact handler after it moved.
class Ball final : public Instance {
public:
    bool from_contact = false;
    Bounce last = Bounce::none;
    int overlapped_steps = 0;
    void on_create() override { sprite = &box10; }
    void on_step() override {
        if (!from_contact) last = bounce_off_solids(*this);
    }
    void on_end_step() override {
        if (solid_at(*this, position())) ++overlapped_steps;
    }
    Contact<Thing> hit{*this, [this](Thing& t) {
                           if (from_contact && t.solid) last = bounce_off_solids(*this);
                       }};
};

TEST_F(World1, ABallBouncesOffASolidWallAndFloorAndReversesBothAtACorner) {
    struct Run {
        std::string_view what;
        bool from_contact;
        Vec2 velocity;
        Bounce expected;
        Vec2 after;  // the velocity once bounced
    };
    constexpr Run runs[] = {
        {"wall, before moving", false, {5, 1}, Bounce::horizontal, {-5, 1}},
        {"wall, from contact", true, {5, 1}, Bounce::horizontal, {-5, 1}},
        {"floor, before moving", false, {1, 5}, Bounce::vertical, {1, -5}},
        {"floor, from contact", true, {1, 5}, Bounce::vertical, {1, -5}},
        {"corner", false, {3, 3}, Bounce::both, {-3, -3}},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        // A wall to the right (x from 200) for the first runs, a floor below (y from 200) for the others,
        // and for the corner a lone block whose corner the ball meets head on.
        Thing& wall = make(&box20, {210, 100}, 0, {1, 20});
        Thing& floor = make(&box20, {100, 210}, 0, {20, 1});
        wall.solid = r.velocity.x == 5;
        floor.solid = r.velocity.y == 5;
        Thing& block = make(&box20, {160, 160});
        block.solid = r.expected == Bounce::both;
        Ball& ball = w.create<Ball>(r.expected == Bounce::both ? Vec2{132, 132} : Vec2{150, 150});
        ball.from_contact = r.from_contact;
        ball.set_velocity(r.velocity);
        Bounce seen = Bounce::none;
        for (int i = 0; i < 30 && seen == Bounce::none; ++i) {
            w.step();
            seen = ball.last;
        }
        EXPECT_EQ(seen, r.expected);
        EXPECT_EQ(ball.velocity(), r.after);
        if (!r.from_contact) {
            EXPECT_EQ(ball.overlapped_steps, 0);
        }
        for (int i = 0; i < 10; ++i) w.step();
        EXPECT_EQ(solid_at(ball, ball.position()), nullptr);  // moving away, clear of every solid
        for (Instance* i : {static_cast<Instance*>(&wall), static_cast<Instance*>(&floor),
                            static_cast<Instance*>(&block), static_cast<Instance*>(&ball)})
            i->destroy();
        w.step();
    }
}

TEST_F(World1, FromContactABallTurnsOnlyAtWhatItMetAnewNotAtAWallItAlreadyTouched) {
    // A wall on the right (x from 200) and a floor below (y from 200); the ball rubs along the wall.
    Thing& wall = make(&box20, {210, 100}, 0, {1, 20});
    Thing& floor = make(&box20, {100, 210}, 0, {20, 1});
    wall.solid = floor.solid = true;
    Ball& falling = w.create<Ball>(Vec2{197, 150});
    falling.from_contact = true;
    falling.set_velocity({0, 5});
    Bounce seen = Bounce::none;
    for (int i = 0; i < 30 && seen == Bounce::none; ++i) {
        w.step();
        seen = falling.last;
    }
    EXPECT_EQ(seen, Bounce::vertical) << "it lands on the floor beside the wall";
    EXPECT_EQ(falling.velocity(), (Vec2{0, -5}));
    EXPECT_LT(falling.y, 200);
    falling.destroy();

    // Leaving the wall it stands in, it meets nothing new and goes on.
    Ball& leaving = w.create<Ball>(Vec2{198, 150});
    leaving.from_contact = true;
    leaving.set_velocity({-3, 0});
    for (int i = 0; i < 5; ++i) w.step();
    EXPECT_EQ(leaving.last, Bounce::none);
    EXPECT_EQ(leaving.position(), (Vec2{183, 150}));
}

TEST_F(World1, OnlySolidsStopABallUnlessAClassIsNamed) {
    Thing& wall = make(&box20, {18, 0});
    Ball& ball = w.create<Ball>(Vec2{0, 0});
    ball.set_velocity({4, 0});
    EXPECT_EQ(bounce_off_solids(ball), Bounce::none);
    EXPECT_EQ(bounce_off<Thing>(ball), Bounce::horizontal);
    EXPECT_EQ(ball.hspeed(), -4);
    (void)wall;
}

TEST_F(World1, MovingToContactStopsJustShortOfTheSolid) {
    Thing& wall = make(&box20, {60, 0});  // its left edge at x 50
    wall.solid = true;
    Ball& ball = w.create<Ball>(Vec2{0, 0});  // its right edge at x 5
    EXPECT_DOUBLE_EQ(move_to_contact_solids(ball, 0, 1000), 44);
    EXPECT_DOUBLE_EQ(ball.x, 44);
    EXPECT_EQ(move_to_contact_solids(ball, 0, 1000), 0);            // the next px would touch
    EXPECT_DOUBLE_EQ(move_to_contact_solids(ball, 180, 2.5), 2.5);  // the limit, a fraction included
    EXPECT_DOUBLE_EQ(ball.x, 41.5);
    ball.x = 55;  // inside the wall
    EXPECT_EQ(move_to_contact_solids(ball, 180, 100), 0);
}

}  // namespace
}  // namespace vexo
