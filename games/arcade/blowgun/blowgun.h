#pragma once
// Blowgun: tap to blow a dart straight up into the animal that swings or runs across the screen.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::blowgun {

inline constexpr int tile = 14;
inline constexpr std::string_view room_name = "rm_cerbatana";

/// Adds rm_cerbatana.
void add_rooms(World& world);
/// A player that fires when the animal will be over the dart's line as the dart gets there.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::blowgun
