#pragma once
// Pixel: hold the left or the right half to steer a block that never stops, through falling gaps, for coins.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::pixel {

inline constexpr int tile = 13;
inline constexpr std::string_view room_name = "rm_pixel";

/// Adds rm_pixel.
void add_rooms(World& world);
/// A player that steers through each gap and takes the coins it can reach on the way.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::pixel
