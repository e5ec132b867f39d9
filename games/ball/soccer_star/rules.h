#pragma once
// The rules of soccer star that need no room: the round's style, the throw, the kick and the tuned motion.

#include <algorithm>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::soccer_star {

// Full panel, plain celebration; the controller keeps the room at 60 steps a second while the round is over.
inline constexpr shell::RoundStyle round_style{.celebration = shell::Celebration::plain,
                                               .over_world = shell::OverWorld::speed_only};

inline constexpr Vec2 room_size{900, 1600};

// ---- The tuned motion -----------------------------------------------------------------------------
// The game runs on plain motion, no physics world. A ball is thrown in at 5 to 7 px per step and falls at
// 0.5 to 1 px per step per step; it bounces on the ground line without loss, so it keeps the height it came
// in at. The aim rides to the nearest ball's height by itself: the player only times the tap. The tap must
// come while the aim's ring covers the ball and before the ball is 5 px past the aim's centre, when the aim
// leaves it. The ring (radius 96 px, pulsing between 0.7 and 1.3) and the ball (radius 50 px) overlap from
// 117 px apart on the smallest pulse; a falling ball leaves the aim behind by its own vertical speed, at most
// about 43 px per step from the highest throw, which still leaves 109 px. So the window is some 115 px of
// the ball's run: 23 steps (0.4 s) at the first speed of 5, 13 steps at ten kicks and 8 (0.13 s) at the top
// speed of 15. A person who reacts in a quarter of a second times the tap from the ball's run across the
// screen, 600 px long.
inline constexpr double ball_radius = 50;   // px, its drawn and collision circle
inline constexpr double aim_radius = 96;    // px at pulse 1
inline constexpr double ground_top = 1109;  // px: the white ground area and the turf start here
inline constexpr double ground_line_y = ground_top - ball_radius;  // a ball's centre as it meets the turf
inline constexpr double gravities[] = {0.5, 1, 0.7};               // px per step per step, one per ball
inline constexpr double spin = 5;                                  // degrees per step

// ---- Rules ----------------------------------------------------------------------------------------
inline constexpr double spawn_x = 900;                     // the room's right edge
inline constexpr int spawn_top = 128, spawn_bottom = 700;  // px
inline constexpr int spawn_first = 1;                      // steps from the room's start
inline constexpr double death_line = 150;                  // px: a ball past it reaches the player
inline constexpr double passed_margin = 5;                 // px past the aim's x that marks a ball passed
inline constexpr double leave_left = -100, leave_right = 900;
inline constexpr Vec2 aim_start{300, 710};
inline constexpr double aim_rest_y = 750;  // where the aim returns when no ball is to be met
inline constexpr double aim_reach = 700;   // px: a ball farther than this vertically is not followed
inline constexpr double kick_boost = 25;   // px per step added to a kicked ball's horizontal speed
inline constexpr double speed_gain = 0.2;  // px per step, per kick
inline constexpr double speed_top = 15;    // the gain stops once the throw speed reaches this
inline constexpr int praise_steps = 30;    // the praise shows this long after the last kick
inline constexpr int confetti_per_shower = 15;
inline constexpr int confetti_per_rain = 45;  // the player's rain, which the game itself never starts
inline constexpr Vec2 player_at{110, ground_top};
inline constexpr double run_frames_per_step = 0.2;
inline constexpr double fence_scroll = 5;  // px per step, the near background layer
inline constexpr double sky_scroll = 0.2;  // px per step, the far one

/// The throw speed after a kick: it gains 0.2 while below 15 (so fifty fifths from 5 make exactly 15).
constexpr double speed_after_kick(double bolasp) {
    return bolasp < speed_top - 1e-9 ? bolasp + speed_gain : bolasp;
}

}  // namespace vexo::games::soccer_star
