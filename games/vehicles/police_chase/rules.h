#pragma once
// The rules of the police car chase that need no room: the room, the round's display, the timings, the power
// bar and the cars' feel.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::police_chase {

/// A large room: police and power-ups are placed up to 1600 px from the car, and power-ups left beyond the
/// border are out of reach (five of them stop the supply), so the car starts far from every edge.
inline constexpr Vec2 room_size{6400, 6400};
inline constexpr Vec2 view_size{900, 1600};

/// The end-of-round display stands at fixed points of the screen layer; the shell measures it from the
/// room's centre, so these are those points less the centre.
inline constexpr shell::EndDisplay end_display{{{460 - room_size.x / 2, 575 - room_size.y / 2}, 1.2},
                                               {{460 - room_size.x / 2, 900 - room_size.y / 2}, 0.6},
                                               {{586 - room_size.x / 2, 955}, 1},
                                               {{450 - room_size.x / 2, 250}, 1},
                                               {{450 - room_size.x / 2, 250}, 1}};

/// The full panel and the physics celebration, the display on the screen layer, the horns from the view.
inline constexpr shell::RoundStyle round_style{.placement = shell::Placement::screen,
                                               .display = &end_display,
                                               .play_depth = -100,
                                               .horns = shell::HornAnchor::view};

inline constexpr int max_lives = 3;
inline constexpr int score_every = 90;          // steps per point of the score clock
inline constexpr int police_every = 65;         // steps between police cars
inline constexpr int first_police = 60;         // steps from the first release
inline constexpr int power_every = 610;         // steps between power-ups
inline constexpr int first_power = 6;           // steps from the first release
inline constexpr int zoom_after = 30;           // steps from the first release
inline constexpr int max_power_ups = 4;         // no new one while more lie about
inline constexpr Vec2 spawn_reach{1600, 1200};  // px either way from the player's car
inline constexpr double warning_gap = 150;      // px between boxes: the ring shows
inline constexpr double siren_gap = 800;        // px between boxes: the sirens play
inline constexpr double zoom_step = 15;         // px of view width per step
inline constexpr int hit_flash = 110;           // steps the car's picture flashes after a hit
inline constexpr int police_resistance = 2;     // hits a police car takes

// The power bar.
inline constexpr double bar_drain = 0.0015;  // per step and power timer while a power-up runs
inline constexpr double bar_fill = 0.007;    // per step and power timer otherwise
inline constexpr int bomb_delay = 30;        // steps from a bomb pickup to the first bomb
inline constexpr int bomb_every = 10;
inline constexpr double bullet_force = 2500;  // world units, once, toward the bullet's nose
inline constexpr int bullet_life = 30;        // steps
inline constexpr int debris_count = 10;
inline constexpr int debris_small = 5;

/// The heads-up display's buttons, screen px.
inline constexpr Rect restart_area{680, 0, 770, 100};
inline constexpr Rect end_area{770, 0, 960, 100};
inline constexpr double menu_slide = 145;  // px the display slides down

/// Segments, a row each: x1, y1, x2, y2.
using SegmentTable = std::vector<std::array<double, 4>>;
/// Stores the segment from (x1, y1) to (x2, y2) as the four columns of `row` of the table, which grows to
/// hold it, and returns the table.
SegmentTable& scr_add_point(SegmentTable& table, std::size_t row, double x1, double y1, double x2, double y2);

/// Where the arrow's marker stands at the view's edge for a power-up at `p`; none while it is in sight.
std::optional<Vec2> marker_place(const Rect& view, Vec2 p);

/// The new power bar after one step of `timers` power timers.
constexpr double power_bar_step(double bar, bool running, int timers) {
    return bar + timers * (running ? -bar_drain : bar_fill);
}

/// The cars' feel, tuned together. The model sets forces and torques in the world's units, so the scale and
/// the masses decide how it drives. Its sideways-speed removal takes drift / speed of the slide each update:
/// above 8 px per step that damps a slide, between 4 and 8 it flips it smaller, and below 4 it flips it
/// larger, so a car must get through the first 4 px per step before a turn grows a slide: a light body
/// (2.9 kg, the wheels a tenth of a kilogram each) makes the four wheels' 600 units of drive worth about
/// 1.8 px per step per step, past 4 in three steps.
/// At 1/32 m per px a police car at its 30 px per step moves under half of the 64 px an update allows.
/// Damping is low, as the drive stops at the top speed anyway; some angular damping settles the nose after a
/// turn.
namespace feel {
inline constexpr double metres_per_px = 1.0 / 32;
inline constexpr Vec2 body_half_size{24, 52};  // px: the car picture's body
inline constexpr double body_density = 0.6;    // kg/m^2: the body weighs 2.9 kg
inline constexpr double wheel_density = 0.3;
inline constexpr Vec2 wheel_half_size{6, 11};  // px
inline constexpr double linear_damping = 0.3;  // per second
inline constexpr double angular_damping = 2;   // per second
inline constexpr double body_mass =
    body_density * (2 * body_half_size.x * metres_per_px) * (2 * body_half_size.y * metres_per_px);
inline constexpr double drive_per_step =
    4 * 150 / (body_mass * 3600 * metres_per_px);  // px per step per step
static_assert(drive_per_step > 0.6 && drive_per_step < 2, "the car would crawl through its unstable speeds");
}  // namespace feel

}  // namespace vexo::games::police_chase
