#pragma once
// Zorbek truck football: a truck carries a ball in its bed over long random hills; the score is the distance.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::zorbek {

inline constexpr int tile = 1;
inline constexpr std::string_view room_name = "rm_init_zorbek";  // the tile's room; it passes straight on
inline constexpr std::string_view landing_room = "rm_Zorbek_Lading";
inline constexpr std::string_view play_room = "rm_Zorbek";

/// Adds rm_init_zorbek, rm_Zorbek_Lading and rm_Zorbek.
void add_rooms(World& world);
/// A driver that presses play, then drives forward, easing off where the ball would be thrown out.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::zorbek
