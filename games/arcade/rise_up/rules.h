#pragma once
// The rules of rise up that need no room: the world, the clocks, the turret's aim and the wave placements.

#include <cmath>

#include "runtime/geometry.h"
#include "runtime/room.h"
#include "shell/round/round.h"

namespace vexo::games::rise_up {

// The usual round: full panel, physics celebration; the drag handle carries it.
inline constexpr shell::RoundStyle round_style{.play_depth = -100};  // the menu icon over what falls

// The obstacles' densities and impulses are meant for a world of 1/32 m per px.
inline constexpr PhysicsSettings physics{.metres_per_px = 1.0 / 32, .gravity = {0, 10}};

inline constexpr Vec2 room_size{900, 1600};
inline constexpr Vec2 support_at{450, 1310};
inline constexpr Vec2 shield_start{450, 1080};
inline constexpr double shield_margin = 15;  // px the shield keeps inside the room's edges
inline constexpr double fall_out = 1650;     // px: an obstacle below this is gone

// ---- Clocks ----------------------------------------------------------------------------------------
inline constexpr int score_every = 60;    // steps
inline constexpr int first_stage = 1000;  // steps to stage 1
inline constexpr int stage_every = 1200;  // steps between later stages
inline constexpr int finish_stage = 20;

/// The step (from the start of play) at which stage n begins.
constexpr int stage_begins(int n) { return n <= 0 ? 0 : first_stage + stage_every * (n - 1); }

// ---- Turret ----------------------------------------------------------------------------------------
inline constexpr Vec2 turret_at{450, 1050};
inline constexpr int turret_seconds = 25;
inline constexpr int fire_every = 3;           // steps
inline constexpr double muzzle = 50;           // px from its centre
inline constexpr double bullet_impulse = 200;  // N s
inline constexpr double turn_most = 10;        // degrees per step

/// The turret's rotation (degrees clockwise on the screen) after one step toward the finger's direction d
/// (degrees counter-clockwise): the shorter way round, at most 10 degrees. Its facing is thus the finger's
/// direction mirrored in the horizontal.
inline double turn_toward(double r, double d) {
    // The remainder is taken into 0..360 also for a rotation that has wound far below zero (a finger
    // circled round the turret the other way), so that it still turns the shorter way.
    double wrapped = std::fmod(r - d + 540, 360);
    if (wrapped < 0) wrapped += 360;
    return r - std::clamp(wrapped - 180, -turn_most, turn_most);
}
/// The facing of a rotation r clockwise on the screen, as a unit vector in room px (y down).
inline Vec2 facing(double r) {
    const double a = r * 3.14159265358979323846 / 180;
    return {std::cos(a), std::sin(a)};
}

// ---- Wave placements -------------------------------------------------------------------------------
// Five to a row: the i-th piece's column and row.
constexpr int column_of(int i) { return i % 5; }
constexpr int row_of(int i) { return i / 5; }
constexpr Vec2 grid(int i) { return {300.0 + 70 * column_of(i), -150.0 + 70 * row_of(i)}; }
constexpr Vec2 cross_grid(int i) { return {200.0 + 120 * column_of(i), 100.0 * row_of(i)}; }
constexpr Vec2 square_block(int i) { return {380.0 + 40 * column_of(i), 40.0 * row_of(i)}; }
constexpr Vec2 diagonal(int i) { return {280.0 + 20 * i, 5.0 + 20 * i}; }
/// Block j of row k (from 1) of a pyramid.
constexpr Vec2 pyramid(int k, int j) { return {457.0 - 37 * (k - 1) + 74 * j, -448.0 + 64 * (k - 1)}; }
constexpr Vec2 finish_spike(int i) { return {25.0 + 70 * (i % 15), 0}; }

}  // namespace vexo::games::rise_up
