#pragma once
// Basket happy's numbers that are rules, its tuned physics and its rules that need no room.

#include <array>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::basket_happy {

inline constexpr Vec2 room_size{900, 1600};
inline constexpr shell::RoundStyle round_style{.back_key = shell::BackKey::ignored_while_game_over};

// ---- The tuned physics ------------------------------------------------------------------------------
// The throws of the spawn table are impulses in world units, so the mass decides how far a throw flies. At
// 0.01 m per px and 60 steps a second an impulse J gives J / (0.6 m) px per step. With 22 kg and a fall of
// 0.5 px per step per step, the flattest throw (130, -35) from the highest start lands about 810 px from
// its side and the steepest (100, -45) from the lowest start about 300 px: every throw comes down on the
// screen, where a hoop can meet it, since there are no side walls. The flights last 45 to 86 steps
// (0.75 to 1.4 s): time for a person who reacts in a quarter of a second to bring the hoop under the next.
inline constexpr double metres_per_px = 0.01;
inline constexpr Vec2 gravity{0, 18};       // m/s^2: 0.5 px per step per step
inline constexpr double falling_mass = 22;  // kg, every falling object alike, so that each row lands alike
inline constexpr double ball_radius = 38;   // px: 76 px through the rims' 166 px opening
inline constexpr double coin_radius = 30;
inline constexpr double bomb_radius = 36;
inline constexpr double falling_restitution = 0.5;  // a rim shot bounces clear instead of sticking
inline constexpr double falling_friction = 0.3;
// The light links hang from a hoop that a finger drives at up to 100 px a step; four updates a step and more
// solver iterations keep the chains hanging together instead of trailing apart behind it.
inline constexpr int velocity_iterations = 10;
inline constexpr int position_iterations = 8;
inline constexpr int updates_per_step = 4;

// ---- Rules ----------------------------------------------------------------------------------------
inline constexpr Vec2 hoop_start{450, 1150};
inline constexpr double sway_speed = 0.8;  // px per step
inline constexpr double sway_left = 400, sway_right = 495;
inline constexpr double hoop_max_speed = 100;   // px per step
inline constexpr double finger_above = 200;     // px: the hoop goes to the finger's point this far up
inline constexpr double shake_speed = 10;       // px per step, each axis
inline constexpr double catch_half_width = 95;  // px
inline constexpr double lost_line = 1500;       // px
inline constexpr int level_catches = 10;
inline constexpr int last_state = 10;
inline constexpr int title_spawn_hold = 15;  // steps
inline constexpr int trail_every = 3;        // steps
inline constexpr int column_every = 5;
inline constexpr int columns_per_firing = 4;
inline constexpr int sparks_per_catch = 15;
inline constexpr int sparks_per_peg = 18;
inline constexpr int peg_spark_limit = 25;

/// The pattern state after a change: above the last state it starts again at 1.
constexpr int wrap_state(int state) { return state > last_state ? 1 : state; }

/// The pattern timer's next wait for the sum it just made: a short burst for the colour-ball states.
constexpr bool short_pattern(int sum) { return sum == 2 || sum == 4 || sum == 5; }
inline constexpr std::array<int, 4> long_pattern_steps{720, 780, 840, 900};
inline constexpr int short_pattern_steps = 60;

/// Whether a falling object crosses the hoop's line this step, inside its opening.
constexpr bool crosses_hoop(Vec2 now, double previous_y, Vec2 hoop, double hoop_previous_y) {
    const double dx = now.x - hoop.x;
    return now.y >= hoop.y && previous_y < hoop_previous_y && dx < catch_half_width && dx > -catch_half_width;
}

/// The HUD points a ball or colour ball earns for the streak it makes.
constexpr int ball_points(int new_streak) {
    if (new_streak >= 5) return 1 + 4;
    if (new_streak >= 3) return 1 + 1;
    return 1;
}

/// The streak after a coin: one more, and another once it reaches 3.
constexpr int streak_after_coin(int streak) {
    const int s = streak + 1;
    return s >= 3 ? s + 1 : s;
}

}  // namespace vexo::games::basket_happy
