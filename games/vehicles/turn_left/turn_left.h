#pragma once
// Turn left: a car drives round a closed track and only turns left; a finger anywhere steers. Passing the
// goals on the right and the left side in turn scores; touching a wall wrecks the car and ends the round.

#include <cstdint>
#include <memory>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::turn_left {

inline constexpr int tile = 25;
inline constexpr std::string_view room_name = "rm_car_left";

void add_rooms(World& world);
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::turn_left
