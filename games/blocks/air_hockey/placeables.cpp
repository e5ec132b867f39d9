// Objects that a room may place but none does.

#include <cmath>

#include "assets/air_hockey.h"
#include "games/blocks/air_hockey/objects.h"
#include "games/blocks/air_hockey/placeables.h"

namespace vexo::games::air_hockey {

namespace art = assets::air_hockey;

void obj_tap_continue::on_create() {
    sprite = &art::spr_tap_continue_hockey;
    frame_speed = 0;
    depth = -100;
    world().destroy_all<o_puck_hockey>();
    world().destroy_all<o_paddle_hockey>();
}

void obj_tap_continue::on_step() {
    t += 0.1;
    // Adding up the sines carries the sign about 20 px below its start and back, not equally to
    // both sides.
    y += std::sin(t);
    // The size follows the height: 10 px below the start gives 0.8, and the lowest point about
    // 0.6.
    const double s = 1 + (ystart - y) / 50;
    scale = {s, s};
}

void obj_tap_continue::on_release_anywhere(int touch) {
    if (touch != 0) return;
    world().each<o_menu_handler>([](o_menu_handler& h) { h.desaparece_logo = true; });
    world().each<o_game_hockey>([](o_game_hockey& game) { game.end_snow(); });
}

}  // namespace vexo::games::air_hockey
