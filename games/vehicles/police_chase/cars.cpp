// The player's car and the police cars: the game's handlers over the car model, and the driver AI.

#include <algorithm>
#include <cmath>

#include "assets/police_chase.h"
#include "assets/shell_round.h"
#include "games/vehicles/police_chase/objects.h"
#include "runtime/collision.h"
#include "shell/round/panel.h"

namespace vexo::games::police_chase {

namespace art = assets::police_chase;
using shell::shell;

namespace {

enum Depth : int { flame_depth = -1, car_depth = -2 };

// The spacing is shorter than path_reach, so a car standing on one point can already be within
// reach of the next.
constexpr double path_step = 32;          // px between the points of a police car's path
constexpr double path_reach = 40;         // px: a path point this near and in sight is passed
constexpr double path_length_factor = 2;  // a path at most this many times the straight distance
constexpr double aligned = 3;             // degrees: within this the nose is set onto the aim
constexpr double max_spin_change = 45;    // degrees per second per AI step, at full speed

// The direction range is centred on 90, up on the screen, with 48 degrees to either side. It is
// fixed, so the flames rise the same way whichever way the car is turned.
ParticleType flame_type() {
    ParticleType t;
    t.shape = ParticleShape::square;
    t.size = {0.1, 1, -0.02, 0.1};
    t.color = ParticleColors(Color::rgb(255, 255, 0), Color::rgb(255, 128, 64), Color::rgb(255, 0, 0));
    t.alpha = 1;
    t.life_min = 10;
    t.life_max = 25;
    t.speed = {2, 5};
    t.direction = {42, 138};
    return t;
}

struct FlameType {
    ParticleTypeId id;
};

/// The room's one flame type, made by the first car that needs it.
ParticleTypeId flames_of(World& world) {
    ParticleTypeId& id = world.state<FlameType>().id;
    // The stored id is looked up instead of being tested for having been set, so an id that no
    // longer names a type is replaced as well.
    if (!world.particles().type(id)) id = world.particles().add_type(flame_type());
    return id;
}

// Null when the room has no o_main. That happens in normal play, because o_main destroys itself
// once the panel's buttons exist, so callers test the result.
o_main* controller(World& world) { return world.first<o_main>(); }

void debris(World& world, Vec2 at, int count) {
    for (int i = 0; i < count; ++i) world.create<obj_explosion_car_physic>(at);
}

}  // namespace

// ---- Both kinds --------------------------------------------------------------------------------------

void ChaseCar::build_car(const SpriteDef& wheel_look) {
    build(wheel_look);
    ParticleSystems& p = world().particles();
    flame_type_ = flames_of(world());
    // The flames get a system of their own that ends with its last particle, so stop_flames() need
    // only remove the emitter and what is already burning can fade out.
    flames_ = p.add_system({.depth = flame_depth, .end_with_last_particle = true});
    flame_emitter_ = p.add_emitter(flames_);
    stream_flames();
}

// The region is a single point at the car's position, so it has to be set again on every step to
// follow the car. After stop_flames() the guard makes this a no-op, and the steps that follow do
// not light the flames again.
void ChaseCar::stream_flames() {
    if (!flame_emitter_) return;
    ParticleSystems& p = world().particles();
    p.set_region(flame_emitter_, {.area = {x, y, x, y}});
    p.stream(flame_emitter_, flame_type_, 1);
}

// Can be called more than once: the handle is cleared, so on_destroy() finds nothing left to
// remove when a restart or leaving the room has already stopped the flames.
void ChaseCar::stop_flames() {
    if (flame_emitter_) world().particles().remove_emitter(flame_emitter_);
    flame_emitter_ = {};
}

// The wheels are instances of their own and the emitter belongs to the world, so neither would go
// with the car by itself.
void ChaseCar::on_destroy() {
    stop_flames();
    destroy_wheels();
}

void ChaseCar::wreck() { destroy(); }

// The bomb lands at most 25 px to either side of the car's x: up to 5 from the rotation and up to
// 20 at random. Each bomb starts the alarm for the next one.
void ChaseCar::lay_bomb() {
    world().create<obj_bombitas>(Vec2{x + 5 * dcos(rotation()) + rng().real(-20, 20), y});
    bomb_alarm.start(bomb_every);
}

void ChaseCar::collect(obj_power_parent_car& power) {
    o_main* main = controller(world());
    // A power-up that is already destroyed is ignored, so two touches before it is gone give its
    // effect once.
    if (!main || !power.alive()) return;
    main->stop = true;
    world().create<obj_destruccion_global>(position());
    switch (power.kind()) {
        case obj_power_parent_car::Kind::shield:
            world().create<obj_proteccion>(position());
            break;
        case obj_power_parent_car::Kind::gun:
            disparos = true;
            break;
        case obj_power_parent_car::Kind::bombs:
            // Every chase car starts laying bombs, the police included, not just the car that
            // collected the power-up.
            world().each<ChaseCar>([](ChaseCar& car) { car.start_bombs(); });
            break;
    }
    power.destroy();
}

// ---- The player's car --------------------------------------------------------------------------------

void o_b2d_car::on_create() {
    sprite = &art::spr_car_police_player;
    frame_speed = 0;
    depth = car_depth;
    chase(world()).murio_carro = false;  // only the player's own car clears the end button's request
    build_car(art::spr_wheel_car);
    View& v = world().view();
    // The starting size is kept as the measure for the zoom in on_step(), which stops at twice
    // this size.
    OW_OH = v.size;
    v.follow = id();
    // A border of half the view on each side leaves no free space in the middle, so the view keeps
    // the car centred. Code that changes the view's size has to set the border again with it.
    v.border = v.size / 2;
    v.position = position() - v.size / 2;
}

void o_b2d_car::on_press_anywhere(int) { audio().play(art::snd_tire_car_police); }

void o_b2d_car::on_step() {
    if (disparos) fire();

    const Nearest<o_b2d_car_ai> near = nearest_by_box<o_b2d_car_ai>(*this);
    // With no police in the room the gap is set to ten times the siren distance, so the code below
    // needs no separate case for it.
    const double gap = near ? near.distance : siren_gap * 10;
    c_colision = gap < warning_gap;
    const SoundDef* sirens[] = {&art::snd_sirena_policia_1, &art::snd_sirena_policia_2};
    if (gap < siren_gap) {
        // Both sounds are tested, so a new siren starts only when neither is running and the two
        // do not overlap.
        if (!audio().is_playing(*sirens[0]) && !audio().is_playing(*sirens[1]))
            audio().play(*sirens[rng().integer(0, 1)], true);
    } else {
        audio().stop(*sirens[rng().integer(0, 1)]);
    }

    o_main* main = controller(world());
    // The round ends either on the end button's request, which o_main leaves in murio_carro, or
    // when the lives are used up. end_round() destroys this car, so the step has to stop right
    // after it.
    if (chase(world()).murio_carro || (main && main->num_vidas <= 0)) {
        end_round();
        return;
    }

    acc = Drive::forward;
    // Left and right held together cancel out to 0. The value is a direction here, not an angle;
    // on_end_step() multiplies it by the lock, so 1 becomes 40 degrees with the player's traits.
    steer_dir = (input().key_held(Key::right) ? 1 : 0) - (input().key_held(Key::left) ? 1 : 0);
    if (input().touch(0).down) {
        // Both sides are room coordinates. A touch exactly on the centre line counts as right.
        steer_dir += world().touch_position(0).x < world().view().centre().x ? -1 : 1;
        if (main) main->to_start = true;
    }

    View& v = world().view();
    constexpr double hair = 1e-6;  // sums of the height's steps fall a hair short
    if (camara_zoom && (v.size.x < 2 * OW_OH.x - hair || v.size.y < 2 * OW_OH.y - hair)) {
        const Vec2 centre = v.centre();
        // The height grows by the width's step scaled with the view's own proportions, so the
        // picture is not stretched. The centre is read before the change and the position worked
        // out from it, so the view grows around its middle.
        v.size += Vec2{zoom_step, zoom_step * view_size.y / view_size.x};
        v.border = v.size / 2;
        v.position = centre - v.size / 2;
    }
    stream_flames();
}

// Unlike the player's, a police car's steer_dir is already in degrees and goes to car_update()
// without this scaling.
void o_b2d_car::on_end_step() { car_update(acc, steer_dir * traits.max_wheel_angle); }

void o_b2d_car::fire() { world().create<obj_bullet_car>(position(), rotation()); }

// The rammer is wrecked last because its position is still needed for the explosion and the
// debris. The alive test makes one police car cost one life even if the contact is reported again.
// Reaching 0 lives does not end the round here; the next on_step() sees it.
void o_b2d_car::rammed(o_b2d_car_ai& rammer) {
    if (!rammer.alive()) return;
    if (o_main* main = controller(world())) main->num_vidas -= 1;
    frame_speed = 0.3;
    flash_end.start(hit_flash);
    world().create<shell::obj_explosion_reverse>(rammer.position());
    audio().play(assets::shell_round::snd_explocion_car);
    debris(world(), rammer.position(), debris_count);
    rammer.wreck();
}

void o_b2d_car::end_round() {
    World& w = world();
    // The position and the world are taken before destroy(), and the rest of the method works from
    // these locals.
    const Vec2 at = position();
    destroy();  // its wheels and flames with it
    if (shell(w).reloj_activo == shell::AdFree::ran_out) {
        w.audio().stop(art::snd_sirena_policia_1);
        w.audio().stop(art::snd_sirena_policia_2);
        if (o_main* main = controller(w)) main->num_vidas = max_lives;
    }
    if (shell::end_round(w, round_style, at) != shell::RoundEnd::panel_made) return;
    // The view goes to the panel at once, so that its buttons are made where the view stands.
    View& v = w.view();
    // The view was following the car that has just been destroyed, so it is handed to the panel.
    if (auto* panel = w.last<shell::obj_ctr_botones>()) v.follow = panel->id();
    v.size = view_size;
    v.border = view_size / 2;
    v.position = at - view_size / 2;
}

void ChaseCar::draw_car(Draw& pen) {
    // The shadow goes first so that the car covers it. Its offset is in room pixels and does not
    // turn with the car, so it falls to the lower right at every angle.
    pen.sprite(*sprite, frame, position() + Vec2{7, 9}, scale, angle, Color::hex(0x221f45), 0.3);
    draw_self(pen);
}

void o_b2d_car::on_draw(Draw& pen) {
    if (c_colision) {
        // The ring opens by 10 degrees per draw and is a full circle after 36 draws. Losing the
        // warning sets it back to 0, so the next one opens from the start.
        sumar = std::min(sumar + 10, 360.0);
        draw_circle_curve(pen, position(), 150, 40, 0, sumar, 40, true, Color::rgb(255, 0, 0), 0.7);
    } else {
        sumar = 0;
    }
    draw_car(pen);
}

// ---- Police cars and their driver ----------------------------------------------------------------------

void o_b2d_car_ai::on_create() {
    sprite = &art::spr_car_police;
    frame_speed = 0.15;
    depth = car_depth;
    build_car(art::spr_wheel_car);
    car_ai_init();
    // car_init() sets the player's values, so the police values have to be assigned after the car
    // is built.
    traits = police_traits;
}

void o_b2d_car_ai::car_ai_init() {
    ai_target = {};
    ai_path.clear();
    ai_col = false;
    ai_col_at = {};
    active = false;
    planner.settings = {.max_turn = 360, .turn_step = 1, .look_ahead = 32, .turn_on_spot = true};
}

// o_main flips active on every step without a key press, so the driver decides on alternate steps
// while the flames follow on all of them. The clamp is needed because car_ai_move() stores a raw
// angle: 120 degrees becomes the 40 of the lock.
void o_b2d_car_ai::on_step() {
    if (active) car_ai_update();
    steer_dir = std::clamp(steer_dir, -traits.max_wheel_angle, traits.max_wheel_angle);
    stream_flames();
}

void o_b2d_car_ai::on_end_step() {
    // touched_car() only raises this flag. The wreck waits until the step's collisions are over,
    // so the other car in the same crash can still take its own hit.
    if (wrecked_) {
        audio().play(assets::shell_round::snd_explocion_car);
        // The coin shows the point: under the panel's buttons a wreck scores nothing and raises none.
        if (shell::add_points(world(), 1)) world().create<obj_coin_sube_new>(position());
        blown_up(debris_small);
        return;
    }
    if (active) car_update(acc, steer_dir);
}

void o_b2d_car_ai::on_draw(Draw& pen) { draw_car(pen); }

// The search covers both kinds of car and leaves out only this one, so another police car can
// become the target. The choice is kept until the reference turns empty.
void o_b2d_car_ai::car_ai_get_target() {
    FourWheelCar* nearest = world().nearest<FourWheelCar>(position(), this);
    ai_target = nearest ? Ref<FourWheelCar>(*nearest) : Ref<FourWheelCar>();
}

// With the target in sight the path is emptied. Otherwise a front point that is near and visible
// is dropped, and if none was dropped the whole path is planned again from here. The last point is
// never dropped by the first rule, as it needs more than one. The result refers to ai_path and
// changes with the next call.
const std::vector<Vec2>& o_b2d_car_ai::car_ai_get_path(Vec2 target) {
    const Probe sight{.how = Precision::box, .except = this};
    if (!on_line<o_b2d_solid>(world(), position(), target, sight)) {
        ai_path.clear();
        return ai_path;
    }
    if (ai_path.size() > 1 && point_distance(position(), ai_path.front()) < path_reach &&
        !on_line<o_b2d_solid>(world(), position(), ai_path.front(), sight)) {
        ai_path.erase(ai_path.begin());
        return ai_path;
    }
    ai_path = planner.plan_around<o_b2d_solid>(*this, target, path_step, path_length_factor).points;
    return ai_path;
}

void o_b2d_car_ai::car_ai_update() {
    if (!ai_target) car_ai_get_target();
    const FourWheelCar* target = ai_target.get();
    if (!target) return;
    const Vec2 goal = target->position();
    car_ai_get_path(goal);
    Vec2 aim = goal;
    const bool blocked =
        on_line<o_b2d_solid>(world(), position(), goal, {.how = Precision::box, .except = this}) != nullptr;
    // A path of one point or none gives no detour, and the car then heads straight for the target
    // even when something blocks the line.
    if ((blocked || ai_col) && ai_path.size() > 1) aim = ai_path.front();
    const double aim_direction = point_direction(position(), aim);
    // Positive when the aim lies clockwise of the nose. With rotation 0 the heading is 90; an aim
    // at 60 gives 30, and adding that to the rotation brings the heading to 60.
    const double d = angle_difference(heading(), aim_direction);
    car_ai_move(aim_direction, d, point_distance(position(), aim));
}

void o_b2d_car_ai::car_ai_move(double, double d, double) {
    const double speed = car_speed();
    steer_dir = d;
    if (ai_col) {
        // 50 degrees clockwise of the nose, not the nose itself.
        const double m = lengthdir(1, -rotation() + 400).dot(ai_col_at);
        // It backs away only when the contact is on that side and the car has almost stopped; a
        // car still moving keeps pushing forward.
        acc = m > 0 && speed <= 1 ? Drive::reverse : Drive::forward;
    } else {
        // Coasting is decided afresh on each update, while reverse is kept until the nose is
        // within 3 degrees of the aim.
        if (acc == Drive::coast) acc = Drive::forward;
        if (acc == Drive::reverse && std::abs(d) <= aligned) acc = Drive::forward;
    }
    if (acc == Drive::forward && std::abs(d) > aligned && speed > 2) acc = Drive::coast;
    // Going backwards, the same wheel angle swings the nose the other way, so the steering is
    // mirrored.
    if (acc == Drive::reverse) steer_dir = -d;

    // The change of spin that would close the whole angle in one step. At a room speed of 60, 10
    // degrees asks for 600 degrees per second less the present spin; the clamp below lets through
    // only a small part.
    double wanted = d * world().room_speed() - body.angular_velocity();
    if (std::abs(d) < aligned) {
        body.set_rotation(rotation() + d);
        body.set_angular_velocity(0);
        // Without this the amount worked out from the old spin would be added to the spin just set
        // to 0 and turn the nose off the aim again.
        wanted = 0;
    }
    // With the police top speed of 30, a car at 15 may change its spin by 22.5 degrees per second,
    // and a standing one by 4.5 because of the lower bound.
    const double factor = std::clamp(speed / traits.max_speed, 0.1, 1.0);
    const double change = std::clamp(wanted, -max_spin_change * factor, max_spin_change * factor);
    body.set_angular_velocity(body.angular_velocity() + change);
    // A contact counts for one AI update; touched_car() raises it again if the cars still touch.
    ai_col = false;
}

// The wheels go on the first hit, even when resistance is left; `last` runs only when it is used
// up.
void o_b2d_car_ai::damage(const std::function<void()>& last) {
    if (!alive()) return;
    resistencia -= 1;
    destroy_wheels();
    if (resistencia <= 0) last();
}

void o_b2d_car_ai::blown_up(int pieces) {
    world().create<shell::obj_explosion_reverse>(position());
    debris(world(), position(), pieces);
    wreck();
}

void o_b2d_car_ai::touched_car(FourWheelCar& other) {
    const ContactPoints& c = body.contact();
    if (c.count > 0) {
        ai_col = true;
        // Kept relative to the car's position, so that car_ai_move() can tell the side by a dot
        // product.
        ai_col_at = c.points[0] - position();
    }
    // The contact steers the driver for any car, but only another police car does damage here. A
    // car already marked as wrecked takes no further hits while it waits for on_end_step().
    if (!dynamic_cast<o_b2d_car_ai*>(&other) || wrecked_) return;
    damage([this] { wrecked_ = true; });
}

void o_b2d_car_ai::touched_bubble(obj_proteccion&) {
    damage([this] {
        debris(world(), position(), debris_small);
        for (int i = 0; i < 5; ++i) audio().play(assets::shell_round::snd_explocion_car);
        shell::add_points(world(), 1);
        wreck();
    });
}

void o_b2d_car_ai::touched_bomb(obj_bombitas& bomb) {
    damage([this] {
        debris(world(), position(), debris_small);
        if (shell::add_points(world(), 1)) world().create<obj_coin_sube_new>(position());
        world().create<shell::obj_explosion_reverse>(position()).scale = {0.5, 0.5};
        wreck();
    });
    // The bomb is used up by the touch whether or not the car survives it.
    bomb.destroy();
}

// A bullet passes over the resistance and destroys the car at once. The alive test keeps a second
// bullet in the same step from repeating the explosion.
void o_b2d_car_ai::touched_bullet(obj_bullet_car&) {
    if (alive()) blown_up(debris_count);
}

}  // namespace vexo::games::police_chase
