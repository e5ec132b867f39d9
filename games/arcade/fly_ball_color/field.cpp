// The field and its conveyors, the spawner and its columns, the bars and the room.

#include <array>
#include <string>
#include <utility>

#include "assets/fly_ball_color.h"
#include "games/arcade/fly_ball_color/fly_ball_color.h"
#include "games/arcade/fly_ball_color/objects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"

namespace vexo::games::fly_ball_color {

namespace art = assets::fly_ball_color;

namespace {

constexpr Vec2 remover_at{-350, 760};  // left of the screen, over the columns and the top row only
constexpr Vec2 title_at{450, 100};

// The panel stands for a round that is over: the spawner, the conveyors and the field's checks ask
// for it before they act.
bool panel_exists(World& world) { return world.exists<shell::obj_ctr_botones>(); }

obj_barra_floppy& make_bar(World& world, Vec2 at, int colour, double hspeed) {
    auto& bar = world.create<obj_barra_floppy>(at);
    // The frame is the colour, which colour() reads back; on_create stops the animation so that it
    // stays put.
    bar.frame = colour;
    bar.set_hspeed(hspeed);
    return bar;
}

}  // namespace

// ---- The bars --------------------------------------------------------------------------------------

void obj_bar_remover_floppy::on_create() {
    sprite = &art::spr_bar_remover_floppy;
    visible = false;
}

void obj_barra_floppy::on_create() {
    sprite = &art::spr_barra_floppy;
    frame_speed = 0;
}

// A bar that moves left is taken by its contact with the remover instead. Without this check the
// bottom row would grow by five bars every 78 steps.
void obj_barra_floppy::on_step() {
    // The bottom row enters from the left, where the remover is not, and leaves on the right.
    if (hspeed() > 0 && bbox().left > world().room_width()) destroy();
}

// ---- The field ---------------------------------------------------------------------------------------

void obj_barra_top_dowm::on_create() {
    sprite = &art::spr_barra_top_dowm;
    frame_speed = 0;
    depth = 10;  // the band lies under everything that moves
    add_conveyors(top_row_first, bottom_row_first);
    conveyors.start(1);
}

// In 78 steps at 12 px a row moves 936 px, just over the 920 px from a set's first bar to its
// last. So the top row's old last bar stands at 1940 - 936 = 1004 when the new first one comes at
// 1020; both have colour 0, and the seam hardly shows. The bottom row mirrors this, so period,
// speed, pitch and count must change together.
void obj_barra_top_dowm::add_conveyors(double top_x, double bottom_x) {
    for (int i = 0; i < conveyor_bars; ++i) {
        for (auto [at, speed] :
             {std::pair{Vec2{top_x + conveyor_pitch * i, top_row_y}, -conveyor_speed},
              std::pair{Vec2{bottom_x + conveyor_pitch * i, bottom_row_y}, conveyor_speed}}) {
            auto& bar = make_bar(world(), at, conveyor_colour(i), speed);
            bar.scale = {0.4, 1};
            // Lays the bar along the row. The bot also tells conveyor bars from column bars by
            // this angle.
            bar.angle = 90;
        }
    }
}

void obj_barra_top_dowm::next_conveyors() {
    // Leaving before the timer is started again ends the conveyors for the life of this field.
    if (panel_exists(world())) return;
    add_conveyors(top_row_next, bottom_row_next);
    conveyors.start(conveyor_period);
}

void obj_barra_top_dowm::on_step() {
    obj_bola_floopy* ball = world().first<obj_bola_floopy>();
    if (!ball) return;
    const Rect box = ball->bbox();
    const bool panel = panel_exists(world());
    auto crosses = [&box](double line) { return box.top <= line && box.bottom >= line; };
    // The top line takes the ball even with the panel up, the bottom one only before that. With
    // the panel up the ball is just removed, since its round has already ended.
    if (!crosses(band_top) && !(crosses(band_bottom) && !panel)) return;
    const Vec2 at = ball->position();
    ball->destroy();
    if (panel) return;
    stop_rain(world());
    shell::end_round(world(), round_style, at);
}

void obj_barra_top_dowm::touch_ball(const obj_bola_floopy& ball) {
    // The ball is not destroyed here and may go on touching the field; without this check the
    // round would be ended again.
    if (panel_exists(world())) return;
    stop_rain(world());
    audio().play(art::snd_dead);
    shell::end_round(world(), round_style, ball.position());
}

void obj_barra_top_dowm::on_key_press(Key key) {
    // Until the spawner comes, the field answers the back key for the round.
    if (key == Key::backspace && !world().exists<obj_ctr_floppy>() &&
        shell::answer_back_key(world(), round_style))
        stop_rain(world());
}

void obj_barra_top_dowm::on_draw(Draw& pen) {
    draw_self(pen);
    pen.rect({-60, band_top - 5, 960, band_bottom}, Color::rgb(64, 64, 64), 0.4);
    if (state(world()).play)
        pen.text(title_at, "FLY BALL",
                 {.font = &art::fnt_logo,
                  .halign = HAlign::centre,
                  .outline = 8,
                  .outline_color = Color::hex(0x221f45)});
}

// ---- The spawner -------------------------------------------------------------------------------------

void obj_ctr_floppy::on_create() { column.start(1); }

void obj_ctr_floppy::drop_column() {
    if (panel_exists(world())) return;  // no more columns for good
    std::array<int, colours> order{0, 1, 2, 3};
    // Shuffles from the back: slot 3 swaps with one of 0 to 3, slot 2 with one of 0 to 2, slot 1
    // with 0 or 1. Each colour stays in the column exactly once, so the ball has a bar to pass
    // whatever its colour.
    for (int i = colours - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(rng().integer(0, i))]);
    const auto heights = column_heights();
    for (std::size_t i = 0; i < order.size(); ++i)
        make_bar(world(), {column_at.x, heights[i]}, order[i], column_speed);
    // At 8 px per step the columns follow each other 960 px apart, a little more than the room's
    // width.
    column.start(column_period);
}

void obj_ctr_floppy::on_draw(Draw& pen) { round.draw(pen); }

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(53, 50, 122)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_floppy, .stretch = true});
    // The spawner is not placed here: until the first tap makes it, its absence tells the field to
    // answer the back key and the bot to tap.
    room.setup = [](World& w) {
        w.create<obj_barra_top_dowm>(Vec2{0, 0});
        w.create<obj_bar_remover_floppy>(remover_at);
        w.create<obj_bola_floopy>(ball_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::fly_ball_color
