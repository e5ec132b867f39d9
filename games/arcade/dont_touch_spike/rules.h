#pragma once
// The rules of dont touch spike that need no room: the flight, the walls and how many spikes a wall keeps.

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::dont_touch_spike {

inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::plain,
                                               .pulse_rate = 0.05,
                                               .tilt_rate = 0.1};

inline constexpr Vec2 room_size{720, 1280};
inline constexpr Vec2 centre{360, 640};
inline constexpr Vec2 bird_at{360, 560};     // where the title shows it
inline constexpr double jump_speed = -17;    // px per step
inline constexpr double bird_gravity = 0.9;  // px per step per step
inline constexpr double flight_speed = 6;    // px per step, sideways
inline constexpr int smoke_period = 5;       // steps
inline constexpr int frame_period = 11;      // steps

inline constexpr int wall_slots = 15;  // of which 0..13 hold spikes
inline constexpr int wall_spikes = 14;
inline constexpr double left_column = -39, right_column = 731;  // px: where a rebuilt wall's spikes stand
inline constexpr double first_slot_y = 124, slot_pitch = 64;    // px
inline constexpr int rebuild_delay = 60;  // steps from a bounce to the rebuild of that wall
inline constexpr double slide_step = 8;   // px

// How far the spikes slide: a left spike comes out while left of out_left and goes back while right of
// in_left; a right spike comes out while right of out_right and goes back while left of in_right.
inline constexpr double out_left = 26, in_left = -40, out_right = 692, in_right = 732;

inline constexpr int coin_left = 130, coin_right = 620, coin_top = 137, coin_bottom = 948;  // px

inline constexpr int first_color_change = 60, color_period = 600;  // steps

/// How many of a rebuilt wall's fourteen spikes are taken away at a running score.
constexpr int scr_quitar_spikes(double score) {
    if (score < 10) return 10;
    if (score < 15) return 8;
    if (score < 20) return 7;
    if (score < 30) return 6;
    return 5;
}

/// The height of a wall spike's slot.
constexpr double slot_y(int slot) { return first_slot_y + slot_pitch * slot; }

}  // namespace vexo::games::dont_touch_spike
