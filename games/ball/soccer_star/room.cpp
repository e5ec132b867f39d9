// The room, its controller, the aim and the player.

#include <cmath>
#include <numbers>
#include <string>

#include "assets/ball_common.h"
#include "assets/soccer_star.h"
#include "games/ball/soccer_star/objects.h"
#include "games/ball/soccer_star/soccer_star.h"
#include "shell/effects/effects.h"
#include "shell/rooms.h"

namespace vexo::games::soccer_star {

namespace art = assets::soccer_star;

namespace {

constexpr Vec2 bridge_at{748, 90};
constexpr double title_offset = 525;  // px from the room's centre: the logo above, the tap picture below
constexpr double slide_per_frame = 25;
// One picture lasts 20 draws at this rate.
constexpr double tap_frames_per_draw = 0.05;
constexpr Color ground_white = colors::white;

// Null when the room has no controller; the callers below test for that before using it.
obj_control_star* controller(World& w) { return w.first<obj_control_star>(); }

/// Confetti pieces at random points above the room, to fall through it.
void shower(World& w, int pieces) {
    for (int i = 0; i < pieces; ++i)
        w.create<obj_confenti_star>(double(w.rng().integer(0, 900)), double(w.rng().integer(-300, -5)));
}

}  // namespace

// ---- The controller --------------------------------------------------------------------------------

void obj_control_star::on_create() { spawn.start(spawn_first); }

// Reads the aim's bolasp at the moment of the throw, so a kick speeds up later balls and not those
// already flying. It restarts spawn at its end, which keeps the throws coming until die() stops
// the timer.
void obj_control_star::throw_ball() {
    const auto* aim = world().first<obj_mira_star>();
    auto& ball = world().create<obj_ball_star>(spawn_x, double(rng().integer(spawn_top, spawn_bottom)));
    // Negative because the ball enters at the right edge and flies left; 5 stands in when there is
    // no aim.
    ball.set_hspeed(-(aim ? aim->bolasp : 5));
    spawn.start(rng().choose({90, 85}));
}

void obj_control_star::on_press_anywhere(int) {
    // The press that ends the title does nothing else: the aim was not yet the player's to use.
    if (!started) {
        started = true;
        // Removing the bridge also frees the aim, whose on_step returns early while one exists.
        world().destroy_all<obj_puente_star>();
        return;
    }
    if (dead) return;
    if (auto* aim = world().first<obj_mira_star>()) aim->tap();
}

void obj_control_star::on_key_press(Key key) {
    if (key == Key::enter) shell::answer_back_key(world(), round_style);
}

// Starting praise_off again on each kick makes quick kicks extend one praise instead of cutting it
// short.
void obj_control_star::praise_kick() {
    praise = true;
    praise_frame = rng().integer(1, 6);
    praise_off.start(praise_steps);
}

// Only the first call in a round has an effect, so a second cause of death cannot add another
// fade. The round is not ended here: fall() changes the player's sprite, and on_draw ends the
// round once it sees that sprite.
void obj_control_star::die(Vec2 at) {
    if (dead) return;
    World& w = world();
    dead = true;
    w.create<shell::obj_fade_out>(at);
    if (auto* player = w.first<obj_player_star>()) player->fall();
    // Without this throw_ball would run again and put new balls into the finished round.
    spawn.stop();
    w.destroy_all<obj_ball_star>();
    for (BackgroundLayer& layer : w.layers()) layer.scroll = {};
}

void obj_control_star::on_draw(Draw& pen) {
    World& w = world();
    const Vec2 centre = w.room_size() / 2;
    // Counts draws, not steps. The pulse runs between 0.7 and 1.3 and the tilt between -32 and 32
    // degrees, one full swing taking about 63 draws.
    v += 1;
    const double pulse = 1 + 0.3 * std::sin(0.1 * v);
    const double tilt = 32 * std::sin(0.1 * v);
    if (!shell::shell(*this).game_over)
        pen.rect({0, ground_top, w.room_width(), w.room_height()}, ground_white);
    if (!started) {
        tap_frame += tap_frames_per_draw;
        pen.sprite(art::spr_tap_start_footbal, tap_frame, {centre.x, centre.y + title_offset});
        pen.sprite(art::spr_logo_star, 0, {centre.x, centre.y - title_offset}, {pulse, pulse});
    } else if (slide < centre.y) {
        // The logo leaves upward and the tap picture downward. With the centre at 800 and 25 px a
        // draw, this branch runs for 32 draws and then stays off.
        slide += slide_per_frame;
        pen.sprite(art::spr_tap_start_footbal, 0, {centre.x, centre.y + title_offset + slide});
        pen.sprite(art::spr_logo_star, 0, {centre.x, centre.y - title_offset - slide});
    }
    if (praise)
        pen.sprite(art::spr_mensajes_star, praise_frame, {centre.x, centre.y - title_offset}, {pulse, pulse},
                   tilt);
    const auto* player = w.first<obj_player_star>();
    // shows_dead() stays true from fall() on, so round.end() is called on every later draw and
    // must bear repeated calls.
    if (player && player->shows_dead()) {
        round.end();
        praise = false;
    }
    round.draw(pen);
}

// ---- The aim ---------------------------------------------------------------------------------------

void obj_mira_star::on_create() {
    sprite = &art::spr_mira_star;
    depth = -10;
    alpha = 0.9;
    bolasp = rng().choose({5.0, 6.0, 7.0});
    scale = {-1, -1};
}

void obj_mira_star::on_step() {
    World& w = world();
    // Its ring pulses, and the ring is what covers a ball.
    t += 1;
    // Computed before the early returns below, so the ring pulses during the title and with no
    // ball in the room too.
    const double pulse = 1 + 0.3 * std::sin(0.1 * t);
    scale = {-pulse, -pulse};
    if (w.exists<obj_puente_star>()) return;
    obj_ball_star* ball = w.nearest<obj_ball_star>(position());
    if (!ball) return;
    // The vertical speed is the whole gap, so the aim reaches the ball's height in one step.
    // Otherwise it covers half the way to rest: from 300 it moves 225 to 525, then 112.5 to 637.5.
    // From rest at 750, a ball thrown in at 128 is 622 px away and still within reach.
    if (std::abs(ball->y - y) < aim_reach && !ball->ok)
        set_vspeed(ball->y - y);
    else
        set_vspeed((aim_rest_y - y) / 2);
}

// With no ball a press does nothing; with the nearest ball outside the ring it ends the round;
// otherwise it kicks and scores.
void obj_mira_star::tap() {
    World& w = world();
    obj_ball_star* ball = w.nearest<obj_ball_star>(position());
    if (!ball) return;
    auto* control = controller(w);
    if (!overlaps(*ball)) {
        // A miss: a fresh aim takes this one's place, and the confetti goes.
        const Vec2 at = position();
        w.destroy_all<obj_confenti_star>();
        // From here on only locals are used, since this aim is going. Its successor draws a new
        // bolasp, so the speed gained by kicks is lost with it.
        destroy();
        w.create<obj_mira_star>(aim_start);
        if (control) control->die(at);
        return;
    }
    ball->kick();
    shell::add_points(w, 1);
    audio().play(assets::ball_common::snd_one_socore_basket);
    bolasp = speed_after_kick(bolasp);
    if (control) control->praise_kick();
    if (--confetti_left <= 0) {
        shower(w, confetti_per_shower);
        confetti_left = rng().choose({3, 5, 6});
    }
}

void obj_mira_star::on_draw(Draw& pen) { draw_self(pen); }

// ---- The player ------------------------------------------------------------------------------------

void obj_player_star::on_create() {
    sprite = &art::spr_run_star;
    frame_speed = run_frames_per_step;
    depth = -4;
    bestscore = world().saves().read_real("score.ini", "score", "highscore", 0);
}

void obj_player_star::fall() {
    // The sprite doubles as the dead flag: shows_dead() compares this pointer, so giving the
    // player another sprite later would undo the death.
    sprite = &art::spr_dead_star;
    frame = 0;
    frame_speed = run_frames_per_step;
}

void obj_player_star::rain() { shower(world(), confetti_per_rain); }

bool obj_player_star::shows_dead() const { return sprite == &art::spr_dead_star; }

void obj_player_star::on_animation_end() {
    // The running animation reaches its end again and again, and those ends must change nothing.
    if (!shows_dead()) return;
    // Dazed for good on the last frame; the confetti is cleared away.
    frame = sprite->frames - 1;
    frame_speed = 0;
    world().destroy_all<obj_confenti_star>();
}

void obj_player_star::on_draw(Draw& pen) {
    World& w = world();
    draw_self(pen);
    const auto* control = controller(w);
    if (!control) return;
    if (control->started) {
        pen.rect({340, 25, 553, 145}, colors::black, 0.1);
        pen.text({w.room_width() / 2, 30}, shell::score_text(shell::shell(*this).score()),
                 {.font = &art::fnt_puntos_star, .halign = HAlign::centre});
    }
    if (control->dead) {
        t += 1;
        const double s = 1 + 0.3 * std::sin(0.1 * t);
        // Twelve stars, 30 degrees apart, on a flat ellipse around (110, 700). At frame 0, star 0
        // sits at (174, 700) and star 3 at (110, 684). The animation frame turns the ring, so it
        // halts when the last frame is held.
        for (int k = 0; k < 12; ++k) {
            const double a = (30.0 * k + 3 * frame_index()) * std::numbers::pi / 180;
            pen.sprite(art::spr_estrella_star, 0, {110 + 64 * std::cos(a), 700 - 16 * std::sin(a)}, {s, s});
        }
    }
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(53, 50, 122)};
    // The sky is layer 0 and the fence layer 1; the tests reach the fence by that index. Both
    // scroll left, as the balls fly.
    room.layers.push_back(
        BackgroundLayer{.sprite = &art::spr_back_star, .scroll = {-sky_scroll, 0}, .tile_y = false});
    room.layers.push_back(BackgroundLayer{
        .sprite = &art::spr_fence_star, .offset = {0, 880}, .scroll = {-fence_scroll, 0}, .tile_y = false});
    // Runs for each new round, so the bridge and with it the title come back after a restart.
    room.setup = [](World& w) {
        w.create<obj_control_star>(Vec2{0, 0});
        w.create<obj_mira_star>(aim_start);
        w.create<obj_player_star>(player_at);
        w.create<obj_wall_star>(Vec2{0, ground_line_y});
        w.create<obj_puente_star>(bridge_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::soccer_star
