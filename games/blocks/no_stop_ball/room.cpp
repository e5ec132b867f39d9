// The room, its walls with the title, the row maker and the blocks.

#include <cmath>
#include <string>

#include "assets/no_stop_ball.h"
#include "games/blocks/common/numbered_blocks.h"
#include "games/blocks/no_stop_ball/no_stop_ball.h"
#include "games/blocks/no_stop_ball/objects.h"
#include "shell/rooms.h"

namespace vexo::games::no_stop_ball {

namespace art = assets::no_stop_ball;

namespace {

constexpr Vec2 cannon_at{360, 1136};  // its catching shape spans y 1120 to 1152
constexpr double wall_width = 64;     // px: more than a ball's step, so that none slips through
constexpr double title_slide = 30;    // px per drawn frame
constexpr int title_blocks[] = {2, 5, 3};

}  // namespace

// ---- The walls and the title -----------------------------------------------------------------------

void owall_nostop::on_create() {
    sprite = &art::swall_nostop;
    depth = -20;  // the title lies over the cannon's glow
}

void owall_nostop::on_press_anywhere(int) {
    if (!play) return;
    play = false;
    if (!world().exists<ogencuadro_nostop>()) world().create<ogencuadro_nostop>(position());
}

void owall_nostop::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void owall_nostop::on_draw(Draw& pen) {
    const double cx = world().room_width() / 2;
    if (play) {
        t += 1;
        f += 1;
    } else {
        subir -= title_slide;
        if (subir < -1400) return;  // all of it has left the room
    }
    const double pulse = 1 + 0.05 * std::sin(0.1 * t);
    pen.sprite(art::spr_logo_stopball, 0, {cx, 300 + subir}, {pulse, pulse});
    pen.sprite(art::spr_how_tuto_ball, 0, {cx, 700 - subir});
    pen.sprite(art::spr_how_tuto_ball, 1, {cx + 10 + 70 * std::sin(f / 10), 795 - subir});
    for (int i = 0; i < 3; ++i) {
        const double row = 500 + 100 * i;
        pen.sprite(art::scuadro_nostop, title_blocks[i], {cx + 310 - subir, row});
        pen.sprite(art::scuadro_nostop, title_blocks[i], {cx - 400 + subir, row});
    }
}

void owall2_laser::on_draw(Draw& pen) {
    draw_self(pen);
    owall_nostop::on_draw(pen);
}

// ---- Rows ------------------------------------------------------------------------------------------

void ogencuadro_nostop::on_create() { next.start(1); }

void ogencuadro_nostop::make_row() {
    for (int k = 0; k < columns; ++k)
        if (rng().integer(1, block_chance_in) <= 2) world().create<ocuadro_nostop>(k * column_pitch, row_top);
    next.start(nostop(world()).difficulty.row_period());
}

// ---- Blocks ----------------------------------------------------------------------------------------

void ocuadro_nostop::on_create() {
    sprite = &art::scuadro_nostop;
    frame_speed = 0;
    frame = rng().integer(0, 2);
    const NoStopState& st = nostop(world());
    maxvidapropia = static_cast<int>(std::lround(st.difficulty.maxvida));
    vida = rng().integer(static_cast<int>(st.minvida), static_cast<int>(st.difficulty.maxvida));
    const bool laser = st.laseron != NoStopState::Power::off;
    item = item_for(rng().integer(0, item_entries(laser) - 1), laser);
}

void ocuadro_nostop::on_step() {
    if (!shifted_) {
        x += row_shift;
        shifted_ = true;
    }
    if (frame_index() == 0) angle += 2;
    if (desaparecer) {
        const double s = scale.x - 0.5;
        scale = {s, s};
        if (s <= 0) remove();
    } else if (scale.x > 1) {
        const double s = std::max(1.0, scale.x - 0.05);
        scale = {s, s};
    }
    if (item == Item::laser && nostop(world()).laseron != NoStopState::Power::off) item = Item::none;
}

void ocuadro_nostop::on_end_step() { y += nostop(world()).difficulty.downsp; }

bool ocuadro_nostop::hit(int points) {
    if (vida < 1) return false;
    vida -= points;
    scale = {1.2, 1.2};
    if (vida <= 0) desaparecer = true;
    return true;
}

void ocuadro_nostop::remove() {
    if (auto* cannon = world().first<ocanon_nostop>()) cannon->block_removed(*this);
    destroy();
}

void ocuadro_nostop::on_draw(Draw& pen) {
    // The oldest block draws them all, bodies, then badges, then numbers, so that a screen full of blocks
    // costs the renderer three batches instead of three for each block. Blocks share one depth and keep
    // clear of each other's badge and number, so the picture is the same as block by block.
    if (world().first<ocuadro_nostop>() != this) return;
    world().each<ocuadro_nostop>([&](ocuadro_nostop& b) {
        if (b.scale.x > 0)
            pen.sprite(*b.sprite, b.frame, b.position(), b.scale, b.angle,
                       blocks::hue_color(b.vida * b.maxvidapropia));
    });
    world().each<ocuadro_nostop>([&](ocuadro_nostop& b) {
        if (b.scale.x > 0) pen.sprite(art::sitems_nostop, static_cast<int>(b.item), b.position(), b.scale);
    });
    world().each<ocuadro_nostop>([&](ocuadro_nostop& b) {
        if (b.scale.x > 0)
            draw_text_transformed_ultra_pro(pen, b, b.position(), std::to_string(b.vida), colors::white, 1);
    });
}

void draw_text_transformed_ultra_pro(Draw& pen, const Instance& self, Vec2 at, const std::string& text,
                                     Color color, double o) {
    TextStyle style{.font = &art::fdebug,
                    .halign = HAlign::centre,
                    .valign = VAlign::middle,
                    .scale = self.scale - Vec2{0.1, 0.1},
                    .color = colors::black};
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0) pen.text(at + Vec2{dx * o, dy * o}, text, style);
    style.color = color;
    pen.text(at, text, style);
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::hex(0x221f45)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_nostop, .stretch = true});
    room.setup = [](World& w) {
        w.create<ocanon_nostop>(cannon_at);
        w.create<owall_nostop>(-wall_width / 2, room_size.y / 2);
        w.create<owall_nostop>(room_size.x + wall_width / 2, room_size.y / 2);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::no_stop_ball
