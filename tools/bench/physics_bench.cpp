// 300 balls poured into a box and left to pile up for 5 seconds: through the runtime's physics world, and the
// same scene on the bare engine. The first should cost at most 1.5 times the second.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "runtime/physics.h"
#include "runtime/world.h"

namespace vexo {
namespace {

// At 15 to a row, 300 balls make 20 rows.
constexpr int ball_count = 300;
constexpr int columns = 15;
constexpr double spacing = 28;          // px between ball centres at the start
constexpr double radius = 12;           // px
constexpr double scale = 0.1;           // m per px
constexpr int steps = 300;              // 5 s at 60 steps per second
constexpr Rect box{200, 0, 700, 1500};  // inner walls and floor, px
constexpr double wall = 20;             // half thickness, px

// Lays the balls out row by row, shifting odd rows 7 px right so that the columns do not stand
// exactly on top of each other. Ball 16 is column 1 of row 1: x = 200 + 40 + 28 + 7 = 275, y = 880
// + 28 = 908. Both benchmarks start from these positions, so a change here alters both scenes
// alike.
Vec2 ball_start(int i) {
    const int column = i % columns, row = i / columns;
    return {box.left + 40 + column * spacing + (row % 2) * 7, 880 + row * spacing};
}

// Declared ahead because BenchBox names it in a Contact before the class is defined.
class BenchBall;

class BenchBox final : public Instance {
public:
    void on_create() override {
        body.create({.type = BodyType::fixed});
        // The centre lies one half thickness below the box, which puts the floor's upper face at y
        // = 1500. The extra 2 * wall of half width carries it under both side walls: 450 ± 290
        // spans 160 to 740.
        body.add_box({box.width() / 2 + 2 * wall, wall}, {}, {box.centre().x, box.bottom + wall});
        body.add_box({wall, box.height() / 2}, {}, {box.left - wall, box.centre().y});
        body.add_box({wall, box.height() / 2}, {}, {box.right + wall, box.centre().y});
    }
    Body body{*this};
    Contact<BenchBall> balls{*this};
};

class BenchBall final : public Instance {
public:
    void on_create() override {
        body.create();
        body.add_circle(radius, {.density = 1, .friction = 0.2, .restitution = 0.1});
    }
    Body body{*this};
    Contact<BenchBall> others{*this};
};

void PileThroughTheRuntime(benchmark::State& state) {
    for (auto _ : state) {
        // World, room and balls are built inside the timed loop, as on the bare engine, so both
        // figures include the setup as well as the 300 steps.
        World w;
        w.add_room({.name = "pile", .physics = PhysicsSettings{.metres_per_px = scale, .gravity = {0, 10}}});
        w.start();
        w.create<BenchBox>(0, 0);
        for (int i = 0; i < ball_count; ++i) w.create<BenchBall>(ball_start(i));
        for (int s = 0; s < steps; ++s) w.step();
        benchmark::DoNotOptimize(w.first<BenchBall>()->y);
    }
    // Items are steps, so the reported rate is steps per second with the setup spread over them.
    state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(PileThroughTheRuntime)->Unit(benchmark::kMillisecond);

// The engine works in metres: the 28 px spacing becomes 2.8 m and the 12 px radius 1.2 m.
b2Vec2 metres(Vec2 p) { return {static_cast<float>(p.x * scale), static_cast<float>(p.y * scale)}; }

void PileOnTheBareEngine(benchmark::State& state) {
    for (auto _ : state) {
        auto world = std::make_unique<b2World>(b2Vec2(0, 10));
        // A default b2BodyDef is static, so the walls stay put.
        b2BodyDef still;
        b2Body* walls = world->CreateBody(&still);
        auto add_box = [&](Vec2 half, Vec2 centre) {
            b2PolygonShape shape;
            shape.SetAsBox(static_cast<float>(half.x * scale), static_cast<float>(half.y * scale),
                           metres(centre), 0);
            b2FixtureDef fd;
            // CreateFixture clones the shape, which is why a local one will do.
            fd.shape = &shape;
            fd.density = 1;
            walls->CreateFixture(&fd);
        };
        add_box({box.width() / 2 + 2 * wall, wall}, {box.centre().x, box.bottom + wall});
        add_box({wall, box.height() / 2}, {box.left - wall, box.centre().y});
        add_box({wall, box.height() / 2}, {box.right + wall, box.centre().y});
        b2Body* first = nullptr;
        for (int i = 0; i < ball_count; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = metres(ball_start(i));
            b2Body* b = world->CreateBody(&bd);
            b2CircleShape circle;
            circle.m_radius = static_cast<float>(radius * scale);
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1;
            fd.friction = 0.2f;
            fd.restitution = 0.1f;
            b->CreateFixture(&fd);
            if (!first) first = b;
        }
        // A 1/60 s step with 8 velocity and 3 position iterations.
        for (int s = 0; s < steps; ++s) world->Step(1.0f / 60, 8, 3);
        benchmark::DoNotOptimize(first->GetPosition().y);
    }
    state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(PileOnTheBareEngine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexo
