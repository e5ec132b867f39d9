#pragma once
// Soccer star: balls fly in from the right; tap while the aim that rides to each ball's height covers it, and
// the ball is kicked back. A tap that misses, or a ball that gets past, ends the round.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::soccer_star {

inline constexpr int tile = 24;
inline constexpr std::string_view room_name = "rm_soccer_star";

/// Adds rm_soccer_star.
void add_rooms(World& world);
/// A player that taps as each ball crosses the aim.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::soccer_star
