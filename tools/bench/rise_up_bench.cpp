// The heaviest waves of rise up (stages 4, 5, 13 and 19), each dropped into its room and left to fall and
// pile up on the shield for five seconds: the cost of a step with the most bodies the game makes.
#include <benchmark/benchmark.h>

#include "games/arcade/rise_up/objects.h"
#include "games/arcade/rise_up/rise_up.h"
#include "runtime/world.h"

namespace vexo {
namespace {

constexpr int steps_per_wave = 300;  // 5 s

void RiseUpWave(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    World world;
    games::rise_up::add_rooms(world);
    world.start(games::rise_up::room_name);
    world.step();
    int bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.restart_room();
        world.step();
        games::rise_up::drop_stage_wave(world, stage);
        bodies = world.instance_count();
        state.ResumeTiming();
        for (int i = 0; i < steps_per_wave; ++i) world.step();
    }
    state.counters["instances"] = bodies;
    state.counters["us_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * steps_per_wave,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RiseUpWave)->Arg(4)->Arg(5)->Arg(13)->Arg(19)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexo
