// The power-ups, the power bar and what they bring: the shield bubble, the bombs, the gun's bullets; the
// arrow that points at a power-up, and the debris and coins of wrecked police cars.

#include <algorithm>
#include <cmath>

#include "assets/police_chase.h"
#include "assets/shell_effects.h"
#include "games/vehicles/police_chase/objects.h"
#include "shell/round/panel.h"

namespace vexo::games::police_chase {

namespace art = assets::police_chase;

namespace {

// Pickups lie still as sensors, and what they grant runs for as long as one shared bar lasts. Each
// power timer in the room moves that bar every step, down while the controller's `stop` is set and
// up otherwise, and the timer that empties it switches off the guns, bomb alarms and bubbles
// together. The bubble and the arrow take their place from the player's car each step and stand
// still once it is gone. Bullets, bombs and debris need no such upkeep: they end by a timer or on
// leaving the view.
enum Depth : int {
    bomb_depth = 30,
    power_depth = 20,
    debris_depth = 15,
    bullet_depth = -3,
    bubble_depth = -5,
    arrow_depth = -8
};

constexpr shell::PopUpLook coin_look{.sprite = &assets::shell_effects::spr_coin_sube, .depth = -20};

o_b2d_car* players_car(World& world) { return world.first<o_b2d_car>(); }

}  // namespace

obj_coin_sube_new::obj_coin_sube_new() : PopUp(coin_look) {}

// Corners are tested before single sides, since a point beyond a corner passes both side tests
// too. With a view from (1000, 2000) to (1900, 3600), a power-up at (2000, 3700) gives (1700,
// 3400), and one at (2000, 2500) gives (1700, 2500). A point exactly on an edge counts as in
// sight.
std::optional<Vec2> marker_place(const Rect& v, Vec2 p) {
    const bool right = p.x > v.right, left = p.x<v.left, below = p.y> v.bottom, above = p.y < v.top;
    if (right && below) return Vec2{v.right - 200, v.bottom - 200};
    if (left && above) return Vec2{v.left + 200, v.top + 300};
    if (right && above) return Vec2{v.right - 200, v.top + 300};
    if (left && below) return Vec2{v.left + 200, v.bottom - 200};
    if (right) return Vec2{v.right - 200, p.y};
    if (below) return Vec2{p.x, v.bottom - 200};
    if (left) return Vec2{v.left + 200, p.y};
    if (above) return Vec2{p.x, v.top + 300};
    return std::nullopt;
}

// ---- Power-ups -----------------------------------------------------------------------------------------

void obj_power_parent_car::on_create() {
    sprite = &art::spr_power_car;
    // The enum's order picks the picture: gun 0, shield 1, bombs 2.
    frame = static_cast<int>(kind_);
    frame_speed = 0;
    depth = power_depth;
    body.create({.type = BodyType::fixed});
    body.add_circle(44, {.sensor = true});
}

void obj_power_parent_car::on_draw(Draw& pen) {
    t_ += 1;
    // Swings between 0.92 and 1.08, about 63 draws a cycle; the sensor keeps its 44 px.
    const double s = 1 + 0.08 * std::sin(t_ * 0.1);
    pen.circle(position(), 70 * s, colors::white, 0.25);
    pen.sprite(*sprite, frame, position(), {s, s});
}

// ---- The power bar ---------------------------------------------------------------------------------------

void obj_destruccion_global::on_step() {
    if (world().exists<shell::obj_ctr_botones>()) return;
    o_main* main = world().first<o_main>();
    if (!main) return;
    double& bar = chase(world()).estirar_banda;
    // Each timer counts for one, so two of them drain a bar of 0.5 to 0.497 in a step.
    bar = power_bar_step(bar, main->stop, 1);
    if (bar <= 0) {
        // Police cars collect power-ups too, so every car is cleared, not just the player's.
        world().each<ChaseCar>([](ChaseCar& car) {
            car.stop_bombs();
            car.disparos = false;
        });
        world().destroy_all<obj_proteccion>();
        // With this cleared the bar rises again from the next timer step, so the shutdown runs
        // once per emptying.
        main->stop = false;
    }
    // Filling can overshoot: 0.997 + 0.007 would leave 1.004.
    bar = std::min(bar, 1.0);
}

// ---- The shield bubble -----------------------------------------------------------------------------------

void obj_proteccion::on_create() {
    sprite = &art::spr_proteccion;
    frame_speed = 0;
    depth = bubble_depth;
    scale = {0.1, 0.1};
    body.create({.type = BodyType::kinematic});
    body.add_circle(radius, {.sensor = true});
    // Puts the bubble on the player's car at once, wherever it was created.
    on_step();
}

void obj_proteccion::on_step() {
    const o_b2d_car* car = players_car(world());
    if (!car) return;
    set_position(car->position());
    if (scale.x < 1) scale.x = scale.y = std::min(1.0, scale.x + 0.05);
}

void obj_proteccion::on_draw(Draw& pen) {
    t_ += 1;
    frame += 0.008;
    // The pulse is multiplied by the growth, so at half size it swings between 0.46 and 0.54.
    const double s = (0.08 * std::sin(0.1 * t_) + 1) * scale.x;
    pen.sprite(*sprite, frame, position(), {s, s});
}

// ---- Bombs and bullets -----------------------------------------------------------------------------------

void obj_bombitas::on_create() {
    sprite = &art::spr_bombitas;
    frame_speed = 0.2;
    depth = bomb_depth;
    scale = {0.8, 0.8};
    fuse.start(rng().choose({190, 250, 300}));
    body.create({.type = BodyType::fixed});
    body.add_circle(18, {.sensor = true});
}

void obj_bullet_car::on_create() {
    sprite = &art::spr_bullet_car;
    frame_speed = 0;
    depth = bullet_depth;
    scale = {0.1, 0.1};
    // The car's rotation runs clockwise and the picture's angle counter-clockwise, so 30 becomes
    // -30.
    angle = -rotation_;
    body.create({.bullet = true});
    body.add_circle(8, {.density = 3, .sensor = true});
    // A single push along the body's own axis; negative y is toward the nose.
    body.apply_local_force({}, {0, -bullet_force});
    end.start(bullet_life);
}

void obj_bullet_car::on_step() {
    if (scale.x < 1) scale.x = scale.y = std::min(1.0, scale.x + 0.1);
    alpha -= 0.03;
}

// ---- The arrow -------------------------------------------------------------------------------------------

void o_indicador::on_create() {
    sprite = &art::spr_indicador;
    frame = 1;
    frame_speed = 0;
    depth = arrow_depth;
}

void o_indicador::on_step() {
    const o_b2d_car* car = players_car(world());
    if (!car) return;
    // `objetivo` has to be set before the first step, or the arrow removes itself here.
    if (!objetivo) {
        destroy();
        return;
    }
    set_position(car->position());
}

void o_indicador::on_draw(Draw& pen) {
    const obj_power_parent_car* power = objetivo.get();
    // The power-up may have gone since the arrow's last step, so the reference is tested again.
    if (!power || !players_car(world())) return;
    const double toward = point_direction(position(), power->position());
    pen.sprite(*sprite, 1, position(), {1, 1}, toward);
    if (const auto at = marker_place(world().view().rect(), power->position()))
        pen.sprite(art::spr_indicador_power, 0, *at, {1, 1}, toward);
}

// ---- Debris ----------------------------------------------------------------------------------------------

void obj_explosion_car_physic::on_create() {
    sprite = &art::spr_explosion_car_physic;
    frame = rng().integer(0, 5);
    frame_speed = 0;
    depth = debris_depth;
    body.create({.angular_damping = 0.5});
    body.add_circle(8, {.density = 1});
    // Pushing at the centre adds no spin, so the spin is set separately; a strength of 0 leaves a
    // piece that only turns.
    body.apply_impulse(position(), lengthdir(rng().integer(0, 5), rng().integer(0, 360)));
    body.set_angular_velocity(rng().real(-400, 400));
}

void obj_explosion_car_physic::on_step() {
    // A piece partly in view stays, while one created outside it goes on its first step.
    if (!world().view().rect().overlaps(bbox())) destroy();
}

}  // namespace vexo::games::police_chase
