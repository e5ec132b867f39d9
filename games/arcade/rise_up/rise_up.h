#pragma once
// Rise up: drag the shield to keep the falling obstacles off the balloon, stage after stage.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::rise_up {

inline constexpr int tile = 12;
inline constexpr std::string_view room_name = "rm_rise_up";

/// Adds rm_rise_up.
void add_rooms(World& world);
/// A player that drags the shield into whatever falls nearest the balloon.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::rise_up
