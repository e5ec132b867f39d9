// The room, its controller and the win screen.

#include <string>

#include "assets/rise_up.h"
#include "games/arcade/rise_up/objects.h"
#include "games/arcade/rise_up/rise_up.h"
#include "shell/rooms.h"
#include "shell/state.h"
#include "shell/ui/top_buttons.h"

namespace vexo::games::rise_up {

namespace art = assets::rise_up;

namespace {

// Left, top, right, bottom in room px, round the restart picture that on_draw places at (450,
// 1125).
constexpr Rect restart_area{360, 1050, 550, 1200};

/// A text and its bar with a soft shadow two pixels lower.
void labelled(Draw& pen, double x, const std::string& value, const Rect& bar, const char* label) {
    // The shadow goes first so that the white copy covers it.
    for (const bool shadow : {true, false}) {
        const double dy = shadow ? 2 : 0;
        const Color c = shadow ? colors::black : colors::white;
        const double a = shadow ? 0.3 : 1;
        pen.text({x, 25 + dy}, value, rise_text(0.5, c, a));
        pen.rect({bar.left, bar.top + dy, bar.right, bar.bottom + dy}, c, a);
        pen.text({x, 105 + dy}, label, rise_text(0.5, c, a));
    }
}

}  // namespace

TextStyle rise_text(double scale, Color color, double alpha) {
    return {.font = &art::fnt_rise,
            .halign = HAlign::centre,
            .scale = {scale, scale},
            .color = color,
            .alpha = alpha};
}

void obj_control_rise::on_create() {
    depth = -100;  // its display over what falls
    // One step after the controller appears the first wave falls and the first point is scored;
    // stage 1 comes at step 1000.
    wave_clock.start(1);
    score_clock.start(1);
    stage_clock.start(first_stage);
}

void obj_control_rise::drop_wave() {
    const int next = drop_stage_wave(world(), estados);
    // A wave returns the steps until the next one. Stage 20 returns -1, which leaves the clock
    // stopped, so no wave follows the finish spikes.
    if (next > 0) wave_clock.start(next);
}

void obj_control_rise::on_key_press(Key key) {
    // Skips a stage by hand. The clocks run on untouched, so the stage shows its effect only with
    // the next wave.
    if (key == Key::up) ++estados;
}

void obj_control_rise::on_draw(Draw& pen) {
    labelled(pen, 125, std::to_string(estados), {32, 100, 210, 105}, "STAGE");
    labelled(pen, 775, shell::score_text(shell::shell(*this).score()), {680, 100, 860, 105}, "SCORE");
    if (world().exists<obj_proteccion_rise>()) return;
    // The win screen.
    pen.sprite(art::spr_restart_rise, 0, {450, 800 + 325});
    pen.text({450, 800 + 380}, "RESTART GAME", rise_text(0.3));
    pen.text({450, 800 - 500}, "YOU WON!!", rise_text(1));
    pen.text({450, 800 - 300}, "NOW YOU CAN PROTECT # THE PRESIDENT # IN # THE WHITE HOUSE!", rise_text(0.6));
    // The tap is read while drawing, so it counts only when this screen is up. It must be a fresh
    // press inside the area; a finger already resting there does nothing.
    if (input().touch(0).pressed && restart_area.contains(world().pointer()))
        shell::restart_in_round(world());
}

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .background = Color::hex(0x5b54c9), .physics = physics};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_rise, .stretch = true});
    room.setup = [](World& w) {
        // Clears the won flag before the objects are made, so a restarted room begins as not yet
        // won.
        w.state<RiseState>() = {};
        w.create<obj_soporte_globo>(support_at);
        w.create<obj_proteccion_rise>(shield_start);
        w.create<obj_fake_proteccion>(shield_start);
    };
    // room is moved from here, so its setup has to be finished above this line.
    shell::add_room(world, std::move(room), {.banner = shell::Banner::remove, .band = shell::Band::hidden});
}

}  // namespace vexo::games::rise_up
