// The car, its skid marks, smoke and exhaust.

#include <algorithm>

#include "assets/car_drift.h"
#include "games/vehicles/car_drift/objects.h"

namespace vexo::games::car_drift {

namespace art = assets::car_drift;

namespace {

// The car draws over its exhaust, whose depth is fixed at -1, so the flames trail behind it.
enum Depth : int { skid_depth = 60, smoke_depth = 50, exhaust_depth = -1, car_depth = -2 };

// Larger depths draw further back, so the marks at 60 lie under the smoke at 50, and both lie
// under the car.
const vehicles::SkidLook skid_look{.color = colors::black, .width = 7, .fade = 0.005, .depth = skid_depth};

ParticleType exhaust_type() {
    ParticleType t;
    t.shape = ParticleShape::square;
    t.size = {0.4, 1};
    t.orientation_relative = true;
    t.color = ParticleColors(Color::rgb(255, 255, 0), Color::rgb(255, 173, 91), Color::rgb(255, 91, 91));
    t.alpha = 1;
    t.life_min = 10;
    t.life_max = 25;
    t.speed = {3, 5, 0, 2};
    // The fan is centred on 270, straight down the screen, and reaches 72 degrees to either side.
    // It is fixed in the room and does not turn with the car.
    t.direction = {198, 342};
    return t;
}

}  // namespace

// The inputs are applied in turn, each to the result of the one before, so a touch and a key held
// together both act in the same step. Left works with a positive step and limit, right with the
// same kind of values negated.
double steer(double richting, SteerInput in) {
    using vehicles::steer_towards;
    if (in.touch == SteerInput::Touch::left) richting = steer_towards(richting, touch_steer, touch_lock);
    if (in.touch == SteerInput::Touch::right) richting = steer_towards(richting, -touch_steer, -touch_lock);
    if (in.left_key) richting = steer_towards(richting, touch_steer, key_left_limit, false);
    if (in.right_key) richting = steer_towards(richting, -touch_steer, -key_right_lock);
    return richting;
}

obj_skid_mark_drift::obj_skid_mark_drift() : SkidMark(skid_look) {}

// ---- The car ---------------------------------------------------------------------------------------

void obj_car_drift::on_create() {
    sprite = &art::spr_car_drift;
    depth = car_depth;
    angle = 90;  // up the road
    body.create({.linear_damping = feel::linear_damping, .angular_damping = feel::angular_damping});
    body.add_polygon(feel::outline, {.density = feel::density, .friction = 0.3, .restitution = 0.2});
    car.place(position(), angle);
    smoke.start(smoke_every);
}

void obj_car_drift::on_step() {
    car.measure();
    // This test comes before the touch is read, so the step of the first touch adds no drive and
    // the push begins one step later.
    if (start) body.set_velocity(body.velocity() + lengthdir(drive, angle));

    SteerInput in{.left_key = input().key_held(Key::left), .right_key = input().key_held(Key::right)};
    if (input().touch(0).down) {
        start = true;
        if (auto* controller = world().first<obj_control_drift>()) controller->destroy_sprite = true;
        // Both sides of the comparison are room positions, so the split stays at the middle of the
        // screen however far the camera has travelled.
        in.touch = world().touch_position(0).x < world().view().centre().x ? SteerInput::Touch::left
                                                                           : SteerInput::Touch::right;
    }
    car.richting = steer(car.richting, in);
    // The return to centre follows the steering and is told which keys are held. It must precede
    // the grip, which works from the final richting of this step.
    car.richting =
        vehicles::return_to_centre(car.richting, in.left_key, in.right_key, tyre_constants.return_divisor);

    const vehicles::AxleForces grip = car.grip(position(), angle);
    if (grip.front_force != Vec2{}) body.apply_force(car.front.point, grip.front_force);
    if (grip.rear_force != Vec2{}) body.apply_force(car.rear.point, grip.rear_force);
    tracks.lay<obj_skid_mark_drift>(grip);
}

void obj_car_drift::on_draw(Draw& pen) {
    const Vec2 axle = position() + lengthdir(wheel_ahead, angle);
    const double wheels = angle + wheel_turn * car.richting;
    // The wheels go down before the body, which covers their inner parts. With the car at 90, the
    // offsets of 90 and -90 give 180 and 0, its left and right.
    for (const double side : {90.0, -90.0})
        pen.sprite(art::spr_wheel, 0, axle + lengthdir(wheel_side, angle + side), {1, 1}, wheels);
    draw_self(pen);
}

void obj_car_drift::puff() {
    world().create<obj_particulas_drift>(position() + Vec2{static_cast<double>(rng().integer(-10, 10)),
                                                           static_cast<double>(rng().integer(10, 15))});
    // The timer is started again by its own action; without this line there would be a single
    // puff.
    smoke.start(smoke_every);
}

void obj_car_drift::bump() {
    // Contacts can come in quick succession, so a knock is not started again over one still
    // sounding.
    if (!audio().is_playing(art::snd_choque_car_wall)) audio().play(art::snd_choque_car_wall);
}

// The fuel is added on each call, without looking at colision first, so a coin that keeps touching
// keeps filling the tank. The flag makes the bot pass over the coin.
void obj_car_drift::refuel(obj_coin_drift& c) {
    fuel(world()) += fuel_per_coin_step;
    audio().play(art::snd_colision_coin);
    c.colision = true;
}

// ---- Smoke and exhaust -----------------------------------------------------------------------------

void obj_particulas_drift::on_create() {
    sprite = &art::spr_particulas_drift;
    frame = rng().integer(0, 3);
    frame_speed = 0;
    depth = smoke_depth;
    // A body that collides with nothing: it spins and falls behind the car and pushes nothing.
    body.create({});
    body.add_circle(10, {.density = 0.1, .sensor = true});
    body.set_velocity({0, smoke_fall});
    body.set_angular_velocity(smoke_spin * 60);
}

void obj_particulas_drift::on_step() {
    alpha -= smoke_fade;
    if (alpha < 0) destroy();
}

void obj_particulas_real::on_create() {
    ParticleSystems& p = world().particles();
    system_ = p.add_system({.depth = exhaust_depth});
    type_ = p.add_type(exhaust_type());
    emitter_ = p.add_emitter(system_);
}

void obj_particulas_real::on_step() {
    // An empty handle means the stream was stopped for good by remove_emitter.
    if (!emitter_) return;
    const obj_car_drift* car = world().first<obj_car_drift>();
    ParticleSystems& p = world().particles();
    if (!car) {
        // A count of 0 halts the flow but keeps the emitter, so streaming() still answers true.
        p.stream(emitter_, type_, 0);
        return;
    }
    // The region is set afresh every step to follow the car. At (450, 1000) it spans 446 to 454
    // across and 990 to 1050 down, mostly below the car's centre.
    p.set_region(emitter_, {.area = {car->x - 4, car->y - 10, car->x + 4, car->y + 50}});
    p.stream(emitter_, type_, 1);
}

void obj_particulas_real::remove_emitter() {
    if (emitter_) world().particles().remove_emitter(emitter_);
    // Clearing the handle makes a second call harmless and keeps on_step from using a removed
    // emitter.
    emitter_ = {};
}

}  // namespace vexo::games::car_drift
