// Objects a room may place but none does.

#include "assets/soccer_star.h"
#include "games/ball/soccer_star/objects.h"

namespace vexo::games::soccer_star {

void obj_luces_star::on_create() {
    sprite = &assets::soccer_star::spr_luces_star;
    frame_speed = 0;
    // 0.8 is listed twice: twice as likely.
    const double s = rng().choose({0.5, 0.6, 0.7, 0.8, 0.8, 0.9});
    scale = {s, s};
    frame = rng().integer(1, 13) <= 7 ? 1 : 0;
}

void obj_luces_star::on_step() {
    scale -= Vec2{0.1, 0.1};
    if (scale.x <= 0) destroy();
}

}  // namespace vexo::games::soccer_star
