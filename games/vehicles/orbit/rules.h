#pragma once
// The rules of orbit that need no room: the ring, the arcs of coins, the shots' aim and the stage colours.

#include <array>
#include <vector>

#include "runtime/color.h"
#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::orbit {

inline constexpr shell::RoundStyle round_style{.celebration = shell::Celebration::plain,
                                               .back_key = shell::BackKey::manual,
                                               .over_world = shell::OverWorld::speed_only};

inline constexpr Vec2 room_size{900, 1600};
inline constexpr Vec2 centre = room_size / 2;  // C: the turret and the middle of the ring
inline constexpr double turret_radius = 300;   // px: the inner disc
inline constexpr double ring_gap = 110;        // px from the turret's radius out to the player's ring
inline constexpr double ring_radius = turret_radius + ring_gap;  // 410
inline constexpr double coin_radius = 408;                       // px from C
inline constexpr double turn_step = 3;                           // degrees a step
inline constexpr double arc_spacing = 20;                        // degrees between the coins of an arc
inline constexpr int arc_min = 1, arc_max = 17;                  // coins in an arc
inline constexpr int first_shot_delay = 15;                      // steps: a quarter of the room speed
inline constexpr int shot_every = 5;                             // steps
inline constexpr double shot_speeds[] = {17, 19};                // px per step
inline constexpr double aim_spread = 380;   // px: the largest offset from the player that a shot aims at
inline constexpr int shot_fade_after = 17;  // steps
inline constexpr double shot_fade = 0.1;    // opacity a step
inline constexpr int hit_particles = 20;

/// The nine stage colours, one chosen at the room's start.
inline constexpr std::array<Color, 9> stage_colors{
    Color::rgb(255, 0, 0),    Color::rgb(128, 128, 128), Color::rgb(0, 128, 0),
    Color::rgb(255, 160, 64), Color::rgb(128, 0, 128),   Color::rgb(0, 128, 128),
    Color::rgb(128, 128, 0),  Color::rgb(255, 0, 255),   Color::rgb(0, 0, 255)};

/// Where the player stands at an angle on its ring.
inline Vec2 ring_point(double dir) { return centre + lengthdir(ring_radius, dir); }

/// The angles of an arc of k coins: 20, 40, ..., 20 k degrees.
inline std::vector<double> arc_angles(int k) {
    std::vector<double> angles;
    for (int i = 1; i <= k; ++i) angles.push_back(arc_spacing * i);
    return angles;
}

/// The player's turn this step: clockwise (down in angle) while it goes the clockwise way.
constexpr double turn_of(bool clockwise) { return clockwise ? -turn_step : turn_step; }

/// The point a shot heads for: the player moved by the same offset on both axes.
constexpr Vec2 aim_at(Vec2 player, double offset) { return {player.x + offset, player.y + offset}; }

}  // namespace vexo::games::orbit
