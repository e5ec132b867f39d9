#pragma once
// Touch ball: tap the falling ball to kick it back up, away from the finger; keep it from falling out of the
// bottom of the screen.

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/bot.h"
#include "runtime/world.h"

namespace vexo::games::touch_ball {

inline constexpr int tile = 5;
inline constexpr std::string_view room_name = "rm_touch_ball_fb";

/// Adds rm_touch_ball_fb.
void add_rooms(World& world);
/// A player that taps the ball as it falls, a little off its centre to steer it back to the middle.
std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed);

}  // namespace vexo::games::touch_ball
