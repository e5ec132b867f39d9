#pragma once
// The rules of air hockey that need no room: the rink's outline, the paddle's move toward its target and the
// computer player's choice of mode.

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::air_hockey {

inline constexpr std::string_view rm_menu_hockey = "rm_menu_hockey";
inline constexpr std::string_view rm_glow_stage = "rm_glow_stage";
inline constexpr std::string_view rm_ice1_hockey = "rm_ice1_hockey";
inline constexpr std::string_view rm_foot1_hockey = "rm_foot1_hockey";
inline constexpr std::string_view rm_foot_2_hockey = "rm_foot_2_hockey";
/// The stage rooms in the order of the carousel's frames.
inline constexpr std::array<std::string_view, 4> stages{rm_glow_stage, rm_ice1_hockey, rm_foot1_hockey,
                                                        rm_foot_2_hockey};

inline constexpr Vec2 room_size{720, 1280};

// The round: the compact panel and the physics celebration, its horns measured from the view's top.
inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::physics,
                                               .back_key = shell::BackKey::manual,  // o_main_hockey's
                                               .horns = shell::HornAnchor::room_x_view_top};

/// Air hockey's own globals, set by the menu.
struct Globals {
    int game_mode = 0;    // 0: the computer plays the top half; 1: two players
    int point_limit = 3;  // goals of the top side that end the match
};

// ---- The rink --------------------------------------------------------------------------------------

inline constexpr double rink_top = 100;     // y1; y2 is the room height less this
inline constexpr double rink_margin = 14;   // marg: the side walls' and the end walls' inset
inline constexpr double mouth_width = 255;  // hole

/// A segment of a line list: one row x1, y1, x2, y2.
struct Segment {
    Vec2 a, b;
    constexpr bool operator==(const Segment&) const = default;
};
using LineList = std::vector<Segment>;

/// Appends a segment to a line list in place.
inline void scr_add_line_hockey(LineList& list, double x1, double y1, double x2, double y2) {
    list.push_back({{x1, y1}, {x2, y2}});
}
inline int scr_line_count(const LineList& list) { return static_cast<int>(list.size()); }

/// The six-segment rink outline inside the corners (x1, y1)-(x2, y2): the two sides inset by mx, and each end
/// inset by my and broken by a mouth ho wide about the centre line.
LineList scr_create_wall_hockey(double x1, double y1, double x2, double y2, double mx, double my, double ho);
/// The two mouth segments across the ends of the same rink: a wall for the paddles that the puck passes.
LineList mouth_lines(double x1, double y1, double x2, double y2, double ho);

// ---- Paddles and the computer ----------------------------------------------------------------------

inline constexpr double pad_speed = 20;  // px a held key moves the target per step
inline constexpr int spawn_delay = 60;   // steps from the match's start to the first paddles and puck
inline constexpr int goal_pause = 30;    // steps from a goal to the paddles' removal
inline constexpr int respawn_delay = 1;  // steps from the removal to the new paddles and puck

/// The velocity that takes a paddle toward its target: the whole distance, or at most `cap` px per step
/// (a negative cap means none).
Vec2 pad_velocity(Vec2 paddle, Vec2 target, double cap);

enum class AiMode { chase = 0, guard = 1, retreat = 2 };
inline constexpr double ai_max_speed[3] = {20, 5, 10};  // px per step: chase, guard, retreat
inline constexpr double max_speed(AiMode m) { return ai_max_speed[static_cast<int>(m)]; }
inline constexpr double ai_rest_ms = 800;     // a hit keeps the computer from chasing again this long
inline constexpr double ai_slow_puck = 3;     // px per step: a puck this slow lets a retreat turn to chase
inline constexpr double ai_retreat_near = 3;  // px from the retreat point that counts as there

/// The mode at the start of the computer's step: guard while the puck is away, chase once the rest after a
/// hit is over (or while already chasing), retreat otherwise.
inline constexpr AiMode choose_mode(bool in_range, double since_hit_ms, AiMode mode) {
    if (!in_range) return AiMode::guard;
    if (since_hit_ms > ai_rest_ms || mode == AiMode::chase) return AiMode::chase;
    return AiMode::retreat;
}

}  // namespace vexo::games::air_hockey
