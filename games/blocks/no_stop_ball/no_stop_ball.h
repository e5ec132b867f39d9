#pragma once
// No stop ball: hold a finger above the cannon to pour balls at the numbered blocks that slide down.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::no_stop_ball {

inline constexpr int tile = 27;
inline constexpr std::string_view room_name = "rm_nostopball";

/// Adds rm_nostopball.
void add_rooms(World& world);
/// A player that keeps its finger on the lowest block and pours balls at it.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::no_stop_ball
