#pragma once
// Double juggle: slide the paddle under the falling balls to knock them back up; more balls join as the score
// grows, and one ball on the floor ends the round.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::double_juggle {

inline constexpr int tile = 20;
inline constexpr std::string_view room_name = "rm_double_juggle";

/// Adds rm_double_juggle.
void add_rooms(World& world);
/// A player that slides the paddle under whichever ball comes down first.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::double_juggle
