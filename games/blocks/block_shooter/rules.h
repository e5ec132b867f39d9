#pragma once
// The rules of block shooter that need no room: the grid, where new blocks go, a block's colour and the
// throw.

#include <array>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::block_shooter {

inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::full,
                                               .celebration = shell::Celebration::plain,
                                               .back_key = shell::BackKey::always,
                                               .play_depth = -10};

inline constexpr Vec2 room_size{900, 1600};

// ---- The grid --------------------------------------------------------------------------------------

inline constexpr int grid_size = 7;
inline constexpr double cell_pitch = 128;  // px

/// A cell: its row from the top and its column from the left.
struct Cell {
    int i = 0;
    int e = 0;
    bool operator==(const Cell&) const = default;
};

constexpr Vec2 cell_centre(Cell c) { return {67 + cell_pitch * c.e, 213 + cell_pitch * c.i}; }

/// Where blocks or placeholders stand (matriz).
struct Grid {
    std::array<std::array<bool, grid_size>, grid_size> taken{};
    bool& at(Cell c) { return taken[static_cast<std::size_t>(c.i)][static_cast<std::size_t>(c.e)]; }
    bool empty() const;
};

/// Scans the grid row by row and takes each empty cell with a chance of 1 in 8 while `count` lasts; the
/// cells taken, in scan order. The scan may take fewer than `count`.
std::vector<Cell> place_blocks(Grid& grid, int count, Rng& rng);
/// The round's first blocks: 3 to 5 by the scan, and one cell in any case, so that a round never starts on
/// an empty grid.
std::vector<Cell> first_blocks(Grid& grid, Rng& rng);

// ---- Blocks ----------------------------------------------------------------------------------------

inline constexpr int first_points_max = 6;
inline constexpr int warning_points = 8;  // above this a block blinks and the warning sounds
inline constexpr int losing_points = 11;  // a block that reaches this ends the round
inline constexpr int blink_every = 21;    // steps

/// A block's hue on the 0..255 scale: 90 at 1 point down to 0 at 10.
constexpr double block_hue(int points) { return 100 - 10.0 * points; }
/// Where a block's number stands from its centre, by the block's look.
constexpr Vec2 number_offset(int frame) {
    constexpr std::array<Vec2, 5> offsets{{{0, 0}, {-30, -20}, {30, -20}, {30, 20}, {-30, 20}}};
    return offsets[static_cast<std::size_t>(frame) % offsets.size()];
}

// ---- The ball and the clock ------------------------------------------------------------------------

inline constexpr Vec2 ball_start{450, 990};
inline constexpr double throw_speed = 35;  // px per step
inline constexpr double slowdown = 0.09;   // px per step, each step
inline constexpr double aim_top = 70;      // screen px: a finger above this does not aim
inline constexpr int growth_delay = 60;    // steps from a rest to the blocks' growth
inline constexpr int first_clock = 700;
inline constexpr int clock_tick = 30;  // steps
inline constexpr Rect start_zone{0, 125, 720, 1100};
inline constexpr int watcher_delay = 60;  // steps from the room's start

}  // namespace vexo::games::block_shooter
