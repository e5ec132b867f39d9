// The launcher's tiles and the marker a press leaves on one.
#include <cmath>
#include <stdexcept>
#include <string>

#include "assets/shell_launcher.h"
#include "shell/catalogue.h"
#include "shell/launcher/launcher.h"
#include "shell/startup/startup.h"

namespace vexo::shell {

namespace art = assets::shell_launcher;

namespace {

// A new tile grows from 0.5 to full size in 25 frames, and one set to 0.8 by a page turn in 10.
constexpr double growth_rate = 0.02;  // per drawn frame, up to 1
constexpr double marker_reach = 3;    // px: the marker must lie on this tile's centre

}  // namespace

void obj_level_vexo::on_create() {
    sprite = &art::spr_level_vexo;
    depth = 0;
}

void obj_level_vexo::on_press(int) {
    if (video_offer_shown(world()) || world().exists<obj_bton_si_no>()) return;
    // Clearing the old marker first leaves at most one, so the nearest marker found on release is
    // the one from the latest press.
    world().destroy_all<obj_seleccion>();
    world().create<obj_seleccion>(position());
}

void obj_level_vexo::on_draw(Draw& d) {
    frame = level;
    v_time += 1;
    // The two axes swing between 0.9 and 1.1 at different rates, so the tile wobbles instead of
    // just swelling.
    const Vec2 pulse{1 + 0.1 * std::sin(0.13 * v_time), 1 + 0.1 * std::sin(0.08 * v_time)};

    const obj_select_vexo* launcher = world().first<obj_select_vexo>();
    // The controller's greater depth makes it draw before the tiles, so `can_goto` already holds
    // this frame's answer here.
    if (input().touch(0).released && launcher && launcher->can_goto && contains_point(world().pointer())) {
        shell(*this).current_level = level;
        const obj_seleccion* marker = world().nearest<obj_seleccion>(position());
        // A press on one tile and a release on another finds the marker too far away and opens
        // nothing. The marker lasts one second, so a longer hold opens nothing either.
        if (marker && (marker->position() - position()).length() <= marker_reach) {
            animacion = true;
            opening.start(pulse_steps);
        }
    }

    if (animacion) {
        scale = pulse;
        angle = 0;
    } else {
        growth = std::min(1.0, growth + growth_rate);
        scale = {growth, growth};
    }
    draw_self(d);

    const int stars = shell(*this).stars[static_cast<std::size_t>(level)];
    // The scaled height keeps the stars near the tile's top edge while it grows or pulses.
    const double h = sprite->size.y * scale.y;
    const SpriteDef& star = art::spr_star_vexo;
    if (stars >= 3) {
        d.sprite(star, 0, {x, y - 8 - 0.4 * h});
        d.sprite(star, 0, {x - 36, y + 8 - 0.4 * h}, {0.7, 0.7}, 10);
        d.sprite(star, 0, {x + 36, y + 8 - 0.4 * h}, {0.7, 0.7}, -10);
    } else if (stars == 2) {
        d.sprite(star, 0, {x - 36, y + 8 - 0.4 * h}, {0.7, 0.7});
        d.sprite(star, 0, {x + 36, y + 8 - 0.4 * h}, {0.7, 0.7});
    } else if (stars == 1) {
        d.sprite(star, 0, {x, y - 0.4 * h});
    }
}

void obj_level_vexo::open() {
    Shell& s = shell(*this);
    s.current_level = level;
    const Catalogue& c = catalogue(world());
    // The store tile never enters a room: without a device or a web link it does nothing, and
    // `juego` keeps its value.
    if (level == store_tile) {
        if (DevicePort* device = world().ports().device; device && is_web_link(c.links.other_game_store))
            device->open_url(c.links.other_game_store);
        return;
    }
    // Every tile but the store's opens its game's first room; a room that is not there is a fault.
    const std::string_view room = c.tiles[static_cast<std::size_t>(level)].first_room;
    // Checked before `juego` changes, so a failed opening does not record a game that was never
    // entered.
    if (room.empty() || !world().find_room(room))
        throw std::logic_error("tile " + std::to_string(level) + " opens no room named '" +
                               std::string(room) + "'");
    s.juego = level;
    world().goto_room(room);
}

void obj_seleccion::on_create() {
    sprite = &art::spr_seleccion;
    depth = 10;  // behind the tiles: its glow shows round the tile's edge
    life.start(world().room_speed());
}

void obj_seleccion::on_draw(Draw& d) {
    // The share of the second still left is the opacity: 15 of 60 steps remaining gives 0.25.
    const double left = static_cast<double>(life.remaining()) / world().room_speed();
    d.sprite(*sprite, 0, position(), {1, 1}, 0, colors::white, std::clamp(left, 0.0, 1.0));
}

}  // namespace vexo::shell
