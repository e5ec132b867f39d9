/*
 * Starts the pop-up small and rising; each step then grows it up to full size and destroys it once
 * it is above the view.
 */
#include "games/arcade/common/plus1_bird2.h"

#include <algorithm>

#include "assets/arcade_common.h"

namespace vexo::games::arcade {

void obj_plus1_bird2::on_create() {
    sprite = &assets::arcade_common::spr_plus1_bird2;
    frame_speed = 0;
    scale = {0.1, 0.1};
    depth = -50;
    set_vspeed(-rise);
}

void obj_plus1_bird2::on_step() {
    const double s = std::min(1.0, scale.x + growth);
    scale = {s, s};
    if (bbox().bottom < world().view().rect().top) destroy();
}

}  // namespace vexo::games::arcade
