#pragma once
// Block shooter: drag to aim the ball, let go to throw it, and wear the numbered blocks down before they
// reach eleven.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::block_shooter {

inline constexpr int tile = 21;
inline constexpr std::string_view room_name = "rm_DD_tank";

/// Adds rm_DD_tank.
void add_rooms(World& world);
/// A player that foresees each throw's bounces and picks the one that wears the blocks down most.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::block_shooter
