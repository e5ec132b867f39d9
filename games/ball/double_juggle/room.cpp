// The room, its controller, the paddle and its pieces, the walls and the floor.

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/ball_common.h"
#include "assets/double_juggle.h"
#include "assets/shell_common.h"
#include "games/ball/double_juggle/double_juggle.h"
#include "games/ball/double_juggle/objects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"

namespace vexo::games::double_juggle {

namespace art = assets::double_juggle;

namespace {

// Builds the room and runs a round in it. Setup makes the walls, floor, first ball, paddle and
// controller, and the paddle makes its own row of pieces. A press reaches both paddle and
// controller: the paddle starts to follow the pointer, while the controller wakes the balls and
// keeps the place of the press. The controller's drawing also carries control, since it settles
// whether the in-game buttons work and only then acts on that press. A joining ball passes through
// two timers, first join and then release.
constexpr double wall_width = 30;  // px
constexpr double hit_frames_per_step = 0.4;
constexpr int hit_steps = 10;
constexpr double slide_max = 150;  // px per step; a body covers at most 200 px in an update here

}  // namespace

JuggleState& juggle(World& world) { return world.state<JuggleState>(); }

// ---- The controller --------------------------------------------------------------------------------

void obj_control_juggle::on_create() {
    // Every entry to the room begins at the title again, a restart included; the score lives in
    // the shell's state and is not touched here.
    juggle(world()) = {};
    if (obj_ball_juggle* ball = world().first<obj_ball_juggle>()) last_ball = Ref<obj_ball_juggle>(*ball);
}

void obj_control_juggle::join() {
    // The walls leave a ball's centre x 72 to 828, so a ball joining at 160 to 766 starts clear of
    // both.
    auto& ball = world().create<obj_ball_juggle>(Vec2{double(rng().integer(160, 766)), 200});
    // The running animation marks a ball that still waits; release stops it.
    ball.frame_speed += 0.1;
    last_ball = Ref<obj_ball_juggle>(ball);
    audio().play(assets::ball_common::snd_alerta_juggle);
    release_.start(start_delay);
}

void obj_control_juggle::release() {
    obj_ball_juggle* ball = last_ball.get();
    // The ball can be gone by now, as the floor destroys every ball and may do so during the 120
    // steps of waiting.
    if (!ball) return;
    // A press may have woken the ball already; the call then changes nothing, but the animation
    // still has to be stopped below.
    ball->activate();
    ball->frame = 0;
    ball->frame_speed = 0;
    audio().play(art::snd_creattion_ball_juggle);
}

void obj_control_juggle::on_press_anywhere(int t) {
    juggle(world()).start = true;
    habi_botons = true;
    // This happens on every press, not just the first, so a press during play also sends off a
    // joined ball before its two seconds are up.
    world().each<obj_ball_juggle>([](obj_ball_juggle& b) { b.activate(); });
    // Only kept here, for on_draw to answer. A second press in the same step replaces the first.
    pressed_at_ = world().touch_position(t);
}

// The buttons take their press as the room takes it; the frame shows them pressed.
void obj_control_juggle::press_button(Vec2 at) {
    World& w = world();
    if (restart_area.contains(at)) {
        audio().play(assets::shell_common::snd_pop_dd);
        restart_pressed_ = true;
        w.restart_room();  // the running score and the best mark stay
    } else if (menu_area.contains(at)) {
        audio().play(assets::shell_common::snd_pop_dd);
        menu_pressed_ = true;
        w.destroy_all<obj_paddle_juggle>();
        // An existing panel controller means that the round is already ending, so it is not ended
        // a second time.
        if (!w.exists<shell::obj_ctr_botones>()) {
            round.end_from_menu();
            habi_botons = false;
        }
    }
}

void obj_control_juggle::on_draw(Draw& pen) {
    World& w = world();
    const Vec2 room = w.room_size();
    const TextStyle text{.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre};
    TextStyle small = text;
    small.scale = {0.6, 0.6};
    if (!shell::shell(*this).game_over) {
        v_time += 1;
        // Swings between 0.8 and 1.2, once in about 63 draws, and scales the title's ball.
        const double p = 0.2 * std::sin(0.1 * v_time) + 1;
        if (juggle(w).start) {
            pen.text(room / 2, shell::score_text(shell::shell(*this).score()),
                     {.font = &shell::fnt_puntos_king(), .halign = HAlign::centre, .alpha = 0.8});
            pen.line({-15, floor_line}, {970, floor_line}, 4, colors::white, 0.8);
            pen.sprite(art::spr_show_balls, 1, {room.x / 2, 80});
            for (int i = 0; i < juggle(w).num_balls; ++i) {
                const int column = i % 4, row = i / 12;
                pen.sprite(art::spr_show_balls, 0, {room.x / 2 - 68 + 45 * column, 130.0 + 60 * row});
            }
        } else {
            pen.sprite(art::spr_ball_juggle, 1, {room.x / 2, 384}, {p, p});
            pen.text({room.x / 2, room.y / 2 - 700}, "DOUBLE", text);
            pen.text({room.x / 2, room.y / 2 + 100}, "MOVE TO PADDLE", small);
        }
    }
    if (round.draw(pen)) habi_botons = false;
    // The buttons answer the press of this frame only while they work, which the display has just decided.
    if (habi_botons && pressed_at_) press_button(*pressed_at_);
    // Dropped even when no button took it, so that an old press cannot fire once the buttons work
    // again.
    pressed_at_.reset();
    if (habi_botons) {
        pen.sprite(assets::shell_common::spr_restart_dd, 0, {room.x / 2 + 400, 64},
                   Vec2{1, 1} * (restart_pressed_ ? 0.7 : 1));
        pen.sprite(assets::shell_common::spr_menu_dd, 0, {room.x / 2 - 400, 64},
                   Vec2{1, 1} * (menu_pressed_ ? 0.7 : 1));
    }
    restart_pressed_ = menu_pressed_ = false;
}

// ---- The paddle and its pieces ---------------------------------------------------------------------

void obj_paddle_juggle::on_create() {
    World& w = world();
    sprite = &art::spr_paddle_juggle;
    frame_speed = 0;
    depth = -2;
    rotacion = rng().choose({title_spin, -title_spin});
    body.create({.type = BodyType::kinematic, .fixed_rotation = true});
    body.add_circle(4, {.sensor = false});
    for (const int slot : piece_slots) {
        // The slots give x 352, 379, 406, 487, 514 and 541, centred on 446.5. These places do not
        // depend on the paddle's x, so the paddle must be created at paddle_start_x for the row to
        // sit evenly under it.
        auto& piece = w.create<obj_aux_juggle>(Vec2{piece_first_x + piece_gap * slot, y + piece_drop});
        join_revolute(body, piece.body,
                      {.anchor = position(), .collide_connected = true, .motor = true, .motor_speed = 50});
    }
}

void obj_paddle_juggle::on_press_anywhere(int) {
    activo = true;
    giro = false;
}

void obj_paddle_juggle::on_step() {
    if (giro)
        angle += rotacion;
    else
        angle = 180;
    double target = x;
    if (activo) target = world().pointer().x;
    // A finger at x 20 takes the paddle to 80, and one at 890 takes it to 820.
    target = std::clamp(target, paddle_min_x, paddle_max_x);
    // The paddle and its pinned pieces slide there together during this step's update, so that the row
    // stays whole and a piece sweeping sideways meets a ball as a moving body does. Jumping there would drop
    // a piece into a ball that has just bounced off the row, and that one landing would score again. A
    // finger put down far away takes the row there at once.
    const double dx = target - x;
    // From x 446.5, a finger at 560 is 113.5 px away and the row slides; one at 700 is 253.5 px
    // away and the row jumps.
    const bool slide = std::abs(dx) <= slide_max;
    // Speed is in px per step, so a speed of dx covers the whole distance in one update. A jump
    // sets it to zero, or the last slide would carry on after it.
    body.set_velocity({slide ? dx : 0, 0});
    if (!slide) x = target;
    world().each<obj_aux_juggle>([dx, slide](obj_aux_juggle& piece) {
        // The vertical speed is left to the physics; only the sideways part is dictated.
        piece.body.set_velocity({slide ? dx : 0, piece.body.velocity().y});
        // Moved by the same dx as the paddle, each piece keeps its offset from it.
        if (!slide) piece.x += dx;
    });
    if (temblar) {
        frame_speed = hit_frames_per_step;
        // This runs on every step while temblar is set, so a plain restart would keep pushing the
        // end away. As it is, settle comes 10 steps after the first hit, and hits in between do
        // not lengthen the animation.
        settle_.start_if_idle(hit_steps);
    }
}

void obj_paddle_juggle::settle() {
    frame = 0;
    frame_speed = 0;
    temblar = false;
}

void obj_paddle_juggle::on_key_press(Key key) {
    if (key == Key::enter)
        world().restart_game();
    else if (key == Key::backspace)
        shell::answer_back_key(world(), round_style);
}

void obj_aux_juggle::on_create() {
    depth = -3;
    body.create({.fixed_rotation = true, .bullet = true});
    body.add_box(piece_half, {.density = piece_density, .friction = 0.2, .restitution = piece_restitution});
}

// ---- Walls and floor -------------------------------------------------------------------------------

void obj_wall_Left_juggle::on_create() {
    sprite = &art::spr_wall_juggle;
    frame_speed = 0;
    body.create({.type = BodyType::fixed});
    // The box is shifted by its own half size, so the instance's position is the wall's top left
    // corner: this wall covers x 0 to 30 over the room's full height.
    body.add_box({wall_width / 2, room_size.y / 2}, {.restitution = ball_restitution},
                 {wall_width / 2, room_size.y / 2});
}

void obj_wall_Rigth_juggle::on_create() {
    sprite = &art::spr_wall_juggle;
    frame = 1;
    frame_speed = 0;
    body.create({.type = BodyType::fixed});
    // Shifted in the same way; created at x 870, it covers 870 to 900.
    body.add_box({wall_width / 2, room_size.y / 2}, {.restitution = ball_restitution},
                 {wall_width / 2, room_size.y / 2});
}

void obj_wall_Rigth_juggle::on_draw(Draw& pen) {
    draw_self(pen);
    body.draw_outline(pen, colors::red, 2);
}

void obj_floor_juggle::on_create() {
    body.create({.type = BodyType::fixed});
    // The top edge lies on floor_line, where the controller draws its line, and the box reaches
    // down to y 1544. A ball touches it when its centre is at about y 1302.
    body.add_box({room_size.x / 2, 100}, {}, {room_size.x / 2, 100});
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(53, 50, 122)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_juggle, .stretch = true});
    room.physics = PhysicsSettings{.metres_per_px = metres_per_px,
                                   .gravity = gravity,
                                   .velocity_iterations = velocity_iterations,
                                   .position_iterations = position_iterations};
    // The ball comes before the controller, whose on_create looks for it to fill last_ball.
    room.setup = [](World& w) {
        w.create<obj_wall_Left_juggle>(Vec2{0, 0});
        w.create<obj_wall_Rigth_juggle>(Vec2{room_size.x - wall_width, 0});
        w.create<obj_floor_juggle>(Vec2{0, floor_line});
        w.create<obj_ball_juggle>(first_ball_at);
        w.create<obj_paddle_juggle>(Vec2{paddle_start_x, paddle_y});
        w.create<obj_control_juggle>(Vec2{room_size.x / 2, 600});
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::double_juggle
