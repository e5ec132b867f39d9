// The room and its controller.

#include <cmath>
#include <string>

#include "assets/blowgun.h"
#include "games/arcade/blowgun/blowgun.h"
#include "games/arcade/blowgun/objects.h"
#include "shell/catalogue.h"
#include "shell/rooms.h"
#include "shell/startup/startup.h"

namespace vexo::games::blowgun {

namespace art = assets::blowgun;

namespace {

constexpr Vec2 controller_at{centre_x, 60};
constexpr Vec2 first_target_at{centre_x, 620};
constexpr Vec2 score_at{centre_x, centre_y - 350};
constexpr Vec2 play_at{centre_x, centre_y + 200};
constexpr Vec2 credits_at{70, 65};
constexpr double logo_end = 400, logo_slide = 45;  // px, px per frame
// At this rate one frame of the button's picture lasts 25 draws.
constexpr double play_frames_per_draw = 0.04;

}  // namespace

// Visits the corpses only; a life bonus clears its own leaves by its timer.
void obj_controler_cerbatana::clear_all_leaves(World& world) {
    world.each<obj_animales_muerte>([](obj_animales_muerte& c) { c.clear_leaves(); });
}

void obj_controler_cerbatana::on_create() {
    // The flag is the shell's, not the controller's, so each new controller has to clear what the
    // last round left.
    shell::shell(*this).game_over = false;
    estado = Estado::title;
}

// Serves the title alone; on_step takes the presses once play begins. A press inside a button's
// region is recorded first, so its distance from pressed_at is 0 and it acts at once. A press
// outside both regions acts only if it is within press_reach of the recorded one, and does nothing
// while no button has been recorded.
void obj_controler_cerbatana::on_press_anywhere(int touch) {
    if (estado != Estado::title || touch != 0) return;
    const Vec2 p = world().touch_position(0);
    if (play_region.contains(p)) {
        pressed_at = p;
        boton = Boton::play;
    } else if (credits_region.contains(p)) {
        pressed_at = p;
        boton = Boton::credits;
        play_scale = 0.8;
    }
    // The button recorded last acts on any press near where it was pressed.
    if (boton == Boton::none || point_distance(p, pressed_at) > press_reach) return;
    if (boton == Boton::play) {
        estado = Estado::play;
        // The press that starts play also blows the first dart.
        fire();
        return;
    }
    const std::string& page = shell::catalogue(world()).links.music_credit;
    if (DevicePort* device = world().ports().device; device && shell::is_web_link(page))
        device->open_url(page);
}

// The speed is set, not added, so pressing again while the dart flies does not make it faster.
void obj_controler_cerbatana::fire() {
    world().each<obj_pencil>([](obj_pencil& dart) { dart.set_vspeed(dart_speed); });
}

void obj_controler_cerbatana::on_step() {
    if (estado != Estado::play) return;
    const bool pressed = input().touch(0).pressed;
    if (pressed) fire();
    // Written on every step of play, so frame 1 goes back to 0 on the next step without a press.
    world().each<obj_player>([pressed](obj_player& p) { p.frame = pressed ? 1 : 0; });
}

void obj_controler_cerbatana::on_draw(Draw& pen) {
    // The score gives way while the round's end is showing.
    if (!round.showing_end())
        pen.text(score_at, shell::score_text(shell::shell(*this).score()),
                 {.font = &shell::fnt_marcadore_best(),
                  .halign = HAlign::centre,
                  .scale = {1.2, 1.2},
                  .color = Color::rgb(0, 128, 128)});
    // The title moves by draws, not by steps: the clock, the logo's slide and the button's frame
    // each advance once per draw.
    if (estado == Estado::title) {
        shell::shell(*this).v_time += 1;
        const double p = round.pulse();
        // Drawn before they move on, so that the logo's first frame stands at -80 and its tenth at 325.
        pen.sprite(art::spr_logo, 0, {centre_x, movimiento - 80}, {p, p}, round.tilt());
        pen.sprite(art::spr_play, animation, play_at, {play_scale, play_scale});
        pen.sprite(art::spr_creditos, 0, credits_at);
        // The ninth addition brings it to 405, past 400, so the slide stops there and the logo
        // rests at 405 - 80 = 325.
        if (movimiento < logo_end) movimiento += logo_slide;
        animation += play_frames_per_draw;
    }
    // Comes last, so whatever the round draws lies over the score and the title.
    round.draw(pen);
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    // The name must be the one in row 14 of tile_table, because the launcher opens the room by it.
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(178, 232, 196)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_cerbatana, .stretch = true});
    room.setup = [](World& w) {
        w.create<obj_player>(shooter_at);
        w.create<obj_pencil>(dart_at);
        w.create<obj_controler_cerbatana>(controller_at);
        auto& first = w.create<obj_animales>(first_target_at);
        // Written after create returns, so the title's values replace the defaults of
        // swing_amplitude and 3 for this first target only.
        first.amplitude = title_amplitude;
        first.increment = title_increment;
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::keep, .band = shell::Band::shown});
}

}  // namespace vexo::games::blowgun
