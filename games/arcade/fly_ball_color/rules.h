#pragma once
// The rules of fly ball color that need no room: the band, the jumps, the columns and the conveyors.

#include <array>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::fly_ball_color {

inline constexpr shell::RoundStyle round_style{.celebration = shell::Celebration::plain};

inline constexpr Vec2 room_size{900, 1600};
inline constexpr double band_top = 345, band_bottom = 1270;  // px: the lines that end the round
inline constexpr Vec2 ball_at{300, 700};
inline constexpr double ball_gravity = 1;   // px per step per step
inline constexpr double jump_speed = -16;   // px per step, at a tap
inline constexpr double title_hop = -20;    // px per step, under the title
inline constexpr double title_floor = 850;  // px: under the title the ball hops when below this

inline constexpr int colours = 4;
inline constexpr int column_period = 120;  // steps
inline constexpr Vec2 column_at{890, 460};
inline constexpr double column_pitch = 230;  // px between the bars of a column
inline constexpr double column_speed = -8;   // px per step
inline constexpr int conveyor_period = 78;   // steps
inline constexpr int conveyor_bars = 5;
inline constexpr double conveyor_pitch = 230;  // px
inline constexpr double conveyor_speed = 12;   // px per step
inline constexpr double top_row_y = 342, bottom_row_y = 1270;
inline constexpr double top_row_first = 100, top_row_next = 1020;  // px: x of a top set's first bar
inline constexpr double bottom_row_first = 0, bottom_row_next = -920;

/// The colour of conveyor bar i of a set: the four colours in turn, the fifth bar taking the first again.
constexpr int conveyor_colour(int i) { return i % colours; }

/// The heights of a column's four bars.
constexpr std::array<double, colours> column_heights() {
    std::array<double, colours> ys{};
    for (int i = 0; i < colours; ++i) ys[static_cast<std::size_t>(i)] = column_at.y + column_pitch * i;
    return ys;
}

}  // namespace vexo::games::fly_ball_color
