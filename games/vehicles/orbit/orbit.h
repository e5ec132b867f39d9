#pragma once
// Orbit: a turret in the middle keeps firing at a player who circles it; every tap reverses the player, and
// the coins laid on its ring score.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::orbit {

inline constexpr int tile = 18;
inline constexpr std::string_view room_name = "rm_orbit";

/// Adds rm_orbit.
void add_rooms(World& world);
/// A player that runs round the ring and turns back from the shots that would meet it.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::orbit
