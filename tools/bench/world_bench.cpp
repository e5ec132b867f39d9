// Stepping and drawing a room full of instances that move by plain motion and bounce off its walls.
#include <benchmark/benchmark.h>

#include <cmath>

#include "runtime/world.h"

namespace vexo {
namespace {

constexpr SpriteDef dot{.name = "dot", .bundle = "bench", .size = {16, 16}, .origin = {8, 8}};

/// A dot under gravity that turns back at the room's edges.
class obj_dot final : public Instance {
public:
    void on_create() override {
        sprite = &dot;
        motion_set(rng().real(0, 360), rng().real(1, 6));
        gravity = 0.1;
        frame_speed = 0.25;
    }
    void on_step() override {
        if (x < 0 || x > world().room_width()) set_hspeed(-hspeed());
        if (y > world().room_height()) set_vspeed(-std::abs(vspeed()));
    }
};

void fill(World& world, int count) {
    world.add_room({.name = "rm_bench", .setup = [count](World& w) {
                        for (int i = 0; i < count; ++i)
                            w.create<obj_dot>(w.rng().real(0, 900), w.rng().real(0, 1600));
                    }});
    world.start();
}

void BM_PlainMotionStep(benchmark::State& state) {
    World world;
    fill(world, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.step();
        benchmark::DoNotOptimize(world.draw_list().batches.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainMotionStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexo
