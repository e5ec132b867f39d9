#pragma once
// The rules of snake circle that need no room: the value palette, the field's columns and rows, the walls
// a new block may get, and the snake's speed.

#include <array>
#include <string_view>

#include "runtime/color.h"
#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::snake_circle {

inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::plain,
                                               .pulse_rate = 0.05,
                                               .tilt_rate = 0.1,
                                               .placement = shell::Placement::view,
                                               .end_order = shell::EndOrder::option_room_first,
                                               .back_key = shell::BackKey::always};

inline constexpr Vec2 view_size{720, 1280};

// ---- The palette -----------------------------------------------------------------------------------

inline constexpr int palette_size = 51;
/// The colour of a block's value: cyan at 0, lime at 24 and 25, red at 50 and above.
Color palette(int value);

// ---- The field -------------------------------------------------------------------------------------

inline constexpr int columns = 5;
inline constexpr double row_pitch = 142;  // px, also the column pitch
constexpr double column_x(int c) { return 77 + row_pitch * c; }
inline constexpr int most_blocks = 50;         // no row is made while this many stand
inline constexpr int rows_to_first_wall = 12;  // timesToWall at the start
inline constexpr int rows_between_walls = 10;
inline constexpr double wall_chance = 0.35;
inline constexpr double below_view = 100;    // px under the view's bottom where the field is cleared away
inline constexpr double hidden_above = 500;  // px over the view's top where instances stop showing

/// How many kinds of wall a new block may get beside it, by the gap in rows to the row below it: kind 1 from
/// a gap of 2, kind 2 from 3, kind 3 from 4.
constexpr int wall_kinds(int next_pos) {
    return next_pos >= 4 ? 3 : next_pos >= 3 ? 2 : next_pos >= 2 ? 1 : 0;
}

/// The five ranges a new block's value is drawn from, each as likely.
inline constexpr std::array<std::array<int, 2>, 5> value_ranges{
    {{1, 50}, {1, 11}, {10, 20}, {20, 30}, {30, 40}}};

// ---- The snake -------------------------------------------------------------------------------------

inline constexpr int first_balls = 7;
inline constexpr double ball_spacing = 48;  // px along the body
inline constexpr double edge_margin = 24;   // px the head keeps from the view's sides
inline constexpr double first_speed = 7;    // px per step
inline constexpr double slowest = 7, fastest = 20;
inline constexpr double speed_gain = 0.0001;  // per free sub-step
inline constexpr double speed_loss = 0.01;    // per hit
inline constexpr double camera_line = 0.6;    // of the view's height, from its top, where the head stays
inline constexpr double hit_push = 5;         // times the speed, px the snake is pushed back by a hit
inline constexpr double hit_view_drop = 10;   // px the view moves down at a hit

// ---- Settings --------------------------------------------------------------------------------------

inline constexpr std::string_view settings_file = "snake_circle.ini";
inline constexpr std::string_view settings_section = "Settings";
inline constexpr std::string_view sound_key = "sound";

}  // namespace vexo::games::snake_circle
