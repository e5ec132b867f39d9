#pragma once
// The rules of double juggle that need no room: the round's style, the tuned physics and the marks at which
// balls join.

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::double_juggle {

// Full panel, physics celebration; while the round is over the controller only keeps the room speed at 60.
// The paddle answers the back key, so that once the menu button has taken it away the key does nothing.
inline constexpr shell::RoundStyle round_style{.back_key = shell::BackKey::manual,
                                               .over_world = shell::OverWorld::speed_only};

inline constexpr Vec2 room_size{900, 1600};

// ---- The tuned physics ----------------------------------------------------------------------------
// A hit sends a ball up at 40 px per step. Under a gravity of 0.9 px per step per step (32.4 m/s^2 at
// 0.01 m per px) it rises some 890 px, to about y 320, and is back on the paddle 89 steps (1.5 s) later:
// a ball in flight gives a person time to see where it will come down and slide there, and two balls
// seldom come down together. The paddle jumps to the finger's x and carries its pinned pieces along in
// the same step. The ball (84 px across) is wider than the 54 px gap between the two middle pieces, so it
// always lands on a piece.
inline constexpr double metres_per_px = 0.01;
inline constexpr Vec2 gravity{0, 32.4};    // m/s^2
inline constexpr double ball_radius = 42;  // px
inline constexpr double ball_mass = 1;     // kg
inline constexpr double ball_restitution = 0.5;
inline constexpr int velocity_iterations = 10, position_iterations = 10;
inline constexpr Vec2 piece_half{13.5, 10};  // px: six pieces 27 px apart, touching
// kg/m^2: a piece weighs 54 kg, fifty times a ball, so that a ball landing hard cannot shove it off its pin
// for a step (at 1 kg/m^2 a landing knocked a piece 40 px out of the row).
inline constexpr double piece_density = 1000;
// A ball that meets a piece bounces clear of it within the same step, so that the landing is one step of
// contact and scores once; the hit then sets its upward speed whatever the bounce gave.
inline constexpr double piece_restitution = 1;

// ---- Rules ----------------------------------------------------------------------------------------
inline constexpr double paddle_start_x = 446.5;  // under the pieces' row: x 352 to 541
inline constexpr double paddle_y = 1200;
inline constexpr double piece_drop = 15;  // px below the paddle's centre
inline constexpr int piece_slots[] = {0, 1, 2, 5, 6, 7};
inline constexpr double piece_first_x = 352, piece_gap = 27;
inline constexpr double paddle_min_x = 80, paddle_max_x = 820;
inline constexpr double title_spin = 3;       // degrees per step, either way
inline constexpr double hit_speed = -40;      // px per step
inline constexpr double right_speed_cap = 7;  // px per step
inline constexpr double wall_kick = 5;        // px per step, per step of contact
inline constexpr int sparks_per_hit = 5, sparks_at_floor = 30;
inline constexpr double floor_line = 1344;                // room y
inline constexpr Vec2 first_ball_at{450, 560};            // below the title
inline constexpr Vec2 start_push{0.1, -1.5};              // world units; its x either way
inline constexpr int join_delay = 30, start_delay = 120;  // steps
inline constexpr int trail_every = 5;
inline constexpr Rect restart_area{785, 0, 900, 140}, menu_area{0, 0, 115, 140};

/// Whether a score brings another ball: 5, 30, 60 and 100, exactly.
constexpr bool joins_ball(double score) { return score == 5 || score == 30 || score == 60 || score == 100; }

}  // namespace vexo::games::double_juggle
