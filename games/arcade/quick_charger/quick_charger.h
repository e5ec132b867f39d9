#pragma once
// Quick charger: hold a finger anywhere to fill the bar and let go when its top meets the marker.

#include <cstdint>
#include <memory>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::quick_charger {

/// Adds rm_quick_charger.
void add_rooms(World& world);
/// A player that holds each bar until its top passes the marker.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::quick_charger
