// The room, its controller, the cannons and their aim points, the paddle and the walls.

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/ball_drop.h"
#include "assets/shell_common.h"
#include "games/ball/ball_drop/ball_drop.h"
#include "games/ball/ball_drop/objects.h"
#include "shell/effects/shake.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"

namespace vexo::games::ball_drop {

namespace art = assets::ball_drop;

namespace {

constexpr double cannon_frames_per_step = 0.23;
// At 0.23 frames per step, 25 steps play about 5.75 frames before settle_ puts the cannon back on
// frame 0.
constexpr int cannon_settle = 25;
constexpr double paddle_frames_per_step = 0.5;
constexpr int paddle_settle = 8;
constexpr double icons_per_frame = 10, icons_settle = 300;
// Half extents: each wall is 50 px thick and, centred at y 0, reaches down to y 2000, past the
// room's bottom at 1600.
constexpr Vec2 wall_half{25, 2000};
constexpr double carrier_y = 330;
constexpr double cannon_start_angle = 200;  // degrees: the right-hand barrel points left and a little down

}  // namespace

// While jugar is true the game waits: aim points and cannons hold still, and new balls get no
// push.
DropState& drop(World& world) { return world.state<DropState>(); }

// ---- The controller --------------------------------------------------------------------------------

void obj_control_drop::on_create() { drop(world()).jugar = true; }

void obj_control_drop::on_press_anywhere(int) { drop(world()).jugar = false; }

void obj_control_drop::on_key_press(Key key) {
    if (key == Key::down) num_vidas -= 1;
}

void obj_control_drop::stop_emitters() {
    // Puts the fires out but leaves the balls themselves in the room.
    world().each<obj_ball_drop>([](obj_ball_drop& b) { b.stop_fire(); });
}

// Called from on_draw() after its panel check, so no life is lost here while a panel is up. Each
// ball touching the line costs its own life: two in one frame cost two.
void obj_control_drop::check_death_line() {
    World& w = world();
    w.each<obj_ball_drop>([&](obj_ball_drop& b) {
        if (!segment_hits(b.shape(), {0, death_line}, {w.room_width(), death_line})) return;
        num_vidas -= 1;
        w.create<obj_ball_fake_drop>(b.position());
        b.destroy();
        shell::scr_shake(w, 1);
    });
}

void obj_control_drop::on_draw(Draw& pen) {
    World& w = world();
    const Vec2 room = w.room_size();
    // num_vidas is public; the cap keeps the count within the single row of three icons.
    num_vidas = std::min(num_vidas, lives_start);
    if (!round.draw(pen)) {
        const double s = 0.5 + round.pulse() / 5.5;
        pen.text(
            {room.x / 2, room.y / 2 - 250}, shell::score_text(shell::shell(*this).score()),
            {.font = &shell::fnt_puntos_king(), .halign = HAlign::centre, .scale = {s, s}, .alpha = 0.3});
    }
    // Nothing below runs under a panel: the icons stop sliding, and neither the death line nor the
    // end of the round is checked.
    if (shell::panel_up(w)) return;
    if (drop(w).jugar) {
        pen.sprite(art::spr_tuto_drop, 0, {room.x / 2, room.y / 2 + 300});
        // The hand swings 30 px to either side, one full swing taking about 63 draws.
        pen.sprite(art::spr_tuto_drop, 1, {room.x / 2 + 30 * std::sin(hand / 10), room.y / 2 + 300});
        hand += 1;
        // The cannons' timers keep running behind the title, so the balls they make are cleared
        // here at each draw.
        w.destroy_all<obj_ball_drop>();
    }
    moverse_menu += icons_per_frame;
    for (int i = 0; i < num_vidas; ++i) {
        const int column = i % 3, row = i / 3;
        // The columns lie at x 390, 450 and 510. The offset is raised before drawing and capped
        // after it, so resting icons are drawn at offset 310, the first row at y 216.
        const Vec2 at{room.x / 2 - 60 + 60 * column, -94.0 + 36 * row + moverse_menu};
        pen.sprite(assets::shell_common::spr_life_car, 0, at);
        pen.sprite(assets::shell_common::spr_life_car, 1, at);
    }
    if (moverse_menu > icons_settle) moverse_menu = icons_settle;
    check_death_line();
    if (num_vidas > 0) return;
    // Comes before the usual ending: when the time has run out the room changes and round.end() is
    // not called.
    if (shell::shell(w).reloj_activo == shell::AdFree::ran_out) {
        w.goto_room(shell::room_names::time_up);
        return;
    }
    w.destroy_all<shell::obj_shake>();
    // This runs at each draw with no lives left, so the check keeps round.end() from being called
    // again while an obj_ctr_botones exists.
    if (!w.exists<shell::obj_ctr_botones>()) {
        round.end();
        drop(w).jugar = true;
    }
}

// ---- Aim points and cannons ------------------------------------------------------------------------

void obj_follow_tube::on_create() {
    body.create({.type = BodyType::kinematic});
    body.add_circle(4, {.sensor = true});
    // The first pick comes after one step; until then yy equals the starting height, so the point
    // rests.
    pick_.start(1);
}

void obj_follow_tube::pick() {
    yy = rng().integer(aim_top, aim_bottom);
    // The timer re-arms itself and runs on behind the title, where just the movement is held.
    pick_.start(aim_every);
}

void obj_follow_tube::on_step() {
    if (drop(world()).jugar) return;
    // Steps of 4 to 6 px can overshoot: from 3 px away a step of 4 lands within the 2 px
    // tolerance, while 6 lands 3 px beyond and turns back. Even at 4 px, 200 steps cover 800 px,
    // more than the 520 px range of heights.
    if (point_distance(position(), {x, yy}) > 2) y += (yy > y ? 1 : -1) * rng().choose({5, 4, 6});
}

void Cannon::on_create() {
    sprite = &art::spr_tube_drop;
    frame_speed = 0;
    depth = -8;
    if (mirrored_) scale.x = -1;
    shot_.start(first_);
}

void Cannon::on_step() {
    if (drop(world()).jugar) return;
    const Instance* target = aim();
    if (!target) return;
    // A mirrored barrel points at angle + 180, so the same half turn is taken off the wanted
    // direction. Without it the left-hand cannon would aim its back at the target.
    const double want = point_direction(position(), target->position()) - (mirrored_ ? 180 : 0);
    angle += std::clamp(angle_difference(want, angle), -cannon_turn, cannon_turn);
}

void Cannon::fire() {
    World& w = world();
    // Re-armed before the early return below, so the schedule goes on through the title.
    shot_.start(every_);
    const Vec2 along = lengthdir(1, barrel());
    auto& ball = w.create<obj_ball_drop>(position() + along * barrel_length);
    // Behind the title the ball appears without push, sparks or animation, and the controller's
    // on_draw() clears it.
    if (drop(w).jugar) return;
    frame_speed = cannon_frames_per_step;
    settle_.start(cannon_settle);
    for (int i = 0; i < sparks_per_shot; ++i) w.create<obj_spark_drop>(ball.position());
    // Applied at the ball's centre, so the push adds no spin. An impulse of 90 on 6 kg gives 15
    // m/s.
    ball.body.apply_impulse(ball.position(), along * cannon_push);
}

// ---- The paddle and the walls ----------------------------------------------------------------------

void obj_paddle_2::on_create() {
    sprite = &art::spr_paddle_2;
    frame_speed = 0;
    depth = -6;
    // Kinematic, so balls do not push the paddle; on_step() alone sets its x.
    body.create({.type = BodyType::kinematic, .fixed_rotation = true, .bullet = true});
    body.add_box({100, 14}, {.friction = 0.2, .restitution = 0.2});
}

void obj_paddle_2::on_step() {
    if (agarro) x = world().pointer().x;
    // Clamped whether or not a finger is down: a finger at x 860 holds the paddle at 820.
    x = std::clamp(x, paddle_min_x, paddle_max_x);
}

void obj_paddle_2::wobble() {
    frame_speed = paddle_frames_per_step;
    settle_.start(paddle_settle);
}

void obj_wall_drop::on_create() {
    body.create({.type = BodyType::fixed});
    body.add_box(half_, {.friction = 0.1, .restitution = 0.6});
}

void obj_wall_drop::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(53, 50, 122)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_drop, .stretch = true});
    room.physics = PhysicsSettings{.metres_per_px = metres_per_px,
                                   .gravity = gravity,
                                   .velocity_iterations = velocity_iterations,
                                   .position_iterations = position_iterations};
    room.setup = [](World& w) {
        // Centred half a thickness outside, so the inner faces stand exactly on the room's edges.
        w.create<obj_wall_drop>(Vec2{-wall_half.x, 0}, wall_half);
        w.create<obj_wall_drop>(Vec2{room_size.x + wall_half.x, 0}, wall_half);
        // The aim points and the basket carriers are placed but not shown.
        w.create<obj_follow_tube1>(Vec2{520, aim_start_y}).visible = false;
        // Each aim point lies 270 px inward from its cannon: 380 against 110 here, 520 against 790
        // on the right.
        w.create<obj_follow_tube2>(Vec2{380, aim_start_y}).visible = false;
        w.create<ball::obj_aro_soporte_drop1>(Vec2{1000, carrier_y}).visible = false;
        w.create<ball::obj_aro_soporte_drop2>(Vec2{-100, carrier_y}).visible = false;
        // Both cannons start aimed down and in, across the room.
        w.create<obj_tube_drop1>(Vec2{790, 150}).angle = cannon_start_angle;
        // Negated for the mirrored cannon: its barrel points at -200 + 180 = -20 degrees, right
        // and a little down.
        w.create<obj_tube_drop2>(Vec2{110, 150}).angle = -cannon_start_angle;
        w.create<obj_paddle_2>(Vec2{450, paddle_y});
        w.create<obj_control_drop>(Vec2{450, 600});
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::ball_drop
