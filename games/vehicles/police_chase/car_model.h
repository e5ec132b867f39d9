#pragma once
// The four-wheel top-down car: a body with four wheel bodies joined to it, driven by forces on the wheels,
// steered by turning the front wheels and by torque on the body, and kept from sliding sideways by taking
// part of every body's sideways velocity away on every update. The player's car and the police cars share it.
//
// Angles: the body's rotation grows clockwise on the screen and the nose is its local -y axis, so the heading
// (counter-clockwise, 0 right, 90 up) is 90 - rotation. Speeds are px per step, forces and torques the
// world's.

#include <vector>

#include "runtime/physics.h"
#include "runtime/ref.h"
#include "runtime/world.h"

namespace vexo::games::police_chase {

/// One kind of car's constants.
struct CarTraits {
    double max_speed = 19;            // px per step: drive force only up to this; torque scale going forward
    double max_speed_rev = 19;        // px per step: reverse force only up to this; torque scale reversing
    double engine_acc = 150;          // forward force on each powered wheel
    double engine_brk = 16;           // braking force on each powered wheel
    double engine_rev = 150;          // reverse force on each powered wheel
    double max_wheel_angle = 40;      // degrees: steering lock, and the joint's limit
    double wheel_angle_velocity = 7;  // degrees per update
    double torque_acc = 6;
    double torque_rev = 8;
    double torque_damp =
        0.1;           // degrees per second taken off the spin per update while the wheels are straight
    double drift = 8;  // sideways-velocity removal factor
};

inline constexpr CarTraits player_traits{};
/// The police replace five of the player's values.
inline constexpr CarTraits police_traits{
    .max_speed = 30, .max_speed_rev = 4, .engine_rev = 3, .torque_acc = 50, .torque_rev = 4};

/// Where a wheel sits, from the car's position in its own frame (-y is the nose), and what it does.
struct WheelPlace {
    Vec2 offset;
    bool rotatable;
    bool powered;
};
inline constexpr WheelPlace wheel_places[] = {
    {{-27, -35}, true, true},
    {{27, -35}, true, true},
    {{-30, 42}, false, true},
    {{30, 42}, false, true},
};

/// The drive command: forward, coast, or brake and reverse.
enum class Drive : int { reverse = -1, coast = 0, forward = 1 };

/// The drive force on each powered wheel, along its local y axis (negative pushes toward the nose).
double drive_force(const CarTraits& traits, Drive acc, double speed, bool moving_forward);
/// The steering angle one update later: toward the wanted `steer` (clamped to the lock) by at most the
/// wheels' rate.
double next_wheel_angle(const CarTraits& traits, double current, double steer);
/// The steering torque (positive turns clockwise).
double steering_torque(const CarTraits& traits, Drive acc, double steer, double speed, bool moving_forward);
/// Takes part of a body's velocity along its local x axis away, as `drift` / max(speed, 1) of it; returns the
/// amount taken. Below a speed of 8 that is more than all of it, so the slide flips; below 4 it grows.
double kill_sideway_speed(Body& body, double drift);

class FourWheelCar;

/// A wheel of a car: a body joined to the car's, turned with the steering if it is a front wheel.
class o_b2d_wheel final : public Instance {
public:
    o_b2d_wheel(const SpriteDef& look, const WheelPlace& place)
        : rotatable(place.rotatable), powered(place.powered), look_(look), offset_(place.offset) {}
    void on_create() override;
    /// Drawn where its joint holds it on the car. In an update in which a kerb stops the car's body short,
    /// the wheel's own body is carried on for that step and the joint has it back in the next; the picture
    /// keeps to the car meanwhile.
    void on_draw(Draw& pen) override;

    Ref<FourWheelCar> padre;  // the car it belongs to
    bool rotatable;           // front, steered
    bool powered;             // receives drive force
    Joint joint;
    Body body{*this};

private:
    const SpriteDef& look_;
    Vec2 offset_;  // its place in the car's own frame
};

/// The model that both kinds of car run; the game's handlers live in the classes below it.
class FourWheelCar : public Instance {
public:
    CarTraits traits;
    Drive acc = Drive::coast;
    double steer_dir = 0;
    std::vector<Ref<o_b2d_wheel>> wheels;
    Body body{*this};

    /// Sets the player's values, the commands to 0 and empties the wheels.
    void car_init();
    /// Makes a wheel at an offset of the car's own frame and joins it to the body.
    o_b2d_wheel& car_add_wheel(const WheelPlace& place, const SpriteDef& look);
    /// The model's update, once per step after the step's collisions.
    void car_update(Drive drive, double steer);
    void destroy_wheels();

    double rotation() const { return body.rotation(); }
    double heading() const { return 90 - body.rotation(); }
    double car_speed() const { return body.velocity().length(); }
    bool moving_forward() const { return body.velocity().dot(lengthdir(1, heading())) > 0; }
    /// The steering angle of the front wheels that the last update set, degrees.
    double wheel_angle() const { return wheel_angle_; }

protected:
    /// The body and the four wheels, for the car's picture and wheel picture.
    void build(const SpriteDef& wheel_look);

private:
    double wheel_angle_ = 0;
};

}  // namespace vexo::games::police_chase
