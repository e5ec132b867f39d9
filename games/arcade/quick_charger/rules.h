#pragma once
// The rules of quick charger that need no room: the charge, the targets and the judgement of a release.

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::quick_charger {

inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::plain,
                                               .pulse_rate = 0.05,
                                               .tilt_rate = 0.1,
                                               .play_depth = -5};

inline constexpr Vec2 room_size{720, 1280};
inline constexpr Vec2 bar_at{360, 800};    // every bar stands here; its fill grows upward from it
inline constexpr int full_charge = 100;    // hundredths of the bar: 100 is full
inline constexpr int shrink_per_step = 2;  // hundredths a scored bar loses each step
inline constexpr int target_top = 446;     // px: the range of the marker's heights
inline constexpr int target_bottom = 785;
inline constexpr double glide_speed = 10;    // px per step, at most
inline constexpr double hit_tolerance = 10;  // px from the bar's box to the marker's point

/// The point of the marker that the bar is judged against: 2 px above its middle.
constexpr Vec2 aim_point(Vec2 marker) { return {marker.x, marker.y - 2}; }

/// Whether a release scores: the bar's box lies within the tolerance of the marker's point. A bar that has
/// passed the point holds it inside its box, so an overshoot scores too.
inline bool is_hit(const Rect& bar_box, Vec2 marker) {
    return distance_to_rect(aim_point(marker), bar_box) < hit_tolerance;
}

}  // namespace vexo::games::quick_charger
