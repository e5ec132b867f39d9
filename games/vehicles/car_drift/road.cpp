// The road: the controller, its camera, rings and fuel, the walls, the obstacles, the flags, the title and
// the room.

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/car_drift.h"
#include "assets/shell_round.h"
#include "assets/vehicles_common.h"
#include "games/vehicles/car_drift/car_drift.h"
#include "games/vehicles/car_drift/objects.h"
#include "games/vehicles/common/bar.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"

namespace vexo::games::car_drift {

namespace art = assets::car_drift;
using shell::shell;

namespace {

enum Depth : int {
    piece_depth = 40,
    coin_depth = 30,
    goal_depth = 20,
    flag_depth = -10,
    logo_depth = -50,
};

constexpr Color dark_grey = Color::rgb(64, 64, 64);
constexpr double kerb_width = 26;  // px of kerb inside each edge of the screen
constexpr FixtureDef kerb{.friction = feel::kerb_friction, .restitution = feel::kerb_restitution};
// With a view 1600 px high the walls' centre stands 50 px above its top, so they run from 2050 px
// above the top to 1950 px below it, 350 px past the bottom edge.
constexpr double wall_reach = 2000;  // px the moving walls reach above and below their place
constexpr Vec2 car_start{450, 1330};
constexpr Vec2 controller_at{450, 800};

constexpr PathPoint logo_points[] = {{{450, -260}, 1}, {{450, 330}, 1}};
constexpr PathDef logo_path{"path_logo_drift", logo_points, PathCurve::straight};

/// Removes an instance that the car has left far behind.
void clean_up_behind(Instance& inst) {
    // y grows downward and the car drives toward negative y, so a larger y lies further behind. In
    // a view 1600 px high the limit is a whole view height below its bottom edge.
    if (inst.y > inst.world().view().position.y + cleanup_below) inst.destroy();
}

}  // namespace

// ---- Walls -----------------------------------------------------------------------------------------

void obj_pared_drift::on_create() {
    body.create({.type = BodyType::fixed});
    // A zero half size leaves the body without a box, so there is nothing to collide with.
    if (half_size_ != Vec2{}) body.add_box(half_size_, kerb);
}

// The boxes are 400 px thick, yet just 26 px of each shows: the left one spans x -374 to 26, the
// right one 874 to 1274. These offsets count from the instance's x, so it has to be placed at x 0.
void obj_wall_drift::on_create() {
    body.create({.type = BodyType::fixed});
    const Vec2 half{200, wall_reach};
    body.add_box(half, kerb, {kerb_width - half.x, 0});
    body.add_box(half, kerb, {900 - kerb_width + half.x, 0});
    // Puts the walls beside the view at once instead of leaving them at their creation height
    // until the first step.
    on_step();
}

void obj_wall_drift::on_step() {
    const View& v = world().view();
    body.set_position({x, v.position.y - v.size.y / 2 + wall_from_view});
}

// ---- Title -----------------------------------------------------------------------------------------

void obj_logo_drift::on_create() {
    depth = logo_depth;
    path.start(logo_path, logo_speed, PathEnd::stop, false);
}

// The title shows only while a car waits to start. It swells between 0.9 and 1.1 and tilts by up
// to 0.7 degrees, at different rates so that the two motions do not repeat together.
void obj_logo_drift::on_draw(Draw& pen) {
    const obj_car_drift* car = world().first<obj_car_drift>();
    if (!car || car->start) return;
    t_ += 1;
    const double s = 0.1 * std::sin(t_ * 0.03) + 1;
    pen.sprite(art::spr_logo_drift, 0, position(), {s, s}, 0.7 * std::sin(t_ * 0.1));
}

// ---- Rings and coins -------------------------------------------------------------------------------

void obj_circulo_central::on_create() {
    radius = rng().real(ring_radius_min, ring_radius_max);
    // Steps of 150 degrees come round after 12 coins (12 x 150 = 5 x 360), so coins 13 to 18 lie
    // exactly on coins 1 to 6 and six places hold two coins. The coins are separate instances that
    // remove themselves.
    for (int k = 1; k <= coin_count; ++k)
        world().create<obj_coin_drift>(position() + lengthdir(radius, coin_angle(k)));
}

void obj_circulo_central::on_step() { clean_up_behind(*this); }

void obj_coin_drift::on_create() {
    sprite = &art::spr_coin_drift;
    frame = rng().integer(0, 5);
    frame_speed = 0;
    depth = coin_depth;
    body.create({.type = BodyType::fixed});
    // A sensor reports the contact without pushing the car.
    body.add_circle(24, {.sensor = true});
}

void obj_coin_drift::on_step() {
    // The count runs only once colision is set, and the eleventh counted step removes the coin.
    // Returning here keeps the cleanup off an instance already destroyed.
    if (colision && ++touched_for_ >= coin_life_after_touch) {
        destroy();
        return;
    }
    clean_up_behind(*this);
}

void obj_coin_drift::on_draw(Draw& pen) {
    t_ += 1;
    const double s = (0.1 * std::sin(t_ * 0.1) + 1) * (1 + coin_grow * touched_for_);
    // The cast avoids integer division, which would keep the coin opaque. After 5 touched steps
    // the opacity is 1 - 5/11, about 0.55, and the scale 1.75 before the wobble.
    const double a = colision ? 1 - static_cast<double>(touched_for_) / coin_life_after_touch : 1;
    pen.sprite(*sprite, frame, position(), {s, s}, 0, colors::white, a);
}

// ---- Obstacles -------------------------------------------------------------------------------------

void obj_goal_drift::on_create() {
    sprite = &art::spr_goal_drift;
    depth = goal_depth;
    body.create({.linear_damping = 2.5, .angular_damping = 3});
    body.add_box({30, 30}, {.density = 3, .friction = 0.4, .restitution = 0.2});
}

// Damage is the jump from the motion stored by on_end_step. From 2 to 5 px per step costs 3 hp, a
// change of 0.8 nothing; a spin change of 150 degrees per second costs 3 more. Lengths are
// compared, so a turn at equal speed does no harm.
void obj_goal_drift::hit() {
    const double speed_change = std::abs(body.velocity().length() - speed_previous);
    if (speed_change > goal_speed_hit) hp -= speed_change;
    const double spin_change = std::abs(body.angular_velocity() - angular_speed_previous);
    if (spin_change > goal_spin_hit) hp -= spin_change / goal_spin_hit;
}

void obj_goal_drift::on_step() {
    // It breaks below 1 rather than at 0, so a fraction of a point left does not keep it whole.
    if (hp >= 1) return;
    for (int i = 0; i < goal_pieces; ++i) world().create<obj_goal_pieces>(position());
    destroy();
}

void obj_goal_drift::on_end_step() {
    speed_previous = body.velocity().length();
    angular_speed_previous = body.angular_velocity();
}

void obj_goal_pieces::on_create() {
    sprite = &art::spr_goal_pieces;
    frame = rng().integer(0, 3);
    frame_speed = 0;
    depth = piece_depth;
    angle = rng().real(0, 360);
    body.create({.linear_damping = 2, .angular_damping = 2});
    body.add_circle(8, {.density = 0.5});
    body.set_velocity(lengthdir(rng().real(3, 9), rng().real(0, 360)));
    body.set_angular_velocity(rng().real(-600, 600));
}

void obj_goal_pieces::on_step() { clean_up_behind(*this); }

// ---- Flags -----------------------------------------------------------------------------------------

void obj_banderin_drift::on_create() {
    sprite = &art::spr_banderin_drift;
    depth = flag_depth;
    frame_speed = 0.08;
    // A random first frame keeps the flags from all waving in unison.
    frame = rng().integer(0, 1);
}

void obj_banderin_drift::on_step() { clean_up_behind(*this); }

// ---- The controller --------------------------------------------------------------------------------

void obj_control_drift::on_create() {
    fuel(world()) = 1;
    distance = ring_spacing_views * world().view().size.y;
}

void obj_control_drift::on_step() {
    if (input().key_held(Key::up)) destroy_sprite = true;
    if (input().key_held(Key::space)) world().destroy_all<obj_car_drift>();
    obj_car_drift* car = world().first<obj_car_drift>();
    if (!car) return;
    if (car->start) {
        // Each step adds the difference of two exact counts, so the running score stays on the hundredths.
        ++driven;
        round.add_points(driven_score(driven) - driven_score(driven - 1));
    }
    View& v = world().view();
    // The view follows only while the car is in the upper half of the room; otherwise it stays
    // where it was. This must come before the ring is placed, which reads the new position.
    if (car->y < world().room_height() / 2) v.position.y = car->y - v.size.y / 2 - camera_drop;
    // The ring's y is a multiple of the view's top, which has to be negative for the ring to land
    // above it. With a view 1600 px high, a car at y -1920 puts the top at -2740 and the ring at
    // -4110.
    if (car->y < limit) {
        world().create<obj_circulo_central>(
            Vec2{v.centre().x + rng().real(-ring_spread, ring_spread), ring_place_views * v.position.y});
        // Lowering the limit by a fixed distance, not from the car's own y, keeps overshoot from
        // adding up.
        limit -= distance;
    }
}

void obj_control_drift::on_key_press(Key key) {
    if (key != Key::enter) return;
    // The exhaust is first made in on_draw once the car drives, so Enter does nothing on the
    // title.
    obj_particulas_real* exhaust = world().first<obj_particulas_real>();
    if (!exhaust) return;
    exhaust->remove_emitter();
    world().restart_game();
}

void obj_control_drift::draw_tutorial(Draw& pen) {
    // A slide of exactly 1200 still draws once more, at 1230.
    if (destroy_sprite && sale > 1200) return;
    const Vec2 c = world().view().centre();
    // Leaving, the pictures move on by a frame's slide before they are drawn.
    if (destroy_sprite) sale += tutorial_slide;
    const double slide = destroy_sprite ? sale : 0;
    const double hint_y = destroy_sprite ? c.y + 100 + slide : c.y + 245;
    pen.sprite(assets::vehicles_common::spr_tuto_police, 0, {c.x, hint_y});
    pen.sprite(art::spr_tuto_juego_drift, 0, {c.x + 300 + slide, c.y - 60}, {1, 1}, 15);
    pen.sprite(art::spr_tuto_juego_drift, 0, {c.x - 300 - slide, c.y - 60}, {-1, 1}, -15);
}

void obj_control_drift::on_draw(Draw& pen) {
    draw_tutorial(pen);
    obj_car_drift* car = world().first<obj_car_drift>();
    if (!car || !car->start) return;
    double& f = fuel(world());
    // Fuel burns per drawn frame, not per step. Clamping first discards what coins added beyond a
    // full tank: 1.12 becomes 0.998.
    f = std::min(f, 1.0) - fuel_per_frame;
    const Vec2 c = world().view().centre();
    const Vec2 bar{c.x, c.y - 730};
    pen.sprite(art::spr_life_drift, 0, bar, {1, 1}, 0, dark_grey, 0.1);
    vehicles::draw_bar_fill(pen, art::spr_life_drift, 0, bar, f);
    pen.sprite(art::spr_life_drift, 1, bar);
    // A tank at exactly 0 still drives on; the round ends on the frame that goes below.
    if (f < 0) {
        end_of_fuel();
        return;
    }
    if (!world().exists<obj_particulas_real>()) world().create<obj_particulas_real>(position());
    mov += score_slide;
    pen.text({c.x, c.y - 850 + mov}, shell::score_text(shell(*this).score(), true),
             {.font = &shell::fnt_puntos_king(),
              .halign = HAlign::centre,
              .scale = {0.6, 0.6},
              .color = dark_grey});
    // The clamp follows the drawing, so the resting score is drawn at 350 + 15 = 365, which is 485
    // px above the view's centre.
    mov = std::min(mov, score_rest);
}

void obj_control_drift::on_draw_screen(Draw& pen) { round.draw(pen); }

void obj_control_drift::stop_exhaust() {
    if (auto* exhaust = world().first<obj_particulas_real>()) exhaust->remove_emitter();
}

void obj_control_drift::end_of_fuel() {
    stop_exhaust();
    // The exhaust stops whatever the outcome, but the rest applies only when a panel was made; the
    // round may end in another room instead.
    if (round.end() != shell::RoundEnd::panel_made) return;
    if (PhysicsWorld* physics = world().physics())
        physics->configure({.metres_per_px = 0.01, .gravity = {0, 30}});
    world().set_room_speed(60);
    // The view goes back to the panel at once, so that the buttons are made where it stands.
    if (auto* panel = world().last<shell::obj_ctr_botones>()) {
        View& v = world().view();
        v.follow = panel->id();
        v.position = panel->position() - v.size / 2;
    }
    shell(*this).option_room = shell::PanelLayout::full;
    // Without a car on_draw returns early, so the fuel no longer drains and this ending does not
    // run again.
    world().destroy_all<obj_car_drift>();
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    // The road has no gravity, being seen from above; end_of_fuel later gives the same physics a
    // downward pull for the panel.
    RoomDef room{.name = std::string(room_name),
                 .background = Color::rgb(120, 116, 150),
                 .physics = PhysicsSettings{.metres_per_px = feel::metres_per_px, .gravity = {0, 0}}};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_drift});
    room.setup = [](World& w) {
        w.create<obj_wall_drift>(0, 0);
        // Behind the start, its edge where the banner begins, so that the car never drives out of sight.
        w.create<obj_pared_drift>(Vec2{450, 1530}, Vec2{450, 60});
        for (const Vec2 at : {Vec2{300, 760}, Vec2{620, 420}, Vec2{420, 90}}) w.create<obj_goal_drift>(at);
        for (const double y : {1180.0, 640.0, 100.0}) {
            w.create<obj_banderin_drift>(Vec2{kerb_width + 6, y});
            w.create<obj_banderin_drift>(Vec2{900 - kerb_width - 6, y});
        }
        w.create<obj_car_drift>(car_start);
        // Starts on the first path point, so the title does not jump when its path begins.
        w.create<obj_logo_drift>(logo_points[0].at);
        w.create<obj_control_drift>(controller_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::car_drift
