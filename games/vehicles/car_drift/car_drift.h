#pragma once
// Car drift: a car drives endlessly up a road; a finger held on the left or right half steers that way and
// the car slides into drifts. The score grows with the time driven; fuel drains all the time and only the
// coins of the rings ahead fill it again. An empty tank ends the round.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::car_drift {

inline constexpr int tile = 28;
inline constexpr std::string_view room_name = "rm_car_drift";

/// Adds rm_car_drift.
void add_rooms(World& world);
/// A driver that steers for the coins ahead and keeps off the kerbs.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::car_drift
