#pragma once
// Finger ball: keep a giant ball up on a paddle that hangs above the finger, bank coins, and spend them on
// the 48 characters of its shop.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::finger_ball {

inline constexpr int tile = 0;
inline constexpr std::string_view room_name = "rm_finger_ball";
inline constexpr std::string_view shop_room_name = "rm_menu_selection";

void add_rooms(World& world);
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::finger_ball
