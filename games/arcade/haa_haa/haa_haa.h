#pragma once
// Haa haa: hold to hang from the ceiling and glide on, let go to drop onto the pillars for their coins.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::haa_haa {

inline constexpr int tile = 22;
inline constexpr std::string_view room_name = "rm_haa_haa";

/// Adds rm_haa_haa.
void add_rooms(World& world);
/// A player that lets go over each next pillar and hangs on again at the top of the bounce.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::haa_haa
