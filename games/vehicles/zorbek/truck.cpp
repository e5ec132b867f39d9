// The truck, its wheels, the ball, the empty bar's sign and the marker of the end.

#include <cmath>

#include "assets/zorbek.h"
#include "games/vehicles/zorbek/objects.h"
#include "shell/startup/saves.h"

namespace vexo::games::zorbek {

namespace art = assets::zorbek;
using shell::shell;

namespace {

constexpr Vec2 front_wheel{33, 30}, rear_wheel{-43, 30};  // px from the truck's centre
constexpr Vec2 ball_start{-35, -50};
constexpr double truck_from_view_left = 200;  // px
// px from the view's top down to the truck: a truck placed on the flat start puts the title's view at y 330,
// so that it shows the logo at y 550 and the sound switch down to its lower edge at y 1494 above the banner.
constexpr double title_view_above = 614;
constexpr double opening_pan_rate = 0.02;  // per step: 50 steps
constexpr double engine_gain = 0.25;
// Velocity iterations for the whole physics world; on_create passes the position iterations back
// unchanged.
constexpr int truck_iterations = 30;
constexpr FixtureDef truck_fixture{.density = 0.5, .friction = 0.2, .restitution = 0.1};
constexpr Rect picture_extent{-82, -52, 78, 44};  // px from the truck's centre

// The body, in px from the centre of its picture (x right, y down): five convex pieces.
constexpr Vec2 front_post[] = {{35, -23}, {35, -44}, {44, -44}, {44, -17}};
constexpr Vec2 chassis[] = {{-42, -23}, {35, -23}, {44, -17}, {68, 30}, {-79, 29}, {-53, -18}};
constexpr Vec2 rear_post[] = {{-53, -44}, {-42, -44}, {-42, -23}, {-53, -18}};
constexpr Vec2 bonnet[] = {{44, -17}, {66, -17}, {68, 30}};
constexpr Vec2 tail[] = {{-53, -18}, {-79, 29}, {-79, -16}};

// Null when the room has no controller, so each caller tests it before use.
obj_controlador_zorbek* controller(World& world) { return world.first<obj_controlador_zorbek>(); }

// The ball's skins, by the number "Pelota" names.
constexpr const SpriteDef* ball_skins[] = {&art::spr_pelota_zorbek_0, &art::spr_pelota_zorbek_1,
                                           &art::spr_pelota_zorbek_2};

}  // namespace

// A truck at y 944 puts the view's top at 330.
double obj_truck_zorbek::view_top_for(double truck_y) { return truck_y - title_view_above; }

// ---- The truck -------------------------------------------------------------------------------------

void obj_truck_zorbek::on_create() {
    sprite = &art::spr_truck_zorbek;
    frame_speed = 0;
    // With frame_speed at 0, the picture drawn here stays for the truck's life.
    frame = rng().integer(0, 1);
    depth = -2;
    body.create({.linear_damping = 0.1, .angular_damping = 0.1});
    for (std::span<const Vec2> piece :
         {std::span<const Vec2>(front_post), std::span<const Vec2>(chassis), std::span<const Vec2>(rear_post),
          std::span<const Vec2>(bonnet), std::span<const Vec2>(tail)})
        body.add_polygon(piece, truck_fixture);
    // The wheels are placed before they are joined, because the joints below take their anchors
    // from the wheels' positions.
    auto& front = world().create<obj_wheel_zorbek>(position() + front_wheel);
    auto& rear = world().create<obj_wheel_zorbek>(position() + rear_wheel);
    // A wheel's step does nothing until it has this reference, which gives it the truck's touch,
    // start and thrust.
    front.Carro = rear.Carro = Ref<obj_truck_zorbek>(*this);
    Rueda_1 = Ref<obj_wheel_zorbek>(front);
    Rueda_2 = Ref<obj_wheel_zorbek>(rear);
    // The springs work along the vertical axis. The frequency of 5 is only the starting value:
    // on_step sets it anew while the round runs.
    const WheelDef spring{.axis = {0, 1}, .frequency = 5, .damping = 0.3};
    WheelDef at_front = spring, at_rear = spring;
    at_front.anchor = front.position();
    at_rear.anchor = rear.position();
    joint_1 = join_wheel(body, front.body, at_front);
    joint_2 = join_wheel(body, rear.body, at_rear);
    if (PhysicsWorld* physics = world().physics())
        physics->set_iterations(truck_iterations, physics->settings().position_iterations);
    // Creating the ball also clears game_over, so the truck's creation is what opens a new round.
    world().create<obj_zorbek>(position() + ball_start);
    engine = audio().create_emitter(position());
    brake_emitter = audio().create_emitter(position());
    if (!world().state<ZorbekState>().Mute) audio().play_at(engine, art::snd_motor_zorbek, true, engine_gain);
    View& view = world().view();
    view.position.y = view_top_for(y);
    // The opening pan runs from the view's present x to the x it will have when driving starts, so
    // the view doesn't jump at the first press.
    xv_i = view.position.x;
    xv_f = x - truck_from_view_left;
}

void obj_truck_zorbek::on_press_anywhere(int) {
    // Puede turns true at the end of the opening pan. A press before that is dropped, and a finger
    // held through the pan must be lifted and pressed again.
    if (Puede) start = true;
}

void obj_truck_zorbek::on_key_press(Key key) {
    switch (key) {
        case Key::backspace:
            // With the panel's buttons up, the snow isn't stopped here; bring_panel has done that
            // already.
            if (auto* c = controller(world()); c && !world().exists<shell::obj_botone_menu>()) c->stop_snow();
            shell::answer_back_key(world(), round_style);
            break;
        case Key::x:
            body.apply_torque(3);
            break;
        case Key::z:
            body.apply_torque(-3);
            break;
        case Key::mouse_right:  // during play the distance's score replaces it on the next step
            shell(*this).score() += 1;
            break;
        default:
            break;
    }
}

// Reduces the fingers and arrow keys to one flag a side, so a second finger on the same side
// changes nothing and one on each side brakes.
void obj_truck_zorbek::read_touches() {
    const View& v = world().view();
    // In a view 700 px wide, the line lies 400 px from the left: the backward side is the wider
    // one.
    const double line = v.position.x + v.size.x * 4 / 7;
    bool forward = false, backward = false;
    for (int i = 0; i < max_touches; ++i) {
        const Touch& t = input().touch(i);
        if (!t.down) continue;
        const Vec2 at = world().to_room(t.position);
        // Touches in the top 150 px of the view don't drive.
        if (at.y <= v.position.y + 150) continue;
        (at.x > line ? forward : backward) = true;
    }
    if (input().key_held(Key::left)) backward = true;
    if (input().key_held(Key::right)) forward = true;
    touch = drive_of(forward, backward, input().key_held(Key::down));
}

// The order matters: touches, then the smoothed values that the engine's sound reads, then the
// view, and last the limits that hold truck and ball inside the view just moved.
void obj_truck_zorbek::on_step() {
    read_touches();
    auto* front = Rueda_1.get();
    auto* rear = Rueda_2.get();
    // Without both wheels the rest of the step is left out, the view's movement included.
    if (!front || !rear) return;
    const double grip = touch == Drive::brake ? feel::brake_friction : feel::wheel_friction;
    front->body.set_friction(grip);
    rear->body.set_friction(grip);

    avg_wheel_av = (front->body.angular_velocity() + rear->body.angular_velocity()) / 2;
    // Five parts old to one part new: a jump from 0 to 120 shows as 20 on the first step.
    avg_wheel_av_buffer = (avg_wheel_av_buffer * 5 + avg_wheel_av) / 6;
    const bool driving = front->touch == Drive::forward || front->touch == Drive::backward;
    // Rises by an eleventh of the gap to 1 while driving, and loses one part in 31 otherwise, so
    // the engine swells quickly and dies away slowly. It reads the wheel's touch, which stays at
    // brake until the round has started.
    touch_buffer = driving ? (1 + touch_buffer * 10) / 11 : (touch_buffer * 30) / 31;
    contact_buffer = (contact_buffer * 3 + (front->contact_factor + rear->contact_factor) / 2) / 4;
    engine_sound();

    const auto& over = shell(*this).game_over;
    // The springs stiffen as the truck's body spins: at an angular velocity of 100 the frequency
    // is 3 + 2 = 5.
    if (!over)
        for (Joint* j : {&joint_1, &joint_2}) j->set_spring(3 + std::abs(body.angular_velocity()) / 50, 0.3);
    else
        start = false;
    // A truck that has fallen 200 px below the room restarts it. The return matters, as the rest
    // of the step would go on working with the room being left.
    if (y > world().room_height() + 200) {
        world().restart_room();
        return;
    }

    View& view = world().view();
    auto* c = controller(world());
    // The height follows the truck from the first step, but x only after the start. Before that
    // the pan moves x, and between the pan's end and the first press x stands still. stop() clears
    // follow, which leaves the view where it is.
    if (follow && !over) {
        view.position.y = view_top_for(y);
        if (start)
            view.position.x = x - truck_from_view_left;
        else if (c && c->Estado && !Puede) {
            // Capped at 1, so that the pan ends exactly on xv_f and the test below is met.
            vt = std::min(1.0, vt + opening_pan_rate);
            view.position.x = lerp(xv_i, xv_f, vt);
            if (vt >= 1) Puede = true;
        }
    }
    // Must come after the view has moved, since the limits are the view's edges.
    keep_truck_in_view();
    if (auto* ball = world().first<obj_zorbek>()) keep_in_view(*ball);
}

void obj_truck_zorbek::engine_sound() {
    audio().move_listener(position());
    // The last value is a twentieth of the wheels' mean spin, but at least 2.2: a spin of 100
    // gives 5, and below 44 it stays at 2.2.
    audio().move_emitter(engine, {x, y - 100}, {0, std::max(std::abs(avg_wheel_av) / 20, 2.2)});
    // The gain runs from 0.05 at rest to 0.45 after long driving.
    audio().set_gain(art::snd_motor_zorbek, 0.05 + 0.4 * touch_buffer);
    // The smoothed spin is tested because a braking wheel's own spin is set to 0 at once. From 400
    // the smoothed value goes 333, 278, 231, 193, which leaves a few steps in which the brake can
    // be heard. The brake flag keeps a second voice from starting over the first.
    if (!brake && Rueda_1 && Rueda_1->touch == Drive::brake && start && contact_buffer > 0.3 &&
        std::abs(avg_wheel_av_buffer) > 200) {
        brake_voice = audio().play_at(brake_emitter, art::snd_tire_brake_zorbek);
        brake = true;
    }
    if (brake) {
        audio().move_emitter(brake_emitter, position());
        audio().set_gain(brake_voice, std::max(1.0, std::abs(hspeed() * world().room_speed()) / 50));
        // Once the voice has ended, the next hard braking may start another.
        if (!audio().is_playing(brake_voice)) brake = false;
    }
}

// The truck is brought back whole: its picture and its wheels, moved together so that the wheels' joints
// keep their length, and its motion out through that edge stopped, so that it rests against the edge
// instead of ramming it every step.
void obj_truck_zorbek::keep_truck_in_view() {
    const Rect v = world().view().rect();
    // Starts as a point at the truck's centre and grows to hold the turned picture's corners and
    // both wheels' circles.
    Rect extent{x, y, x, y};
    const auto take = [&extent](Vec2 p, double r) {
        extent = {std::min(extent.left, p.x - r), std::min(extent.top, p.y - r),
                  std::max(extent.right, p.x + r), std::max(extent.bottom, p.y + r)};
    };
    for (const Vec2 corner :
         {Vec2{picture_extent.left, picture_extent.top}, Vec2{picture_extent.right, picture_extent.top},
          Vec2{picture_extent.left, picture_extent.bottom},
          Vec2{picture_extent.right, picture_extent.bottom}})
        take(position() + rotated(corner, angle), 0);
    obj_wheel_zorbek* wheels[] = {Rueda_1.get(), Rueda_2.get()};
    for (const auto* w : wheels)
        if (w) take(w->position(), feel::wheel_radius);
    // The shift along one axis that brings low..high inside from..to: a low of 20 against a from
    // of 35 gives 15. If both ends stick out, the low end wins.
    const auto push = [](double low, double high, double from, double to) {
        if (low < from) return from - low;
        if (high > to) return to - high;
        return 0.0;
    };
    const Vec2 shift{push(extent.left, extent.right, v.left + edge_margin, v.right - edge_margin),
                     push(extent.top, extent.bottom, v.top + edge_margin, v.bottom - edge_margin)};
    // An exact comparison works here, as push returns a plain 0 when nothing sticks out.
    if (shift == Vec2{}) return;
    const auto settle = [shift](Instance& part, Body& part_body) {
        part.set_position(part.position() + shift);
        Vec2 speed = part_body.velocity();
        // A speed with the opposite sign to the shift points out of the view. With a shift of 15,
        // a speed of -200 becomes 0 while 200 is kept.
        if (speed.x * shift.x < 0) speed.x = 0;
        if (speed.y * shift.y < 0) speed.y = 0;
        part_body.set_velocity(speed);
    };
    settle(*this, body);
    for (auto* w : wheels)
        if (w) settle(*w, w->body);
}

// Brought back inside when it comes within 35 px of an edge of the view.
void obj_truck_zorbek::keep_in_view(Instance& what) {
    const Rect v = world().view().rect();
    Vec2 p = what.position();
    p.x = std::clamp(p.x, v.left + edge_margin, v.right - edge_margin);
    p.y = std::clamp(p.y, v.top + edge_margin, v.bottom - edge_margin);
    if (p != what.position()) what.set_position(p);
}

void obj_truck_zorbek::on_end_step() {
    // Limits the sideways speed in both directions once the step is over; falling and jumping
    // aren't limited.
    if (std::abs(hspeed()) > max_hspeed) set_hspeed(std::clamp(hspeed(), -max_hspeed, max_hspeed));
}

// The bar is capped at full: 0.995 and a coin worth 0.01 give 1. Without a controller the coin is
// still collected.
void obj_truck_zorbek::collect(obj_coin_zorbek& coin) {
    if (auto* c = controller(world()))
        c->zorbek_life = std::min(1.0, c->zorbek_life + coin_life(coin.frame_index()));
    if (!world().state<ZorbekState>().Mute) audio().play(art::snd_coins_zorbek);
    coin.collect();
}

// Freezes the round's moving parts without destroying them, so references to the truck and its
// wheels stay good. The view stops following too.
void obj_truck_zorbek::stop() {
    follow = false;
    for (Instance* part :
         std::initializer_list<Instance*>{this, Rueda_1.get(), Rueda_2.get(), world().first<obj_zorbek>()}) {
        // A wheel or the ball may be gone already.
        if (!part) continue;
        part->visible = false;
        part->set_velocity({});
    }
    // Hiding isn't enough: an active body would roll on unseen, and its distance would go on
    // scoring.
    body.set_active(false);
    if (auto* w = Rueda_1.get()) w->body.set_active(false);
    if (auto* w = Rueda_2.get()) w->body.set_active(false);
    if (auto* ball = world().first<obj_zorbek>()) ball->body.set_active(false);
}

// Called at the room's end and on destruction. Clearing both handles makes a second call do
// nothing.
void obj_truck_zorbek::free_emitters() {
    if (engine) audio().free_emitter(engine);
    if (brake_emitter) audio().free_emitter(brake_emitter);
    engine = brake_emitter = {};
}

void obj_truck_zorbek::on_room_end() { free_emitters(); }
void obj_truck_zorbek::on_destroy() { free_emitters(); }

// ---- Wheels ----------------------------------------------------------------------------------------

void obj_wheel_zorbek::on_create() {
    sprite = &art::spr_wheel_zorbek;
    frame_speed = 0;
    depth = -3;
    body.create({.bullet = true});
    body.add_circle(feel::wheel_radius, {.density = feel::wheel_density,
                                         .friction = feel::wheel_friction,
                                         .restitution = feel::wheel_restitution});
}

void obj_wheel_zorbek::on_begin_step() {
    // Cleared at the start of each step, so that on_end_step counts only a contact made during
    // this one.
    contact = false;
    // Undoes the last step's brake; on_step fixes the rotation again if the brake is still on.
    body.set_fixed_rotation(false);
}

void obj_wheel_zorbek::on_step() {
    const auto* truck = Carro.get();
    if (!truck) return;
    // Until the first accepted press the wheels are locked, whatever the fingers do.
    touch = truck->start ? truck->touch : Drive::brake;
    const double torque = wheel_torque(contact_factor, speed_multiplier, truck->thrust_factor);
    switch (touch) {
        case Drive::forward:
            body.apply_torque(torque);
            break;
        case Drive::backward:
            body.apply_torque(-torque);
            break;
        case Drive::brake:
            // Both are needed: the first ends the present spin, the second keeps contacts from
            // turning the wheel until the next step begins.
            body.set_angular_velocity(0);
            body.set_fixed_rotation(true);
            break;
        case Drive::none:
            break;
    }
}

// A running mean over about eleven steps, so a short hop barely changes it: one step in the air
// takes it from 1 to 0.91.
void obj_wheel_zorbek::on_end_step() { contact_factor = (contact_factor * 10 + (contact ? 1 : 0)) / 11; }

// ---- The ball --------------------------------------------------------------------------------------

int ball_skin(double pelota) {
    const int n = static_cast<int>(pelota);
    return n >= 0 && n < static_cast<int>(std::size(ball_skins)) && n == pelota ? n : 0;
}

void obj_zorbek::on_create() {
    shell(*this).game_over = false;
    int skin = 0;
    shell::ScrambledIni settings(world(), "D.ini");
    // The bounds fit in an int, which the cast in ball_skin depends on. Without the file the skin
    // stays 0.
    if (settings.exists()) skin = ball_skin(settings.read("Personaje", "Pelota", 0, {-1e9, 1e9}));
    sprite = ball_skins[static_cast<std::size_t>(skin)];
    frame_speed = 0;
    frame = rng().integer(0, 10);
    depth = -1;
    body.create({.linear_damping = feel::ball_damping, .angular_damping = feel::ball_spin_damping});
    body.add_circle(feel::ball_radius, {.density = feel::ball_density,
                                        .friction = feel::ball_friction,
                                        .restitution = feel::ball_restitution});
}

void obj_zorbek::landed() {
    // Only the first landing ends the round; a later one, of ball or sign, changes nothing.
    if (shell(*this).game_over) return;
    // The position is handed over before the ball is destroyed.
    if (auto* c = controller(world())) c->end_at(position(), true);
    destroy();
}

// ---- The sign and the marker -----------------------------------------------------------------------

void obj_muerte_life::on_create() {
    sprite = &art::spr_muerte_life;
    frame = 0;
    frame_speed = 0;
    depth = -10;
    body.create({});
    // Half the picture's size less 6 px, so the box lies 6 px inside the picture on every side.
    body.add_box(sprite->size / 2 - Vec2{6, 6}, {.density = feel::sign_density, .friction = 0.6});
}

// The round ends where the sign lands, and its best is checked there too: the time-up room may follow.
void obj_muerte_life::landed() {
    if (shell(*this).game_over) return;
    auto* c = controller(world());
    if (!c) return;
    c->end_at(position(), true);
    c->stop_snow();
    // Hidden rather than destroyed, unlike a ball that lands itself.
    if (auto* ball = world().first<obj_zorbek>()) ball->visible = false;
}

void obj_marca_zorbek::on_create() {
    sprite = &art::spr_marca_zorbek;
    frame_speed = 0.05;
    depth = -20;
}

// Ends the round in one of two ways: the time-up room when reloj_activo has run out, with no
// panel, or else the panel laid out at the marker.
void obj_marca_zorbek::bring_panel() {
    auto* c = controller(world());
    if (shell(*this).reloj_activo == shell::AdFree::ran_out) {
        if (c) c->stop_snow();
        world().goto_room(shell::room_names::time_up);
        return;
    }
    // Once the buttons exist, a further call returns here, so the panel and the picture below are
    // made once.
    if (world().exists<shell::obj_ctr_botones>()) return;
    shell::end_round(world(), round_style, position());
    if (c) c->stop_snow();
    // The marker gives way to the game-over picture, created at the same place.
    visible = false;
    world().create<obj_game_over_zorbek>(position());
    audio().stop(art::snd_musica_inicio_zorbek);
}

}  // namespace vexo::games::zorbek
