/*
 * The room's setup builds the two walls, the left goal, the car and a controller, and the round
 * then runs on what they leave in the world. A press anywhere marks the tutorial as seen and
 * starts the car's drive through a short alarm, while the held finger counts as the Left key and
 * steers. Passing a goal tries to add a point and removes that goal. A crash swaps the car for
 * flying pieces, and the first piece to fade sets game_over. The controller is not told of the
 * crash: it finds the car gone and starts the countdown to the end.
 */
#include "games/vehicles/turn_left/turn_left.h"

#include <algorithm>

#include "assets/shell_common.h"
#include "assets/shell_round.h"
#include "assets/turn_left.h"
#include "games/vehicles/turn_left/objects.h"
#include "games/vehicles/turn_left/track.h"
#include "shell/effects/effects.h"
#include "shell/effects/shake.h"
#include "shell/rooms.h"
#include "shell/startup/saves.h"

namespace vexo::games::turn_left {

namespace art = assets::turn_left;
using shell::shell;

namespace {

constexpr Vec2 centre{450, 800};
constexpr double track_scale = 1.1425;
constexpr std::string_view tutorial_section = "Turn Left";
constexpr double overlay_rise = 0.015;  // per drawn frame
constexpr double overlay_max = 0.7;

// A larger depth lies further back, so the track is under the skid marks and the wreck is over the
// car.
enum Depth : int {
    track_depth = 100,
    skid_depth = 50,
    goal_depth = 20,
    ring_depth = 10,
    car_depth = 0,
    wreck_depth = -10,
};

const vehicles::SkidLook skid_look{
    .color = colors::white, .width = 10, .fixed_alpha = 0.2, .fade = 0.003, .depth = skid_depth};

/// A wreck's pieces: offset from the car, frame, starting scale and speed in px per step.
struct WreckPiece {
    Vec2 offset;
    int frame;
    double scale;
    Vec2 speed;
};
// Three pieces stay on the spot and eight fly outward. The third starts at half size, so it is
// full after 10 steps where the others need 20. It fades from that same step and is gone on step
// 19, so it is the piece that sets game_over first.
constexpr WreckPiece wreck[] = {
    {{0, 0}, 0, 0.01, {0, 0}},   {{0, 0}, 2, 0.01, {0, 0}},     {{0, 0}, 0, 0.5, {0, 0}},
    {{15, 0}, 1, 0.01, {10, 0}}, {{-15, 0}, 1, 0.01, {-10, 0}}, {{0, 0}, 1, 0.01, {8, 8}},
    {{0, 0}, 1, 0.01, {-8, -8}}, {{0, -15}, 1, 0.01, {0, -10}}, {{0, 15}, 1, 0.01, {0, 10}},
    {{0, 0}, 1, 0.01, {-8, 8}},  {{0, 0}, 1, 0.01, {8, -8}},
};

/// Grows an instance's picture by `per_step` a step up to full size. Sums of 0.05 and 0.1 reach 1 only within
/// a rounding error, which counts as full.
bool grow(Instance& inst, double per_step) {
    constexpr double near_one = 1 - 1e-9;
    // Only x is tested and y is set to match it, so the picture must start with equal scales. The
    // cap stops an overshoot: 0.96 + 0.05 gives 1, not 1.01.
    if (inst.scale.x < near_one) inst.scale.x = inst.scale.y = std::min(1.0, inst.scale.x + per_step);
    return inst.scale.x >= near_one;
}

}  // namespace

// The box is a sensor, so a car can overlap the goal without being pushed. It takes half sizes,
// hence the division.
void GoalGate::on_create() {
    sprite = &art::spr_goal;
    depth = goal_depth;
    body.create({.type = BodyType::fixed});
    body.add_box(sprite->size / 2, {.sensor = true});
}

// The base call adds the sensor from the sprite's size, not from the small scale set after it.
// Nine steps of 0.1 bring the picture to full size.
void obj_goal_left::on_create() {
    GoalGate::on_create();
    scale = {0.1, 0.1};
}

void obj_goal_left::on_step() { grow(*this, 0.1); }

void TrackWall::on_create() { scr_create_multiple_paths(*this, body, asset_); }

obj_path_1a::obj_path_1a() : TrackWall(path_outer) {}
obj_path_2a::obj_path_2a() : TrackWall(path_inner) {}

void obj_path_1a::on_create() {
    TrackWall::on_create();
    depth = track_depth;
    // Frames the tutorial's hand advances per draw, chosen once for each visit to the room.
    rapidez = rng().choose({0.04, 0.05, 0.06, 0.07});
}

// The two halves sit opposite each other about the track's centre: (44 + 851) / 2 = 447.5 and (100
// + 1405) / 2 = 752.5. Moving one without the other takes the picture off the walls.
void obj_path_1a::on_draw(Draw& pen) {
    pen.sprite(art::back_turn_left, 0, {44, 100}, {track_scale, track_scale});
    pen.circle({centre.x - 3, 545}, 93, Color::rgb(64, 64, 64));
    pen.sprite(art::back_turn_left, 0, {851, 1405}, {track_scale, track_scale}, 180);
}

void obj_path_1a::on_draw_screen(Draw& pen) {
    // The shade deepens by drawn frames, 47 of them from 0 to the cap of 0.7.
    alpha_overlay = std::min(overlay_max, alpha_overlay + overlay_rise);
    if (shell(*this).turn_left_tuto) return;
    pen.rect({0, 0, 900, 1600}, colors::black, alpha_overlay);
    pen.text({centre.x, centre.y - 550}, "TURN LEFT",
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre});
    pen.sprite(art::spr_turn_left_how, 0, centre);
    pen.sprite(assets::shell_common::spr_mano_tuto, animacion, centre + Vec2{100, 75});
    animacion += rapidez;
}

// The flag hides the overlay at once, and the mark goes to the saves under this game's section.
void obj_path_1a::on_press_anywhere(int) {
    shell(*this).turn_left_tuto = true;
    shell::write_tutorial_mark(world(), tutorial_section);
}

void obj_reaccion_circulo::on_create() {
    sprite = &art::spr_reaccion_circulo;
    depth = ring_depth;
    scale = {0.1, 0.1};
}

void obj_reaccion_circulo::on_step() {
    grow(*this, 0.1);
    alpha -= 0.05;
    // From full alpha, 20 steps bring it to about 0, and the ring goes on the next one. The small
    // margin keeps a rounding error just below 0 from ending it a step early.
    if (alpha < -1e-9) destroy();
}

obj_skid_mark::obj_skid_mark() : SkidMark(skid_look) {}

void obj_part_destello_ko_physic::on_create() {
    sprite = &art::spr_destello_ko;
    frame = frame_;
    // The frame picks the piece's shape, so it must not animate.
    frame_speed = 0;
    depth = wreck_depth;
    scale = {start_scale_, start_scale_};
    angle = 45;
    body.create({});
    body.add_circle(4, {.density = 0.5});
    body.set_velocity(speed_);
    body.set_angular_velocity(3 * 60);  // 3 degrees clockwise a step
}

void obj_part_destello_ko_physic::on_step() {
    // From the step it reaches full size it fades.
    if (grow(*this, 0.05)) alpha -= 0.1;
    // Ten subtractions of 0.1 from 1 leave about 1.4e-16 rather than 0, so a plain test against 0
    // would keep the piece a step longer.
    if (alpha <= 1e-9) {
        shell(*this).game_over = true;
        destroy();
    }
}

void script_ko_physic(World& world, Vec2 at) {
    for (const WreckPiece& p : wreck)
        world.create<obj_part_destello_ko_physic>(at + p.offset, p.frame, p.scale, p.speed);
}

void obj_car_left::on_create() {
    sprite = &art::spr_car_left;
    depth = car_depth;
    scale = {0.1, 0.1};
    angle = car_start_heading;
    body.create({.linear_damping = feel::linear_damping, .angular_damping = feel::angular_damping});
    body.add_box(feel::body_half_size, {.density = feel::density, .friction = 0.2});
    // Places the axles from the position and heading, so the angle has to be set before this.
    car.place(position(), angle);
    // The key's area is the full 900 by 1600 screen, so a finger anywhere holds Left. Its handle
    // is kept in the room's state, not in the car.
    world().state<TurnLeftState>().Left = world().add_virtual_key({0, 0, 900, 1600}, Key::left);
}

// The drive begins on the next step. A further press while the alarm is running does not put it
// off.
void obj_car_left::on_press_anywhere(int) { start_drive.start_if_idle(1); }

// Only the car answers the back key: from the crash until the panel's buttons come, it does nothing.
void obj_car_left::on_key_press(Key key) {
    if (key == Key::backspace) shell::answer_back_key(world(), round_style);
}

void obj_car_left::on_step() {
    grow(*this, 0.1);
    const bool left = input().key_held(Key::left);
    const bool right = input().key_held(Key::right);
    if (left) ring.start_if_idle(ring_every);

    // The axles are measured before the steering changes, and the grip is worked out after it, so
    // this step's steering already acts on this step's forces.
    car.measure();
    if (acceleration_speed > 0) {
        const double net = input().key_held(Key::down) ? acceleration_speed / 2 : acceleration_speed;
        // The push follows the body's heading, not the front wheels. The turn comes from the grip
        // forces below, which act at the axles and so can twist the body.
        body.set_velocity(body.velocity() + lengthdir(net, angle));
    }
    if (left) car.richting = vehicles::steer_towards(car.richting, steer_step, steer_lock);
    if (right) car.richting = vehicles::steer_towards(car.richting, -steer_step, -steer_lock);
    car.richting = vehicles::return_to_centre(car.richting, left, right, tyre_constants.return_divisor);

    const vehicles::AxleForces grip = car.grip(position(), angle);
    if (grip.front_force != Vec2{}) body.apply_force(car.front.point, grip.front_force);
    if (grip.rear_force != Vec2{}) body.apply_force(car.rear.point, grip.rear_force);
    tracks.lay<obj_skid_mark>(grip);
}

// The goal is removed whether or not the point was accepted, so the goals can go on taking turns.
template <class Goal>
void obj_car_left::pass() {
    // The chime is the point's: under the panel's buttons a pass counts nothing and sounds nothing.
    if (shell::add_points(world(), 1)) audio().play(assets::shell_common::snd_orbit_coin);
    world().destroy_all<Goal>();
}

// The pieces and the fade take the car's position, so they are made before it is destroyed.
void obj_car_left::crash() {
    script_ko_physic(world(), position());
    shell::scr_shake(world(), 0);
    world().create<shell::obj_fade_out>(position());
    audio().play_once(assets::shell_round::snd_explocion_car);
    destroy();
}

void obj_control_left::on_create() { cycler.start(rng().integer(1, shell::palette_size)); }

void obj_control_left::on_step() {
    // This is reached on each step without a car, and a countdown already running is left alone.
    if (!world().exists<obj_car_left>()) panel_delay.start_if_idle(end_delay);
}

void obj_control_left::on_draw(Draw& pen) {
    buttons.habi_botons = !round.showing_end();
    // The round is asked to end only when the menu button was pressed, and the panel's layout is
    // chosen only if that made a panel.
    if (buttons.draw(pen, centre.x) == shell::TopButtons::Pressed::menu &&
        round.end_from_menu() == shell::RoundEnd::panel_made)
        shell(*this).option_room = shell::PanelLayout::full;
    // A true result ends the drawing here, so the running score is not drawn then.
    if (round.draw(pen)) return;
    pen.text({centre.x + 5, centre.y - 320}, shell::score_text(shell(*this).score()),
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.7, 0.7}});
}

void add_rooms(World& world) {
    shell::add_room(world,
                    {.name = std::string(room_name),
                     .physics = PhysicsSettings{.metres_per_px = feel::metres_per_px, .gravity = {0, 0}},
                     .setup = [](World& w) {
                         w.create<obj_path_1a>(0, 0);
                         w.create<obj_path_2a>(0, 0);
                         w.create<obj_goal_left>(goal_left_at);
                         w.create<obj_car_left>(car_start);
                         w.create<obj_control_left>(centre);
                     }});
}

}  // namespace vexo::games::turn_left
