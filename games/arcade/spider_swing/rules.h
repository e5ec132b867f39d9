#pragma once
// The rules of spider swing that need no room: the corridor, the rope, the spider's motion and the score.

#include <algorithm>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::spider_swing {

inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::plain,
                                               .pulse_rate = 0.05,
                                               .tilt_rate = 0.1,
                                               .placement = shell::Placement::view,
                                               .play_depth = -100};  // its score over the columns

inline constexpr Vec2 view_size{720, 1280};
inline constexpr double camera_lead = 180;  // px the view's left edge lies behind the spider

// ---- The corridor ----------------------------------------------------------------------------------
inline constexpr double column_width = 180;  // px: consecutive chained columns touch, leaving no gap
inline constexpr int fixed_pairs = 10;
inline constexpr double fixed_x0 = 20, fixed_dx = 79;
inline constexpr double fixed_top_y = 340, fixed_down_y = 820;  // the columns' tips
inline constexpr int chained_pairs = 8;
inline constexpr double first_chained_x = 900;
inline constexpr int top_min = 11, top_max = 520;      // a ceiling column's tip, px
inline constexpr int down_min = 650, down_max = 1260;  // a floor column's tip, px
inline constexpr double left_behind = 95;  // px left of the view at which a column goes (desaparecer)
inline constexpr int coin_every = 600;     // steps between raisings of the coin flag
inline constexpr int coin_slack[] = {10, 15, 13, 14, 20};  // px, one picked per try

/// Whether a coin of this height fits a gap between a new pair's tips.
constexpr bool coin_fits(double gap, int slack, double coin_height) { return gap + slack > coin_height; }

// ---- The spider ------------------------------------------------------------------------------------
inline constexpr double glide_speed = 2.5;  // px per step at the start
inline constexpr double friction = 0.02;    // px per step taken off the speed each step
inline constexpr double fall = 0.5;         // px per step per step, once play has started
inline constexpr double power_fall = 0.4;   // while the power trail is on
inline constexpr double rope_ahead = 200;   // px ahead of the spider where the rope starts
inline constexpr int rope_length = 1000;    // px
inline constexpr double pull = 1.2;         // px per step added toward the anchor while the rope holds
inline constexpr double max_speed = 13;     // px per step

/// The spider's speed, held to 0..13 px per step.
constexpr double clamp_speed(double s) { return std::clamp(s, 0.0, max_speed); }

// ---- Score and power -------------------------------------------------------------------------------
inline constexpr int point_after_press = 1;  // steps from a press to its point
inline constexpr int point_every = 60;       // steps between the points of a held rope
inline constexpr int coin_points = 10;
inline constexpr int power_steps = 360;

}  // namespace vexo::games::spider_swing
