#pragma once
// Cowboy duel (tile 3): a quick-draw duel against the computer (one point per won round, three lost rounds
// end the run) or between two players on one screen (first to three won rounds).

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::cowboy_duel {

inline constexpr int tile = 3;
inline constexpr std::string_view room_name = "rm_load_android";

/// Adds the load room, the menu and the duel room.
void add_rooms(World& world);
/// A player against the computer: it readies at once and draws a few steps after the FIRE sign shows.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::cowboy_duel
