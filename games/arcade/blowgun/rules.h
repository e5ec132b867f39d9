#pragma once
// The rules of blowgun that need no room: the kinds and their points, the swing's axis, the title's presses.

#include <array>
#include <optional>

#include "runtime/geometry.h"
#include "runtime/path.h"
#include "shell/round/round.h"

namespace vexo::games::blowgun {

inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::plain,
                                               .pulse_rate = 0.05,
                                               .pulse_size = 0.05,
                                               .tilt_rate = 0.05,
                                               .tilt_degrees = 3};

inline constexpr Vec2 room_size{720, 1280};
inline constexpr double centre_x = 360, centre_y = 640;
inline constexpr Vec2 dart_at{centre_x, centre_y + 400};
inline constexpr Vec2 shooter_at{centre_x, centre_y + 425};
inline constexpr double dart_speed = -45;  // px per step, straight up
inline constexpr int miss_delay = 30;      // steps from a missed dart leaving the room to the end of round

inline constexpr int kinds = 13;
inline constexpr int bonus_kind = 12;                                 // a hit brings the life bonus
inline constexpr double swing_amplitude = 280, title_amplitude = 25;  // px
inline constexpr double swing_increments[] = {2, 3, 4};               // degrees per step
inline constexpr double title_increment = 4;
inline constexpr int sine_top = 400, sine_bottom = 900;  // px: where a new sine target's swing is centred
inline constexpr Vec2 path_start{161, 644};
inline constexpr double path_speeds[] = {6, 7, 8, 10};  // px per step
inline constexpr int sine_chance = 6, chance_of = 9;    // a sine target next, 6 in 9; else a path target
inline constexpr Vec2 bonus_home{centre_x, 150};

inline constexpr Rect play_region{0, 400, 720, 1280};
inline constexpr Rect credits_region{30, 20, 110, 110};
inline constexpr double press_reach = 25;  // px from the recorded press within which a press acts

/// The points of a kind.
constexpr int points_of(int kind) {
    if (kind == 10) return 10;
    if (kind == 11) return 5;
    return 1;
}
/// Whether a kind flaps all the time (else it stands still and now and then plays its animation once).
constexpr bool loops(int kind) { return kind == 10 || kind == 11; }

/// The axis a sine target swings along at a running score, degrees.
constexpr double swing_axis(double score) {
    struct Row {
        double score, axis;
    };
    constexpr Row rows[] = {{2, 160}, {4, 20}, {6, 220}, {8, 310}, {10, 170}, {12, 10}};
    for (const Row& r : rows)
        if (score == r.score) return r.axis;
    return 0;
}

// The path targets' two closed paths; both cross the dart's line at x 360 twice a lap. The first is followed
// from where the target is made; the second from its own first point.
inline constexpr PathPoint first_path_points[] = {{{0, 0}}, {{199, -184}}, {{399, 0}}, {{199, 216}}};
inline constexpr PathDef first_path{"pth_animal_1", first_path_points, PathCurve::smooth, true};
inline constexpr PathPoint second_path_points[] = {{{560, 480}}, {{160, 480}}, {{260, 880}}, {{460, 880}}};
inline constexpr PathDef second_path{"pth_animal_2", second_path_points, PathCurve::straight, true};

}  // namespace vexo::games::blowgun
