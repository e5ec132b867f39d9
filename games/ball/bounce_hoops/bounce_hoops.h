#pragma once
// Bounce hoops: each tap kicks the ball up and toward the waiting hoop, on the right and then on the left;
// drop it in from above to score and bring the next hoop in on the other side, before the life bar drains.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::bounce_hoops {

inline constexpr int tile = 4;
inline constexpr std::string_view room_name = "rm_bounce_hoops";

/// Adds rm_bounce_hoops.
void add_rooms(World& world);
/// A player that taps when the kick's arc will drop the ball through the waiting hoop.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::bounce_hoops
