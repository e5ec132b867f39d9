// The ball and the small objects it meets.
#include <numbers>

#include "assets/ball_common.h"
#include "assets/basketball_king.h"
#include "assets/shell_common.h"
#include "games/ball/basketball_king/objects.h"
#include "games/ball/common/effects.h"
#include "shell/effects/effects.h"

namespace vexo::games::basketball_king {

namespace art = assets::basketball_king;

KingState& king(World& world) { return world.state<KingState>(); }

// Each step moves first and then adds the fall of 1 px per step, so the first point lies a full
// `move` from the start. With start (0, 0), move (10, -3) and count 3 the points are (10, -3),
// (20, -5) and (30, -6). A count of 0 gives an empty list.
std::vector<Vec2> preview_points(Vec2 start, Vec2 move, int count) {
    std::vector<Vec2> points;
    Vec2 p = start;
    for (int i = 0; i < count; ++i) {
        p += move;
        move.y += 1;
        points.push_back(p);
    }
    return points;
}

namespace {
// The order is the lookup: viento 1 to 4 selects these rows from top to bottom through wind_row.
// Within a row the push keeps the axis and sign of the streak speed; changing only one would drive
// the ball against the streaks on the screen.
constexpr std::array<WindRow, 4> wind_rows{{
    {{64, 64}, {64, 1300}, {wind_streak_speed, 0}, 0, {wind_push, 0}},
    {{940, 940}, {64, 1300}, {-wind_streak_speed, 0}, 0, {-wind_push, 0}},
    {{64, 1580}, {64, 64}, {0, wind_streak_speed}, 90, {0, wind_push}},
    {{64, 1580}, {1600, 1600}, {0, -wind_streak_speed}, 90, {0, -wind_push}},
}};

// Null when the room holds no controller, so callers test the result before using it.
obj_control_ball_king* controller(World& world) { return world.first<obj_control_ball_king>(); }
}  // namespace

const WindRow* wind_row(int viento) {
    // The check must come before the subtraction: a viento of 0 would turn into a huge unsigned
    // index. Null means no wind.
    if (viento < 1 || viento > 4) return nullptr;
    return &wind_rows[static_cast<std::size_t>(viento - 1)];
}

// ---- Ball ------------------------------------------------------------------------------------------

void obj_Ball_king::on_create() {
    sprite = &art::spr_ball_king;
    frame_speed = 0;
    depth = -1;
    const double r = ball_radius * metres_per_px;
    // The body stays inactive until throw_at, so the waiting ball does not fall.
    body.create({.bullet = true, .active = false});
    // The density is the mass over the disc's area in square metres, so the ball weighs ball_mass
    // whatever its radius: doubling the radius quarters the density.
    body.add_circle(ball_radius, {.density = ball_mass / (std::numbers::pi * r * r),
                                  .friction = ball_friction,
                                  .restitution = ball_restitution});
    distance_factor = point_distance(position(), world().pointer()) / first_strength_divisor;
    trail_.start(5);
    spark.start(5);
}

void obj_Ball_king::on_step() {
    // While an aim exists, its distance replaces the strength set at creation. throw_at uses the
    // last value stored here.
    if (obj_control_ball_king* c = controller(world()); c && c->aim)
        distance_factor = point_distance(position(), c->aim->position()) / aim_strength_divisor;
    if (input().touch(0).released) sombra = false;
    // A latch: y grows downward, so a smaller y means that the ball has been above the ring or the
    // streak sensor. Until then score_on_ring and on_streak ignore it, and a ball coming up from
    // below earns nothing.
    if (!paso) {
        World& w = world();
        const auto* ring = w.first<ball::obj_arosolo>();
        const auto* streak = w.first<ball::obj_max_score_king>();
        if ((ring && y < ring->y) || (streak && y < streak->y)) paso = true;
    }
}

// The aim gives only the direction; the strength comes from distance_factor. The sine is negated
// because angles turn counter-clockwise while y grows downward: aiming straight up, at 90 degrees,
// gives the impulse (0, -f).
void obj_Ball_king::throw_at(Vec2 aim) {
    const double d = point_direction(position(), aim);
    const double f = distance_factor / impulse_divisor;
    body.set_active(true);
    body.apply_impulse(position(), {f * dcos(d), -f * dsin(d)});
    body.apply_torque(throw_torque);
    lanzado = true;
}

void obj_Ball_king::on_draw(Draw& pen) {
    if (sombra) pen.sprite(art::spr_sombra, 0, {x, y + 100});
    draw_self(pen);
}

// Up raises the same two counters as on_streak, but without asking for paso.
void obj_Ball_king::on_key_press(Key key) {
    if (key != Key::up) return;
    king(world()).max_score += 1;
    king(world()).num_balls += 1;
}

void obj_Ball_king::score_on_ring() {
    if (!paso) return;
    World& w = world();
    KingState& g = king(w);
    obj_control_ball_king* c = controller(w);
    // The streak is only read here; on_streak raises it from a contact of its own. From
    // streak_pays on, a basket is worth 5 points instead of 1.
    if (g.max_score >= streak_pays) {
        shell::add_points(w, 5);
        audio().play(assets::ball_common::snd_one_socore_basket);
    } else {
        shell::add_points(w, 1);
        audio().play(art::snd_doble_socore_basket);
    }
    g.powerup += 1;
    g.bar_xscale += bar_per_basket;
    g.flash = true;
    // Without a controller the points, the bar and the effects still happen; only its own counters
    // are skipped.
    if (c) {
        c->flash_off.start(5);
        c->puntosdibujar -= 1;
        c->aumento += 0.5;
    }
    // The carriers pick their new target through a timer one step later, not inside this contact.
    w.each<ball::obj_soportearo>([](ball::obj_soportearo& carrier) { carrier.new_target.start(1); });
    traspaso = true;
    w.create<shell::obj_coin_sube>(position());
    for (int i = 0; i < 15; ++i) w.create<ball::obj_spark2>(position());
    if (!w.exists<shell::obj_explosion_reverse>()) w.create<shell::obj_explosion_reverse>(position());
}

void obj_Ball_king::on_streak() {
    if (!paso) return;
    king(world()).max_score += 1;
    king(world()).num_balls += 1;
}

void obj_Ball_king::on_wall() {
    World& w = world();
    // Both start from -1, not 0, so the next pass through the streak sensor only brings them back
    // to 0 and the one after it counts 1. The sensors are removed as well, and each hoop remakes
    // its own 90 steps later.
    king(w).num_balls = -1;
    king(w).max_score = -1;
    w.destroy_all<ball::obj_max_score_king>();
    w.each<ball::obj_aroypanel>([](ball::obj_aroypanel& hoop) { hoop.remake_streak_sensor.start(90); });
}

void obj_Ball_king::on_floor() { audio().play(assets::ball_common::snd_bounce); }

void obj_Ball_king::take(obj_power_king& power) {
    // A power already destroyed may still be reported by a contact; without this check it would
    // pay twice.
    if (!power.alive()) return;
    switch (power.frame_index()) {
        case 0:
            king(world()).bar_xscale = 1;
            break;
        case 1:
            if (obj_control_ball_king* c = controller(world())) c->puntosdibujar += 5;
            break;
        default:
            shell::add_points(world(), 1);
            break;
    }
    audio().play(assets::ball_common::snd_alerta_juggle);
    power.destroy();
}

void obj_Ball_king::blown() {
    // The push is added to the present velocity, so repeated contacts build up while the ball
    // keeps its flight.
    if (const WindRow* row = wind_row(king(world()).viento)) body.set_velocity(body.velocity() + row->push);
}

void obj_Ball_king::make_trail() {
    world().create<ball::obj_cola_ball_king>(position());
    // The timer fires once per start, so the handler starts it again to keep the trail going;
    // make_spark does the same.
    trail_.start(5);
}

void obj_Ball_king::make_spark() {
    world().create<ball::obj_spark_start_reverse>(position() +
                                                  Vec2{rng().real(-100, 100), rng().real(-100, 100)});
    spark.start(5);
}

// ---- What the ball meets ---------------------------------------------------------------------------

void obj_power_king::on_create() {
    sprite = &art::spr_power_king;
    // The frame is both the picture and the prize that take() reads, so frame_speed must stay 0 or
    // the prize would change in the air.
    frame = rng().integer(0, 2);
    frame_speed = 0;
    depth = -2;
    audio().play(assets::shell_common::snd_pickup_snake_circle);
    body.create({.type = BodyType::kinematic});
    body.add_circle(40, {.sensor = true});
}

void obj_power_king::on_draw(Draw& pen) {
    ++drawn_;
    // Only the picture bobs, by 10 px either way and about once in 94 draws; the sensor stays at
    // y.
    pen.sprite(*sprite, frame, {x, y + 10 * std::sin(drawn_ / 15.0)}, scale, angle);
}

void obj_viento_king::on_create() {
    sprite = &art::spr_viento_king;
    frame_speed = 0;
    depth = 2;
    const double sy = rng().choose({1.0, 1.5, 2.0});
    const double sx = rng().choose({1.0, 10.0, 0.5, 2.0, 0.7, 5.0, 3.0, 4.0});
    scale = {sx, sy};
    angle = rotation_;
    // The scale and angle must be set before this test, because they decide how far the picture
    // reaches. Leaving here also means that no body is made for a destroyed streak.
    if (!bbox().overlaps({0, 0, world().room_width(), world().room_height()})) {
        destroy();  // one that starts outside the room goes at once
        return;
    }
    body.create({.type = BodyType::kinematic});
    // A sensor, so that a streak pushes the ball only by the rules of its contact. Its body is the
    // unscaled head of its picture: the scale stretches the trail that it draws behind it, so that a long
    // streak pushes no longer than a short one.
    body.add_box(sprite->size / 2, {.sensor = true});
    body.set_velocity(velocity_);
}

void obj_particulas_sube_king::on_create() {
    sprite = &art::spr_particulas_sube_king;
    frame_speed = 0;
    depth = 3;
    // 2.0 stands twice in the width list, which makes it twice as likely as the other widths.
    scale = {rng().choose({1.0, 2.0, 0.5, 2.0, 0.7}), rng().choose({5.0, 6.0, 8.0, 7.0, 10.0, 15.0})};
    body.create({.type = BodyType::kinematic});
    body.add_circle(2, {.sensor = true});  // meets nothing: no class declares a contact with it
    body.set_velocity({0, column_speed});
}

void obj_particulas_sube_king::on_step() {
    // The columns move straight up, so the top is the only edge to check; 20 px beyond it they are
    // removed.
    if (y < -20) destroy();
}

void obj_solido::on_create() {
    body.create({.type = BodyType::fixed});
    body.add_box(half_size_, {.friction = 0.3, .restitution = 0.2});
}

void obj_solido::bounce() {
    // Unlike on_floor, this sound depends on sonido.
    if (king(world()).sonido) audio().play(assets::ball_common::snd_bounce);
}

// Fixed like obj_solido, but with twice the friction and a livelier bounce, 0.3 against 0.2.
void obj_solido_king::on_create() {
    body.create({.type = BodyType::fixed});
    body.add_box(half_size_, {.friction = 0.6, .restitution = 0.3});
}

}  // namespace vexo::games::basketball_king
