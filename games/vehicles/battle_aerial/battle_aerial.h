#pragma once
// Battle aerial: a small plane in an open sky, against enemy planes and homing missiles that come in pairs.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::battle_aerial {

inline constexpr int tile = 29;
inline constexpr std::string_view room_name = "rm_battle_aerial";

/// Adds rm_battle_aerial.
void add_rooms(World& world);
/// A pilot that holds the thrust, turns toward the nearest enemy plane and fires when it is lined up.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::battle_aerial
