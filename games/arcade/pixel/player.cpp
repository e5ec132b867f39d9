// The player, its tail and its bursts.

#include <cmath>

#include "assets/arcade_common.h"
#include "assets/pixel.h"
#include "assets/shell_common.h"
#include "games/arcade/pixel/objects.h"

namespace vexo::games::pixel {

namespace art = assets::pixel;

namespace {

// A list of one value, so coin sparks have a single size; the crash list below makes theirs half
// as large again.
constexpr double coin_scales[] = {0.2};
constexpr double crash_scales[] = {0.3};
constexpr double tilts[] = {-5, 5};  // degrees, kept for the whole flight
constexpr shell::SparkLook burst_look{.sprite = &art::spr_particulas_pixel,
                                      .tilts = tilts,
                                      .speed_min = 12,
                                      .speed_max = 18,
                                      .fade = 0.1,
                                      .fade_after = 30,
                                      .fade_after_max = 60,
                                      .depth = -20};

// Copies the shared look and changes only its scales, so a change to burst_look reaches both kinds
// of burst. It is a free function because its result is needed for the Spark base, before the
// particle itself is built.
constexpr shell::SparkLook look_of(obj_particulas_pixel::Size size) {
    shell::SparkLook look = burst_look;
    look.scales = size == obj_particulas_pixel::Size::coin ? coin_scales : crash_scales;
    return look;
}

constexpr Vec2 title_at{450, 1320};
constexpr Vec2 logo_at{450, 350};
constexpr double title_frames_per_draw = 0.04;
constexpr double shade_alpha = 0.05;

}  // namespace

// ---- The player ------------------------------------------------------------------------------------

void obj_player_pixel::on_create() {
    sprite = &art::spr_player_pixel;
    frame_speed = 0;
    // Lower depths stand in front: the tail at -5 lies behind the player, the sparks at -20 and
    // the score at -30 before it.
    depth = -10;
    tail.start(tail_period);
}

void obj_player_pixel::on_press_anywhere(int) { audio().play(assets::arcade_common::snd_jump); }

// The controller check comes before the steering and before the early return. The step that first
// sets iniciar therefore makes no controller; the next one does, even if the finger has lifted by
// then. With no finger held the speed is left alone, so the player keeps its last direction.
void obj_player_pixel::on_step() {
    // The controller comes on the step after the first steer.
    if (iniciar && !world().exists<obj_control_pixel>()) world().create<obj_control_pixel>(position());
    if (!input().any_held()) return;
    set_hspeed(steer(world().pointer().x));
    iniciar = true;
    start_game = false;
}

// The timer runs once per start, so each piece must start the wait for the next; without that the
// tail would end after one piece.
void obj_player_pixel::drop_tail() {
    world().create<obj_cola_pixel>(position());
    tail.start(tail_period);
}

void obj_player_pixel::take(obj_coin_pixel& coin) {
    shell::add_points(world(), 1);
    audio().play(assets::shell_common::snd_coin3);
    for (int i = 0; i < coin_burst; ++i)
        world().create<obj_particulas_pixel>(position(), obj_particulas_pixel::Size::coin);
    coin.destroy();
}

// Reached from either barrier contact with a burst and from leaving the room without one. Only the
// player and, when the panel is made, the coins go; the controller stays and keeps dropping.
void obj_player_pixel::crash(bool burst) {
    if (burst)
        for (int i = 0; i < crash_burst; ++i)
            world().create<obj_particulas_pixel>(position(), obj_particulas_pixel::Size::crash);
    if (shell::end_round(world(), round_style, position()) == shell::RoundEnd::panel_made)
        world().destroy_all<obj_coin_pixel>();
    destroy();
}

void obj_player_pixel::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
    // Until the controller comes, the player answers the back key for the round.
    if (key == Key::backspace && !world().exists<obj_control_pixel>())
        shell::answer_back_key(world(), round_style);
}

void obj_player_pixel::on_draw(Draw& pen) {
    if (start_game) {
        v_time += 1;
        // The count only grows, so fmod wraps it when drawn: at 0.04 a draw it is back at frame 0
        // after 50 draws.
        animar += title_frames_per_draw;
        const double pulse = 1 + 0.1 * std::sin(0.1 * v_time);
        pen.sprite(assets::shell_common::spr_taptostart_pixel, std::fmod(animar, 2), title_at);
        pen.sprite(art::spr_logo_pixel, 0, logo_at, {pulse, pulse});
    }
    pen.rect({split_x, 0, 960, room_size.y}, colors::black, shade_alpha);
    draw_self(pen);
}

// ---- The tail ----------------------------------------------------------------------------------------

void obj_cola_pixel::on_create() {
    sprite = &art::spr_cola_pixel;
    frame_speed = 0;
    depth = -5;  // under the player
    set_vspeed(8);
}

void obj_cola_pixel::on_step() {
    scale -= Vec2{0.03, 0.03};
    alpha -= 0.01;
    // Both axes shrink alike, so x stands for both. From a scale of 1, the 34th step gives -0.02
    // and removes the piece.
    if (scale.x < 0) destroy();
}

// ---- The bursts --------------------------------------------------------------------------------------

obj_particulas_pixel::obj_particulas_pixel(Size size) : Spark(look_of(size)) {}

}  // namespace vexo::games::pixel
