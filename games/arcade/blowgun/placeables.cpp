// Objects that a room may place but none does.

#include <string>

#include "assets/blowgun.h"
#include "games/arcade/blowgun/objects.h"
#include "shell/catalogue.h"
#include "shell/startup/startup.h"

namespace vexo::games::blowgun {

void obj_atras::on_create() {
    sprite = &assets::blowgun::spr_atras;
    frame_speed = 0;
}

// Sets the size instead of adding to it, so quick presses do not pile up. Without a device port,
// or with a link that is_web_link rejects, the button only swells.
void obj_atras::on_press(int) {
    scale = {1.5, 1.5};
    const std::string& page = shell::catalogue(world()).links.other_game_store;
    if (DevicePort* device = world().ports().device; device && shell::is_web_link(page))
        device->open_url(page);
}

// Takes a tenth off the excess over 1 each step: 1.5, 1.45, 1.405.
void obj_atras::on_step() {
    if (scale.x <= 1) return;
    const double s = scale.x + (1 - scale.x) * 0.1;
    scale = {s, s};
}

}  // namespace vexo::games::blowgun
