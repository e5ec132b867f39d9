#pragma once
// Police car chase: the player's car drives on all the time and a finger on either half of the screen steers
// it. Police cars come from all round and chase the nearest car; each that rams the player costs one of
// three lives, and police cars that crash into each other, the shield or the bombs score. Power-ups give a
// shield, a gun or bombs for as long as the power bar lasts.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::police_chase {

inline constexpr int tile = 7;
inline constexpr std::string_view room_name = "rm_Top_down_Car_police";

/// Adds rm_Top_down_Car_police.
void add_rooms(World& world);
/// A driver that runs from the police toward the power-ups.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::police_chase
