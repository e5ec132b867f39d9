// Objects a room may place but none does.

#include "assets/bounce_hoops.h"
#include "games/ball/bounce_hoops/objects.h"

namespace vexo::games::bounce_hoops {

namespace art = assets::bounce_hoops;

void obj_fuego::on_create() {
    sprite = &art::spr_fuego;
    frame_speed = 0.5;
}

void obj_fuego::on_step() {
    scale -= Vec2{0.02, 0.02};
    if (scale.x < 0.7) {
        scale -= Vec2{0.03, 0.03};
        alpha -= 0.1;
    }
    if (scale.x < 0) destroy();
}

}  // namespace vexo::games::bounce_hoops
