#pragma once
// The rules of touch ball that need no room: the round's style and the tuned physics.

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::touch_ball {

// Full panel, physics celebration. The round's end leaves game_over at 0: the display shows once the panel's
// buttons exist, and the controller then draws over the panel all the same.
inline constexpr shell::RoundStyle round_style{.end_order = shell::EndOrder::without_game_over,
                                               .over_world = shell::OverWorld::none};

inline constexpr Vec2 room_size{900, 1600};

// ---- The tuned physics ----------------------------------------------------------------------------
// At 0.01 m per px and 60 steps a second, 1 px per step per step is 36 m/s^2, and an impulse J starts a
// ball of mass m at J / (0.6 m) px per step. A tap's kick is an impulse of 220 upward: with a 5.5 kg ball
// that is 66 px per step. Since the kick adds to the ball's own speed, a ball tapped as it falls back to the
// height it was kicked from leaves at 33 px per step in the steady rhythm, and under a gravity of 1.2 px per
// step per step it rises about 450 px and comes back after 55 steps (0.9 s): time to see it turn and tap it
// again. The first tap's fixed 45 px per step sends the ball from its start to about 210 px below the top,
// still in sight. The sideways kick is the finger's distance from the ball's centre: a finger at the ball's
// edge (85 px) pushes it sideways at 25 px per step, a tap near the centre hardly at all; the side walls and
// the bumpers return it.
inline constexpr double metres_per_px = 0.01;
inline constexpr Vec2 gravity{0, 43.2};    // m/s^2: 1.2 px per step per step
inline constexpr double ball_radius = 85;  // px
inline constexpr double ball_mass = 5.5;   // kg
inline constexpr double ball_restitution = 0.6;
inline constexpr double ball_drag = 0.3;  // per second
inline constexpr double wall_restitution = 0.7;

// ---- Rules ----------------------------------------------------------------------------------------
inline constexpr Vec2 ball_start{450, 1050};
inline constexpr double lost_line = 1700;                                                   // room y
inline constexpr double first_kick = -45, first_straight_kick = -50, first_side_kick = 20;  // px per step
inline constexpr double tap_kick = -220;  // world units, upward
inline constexpr double tap_growth = 0.5, shrink = 0.1;
inline constexpr int fever_per_tap = 20, fever_full = 120;
inline constexpr double beams_from = 5, emoji_from = 10;  // score above which they show
inline constexpr int emoji_count = 4;
inline constexpr double coin_rise = 400;   // px above the ball where a tap's coin appears
inline constexpr int trail_every = 5;      // steps
inline constexpr double bumper_speed = 5;  // px per step
inline constexpr int bumper_slide = 8;     // steps
inline constexpr double bar_settle = 200;  // the top bar's slide-in offset is cut to this after each frame
inline constexpr int columns_every = 5, columns_per_burst = 5;
inline constexpr double column_speed = -70;  // px per step

/// The first tap's push: straight up when the finger is within a quarter of the ball's width of its centre,
/// else sideways away from the finger.
constexpr Vec2 first_push(double finger_x, double ball_x, double ball_width) {
    if (finger_x < ball_x - ball_width / 4) return {first_side_kick, first_kick};
    if (finger_x > ball_x + ball_width / 4) return {-first_side_kick, first_kick};
    return {0, first_straight_kick};
}

}  // namespace vexo::games::touch_ball
