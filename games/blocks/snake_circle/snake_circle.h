#pragma once
// Snake circle: steer a climbing snake of balls through columns of numbered blocks; every ball that runs
// into a block takes a point off it and scores one.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::snake_circle {

inline constexpr int tile = 23;
inline constexpr std::string_view rm_init_snake_circle = "rm_init_snake_circle";
inline constexpr std::string_view rm_menu_snake_circle = "rm_menu_snake_circle";
inline constexpr std::string_view rm_snake_circle = "rm_snake_circle";

/// Adds the init room, the title room and the play room.
void add_rooms(World& world);
/// A player that steers the snake into the weakest block or the free cell ahead, and takes the pickups.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::snake_circle
