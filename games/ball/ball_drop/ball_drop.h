#pragma once
// Ball drop: two cannons fire balls; slide the paddle under them and bounce them up into the two baskets.
// A ball that falls past the paddle costs one of three lives.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::ball_drop {

inline constexpr int tile = 19;
inline constexpr std::string_view room_name = "rm_ball_drop";

/// Adds rm_ball_drop.
void add_rooms(World& world);
/// A player that meets each falling ball with the paddle and sends it toward a basket.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::ball_drop
