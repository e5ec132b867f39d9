// The room, its controller and the marker.

#include <cmath>

#include "assets/quick_charger.h"
#include "games/arcade/quick_charger/objects.h"
#include "games/arcade/quick_charger/quick_charger.h"
#include "shell/rooms.h"

namespace vexo::games::quick_charger {

namespace art = assets::quick_charger;

namespace {

constexpr Vec2 tube_offset{7, 255};                   // from the controller to the tube it draws between bars
constexpr Vec2 controller_at = bar_at - tube_offset;  // so that its tube is the bars' own
constexpr Vec2 marker_at{360, 650};
constexpr Vec2 mark_offset{100, 0};  // the animated arrow, from the room's centre x at the marker's height
constexpr double mark_frames_per_draw = 0.05;
constexpr double title_veil = 0.3;

}  // namespace

// ---- The controller --------------------------------------------------------------------------------

void obj_control_quick::on_create() { release_marker.start(first_target_delay); }

void obj_control_quick::release() {
    if (auto* marker = world().first<obj_barrita_punto>()) marker->release();
}

void obj_control_quick::on_press_anywhere(int) {
    // The title stays until a press finds a bar to charge.
    if (world().exists<obj_bar_charger>()) desaparecer = false;
}

void obj_control_quick::on_draw(Draw& pen) {
    const Vec2 room = world().room_size();
    if (!shell::shell(*this).game_over) pen.sprite(art::spr_bar_charger, 1, position() + tube_offset);
    if (title_up()) {
        v_time += 1;
        const double pulse = 1 + 0.1 * std::sin(0.05 * v_time);
        pen.rect(world().view().rect(), colors::black, title_veil);
        pen.sprite(art::spr_logo_charger, 0, {room.x / 2, room.y / 2 - 450}, {pulse, pulse});
        pen.sprite(art::spr_tuto_charger, 0, {room.x / 2, 900});
    }
    round.draw(pen);
}

// ---- The marker ------------------------------------------------------------------------------------

void obj_barrita_punto::on_create() {
    sprite = &art::spr_barrita_punto;
    depth = -10;  // over the bar and the tube
}

void obj_barrita_punto::release() {
    mover = true;
    target.start(target_delay);
}

void obj_barrita_punto::new_target() {
    yy = rng().integer(target_top, target_bottom);
    audio().play(art::snd_barrita_quick);
    mover = true;
    world().create<obj_bar_charger>(bar_at);
}

void obj_barrita_punto::on_step() {
    if (mover) move_towards({x, yy}, glide_speed);
}

void obj_barrita_punto::on_draw(Draw& pen) {
    draw_self(pen);
    pen.sprite(art::spr_marca_charge, mark_frame, {world().room_width() / 2 + mark_offset.x, y});
    mark_frame += mark_frames_per_draw;
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = "rm_quick_charger", .size = room_size, .background = Color::rgb(53, 50, 122)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_charger, .stretch = true});
    room.setup = [](World& w) {
        w.create<obj_control_quick>(controller_at);
        w.create<obj_barrita_punto>(marker_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::quick_charger
