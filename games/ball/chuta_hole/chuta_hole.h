#pragma once
// Chuta hole: grab the ball below the line, flick it, and let it come to rest on the target hole; the closer
// to its centre, the more it pays. A ball that rests off the hole ends the round.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::chuta_hole {

inline constexpr int tile = 26;
inline constexpr std::string_view room_name = "rm_chuta_hole";

/// Adds rm_chuta_hole.
void add_rooms(World& world);
/// A player that flicks each ball as hard as the hole's distance asks.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::chuta_hole
