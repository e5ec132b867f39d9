#pragma once
// Flip the gun: a pistol spins and falls; every tap fires a shot whose recoil throws it along its facing.
// Falling coins score, falling refills top up the ammunition.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::flip_the_gun {

inline constexpr int tile = 9;
inline constexpr std::string_view room_name = "rm_Flip_The_Gun";

/// Adds rm_Flip_The_Gun.
void add_rooms(World& world);
/// A player that fires while the gun faces up and steers it toward the coins.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::flip_the_gun
