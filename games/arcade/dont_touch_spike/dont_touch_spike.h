#pragma once
// Dont touch spike: tap to keep a bird flying between two walls, and miss the spikes that come out of them.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::dont_touch_spike {

inline constexpr int tile = 8;
inline constexpr std::string_view room_name = "rm_dont_touch_spike";

/// Adds rm_dont_touch_spike.
void add_rooms(World& world);
/// A player that reaches each wall at the height of its widest gap, tapping only when its path is clear.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::dont_touch_spike
