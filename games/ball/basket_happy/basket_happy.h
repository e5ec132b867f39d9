#pragma once
// Basket happy: drag a hoop with a chain net and catch the balls, coins and bombs that are thrown in, without
// touching its rims; a ball that falls past the bottom ends the round.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::basket_happy {

inline constexpr int tile = 2;
inline constexpr std::string_view room_name = "rm_basket_happy";

void add_rooms(World& world);
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::basket_happy
