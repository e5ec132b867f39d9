// The police car chase with 40 police cars on the road: each step runs their drivers (the planner round
// the blocks on every second step), the five bodies of every car, their flames and the player's car. A step
// must stay within the frame's 16.7 ms: the mean, and the slowest step (a few drivers planning at once).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "games/vehicles/police_chase/objects.h"
#include "games/vehicles/police_chase/police_chase.h"
#include "runtime/world.h"
#include "shell/rooms.h"
#include "shell/state.h"

namespace vexo {
namespace {

namespace chase = games::police_chase;

constexpr int police_count = 40;

/// The CPU time this thread has used, ms: a step's own cost, whatever else the machine runs.
double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void ChaseWithFortyPolice(benchmark::State& state) {
    const auto saves =
        std::filesystem::temp_directory_path() / ("vexo_chase_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    {
        World world({.seed = 3, .save_directory = saves});
        shell::add_room(world, {.name = std::string(shell::room_names::launcher)});
        shell::add_room(world, {.name = std::string(shell::room_names::time_up)});
        chase::add_rooms(world);
        shell::shell(world).juego = chase::tile;
        world.start(chase::room_name);
        world.step({touch_down({700, 1200})});
        world.step({touch_up({700, 1200})});
        auto top_up = [&world] {
            chase::o_b2d_car* car = world.first<chase::o_b2d_car>();
            if (!car) return;
            if (chase::o_main* main = world.first<chase::o_main>()) main->num_vidas = chase::max_lives;
            for (int n = world.count<chase::o_b2d_car_ai>(); n < police_count; ++n)
                world.create<chase::o_b2d_car_ai>(
                    car->position() + lengthdir(world.rng().real(600, 1600), world.rng().real(0, 360)));
        };
        top_up();
        for (int i = 0; i < 120; ++i) world.step();  // the drivers settle into the chase
        double slowest = 0;                          // ms
        double slowest_cpu = 0;                      // ms of this thread's own time
        int over = 0;                                // steps over the frame's 16.7 ms
        for (auto _ : state) {
            state.PauseTiming();
            top_up();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            const double cpu_start = thread_ms();
            world.step();
            slowest_cpu = std::max(slowest_cpu, thread_ms() - cpu_start);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            if (ms > 1000.0 / 60) ++over;
        }
        state.counters["police"] = world.count<chase::o_b2d_car_ai>();
        state.counters["slowest_ms"] = slowest;
        state.counters["slowest_cpu_ms"] = slowest_cpu;
        state.counters["over_budget"] = over;
    }
    std::filesystem::remove_all(saves);
}
BENCHMARK(ChaseWithFortyPolice)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace vexo
