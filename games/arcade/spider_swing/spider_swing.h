#pragma once
// Spider swing: press to cast a rope at the ceiling ahead and swing on through a corridor of columns.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::spider_swing {

inline constexpr int tile = 16;
inline constexpr std::string_view room_name = "rm_spider";

/// Adds rm_spider.
void add_rooms(World& world);
/// A player that plans a little ahead when to hold the rope and when to let the spider fall.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::spider_swing
