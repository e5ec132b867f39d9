#pragma once
// The rules of car drift that need no room: the car's constants and feel, the steering, the fuel and the
// rings.

#include <cstddef>
#include <iterator>

#include "games/vehicles/common/tyre_car.h"
#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::car_drift {

/// The full panel and the physics celebration; the display stands on the screen layer in whole numbers.
inline constexpr shell::RoundStyle round_style{
    .placement = shell::Placement::screen, .round_down = true, .play_depth = -100};

/// The car drift constants of the tyre car.
inline constexpr vehicles::TyreCarConstants tyre_constants{.friction_strength = 750,
                                                           .center_to_front = 40,
                                                           .skid_side_offset = 16,
                                                           .rear_skid_forward = 20,
                                                           .return_divisor = 3};

inline constexpr double acceleration_speed = 1;              // px per step, of which a third is taken
inline constexpr double drive = acceleration_speed * 2 / 3;  // px per step added along the heading
inline constexpr double touch_steer = 15;                    // degrees per step while a half is held
inline constexpr double touch_lock = 45;                     // degrees
inline constexpr double key_left_limit = 60;                 // degrees: the Left key climbs to here
inline constexpr double key_right_lock = 45;                 // degrees
inline constexpr int smoke_every = 2;                        // steps between puffs
inline constexpr double smoke_fall = 5;                      // px per step, downward
inline constexpr double smoke_spin = 10;                     // degrees per step, clockwise
inline constexpr double smoke_fade = 0.05;                   // opacity per step
inline constexpr double wheel_ahead = 0.55 * tyre_constants.center_to_front;  // px: 22
inline constexpr double wheel_side =
    tyre_constants.center_to_front / 2 - tyre_constants.center_to_front / 12;  // 16.67
inline constexpr double wheel_turn = 0.8;                                      // of the steering angle

inline constexpr int steps_per_point = 100;  // 0.01 a step, 0.6 a second of driving
/// The running score after `steps` steps of driving. Counted in whole steps: a sum of 0.01s drifts off the
/// hundredths (500 of them make 4.99999...), and the score shows rounded down.
constexpr double driven_score(long steps) { return static_cast<double>(steps) / steps_per_point; }
inline constexpr double fuel_per_frame = 0.002;  // a full tank lasts 500 frames
inline constexpr double fuel_per_coin_step = 0.06;
inline constexpr int coin_count = 18;
inline constexpr double coin_step_angle = 150;    // degrees between coins made one after the other
inline constexpr double coin_grow = 0.15;         // scale per step once touched
inline constexpr int coin_life_after_touch = 11;  // steps: it goes when its scale passes 2.5
inline constexpr double ring_radius_min = 190, ring_radius_max = 230;  // px
inline constexpr double ring_spread = 200;                             // px either side of the view's centre
inline constexpr double ring_spacing_views = 1.2;                      // view heights between rings' triggers
inline constexpr double ring_place_views = 1.5;  // a ring stands at 1.5 x the view's top
inline constexpr double cleanup_below = 3200;    // px below the view's top
inline constexpr double camera_drop = 20;        // px the car sits below the view's centre
inline constexpr double wall_from_view = 750;    // px: moving walls stand at the view's top - half + this
inline constexpr int goal_hp = 10;
inline constexpr double goal_speed_hit = 1;  // px per step of change that hurts
inline constexpr double goal_spin_hit = 50;  // degrees per second of change that hurts
inline constexpr int goal_pieces = 12;
inline constexpr double tutorial_slide = 30;  // px per frame
inline constexpr double score_slide = 15;     // px per frame
inline constexpr double score_rest = 350;     // px of slide: the score rests at view centre y - 485
inline constexpr double logo_speed = 25;      // px per step along its path

/// The car's feel, tuned together. Each step the grip of both axles takes about 2k / (3600 m s) of a
/// sideways slide away (k the friction factor, m the mass in kg, s the scale in m per px). With k at 750 a
/// light car grips like a rail and never drifts: at a share near 0.1 a full turn slips the tail by 8 degrees
/// and leaves no mark. A heavy car (a share near 0.013) swings its tail out by 20 degrees and more in a held
/// turn, so the rear slides over 3 px per step and lays its skid marks, and still straightens within a
/// second of letting go. Little angular damping lets the swing carry. Only damping holds the top speed: the
/// drive adds 2/3 px per step each step and damping d per second takes d / 60 of the speed, so the car
/// settles at 40 / d px per step; rings stand 2880 px apart and a tank lasts 500 frames, so it must do well
/// over 6.
namespace feel {
inline constexpr double metres_per_px = 0.1;    // 20 px per update at most: the car stays well below
inline constexpr double density = 12;           // kg/m^2: 312 kg
inline constexpr double linear_damping = 3.2;   // per second: a top speed of 12.5 px per step
inline constexpr double angular_damping = 0.5;  // per second: the swing of a drift carries
/// The body of the car picture (px, the nose along +x), its rounded nose cut in four facets that meet in a
/// point. A flat nose pressed into a kerb settles flush against it and the car stands there for good, for
/// the tyres only turn it while it rolls; a pointed one tips to one side and slides along the kerb, where
/// the steering takes hold again.
inline constexpr Vec2 outline[] = {{-38, -18}, {24, -18}, {36, -11}, {40, 0}, {36, 11}, {24, 18}, {-38, 18}};
constexpr double outline_area() {
    double twice = 0;
    for (std::size_t i = 0; i < std::size(outline); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % std::size(outline)];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;  // px^2
}
inline constexpr double mass = density * outline_area() * metres_per_px * metres_per_px;  // kg
/// The kerbs give the car no grip, so that it glances off them, and a little bounce.
inline constexpr double kerb_friction = 0;
inline constexpr double kerb_restitution = 0.3;
inline constexpr double grip_share = 2 * tyre_constants.friction_strength / (3600 * mass * metres_per_px);
static_assert(grip_share > 0.008 && grip_share < 0.03, "the car would slide like soap or grip like a rail");
inline constexpr double top_speed = drive * 60 / linear_damping;  // px per step
static_assert(top_speed > 10, "the rings lie too far apart for a tank of fuel");
}  // namespace feel

/// The steering after one step of input, before its return to centre: a touch on the left half (or on the
/// right half) of the view, then the keyboard's Left and Right arrows.
struct SteerInput {
    enum class Touch { none, left, right } touch = Touch::none;
    bool left_key = false;
    bool right_key = false;
};
double steer(double richting, SteerInput in);

/// The y below which the next ring is made, after the car passed `limit` with the view `view_height` high.
constexpr double next_ring_limit(double limit, double view_height) {
    return limit - ring_spacing_views * view_height;
}
/// The angle of coin `k` (1..18) on its ring, degrees.
constexpr double coin_angle(int k) { return coin_step_angle * k; }

}  // namespace vexo::games::car_drift
