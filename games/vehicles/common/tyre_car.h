#pragma once
// The two-axle tyre car of the top-down driving games: one rigid body whose two axle points are held
// against sliding sideways, the front one turned by the steering. The rules are plain values and functions;
// each game drives them with its own constants and applies the answers to its car's body.

#include <array>

#include "runtime/geometry.h"

namespace vexo::games::vehicles {

/// One game's constants of the car.
struct TyreCarConstants {
    double friction_strength = 0;   // k: world force per px per step of sideways slide, at each axle
    double center_to_front = 0;     // c: px from the body's position to each axle point along the heading
    double skid_side_offset = 0;    // px from the axle point to each tyre's track, sideways
    double rear_skid_forward = 20;  // px from the rear axle point, forward, to its tracks
    double return_divisor = 1;      // d: an untouched steering loses a d-th of itself per step
};

inline constexpr double skid_speed = 3;     // px per step of sideways slide above which the tyres mark
inline constexpr double centre_snap = 3;    // degrees: an untouched steering this close to 0 snaps to it
inline constexpr int skid_track_count = 4;  // front left, front right, rear left, rear right

/// One axle point and what it measured.
struct Axle {
    Vec2 point;           // room px, as computed in the latest update
    Vec2 previous;        // the point of the update before
    Vec2 velocity;        // px per step; trails the body by one update
    double length = 0;    // of the velocity
    double sideways = 0;  // px per step of sideways slide, never negative
};

/// A skid node to make: its track (0 front left .. 3 rear right), where, and the slide that made it.
struct SkidNode {
    int track = 0;
    Vec2 at;
    double sideways = 0;  // px per step
};

/// What one update asks of the car's body and its skid tracks.
struct AxleForces {
    Vec2 front_force, rear_force;  // world units, at the axle points
    std::array<SkidNode, skid_track_count> nodes{};
    int node_count = 0;
};

/// Adds `step` degrees of steering while short of `limit` (in the direction of `step`), then holds the
/// steering at `limit` when `clamp` is set.
double steer_towards(double richting, double step, double limit, bool clamp = true);

/// The return to centre of an untouched steering: each side's key, when not held, lets the steering on its
/// side lose a d-th of itself; with neither key held, a steering within 3 degrees of 0 becomes 0.
double return_to_centre(double richting, bool left_held, bool right_held, double divisor);

/// The sideways friction at one axle point: the slide along the sideways direction `theta` (degrees) is
/// met by -k s n. Sets the axle's length and sideways speed.
Vec2 sideways_friction(Axle& axle, double theta, double friction_strength);

class TyreCar {
public:
    explicit TyreCar(const TyreCarConstants& constants) : constants_(constants) {}

    double richting = 0;  // steering angle of the front axle, degrees, positive to the left
    Axle front, rear;

    /// Both axle points from the body's place and heading (degrees counter-clockwise), at rest.
    void place(Vec2 position, double heading);
    /// Each axle's velocity from its two stored points, which then move on by one update.
    void measure();
    /// The axle points anew from the body, their friction and their skid nodes.
    AxleForces grip(Vec2 position, double heading);

    const TyreCarConstants& constants() const { return constants_; }

private:
    TyreCarConstants constants_;
};

}  // namespace vexo::games::vehicles
