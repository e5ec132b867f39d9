#pragma once
// Circle lock: tap while the needle crosses the dot; the needle turns back and the dot jumps.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::circle_lock {

inline constexpr int tile = 30;
inline constexpr std::string_view room_name = "rm_circle_lock";

/// Adds rm_circle_lock.
void add_rooms(World& world);
/// A player that taps as the needle comes over the dot.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::circle_lock
