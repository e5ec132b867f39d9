#pragma once
// The rules of battle aerial that need no room: turning toward a heading, the frame of a heading, an enemy's
// firing test and the planes' numbers.

#include <cmath>

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::battle_aerial {

inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::plain,
                                               .placement = shell::Placement::screen,
                                               .end_order = shell::EndOrder::option_room_first};

inline constexpr Vec2 room_size{720, 1280};
inline constexpr Vec2 screen_layer{720, 1280};
inline constexpr double screen_to_canvas = 900.0 / 720.0;  // the virtual keys are laid out on the layer

// Every plane and missile.
inline constexpr double max_hp = 100;
inline constexpr double entity_max_speed = 8;  // px per step
inline constexpr double boost = 2;             // px per step added along the heading while thrusting
// The player's plane.
inline constexpr double plane_gravity = 0.07;  // px per step per step
inline constexpr double plane_friction = 0.025;
inline constexpr double glide_turn = 4;  // degrees a step
inline constexpr double boost_turn = 5;
inline constexpr int shot_cooldown = 8;  // steps
// Enemies.
inline constexpr double enemy_gravity = 0.05;
inline constexpr double enemy_glide_turn = 3;
inline constexpr double enemy_boost_turn = 1;
inline constexpr int enemy_shot_cooldown = 20;
inline constexpr double enemy_range = 600;  // px
inline constexpr double enemy_cone = 45;    // degrees of plain difference
inline constexpr int most_enemies = 5;
inline constexpr int first_enemies = 60;  // steps
inline constexpr int enemies_every = 240;
// Shots.
inline constexpr double bullet_speed = 10;
inline constexpr double bullet_min_speed = 5;
inline constexpr int bullet_decay = 120;  // steps, twice the room speed
inline constexpr double player_damage = 60;
inline constexpr double enemy_damage = 10;
inline constexpr double missile_damage = 50;
inline constexpr double repair = 10;
inline constexpr int pickup_life = 500;  // steps
inline constexpr int end_delay = 90;     // steps from the plane's loss to the end of round
inline constexpr int score_every = 60;   // steps

/// The angle moved toward a target angle by at most `step`; across more than half a turn the target is taken
/// one turn nearer. Not wrapped into 0..360.
inline double angle_approach(double angle, double target, double step) {
    if (std::abs(angle - target) > 180) target = target > 180 ? target - 360 : target + 360;
    if (std::abs(target - angle) <= step) return target;
    return angle + (target > angle ? step : -step);
}

/// The frame that shows a heading, out of `frames`; a heading below 0 or past 360 shows its turn's frame.
inline int frame_for_heading(double heading, int frames) {
    const int f = static_cast<int>(std::floor(heading / 360 * frames));
    return ((f % frames) + frames) % frames;
}

/// Whether an enemy plane fires: near enough and within 45 of the direction by plain difference, so that one
/// aimed across 0/360 holds its fire.
inline bool enemy_fires(double distance, double direction_to_player, double heading) {
    return distance < enemy_range && std::abs(direction_to_player - heading) < enemy_cone;
}

/// The heading after a turn by the player: wrapped back into 0..360 by one turn.
inline double turned(double heading, double by) {
    heading += by;
    if (heading > 360) heading -= 360;
    if (heading < 0) heading += 360;
    return heading;
}

}  // namespace vexo::games::battle_aerial
