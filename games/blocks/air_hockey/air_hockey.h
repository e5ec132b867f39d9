#pragma once
// Air hockey (tile 11): a portrait rink for one player against the computer or two players on one screen.
// The bottom side scores; the match ends when the top side has scored three.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::air_hockey {

inline constexpr int tile = 11;
inline constexpr std::string_view room_name = "rm_menu_hockey";

/// Adds the menu and the four stage rooms.
void add_rooms(World& world);
/// A player of the bottom half: it lines up behind the puck and strikes at the top mouth, and guards its
/// own mouth while the puck is away.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::air_hockey
