// The room, its controller, the walls and fire mode's columns and particles.

#include <cmath>
#include <string>

#include "assets/ball_common.h"
#include "assets/bounce_hoops.h"
#include "assets/shell_common.h"
#include "games/ball/bounce_hoops/bounce_hoops.h"
#include "games/ball/bounce_hoops/objects.h"
#include "shell/effects/effects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"

namespace vexo::games::bounce_hoops {

namespace art = assets::bounce_hoops;
namespace common = assets::ball_common;

namespace {

// Builds the room and runs the parts of a round that are not the ball's. Setup makes the
// controller, the walls, the ball and the first hoop; a press opens play, and the controller's
// steps clear fire mode once the streak is gone. Its drawing carries rules too: the bar's drain,
// the fire countdown, the clamps and the end of the round. Those run per drawn frame, so skipping
// a draw changes the game.
constexpr Vec2 first_carrier_at{1110, 600};  // it slides 220 px in, its hoop coming to rest at x 768
constexpr double wall_scale_x = 30;
constexpr double top_wall_y = 0, bottom_wall_y = 1440;
constexpr double column_bases[] = {5, 2, 1};
constexpr double rise_y_scales[] = {5, 6, 8, 7, 10, 15};
constexpr double rise_x_scales[] = {0.1, 0.2, 0.3};
constexpr double rise_speed = -60;  // px per step

}  // namespace

// The ball and the controller share this one record. The controller's on_create overwrites it with
// defaults, so a remade room starts with a full bar and the right-hand hoop waiting.
BounceState& bounce(World& world) { return world.state<BounceState>(); }

// ---- The controller --------------------------------------------------------------------------------

void obj_control_bounce_hoops::on_create() { bounce(world()) = {}; }

void obj_control_bounce_hoops::on_press_anywhere(int t) {
    World& w = world();
    // Before the first press empezar is false, so a tap in this corner starts play instead of
    // ending it.
    if (empezar && habi_botons && menu_area.contains(w.touch_position(t))) {
        w.destroy_all<obj_bounce_ball>();
        if (!w.exists<shell::obj_ctr_botones>()) round.end_from_menu();
        return;
    }
    empezar = true;
}

void obj_control_bounce_hoops::on_key_press(Key key) {
    World& w = world();
    BounceState& g = bounce(w);
    switch (key) {
        case Key::enter:
            w.restart_game();
            break;
        case Key::up:
            // With max_score at 0 a single press lasts until the next step, since on_step empties
            // the slots again; after one basket it fills the second slot, and the next draw lifts
            // max_score to 2.
            g.num_balls += 1;
            break;
        case Key::down:
            g.num_balls = 0;
            break;
        case Key::left:
            if (auto* carrier = w.first<ball::obj_aro_soporte2>()) carrier->slide(-10);
            break;
        default:
            break;
    }
}

void obj_control_bounce_hoops::rise() {
    World& w = world();
    for (int i = 0; i < rise_count; ++i)
        w.create<obj_particulas_sube_bounce>(double(rng().integer(0, 900)), double(rng().integer(-20, 1700)));
    // Starting its own timer again keeps the particles coming, ten at a time, until on_step stops
    // it.
    rise_.start(rise_every);
}

void obj_control_bounce_hoops::on_step() {
    World& w = world();
    BounceState& g = bounce(w);
    // Whatever ended the streak, rim or countdown, is seen here as max_score 0. Particles already
    // in flight are left to rise out of the room.
    if (g.max_score == 0) {
        w.destroy_all<obj_barra_efect_bounce>();
        rise_.stop();
        g.num_balls = 0;
    }
}

void obj_control_bounce_hoops::draw_bar(Draw& pen, double p) {
    World& w = world();
    BounceState& g = bounce(w);
    // Taken off while drawing, so the rate is per drawn frame: with no points a full bar lasts
    // about 1429 frames, from 20 points on 625.
    g.bar_xscale -= drain(shell::shell(*this).score());
    const Vec2 at{w.room_width() / 2.8, 100};
    const bool low = g.bar_xscale < low_bar;
    const double s = low ? p : 1;
    pen.sprite(common::spr_bar_life_basket, 1, at, {s, s});
    // A wall contact can take the fill below 0, as 0.05 - 0.1 does, and a negative scale would
    // mirror the sprite.
    pen.sprite(common::spr_bar_life_basket, 0, at, {std::max(0.0, g.bar_xscale), s});
    pen.sprite(common::spr_bar_life_basket, 2, at, {s, s});
    if (g.bar_xscale > 1) g.bar_xscale = 1;
    if (!low || g.bar_xscale > 0) return;
    w.destroy_all<obj_bounce_ball>();
    round.end();
}

void obj_control_bounce_hoops::on_draw(Draw& pen) {
    World& w = world();
    BounceState& g = bounce(w);
    const Vec2 room = w.room_size();
    const double p = round.pulse();
    const bool panel = w.exists<shell::obj_ctr_botones>();
    if (!empezar) g.bar_xscale = 1;
    if (empezar && !panel) draw_bar(pen, p);
    if (g.flash) pen.rect({0, 0, 900, 1600}, colors::white, 0.5);
    // Once the panel is up its display takes the place of the play's slots and score.
    const bool showing = round.showing_end();
    for (int i = 0; i < streak_slots && !showing; ++i) {
        const Vec2 at{room.x / 2 + 260 + 77 * i, 100};
        pen.sprite(common::spr_ball_gui, 1, at);
        if (i < g.num_balls) pen.sprite(common::spr_ball_gui, 0, at);
    }
    // Two full slots run the countdown; at 0 the ball's step empties them, and the next draw takes
    // the other branch and sets 350 again.
    if (g.num_balls == streak_slots) {
        if (!showing) {
            pen.sprite(common::spr_ball_gui, 2, {room.x / 2 + 260 + 77, 100});
            pen.sprite(common::spr_extra_points, 0, {750, 100}, {p, p});
        }
        g.conteo -= 1;
    } else if (g.conteo <= 0) {
        g.conteo = fire_count;
    }
    // A further basket makes both counts 3; they are brought back to 2 here, from which the next
    // basket still meets the fire test.
    if (g.num_balls >= streak_slots) {
        g.num_balls = streak_slots;
        g.max_score = streak_slots;
    }
    const double s = g.aumento ? 0.6 + p / 5.5 : 1;
    if (!showing)
        pen.text(
            {room.x / 2, room.y / 2 - 127}, shell::score_text(shell::shell(*this).score()),
            {.font = &shell::fnt_puntos_king(), .halign = HAlign::centre, .scale = {s, s}, .alpha = 0.5});
    if (!empezar) {
        animacion += 0.1;
        TextStyle text{.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {1.2, 1.2}};
        pen.text({room.x / 2, room.y / 2 - 550}, "BASKET", text);
        text.scale = {0.5, 0.5};
        pen.text({room.x / 2, room.y / 2 - 360}, "GENIUS", text);
        pen.sprite(assets::shell_common::spr_mano_tuto, animacion, {room.x / 2 - 150, room.y / 2 + 90},
                   {-1, 1});
        text.scale = {0.4, 0.4};
        pen.text({room.x / 2 - 100, room.y / 2 + 200}, "TAP TO START", text);
    }
    const bool display = round.draw(pen);
    // While the display shows, the ball and the hoops step out of its way.
    w.each<obj_bounce_ball>([display](obj_bounce_ball& b) { b.visible = !display; });
    w.each<ball::Hoop>([display](ball::Hoop& h) { h.visible = !display; });
    w.each<ball::NetLink>([display](ball::NetLink& l) { l.visible = !display; });
    // Nothing sets this back to true, so the menu corner stays dead until the room makes a new
    // controller.
    if (display) habi_botons = false;
    if (empezar && habi_botons) pen.sprite(assets::shell_common::spr_menu_dd, 0, {room.x / 2 - 400, 64});
}

// ---- Walls, columns, particles ---------------------------------------------------------------------

void obj_wall_bounce::on_create() {
    sprite = &art::spr_wall_bounce;
    frame_speed = 0;
    scale = {wall_scale_x, 1};
    const Vec2 half{sprite->size.x * scale.x / 2, sprite->size.y * scale.y / 2};
    body.create({.type = BodyType::fixed});
    // The half extents serve as the offset too, which lays the box to the right of the wall's
    // position and down from it.
    body.add_box(half, {.friction = 0.2, .restitution = 0.8}, half);
}

void obj_wall_bounce::on_draw(Draw& pen) {
    draw_self(pen);
    body.draw_outline(pen, colors::white, 2);
}

void obj_barra_efect_bounce::on_create() {
    sprite = &art::spr_barra_efect_bounce;
    frame_speed = 0;
    depth = 50;
    base_ = rng().pick(std::span<const double>(column_bases));
    scale = {base_, 50};
}

void obj_barra_efect_bounce::on_step() {
    ++t_;
    // With a base of 5 the width swings between -4.3 and 5.7 about every 35 steps; below 0 the
    // sprite is mirrored, so the column narrows to nothing and widens again.
    scale = {base_ * std::sin(0.18 * t_) + 0.7, 50};
}

void obj_particulas_sube_bounce::on_create() {
    sprite = &art::spr_particulas_sube_bounce;
    frame = 1;
    frame_speed = 0;
    depth = 40;
    scale = {rng().pick(std::span<const double>(rise_x_scales)),
             rng().pick(std::span<const double>(rise_y_scales))};
    // A kinematic body ignores gravity and keeps its speed, and the sensor box lets the ball pass
    // through. From the lowest start, y 1700, it leaves the top after 29 steps.
    body.create({.type = BodyType::kinematic});
    body.add_box({2, 2}, {.sensor = true});
    body.set_velocity({0, rise_speed});
}

void obj_particulas_sube_bounce::on_step() {
    if (y < -20) destroy();
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(53, 50, 122)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_bounce, .stretch = true});
    room.physics = PhysicsSettings{.metres_per_px = metres_per_px,
                                   .gravity = gravity,
                                   .velocity_iterations = velocity_iterations,
                                   .position_iterations = position_iterations};
    room.setup = [](World& w) {
        w.create<obj_control_bounce_hoops>(Vec2{450, 600});
        w.create<obj_wall_bounce>(Vec2{0, top_wall_y});
        w.create<obj_wall_bounce>(Vec2{0, bottom_wall_y});
        w.create<obj_bounce_ball>(ball_start);
        // A right-hand carrier, to match the cambio of 0 that the controller, made first, has just
        // set; with the other kind the ball would find no sensor to score in.
        w.create<ball::obj_aro_soporte>(first_carrier_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::bounce_hoops
