/*
 * Drives a car seen from above as a physics body with separate wheel bodies jointed to it. The
 * free functions turn a car's traits and its present motion into a force, a wheel angle, a torque
 * and a cut in sideways slip, and car_update applies them to the bodies in that order. build has
 * to run first, since it makes the body, the traits and the wheels that the update works on. The
 * wheels and the car hold references to each other, and both sides check that the other still
 * exists.
 */
#include "games/vehicles/police_chase/car_model.h"

#include <algorithm>
#include <cmath>

#include "games/vehicles/police_chase/rules.h"

namespace vexo::games::police_chase {

namespace {
double sign(double v) { return (v > 0) - (v < 0); }
}  // namespace

// Forward is negative because the car's nose points along its local -y. Above the top speed the
// engine gives nothing and does not brake. Reverse acts as the brake, at any speed, while the car
// still rolls forward, and drives backward after that.
double drive_force(const CarTraits& traits, Drive acc, double speed, bool moving_forward) {
    if (acc == Drive::forward && speed <= traits.max_speed) return -traits.engine_acc;
    if (acc == Drive::reverse) {
        if (moving_forward) return traits.engine_brk;
        if (speed <= traits.max_speed_rev) return traits.engine_rev;
    }
    return 0;
}

// With a limit of 30 and a rate of 5, a wheel at 10 asked for 90 aims at 30 and gets to 15 in this
// call. A steer of 0 brings it back to straight at the same rate.
double next_wheel_angle(const CarTraits& traits, double current, double steer) {
    const double wanted = std::clamp(steer, -traits.max_wheel_angle, traits.max_wheel_angle);
    const double turn = std::clamp(angle_difference(wanted, current), -traits.wheel_angle_velocity,
                                   traits.wheel_angle_velocity);
    return current + turn;
}

double steering_torque(const CarTraits& traits, Drive acc, double steer, double speed, bool moving_forward) {
    double torque = traits.torque_acc;
    double scale = traits.max_speed;
    if (acc == Drive::reverse || !moving_forward) {
        torque = -traits.torque_rev;
        scale = traits.max_speed_rev;
    }
    // No torque at a standstill, so a parked car cannot spin on the spot. It grows with speed and
    // is full from half the top speed on: a quarter of the top speed gives half of it.
    return torque * sign(steer) * std::min(2 * speed / scale, 1.0);
}

double kill_sideway_speed(Body& body, double drift) {
    const Vec2 v = body.velocity();
    const Vec2 axis = lengthdir(1, -body.rotation());
    const double s = axis.dot(v);
    // Takes off at most drift, in proportion to how much of the motion is sideways: with 4 of a
    // speed of 5 sideways and a drift of 1, it removes 0.8. The floor of 1 avoids dividing by zero
    // when the body is still.
    const double m = s * drift / std::max(v.length(), 1.0);
    body.set_velocity(v - axis * m);
    return m;
}

void o_b2d_wheel::on_create() {
    sprite = &look_;
    frame_speed = 0.5;
    depth = 10;  // under the car
    body.create({.linear_damping = feel::linear_damping, .angular_damping = feel::angular_damping});
    body.add_box(feel::wheel_half_size, {.density = feel::wheel_density});
}

void o_b2d_wheel::on_draw(Draw& pen) {
    const FourWheelCar* car = padre.get();
    // Placed from the car, not from the wheel's own body, so any give in the joint does not show.
    const Vec2 at = car ? car->position() + rotated(offset_, -car->rotation()) : position();
    pen.sprite(*sprite, frame, at, scale, angle, tint, alpha);
}

void FourWheelCar::car_init() {
    traits = player_traits;
    acc = Drive::coast;
    steer_dir = 0;
    wheels.clear();
}

void FourWheelCar::build(const SpriteDef& wheel_look) {
    body.create({.linear_damping = feel::linear_damping, .angular_damping = feel::angular_damping});
    body.add_box(feel::body_half_size, {.density = feel::body_density, .friction = 0.3, .restitution = 0.3});
    // Has to come before the wheels are added: it clears the list, and the joint limits read the
    // traits it sets.
    car_init();
    for (const WheelPlace& p : wheel_places) car_add_wheel(p, wheel_look);
}

o_b2d_wheel& FourWheelCar::car_add_wheel(const WheelPlace& place, const SpriteDef& look) {
    o_b2d_wheel& wheel = world().create<o_b2d_wheel>(position() + place.offset, look, place);
    wheel.padre = Ref<FourWheelCar>(*this);
    if (place.rotatable) {
        wheel.joint = join_revolute(body, wheel.body,
                                    {.anchor = wheel.position(),
                                     .limits = true,
                                     .lower = -traits.max_wheel_angle,
                                     .upper = traits.max_wheel_angle});
    } else {
        // A prismatic joint allows no relative rotation, so a fixed wheel stays in line with the
        // car.
        wheel.joint =
            join_prismatic(body, wheel.body, {.anchor = wheel.position(), .axis = {1, 0}, .limits = true});
    }
    wheels.emplace_back(wheel);
    return wheel;
}

void FourWheelCar::car_update(Drive drive, double steer) {
    const double speed = car_speed();
    const bool forward = moving_forward();
    const double force = drive_force(traits, drive, speed, forward);
    bool steered = false;
    for (const Ref<o_b2d_wheel>& ref : wheels) {
        o_b2d_wheel* wheel = ref.get();
        if (!wheel) continue;
        if (wheel->powered && force != 0) wheel->body.apply_local_force({}, {0, force});
        if (wheel->rotatable) {
            // The first steerable wheel sets the angle and the others copy it, so they stay
            // parallel and the angle advances once per update.
            if (!steered) {
                const double current = angle_difference(wheel->body.rotation(), rotation());
                wheel_angle_ = next_wheel_angle(traits, current, steer);
                steered = true;
            }
            wheel->body.set_rotation(rotation() + wheel_angle_);
            wheel->body.set_angular_velocity(0);
        }
        kill_sideway_speed(wheel->body, traits.drift);
    }
    if (!steered) wheel_angle_ = 0;
    kill_sideway_speed(body, traits.drift);
    body.apply_torque(steering_torque(traits, drive, steer, speed, forward));
    if (wheel_angle_ == 0) {
        const double spin = body.angular_velocity();
        body.set_angular_velocity(spin - sign(spin) * traits.torque_damp);
    }
    // Damping alone only nears zero, so a coasting car is stopped outright once it is this slow.
    // The speed is read again because the slip cut above has changed it.
    if (drive == Drive::coast && car_speed() <= 0.2) body.set_velocity({});
}

void FourWheelCar::destroy_wheels() {
    for (const Ref<o_b2d_wheel>& ref : wheels)
        if (o_b2d_wheel* wheel = ref.get()) wheel->destroy();
}

}  // namespace vexo::games::police_chase
