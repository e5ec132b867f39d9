// Paths through points and the part that walks an instance along one.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "runtime/path.h"
#include "runtime/world.h"

namespace vexo {
namespace {

void expect_near(Vec2 got, Vec2 want, double tolerance = 1e-9) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

constexpr std::array<Vec2, 3> elbow{{{0, 0}, {100, 0}, {100, 100}}};

TEST(Path, StraightLookupsAtFractionsAndDistancesOpenAndClosed) {
    const Path open = Path::through(elbow);
    EXPECT_DOUBLE_EQ(open.length(), 200);
    expect_near(open.point_at(0), {0, 0});
    expect_near(open.point_at(0.25), {50, 0});
    expect_near(open.point_at(0.75), {100, 50});
    expect_near(open.point_at(1.5), {100, 100});  // clamped
    expect_near(open.point_at(-1), {0, 0});
    expect_near(open.point_at_distance(150), {100, 50});

    const Path closed = Path::through(elbow, PathCurve::straight, true);
    EXPECT_NEAR(closed.length(), 200 + 100 * std::sqrt(2.0), 1e-9);
    expect_near(closed.point_at(1), {0, 0});  // back at the start
    expect_near(closed.point_at(1.25), closed.point_at(0.25));
    expect_near(closed.point_at_distance(-100), closed.point_at_distance(closed.length() - 100));

    // A body laid along a trail: the point 73 px from the head, and the end for a short trail.
    const std::array<Vec2, 3> trail{{{0, 0}, {0, 48}, {30, 88}}};
    const Path body = Path::through(trail);
    expect_near(body.point_at_distance(73), {15, 68});
    expect_near(body.point_at_distance(500), {30, 88});

    expect_near(Path().point_at(0.5), {0, 0});
    const std::array<Vec2, 1> lone{{{7, 8}}};
    expect_near(Path::through(lone).point_at(0.5), {7, 8});
    EXPECT_EQ(Path::through(lone).length(), 0);
}

TEST(Path, SmoothCurvesPassThroughTheirPointsAndRoundTheCorners) {
    const Path smooth = Path::through(elbow, PathCurve::smooth);
    expect_near(smooth.point_at(0), {0, 0});
    expect_near(smooth.point_at(1), {100, 100});
    // It passes through the corner point, but does not follow the straight legs into it.
    double closest = 1e9;
    for (int i = 0; i <= 2000; ++i)
        closest = std::min(closest, point_distance(smooth.point_at(i / 2000.0), {100, 0}));
    EXPECT_LT(closest, 0.5);
    EXPECT_GT(point_distance(smooth.point_at(0.25), {50, 0}), 1);
    EXPECT_GT(smooth.length(), 100 * std::sqrt(2.0));

    // Points in a line give the straight line, however they are joined.
    const std::array<Vec2, 3> line{{{0, 0}, {50, 0}, {100, 0}}};
    const Path flat = Path::through(line, PathCurve::smooth);
    EXPECT_NEAR(flat.length(), 100, 1e-9);
    expect_near(flat.point_at(0.3), {30, 0}, 1e-6);

    // A closed smooth path joins up at its start as smoothly as it runs through any other point.
    const std::array<Vec2, 4> square{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
    const Path ring = Path::through(square, PathCurve::smooth, true);
    auto bend = [&](double f) {
        const Vec2 in = ring.point_at(f) - ring.point_at(f - 0.01),
                   out = ring.point_at(f + 0.01) - ring.point_at(f);
        return in.normalized().dot(out.normalized());
    };
    expect_near(ring.point_at(0.25), {100, 0});
    EXPECT_NEAR(bend(0), bend(0.25), 1e-9);
    EXPECT_GT(bend(0), 0.9);
}

TEST(Path, SpeedFactorsBlendBetweenPoints) {
    constexpr std::array<PathPoint, 3> table{{{{0, 0}, 1}, {{100, 0}, 3}, {{100, 100}, 1}}};
    const Path p(table);
    EXPECT_DOUBLE_EQ(p.speed_at(0.25), 2);
    EXPECT_DOUBLE_EQ(p.speed_at(0.5), 3);
    EXPECT_DOUBLE_EQ(p.speed_at(0.75), 2);
}

// ---- Following -------------------------------------------------------------------------------------

constexpr std::array<PathPoint, 2> rail_points{{{{0, 0}}, {{100, 0}}}};
constexpr PathDef rail{.name = "rail", .points = rail_points};

class Walker final : public Instance {
public:
    PathFollower follow{*this};
    int ends = 0;
    void on_path_end() override { ++ends; }
};

struct Following : ::testing::Test {
    World w;
    void SetUp() override {
        w.add_room({.name = "r"});
        w.start();
    }
};

TEST_F(Following, EachEndActionAtThirtyPxAStepOnAHundredPxRail) {
    struct Case {
        std::string_view what;
        PathEnd end;
        int steps;
        double x;  // of a walker started at (10, 10)
        int ends;
        bool running;
        double speed;
    };
    constexpr Case cases[] = {
        {"stop, short of the end", PathEnd::stop, 3, 100, 0, true, 30},
        {"stop", PathEnd::stop, 4, 110, 1, false, 30},
        {"stop, long after", PathEnd::stop, 9, 110, 1, false, 30},
        {"restart", PathEnd::restart, 4, 30, 1, true, 30},
        {"continue", PathEnd::continue_on, 4, 130, 1, true, 30},
        {"continue, second lap", PathEnd::continue_on, 8, 250, 2, true, 30},
        {"reverse", PathEnd::reverse, 4, 90, 1, true, -30},
        {"reverse, back at the start", PathEnd::reverse, 7, 20, 2, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walker& walker = w.create<Walker>(10, 10);
        walker.follow.start(rail, 30, c.end);
        for (int i = 0; i < c.steps; ++i) w.step();
        EXPECT_NEAR(walker.x, c.x, 1e-9);
        EXPECT_NEAR(walker.y, 10, 1e-9);
        EXPECT_EQ(walker.ends, c.ends);
        EXPECT_EQ(walker.follow.running(), c.running);
        EXPECT_EQ(walker.follow.speed, c.speed);
        walker.destroy();
    }
}

TEST_F(Following, AbsoluteOrRelativeStartsAndMovesByRules) {
    Walker& a = w.create<Walker>(500, 500);
    a.follow.start(rail, 25, PathEnd::stop, false);
    expect_near(a.position(), {0, 0});  // at the path's own start at once
    w.step();
    expect_near(a.position(), {25, 0});

    // Started where it stands, then put by its rule at the path's own first point: it follows from there.
    Walker& b = w.create<Walker>(161, 644);
    b.follow.start(rail, 25, PathEnd::continue_on);
    b.set_position(rail.points[0].at);
    w.step();
    expect_near(b.position(), {25, 0});
    EXPECT_DOUBLE_EQ(b.follow.position(), 0.25);

    // Running backward starts from the end; point speed factors scale the speed.
    constexpr std::array<PathPoint, 2> fast{{{{0, 0}, 2}, {{100, 0}, 2}}};
    Walker& c = w.create<Walker>(0, 0);
    c.follow.start(Path(fast), -10, PathEnd::stop, false);
    expect_near(c.position(), {100, 0});
    w.step();
    expect_near(c.position(), {80, 0});

    // A path of no length ends at once.
    constexpr std::array<PathPoint, 1> dot{{{{3, 4}}}};
    Walker& d = w.create<Walker>(0, 0);
    d.follow.start(Path(dot), 5, PathEnd::stop);
    w.step();
    EXPECT_EQ(d.ends, 1);
    EXPECT_FALSE(d.follow.running());
    expect_near(d.position(), {0, 0});

    // A destroyed walker lets go of its path at once.
    b.destroy();
    EXPECT_FALSE(b.follow.running());
}

}  // namespace
}  // namespace vexo
