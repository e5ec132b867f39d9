// The controller and the room.
#include <algorithm>
#include <cmath>

#include "assets/ball_common.h"
#include "assets/basketball_king.h"
#include "assets/shell_common.h"
#include "games/ball/basketball_king/basketball_king.h"
#include "games/ball/basketball_king/objects.h"
#include "shell/effects/effects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"

namespace vexo::games::basketball_king {

namespace art = assets::basketball_king;

// Runs a round of the ball game. The setup in add_rooms creates this controller, whose on_create
// resets the shared KingState and starts the timers. After that on_step checks for the end of the
// round, replaces scored balls, turns touches into throws and starts the wind. Drawing also moves
// the game on: draw_play drains the time bar and times the streak. Timers call the small methods
// in between, and some of these start their own timer again.
void obj_control_ball_king::on_create() {
    king(world()) = {};
    activar = rng().integer(1, 4);
    const Vec2 finger = world().pointer();
    aim = Ref<obj_referencia>(world().create<obj_referencia>(finger - Vec2{0, 300}));
    power_up.start(30);
    wind_streaks.start(1);
}

void obj_control_ball_king::on_step() {
    World& w = world();
    KingState& g = king(w);
    if (shell::shell(w).game_over) w.destroy_all<obj_power_king>();
    // Once the panel's buttons exist no rule below runs, so a finished round takes no more throws.
    if (w.exists<shell::obj_ctr_botones>()) return;

    g.bar_xscale = std::min(g.bar_xscale, 1.0);
    obj_Ball_king* ball = w.first<obj_Ball_king>();
    if (g.bar_xscale <= 0) {
        if (ball) ball->spark.stop();
        w.destroy_all<obj_power_king>();
        round.end();
        return;
    }
    // The line is at 1600 - 64 = 1536. A ball lying on the floor has its centre near 1590 - 32 =
    // 1558, so it still counts as down.
    if (ball && ball->y > w.room_height() - lost_line) {
        if (ball->traspaso) {
            // The scored ball stays below the line for several steps; starting only an idle timer
            // keeps each of them from pushing the new ball back.
            replace_ball.start_if_idle(20);
            aumento = 0;
        } else {
            round.end();
            return;
        }
    }
    if (g.max_score > streak_slots - 1) {
        g.num_balls = streak_slots;
        columns.start_if_idle(1);
    } else {
        columns.stop();
    }
    aim_and_throw();
    // The draw is made anew on each step, so a count of 3, 4 or 5 matches one step in three on
    // average, and a count below 3 never does.
    if (g.powerup == rng().choose({3, 4, 5})) {
        g.viento = activar;
        wind_over.start_if_idle(10 * w.room_speed());
    }
}

void obj_control_ball_king::aim_and_throw() {
    const Touch& finger = input().touch(0);
    if (finger.pressed) audio().play(assets::shell_common::snd_espada_agarra);
    if (finger.down) {
        if (obj_referencia* a = aim.get()) a->set_position(world().touch_position(0) + aim_offset);
        mostrarpuntos = true;
    }
    if (finger.released) {
        mostrarpuntos = false;
        audio().play(assets::shell_common::snd_espada_suelta);
        obj_Ball_king* ball = world().first<obj_Ball_king>();
        // A ball in flight ignores the release; only the unthrown ball that new_ball or the room's
        // setup made can be thrown.
        if (ball && !ball->lanzado && aim) ball->throw_at(aim->position());
    }
}

void obj_control_ball_king::on_key_press(Key key) {
    KingState& g = king(world());
    switch (key) {
        case Key::w:
            world().set_room_speed(30);
            break;
        // Makes the same change as end_wind at once, leaving the wind_over timer as it is.
        case Key::down:
            g.powerup = 0;
            g.viento -= 1;
            break;
        case Key::space:
            round.add_points(1);
            break;
        default:
            break;
    }
}

void obj_control_ball_king::new_ball() {
    world().destroy_all<obj_Ball_king>();
    world().create<obj_Ball_king>(ball_start);
}

void obj_control_ball_king::end_streak() {
    king(world()).num_balls = 0;
    king(world()).max_score = 0;
}

// Steps the code down instead of clearing it: 2 (left) becomes 1 (right) and keeps blowing, while
// 1 becomes 0 and the air is still. The zeroed count means new scoring is needed before activar is
// set again.
void obj_control_ball_king::end_wind() {
    king(world()).powerup = 0;
    king(world()).viento -= 1;
}

void obj_control_ball_king::rise_columns() {
    for (int i = 0; i < 15; ++i)
        world().create<obj_particulas_sube_king>(rng().real(0, 900), rng().real(-20, 1600));
    // Repeats the burst every 5 steps until on_step stops the timer, once max_score has fallen
    // below 3.
    columns.start(5);
}

void obj_control_ball_king::place_power_up() {
    if (!world().exists<obj_power_king>())
        world().create<obj_power_king>(double(rng().integer(100, 656)), double(rng().integer(100, 900)));
}

void obj_control_ball_king::blow() {
    if (const WindRow* row = wind_row(king(world()).viento)) {
        for (int i = 0; i < 2; ++i) {
            const Vec2 at{rng().real(row->x_range.x, row->x_range.y),
                          rng().real(row->y_range.x, row->y_range.y)};
            world().create<obj_viento_king>(at, row->rotation, row->velocity);
        }
    }
    // Runs even when the code has no row, so the timer keeps polling and streaks appear within 2
    // steps of a wind starting.
    wind_streaks.start(2);
}

// ---- Drawing ---------------------------------------------------------------------------------------

void obj_control_ball_king::draw_preview(Draw& pen) {
    obj_Ball_king* ball = world().first<obj_Ball_king>();
    if (!ball || ball->lanzado || !mostrarpuntos || !aim) return;
    const double d = point_direction(ball->position(), aim->position());
    const auto dots = preview_points(ball->position(), lengthdir(ball->distance_factor, d), puntosdibujar);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const double s = 1 - double(i) / 53;
        // Dots shrink along the path: dot 0 has scale 1, dot 26 about 0.51, and dot 53 reaches 0.
        // From there on nothing is drawn, as a negative scale makes no sense here.
        if (s > 0) pen.sprite(art::spr_puntitos, 0, dots[i], {s, s});
    }
}

void obj_control_ball_king::on_draw(Draw& pen) {
    draw_preview(pen);
    round.draw(pen);
    if (world().exists<shell::obj_ctr_botones>()) return;
    draw_play(pen);
}

// Changes state as well as drawing, so the length of a round depends on this being called once per
// frame. on_draw skips it under the panel, which also halts the drain.
void obj_control_ball_king::draw_play(Draw& pen) {
    World& w = world();
    KingState& g = king(w);
    const double cx = w.room_width() / 2;

    const double s = 1 + aumento;
    pen.text({cx, w.room_height() / 2 - 200}, shell::score_text(shell::shell(w).score()),
             {.font = &shell::fnt_puntos_king(), .halign = HAlign::centre, .scale = {s, s}, .alpha = 0.2});
    if (aumento >= 2) aumento = 1;

    if (const ball::obj_aroypanel* hoop = w.first<ball::obj_aroypanel>()) {
        const Vec2 h = hoop->position();
        const double f = double(step_count()) * 0.1;  // slowly animated
        switch (g.viento) {
            case 1:
                pen.sprite(art::spr_senal_king, f, h + Vec2{0, -40});
                break;
            case 2:
                pen.sprite(art::spr_senal_king, f, h + Vec2{0, -40}, {1, 1}, 180);
                break;
            case 3:
                pen.sprite(art::spr_senal_king, f, h + Vec2{-75, -10}, {1, 1}, -90);
                pen.sprite(art::spr_senal_king, f, h + Vec2{75, -10}, {1, 1}, -90);
                break;
            case 4:
                pen.sprite(art::spr_senal_king, f, h + Vec2{-78, -10}, {1, 1}, 90);
                pen.sprite(art::spr_senal_king, f, h + Vec2{78, -10}, {1, 1}, 90);
                break;
            default:
                break;
        }
    }

    pen.sprite(art::spr_gui_marcador, 0, {cx - 380, 70});
    const Vec2 bar{w.room_width() / 2.8, 80};
    pen.sprite(assets::ball_common::spr_bar_life_basket, 1, bar);
    g.bar_xscale -= bar_drain;
    // The drain just above can take the fill below 0 before on_step sees it, for example 0.0003 to
    // -0.0004.
    pen.sprite(assets::ball_common::spr_bar_life_basket, 0, bar,
               {std::clamp(g.bar_xscale, 0.0, 1.0), 1});  // never past its frame
    pen.sprite(assets::ball_common::spr_bar_life_basket, 2, bar);

    for (int i = 0; i < streak_slots; ++i) {
        const Vec2 at{cx + 225 + 77 * i, 80};
        pen.sprite(assets::ball_common::spr_ball_gui, 1, at);
        // A broken streak can leave num_balls at -1, which simply fills no slot.
        if (i < g.num_balls) pen.sprite(assets::ball_common::spr_ball_gui, 0, at);
    }
    if (g.num_balls >= streak_slots) {
        pen.sprite(assets::ball_common::spr_ball_gui, 2, {cx + 225 + 77 * 2, 80});
        const double p = round.pulse();
        pen.sprite(assets::ball_common::spr_extra_points, 0, {750, 82}, {p, p});
        // Refilling on each frame cancels the drain, so time cannot run out during the streak
        // state. It lasts 600 steps, until end_streak zeroes the counters.
        g.bar_xscale = 1;
        w.each<shell::obj_coin_sube>([](shell::obj_coin_sube& coin) {
            coin.sprite = &assets::ball_common::spr_puntos_gui_basket;
            coin.frame = 2;
        });
        streak_over.start_if_idle(600);
    }
    // Drawn last so that it covers the whole scene, until flash_off clears the flag.
    if (g.flash) pen.rect({0, 0, 900, 1600}, colors::white, 0.5);
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{
        .name = std::string(room_name),
        .size = room_size,
        .background = Color::rgb(53, 50, 122),
        .layers = {{.sprite = &art::spr_fondo_king, .stretch = true}},
        .physics = PhysicsSettings{.metres_per_px = metres_per_px,
                                   .gravity = gravity,
                                   .velocity_iterations = velocity_iterations,
                                   .position_iterations = position_iterations},
        .setup = [](World& w) {
            // The controller comes first because its on_create resets the KingState that the other
            // objects share.
            w.create<obj_control_ball_king>(450, 800);
            w.create<obj_Ball_king>(ball_start);
            w.create<ball::obj_soportearo>(ball::obj_soportearo::first_target);
            const double tall = 2400;  // walls reach far above the room, where throws fly
            // Sizes are halves: this wall spans x -40 to 0 and y -800 to 1600, so its inner face
            // is the room's edge.
            w.create<obj_solido>(Vec2{-wall_width / 2, room_size.y - tall / 2},
                                 Vec2{wall_width / 2, tall / 2});
            w.create<obj_solido>(Vec2{room_size.x + wall_width / 2, room_size.y - tall / 2},
                                 Vec2{wall_width / 2, tall / 2});
            // The centre is 100 below floor_top and the half height is 100, which puts the surface
            // at 1590. It is a separate type from the walls, whose touch breaks the streak.
            w.create<obj_solido_king>(Vec2{room_size.x / 2, floor_top + 100}, Vec2{room_size.x, 100});
        }};
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::basketball_king
