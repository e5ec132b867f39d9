// Zorbek's play room: what its step costs at the start of the hills and 200,000 px on, where the same number
// of segments and coins is switched on around the view, and what making the room costs (2,507 segments, their
// tiles and coins).
#include <benchmark/benchmark.h>

#include <chrono>

#include "games/vehicles/zorbek/objects.h"
#include "games/vehicles/zorbek/zorbek.h"
#include "runtime/world.h"
#include "shell/rooms.h"

namespace vexo {
namespace {

namespace zorbek = games::zorbek;

/// A world in the play room, past the title, with the truck driving.
std::unique_ptr<World> drive(std::uint64_t seed) {
    auto world = std::make_unique<World>(WorldConfig{.seed = seed, .save_directory = "/tmp"});
    shell::add_room(*world, {.name = std::string(shell::room_names::launcher)});
    shell::add_room(*world, {.name = std::string(shell::room_names::time_up)});
    zorbek::add_rooms(*world);
    world->state<zorbek::ZorbekState>().Play = true;
    world->start(zorbek::play_room);
    for (int i = 0; i < 60; ++i) world->step();
    world->step({touch_down({800, 1200})});
    world->step({touch_up({800, 1200}), key_down(Key::right)});
    return world;
}

/// Carries the truck, its wheels and its ball to the ground at x, and lets the view and the switches catch
/// up.
void move_to(World& world, double x) {
    double ground = 0;
    world.activate_all();
    world.each<zorbek::o_platform_zorbek>([&](zorbek::o_platform_zorbek& s) {
        if (s.start.x <= x && x < s.end.x) ground = s.start.y;
    });
    auto* truck = world.first<zorbek::obj_truck_zorbek>();
    const Vec2 by = Vec2{x, ground - 60} - truck->position();
    for (Instance* part : std::initializer_list<Instance*>{truck, truck->Rueda_1.get(), truck->Rueda_2.get(),
                                                           world.first<zorbek::obj_zorbek>()})
        if (part) part->set_position(part->position() + by);
    world.view().position += by;
    for (int i = 0; i < 130; ++i) world.step();
}

void BM_ZorbekStep(benchmark::State& state) {
    auto world = drive(3);
    if (state.range(0) > 0) move_to(*world, static_cast<double>(state.range(0)));
    for (auto _ : state) {
        world->step();
        benchmark::DoNotOptimize(world->draw_list().batches.data());
    }
    state.counters["instances"] = world->instance_count();
    if (const auto* truck = world->first<zorbek::obj_truck_zorbek>()) state.counters["truck_x"] = truck->x;
}
BENCHMARK(BM_ZorbekStep)->Arg(0)->Arg(200'000)->Unit(benchmark::kMicrosecond);

void BM_ZorbekRoomStart(benchmark::State& state) {
    auto world = drive(4);
    for (auto _ : state) {
        world->restart_room();
        world->step();
    }
}
BENCHMARK(BM_ZorbekRoomStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexo
