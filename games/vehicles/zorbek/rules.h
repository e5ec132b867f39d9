#pragma once
// The rules of zorbek that need no room: the terrain's profile and coins, the score of a distance, the
// reading of the touches, and the truck's feel.

#include <cmath>
#include <vector>

#include "runtime/color.h"
#include "runtime/geometry.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::zorbek {

// ---- The round -------------------------------------------------------------------------------------

inline constexpr shell::EndDisplay end_display{
    {{11, -228}, 1}, {{5, 15}, 0.45}, {{163, 700}, 1}, {{0, 250}, 0.9}, {{0, 180}, 1}};
inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .celebration = shell::Celebration::horns_only,
                                               .placement = shell::Placement::view,
                                               .display = &end_display,
                                               .best_check = shell::BestCheck::while_over,
                                               .back_key = shell::BackKey::manual,
                                               .over_world = shell::OverWorld::celebration,
                                               .horns = shell::HornAnchor::half_view_top};

// ---- The terrain -----------------------------------------------------------------------------------

inline constexpr int profile_points = 2500;
inline constexpr double plate_width = 25;      // px, the band's thickness
inline constexpr double plate_angle = 90;      // degrees: the thickness is measured upward
inline constexpr double profile_scale = 10;    // px per profile unit
inline constexpr double profile_ground = 800;  // px: the room y of level 0

struct Profile {
    std::vector<double> x;      // profile units
    std::vector<double> level;  // grows downward
};

/// The ground's profile: a wall, ten flat points, then n - 4 points of random slopes.
Profile scr_generate_terrain(int n, Rng& rng);

/// A profile point in the room.
constexpr Vec2 profile_to_room(double x, double level) {
    return {profile_scale * x, profile_ground + profile_scale * level};
}

/// The frame (0 to 2) of a coin laid on a segment that starts at x; coins lie only beyond x 1500.
int coin_frame(double start_x, Rng& rng);
inline constexpr double coins_from = 1500;  // px

/// The life a coin of a frame gives back.
constexpr double coin_life(int frame) { return frame == 2 ? 0.013 : 0.01; }
inline constexpr double life_drain = 0.0003;  // per drawn frame: a full bar lasts 3,334 frames

/// The running score of a distance driven: a point per 333 1/3 px, none behind the start.
inline double distance_score(double distance) { return distance < 0 ? 0 : std::floor(0.003 * distance); }

/// A colour from hue, saturation and value, each on a 0..255 scale.
Color hsv255(double h, double s, double v);

// ---- Driving ---------------------------------------------------------------------------------------

enum class Drive : unsigned char { none = 0, forward = 1, backward = 2, brake = 3 };

/// How the held touches and keys drive. Each side counts once however many fingers hold it, and both sides
/// at once brake; the Down key brakes too.
constexpr Drive drive_of(bool forward, bool backward, bool brake_key) {
    if (brake_key || (forward && backward)) return Drive::brake;
    if (forward) return Drive::forward;
    if (backward) return Drive::backward;
    return Drive::none;
}

/// The wheel's torque: 0.2 in the air and up to 7.4 on the ground, negated backward.
constexpr double wheel_torque(double contact_factor, double speed_multiplier, double thrust_factor) {
    return 0.2 + 0.9 * contact_factor * speed_multiplier * thrust_factor;
}

/// The truck's feel. The rules fix the truck's body, its wheels' joints and torques; these are ours, tuned
/// by driving it over the hills with the bot and by hand.
namespace feel {
// 1 px is 1.26 cm: the truck is 1.9 m long and its wheels have a 26 cm radius. At 1 cm a px the rules'
// torque, which acts through both updates of a step, threw the truck and its ball about (the bot kept the
// ball to 15 points on 4 seeds in 10); at this scale it climbs every hill briskly and keeps it on 10 in 10.
inline constexpr double metres_per_px = 0.0126;
// 22 m/s^2 at 1 cm a px, kept in px: jumps come down quickly enough to keep the ball; less would float it
// out.
inline constexpr double gravity = 22 * 0.0126 / 0.01;  // m/s^2
inline constexpr double wheel_radius = 21;             // px: a little below the chassis' floor at y + 30
inline constexpr double wheel_density = 2.0;  // heavier wheels keep the truck low and its nose down on crests
inline constexpr double wheel_friction = 20;  // the rules' grip, and 3 while braking
inline constexpr double brake_friction = 3;
inline constexpr double wheel_restitution = 0.05;
inline constexpr double ball_radius = 15;     // px: sits well down in the 21 px deep bed between its posts
inline constexpr double ball_density = 0.35;  // light, so that the bed's posts hold it
inline constexpr double ball_friction = 1.0;  // it rolls with the bed rather than sliding off it
inline constexpr double ball_restitution = 0.2;
inline constexpr double ball_damping = 1.0;  // per second: air drag that takes the height out of its bounces
inline constexpr double ball_spin_damping =
    5;  // per second: it would rather ride the bed than roll up a post
inline constexpr double sign_density = 0.5;
inline constexpr double sparkle_radius = 8;
}  // namespace feel

inline constexpr double speed_multiplier = 8;
inline constexpr double max_hspeed = 20;   // px per step
inline constexpr double edge_margin = 35;  // px: the truck and the ball are kept this far inside the view

}  // namespace vexo::games::zorbek
