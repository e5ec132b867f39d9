#pragma once
// The rules of pixel that need no room: the halves, the speeds and the drops.

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::pixel {

// The controller's score stands in front of the barriers and coins that fall through it.
inline constexpr shell::RoundStyle round_style{.celebration = shell::Celebration::plain, .play_depth = -30};

inline constexpr Vec2 room_size{900, 1600};
inline constexpr Vec2 player_at{450, 1200};
inline constexpr double split_x = 450;        // px: a finger left of it steers left
inline constexpr double player_speed = 7;     // px per step, once started
inline constexpr int drop_period = 80;        // steps between drops
inline constexpr double drop_y = -90;         // px: where each pair of barriers appears
inline constexpr double fall_speed = 10;      // px per step, barriers and coins alike
inline constexpr double drop_range = 600;     // px: the left barrier's end lies from 0 to this
inline constexpr double gaps[] = {200, 300};  // px from the left barrier's end to the right one's
inline constexpr double coin_heights[] = {-360, -460, -560, -660};
inline constexpr double coin_left = 100, coin_right = 672;  // px
inline constexpr double gone_below = 1800;                  // px: what falls past this is removed
inline constexpr int tail_period = 10;                      // steps between tail pieces
inline constexpr int coin_burst = 10, crash_burst = 15;     // particles

/// The speed a finger at `finger_x` gives the player.
constexpr double steer(double finger_x) { return finger_x < split_x ? -player_speed : player_speed; }

}  // namespace vexo::games::pixel
