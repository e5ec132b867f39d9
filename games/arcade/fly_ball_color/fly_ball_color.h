#pragma once
// Fly ball color: tap to keep a coloured ball up in the band and fly it through the bar of its own colour.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::fly_ball_color {

inline constexpr int tile = 17;
inline constexpr std::string_view room_name = "rm_fly_ball_color";

/// Adds rm_fly_ball_color.
void add_rooms(World& world);
/// A player that hovers the ball at the height of the bar of its colour in the next column.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::fly_ball_color
