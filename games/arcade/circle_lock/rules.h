#pragma once
// The rules of circle lock that need no room: the circle, the needle's speed steps and the life.

#include <cmath>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::circle_lock {

inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::plain,
                                               .end_order = shell::EndOrder::option_room_first,
                                               .over_world = shell::OverWorld::speed_only};

inline constexpr Vec2 room_size{720, 1280};
inline constexpr double orbit = 183;                                  // px, the circle's radius
inline constexpr Vec2 centre{room_size.x / 2, room_size.y / 2 - 40};  // of the circle
inline constexpr double needle_rest = 90;                             // degrees: the top of the circle
inline constexpr double dot_start = 270;                              // degrees: the bottom
inline constexpr double start_speed = 2;                              // degrees per step
inline constexpr double speed_step = 0.5;                             // degrees per step, at each step
inline constexpr int hit_points = 1;

inline constexpr double full_life = 100;
inline constexpr double life_per_hit = 8;
inline constexpr double drain_per_frame = 0.05;  // a full bar empties in 2000 frames
inline constexpr double drain_on_dot = 0.5;      // per step while the needle lies over the dot
inline constexpr double low_life = 20;           // the alarm sounds at or below this

/// The point of the circle at an angle (degrees counter-clockwise, y down).
inline Vec2 on_circle(double degrees) {
    const double r = degrees * 3.14159265358979323846 / 180;
    return {centre.x + orbit * std::cos(r), centre.y - orbit * std::sin(r)};
}

/// An angle of 360 or more, brought back by one turn.
constexpr double wrap_turn(double degrees) { return degrees >= 360 ? degrees - 360 : degrees; }

/// Whether the needle speeds up at this score: at 5, 20, 30 and 40, once a reversal has armed the step.
constexpr bool speeds_up(double score, bool armed) {
    return armed && (score == 5 || score == 20 || score == 30 || score == 40);
}
/// The speed steps that also sound the upgrade.
constexpr bool sounds_upgrade(double score) { return score == 20 || score == 40; }

/// The stage shown under "STAGE": the needle's speed rounded, halves up.
inline int stage_of(double speed) { return static_cast<int>(std::floor(speed + 0.5)); }

}  // namespace vexo::games::circle_lock
