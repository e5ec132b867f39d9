#pragma once
// The rules of no stop ball that need no room: the difficulty, the items, the shot's wait and the laser
// aim's reflections.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::no_stop_ball {

inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::plain,
                                               .pulse_rate = 0.05,
                                               .tilt_rate = 0.3,
                                               .over_world = shell::OverWorld::speed_only,
                                               .play_depth = -10};

inline constexpr Vec2 room_size{720, 1280};

// The play field, room px.
inline constexpr double firing_top = 100;                // a finger must be below this line to aim
inline constexpr double ceiling = 130;                   // balls turn down at this height
inline constexpr double return_line = 1120;              // balls below it roll home
inline constexpr double roll_speed = 32;                 // px per step, toward the room's centre
inline constexpr Rect bottom_line{-5, 1120, 720, 1125};  // a block on it ends the round
inline constexpr int end_delay = 15;                     // steps from a block on the line to the panel
inline constexpr double red_zone_reach = 300;            // px from the cannon to the oldest block
inline constexpr Vec2 star_target{360 - 315, 45};        // the star icon
inline constexpr Rect menu_area{625, 0, 720, 90};

// Rows.
inline constexpr int columns = 7;
inline constexpr double column_pitch = 103;  // px: the row maker's width
inline constexpr double row_top = 8;
inline constexpr double row_shift = 51.5;  // px to the right, once per block, so that a column is centred
inline constexpr int block_chance_in = 3;  // of 3, 2 make a block

// The shot.
inline constexpr double ball_speed = 32;  // balasp, px per step
inline constexpr double muzzle = 120;     // px from the cannon to a new ball
inline constexpr int magazine = 4;
inline constexpr double first_wait = 6;  // cad, steps between shots

/// How hard the round has become; every extra-ball item raises it.
struct Difficulty {
    double cad = first_wait;  // steps between two shots
    double maxvida = 10;      // the most points a new block may have
    double downsp = 0.5;      // px a step that the blocks fall

    /// One extra-ball item's worth: the shots come faster, the blocks grow stronger and fall faster, each up
    /// to its cap.
    void raise() {
        if (cad > 1) cad -= 0.2;
        if (maxvida < 50) maxvida += 0.2;
        if (downsp < 10) downsp += 0.02;
    }
    /// The stage shown: a tenth of the strongest block, rounded.
    int stage() const;
    /// Steps a shot waits for the next: the wait rounded, and never less than one step.
    int shot_wait() const;
    /// Steps between two rows: one row's height of fall.
    double row_period() const { return column_pitch / downsp; }
};

enum class Item : int { none, extra_ball, star, big_ball, laser };

/// An item for a new block from a uniform pick among the table's entries: 17 none, 3 extra balls, 2 stars,
/// 1 big ball and 3 laser aims, or no laser aims while the laser runs.
Item item_for(int pick, bool laser_running);
/// The entries of the table there are to pick from.
constexpr int item_entries(bool laser_running) { return laser_running ? 23 : 26; }

inline constexpr int big_ball_steps = 5 * 60;
inline constexpr int laser_steps = 10 * 60;

// ---- The laser aim ---------------------------------------------------------------------------------

/// A wall the laser may meet: its angle (0 for an upright wall) and whether a point lies inside it.
struct LaserWall {
    double angle = 0;  // degrees
    std::function<bool(Vec2)> contains;
    std::function<bool(Vec2)> box_contains;
    Vec2 position;
};

/// One straight piece of the laser: from its start to the end it draws, and the last free point, where its
/// spark shows and a reflection starts.
struct LaserSegment {
    Vec2 from;
    Vec2 to;
    Vec2 spark;
};

inline constexpr double laser_length = 3000;  // px
inline constexpr double laser_step = 5;       // px, of the cannon's march
inline constexpr double reflected_step = 10;  // px, of a wall's march
inline constexpr int most_reflections = 12;   // a ray trapped between walls stops here

/// The mirror of a direction in a wall of that angle: 2 x angle + 180 - direction, in 0..360.
double reflect(double direction, double wall_angle);

/// Marches the ray from `start` along `direction` for `length` px and follows its reflections. A ray that
/// makes no headway (one that starts inside a wall) stops, and so does one after `most_reflections`.
std::vector<LaserSegment> trace_laser(Vec2 start, double direction, double length,
                                      const std::vector<LaserWall>& walls);

}  // namespace vexo::games::no_stop_ball
