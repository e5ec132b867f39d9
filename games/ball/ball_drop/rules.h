#pragma once
// The rules of ball drop that need no room: the round's style, the tuned physics and the paddle's hit.

#include <cmath>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::ball_drop {

// Full panel, physics celebration; the room's own world serves the celebration as it is.
inline constexpr shell::RoundStyle round_style{.over_world = shell::OverWorld::none};

inline constexpr Vec2 room_size{900, 1600};

// ---- The tuned physics ----------------------------------------------------------------------------
// The family's scale, 0.01 m per px, at which the hoops' springs and net kicks are set. A paddle hit sends a
// ball up at 42 px per step; under a gravity of 0.9 px per step per step (32.4 m/s^2) it rises 980 px from
// the paddle to about y 270, above the baskets' rims (y 392), and falls back through a basket's sensor some
// 65 steps after the hit: a side hit at 7 px per step carries it 458 px sideways by then, at 11 px per step
// 720 px. A cannon's push of 90 starts a 6 kg ball at 25 px per step: it crosses the room in about a
// second, in sight all the way, and is back at the paddle's height some 50 steps after the shot. The ball is
// 64 px across and 6 kg: it parts the light chains of a net and passes the rims' 97 px opening, and it is
// wider than its fall in any step (at most about 50 px from the highest shot), so it always meets the death
// line that it crosses.
inline constexpr double metres_per_px = 0.01;
inline constexpr Vec2 gravity{0, 32.4};    // m/s^2
inline constexpr double ball_radius = 32;  // px
inline constexpr double ball_mass = 6;     // kg
inline constexpr double ball_restitution = 0.5;
inline constexpr int velocity_iterations = 12, position_iterations = 10;

// ---- Rules ----------------------------------------------------------------------------------------
inline constexpr int lives_start = 3;
inline constexpr double paddle_y = 1250;
inline constexpr double paddle_min_x = 80, paddle_max_x = 820;
inline constexpr double death_line = 1350;    // room y, across the room
inline constexpr double barrel_length = 100;  // px from a cannon's centre to where its ball appears
inline constexpr double cannon_push = 90;     // world units along the barrel
inline constexpr double cannon_turn = 10;     // degrees per step at most
inline constexpr int first_shot1 = 90, shot_every1 = 300, first_shot2 = 1, shot_every2 = 600;  // steps
inline constexpr int aim_every = 200, aim_top = 30, aim_bottom = 550;
inline constexpr double aim_start_y = 182;
inline constexpr double side_speeds[] = {7, 11};               // px per step, away from the paddle's centre
inline constexpr double perfect_speed = 5;                     // px per step, either way
inline constexpr double perfect_reach = 40;                    // px from the paddle's centre, inclusive
inline constexpr double side_kick_y = -38, hit_speed_y = -42;  // px per step
inline constexpr int fire_points = 5;
inline constexpr int sparks_per_shot = 5, sparks_per_hit = 15, sparks_per_rim = 2;

/// Which way a paddle hit sends a ball, by the ball's centre less the paddle's (px) and the ball's width:
/// -1 left, +1 right, 0 not sideways; and whether it is the perfect hit that lights the fire.
struct HitSide {
    int side = 0;
    bool perfect = false;
};
constexpr HitSide hit_side(double ball_minus_paddle, double ball_width) {
    HitSide h;
    // The sideways pushes come before and after the perfect hit's, and the last one stands.
    if (ball_minus_paddle > ball_width / 6) h.side = 1;
    if (ball_minus_paddle <= perfect_reach && ball_minus_paddle >= -perfect_reach)
        h.perfect = true, h.side = 0;
    if (ball_minus_paddle < -ball_width / 6) h.side = -1;
    return h;
}

}  // namespace vexo::games::ball_drop
