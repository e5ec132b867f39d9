// What a room may place but none does.

#include "games/vehicles/battle_aerial/placeables.h"
#include "assets/shell_effects.h"

namespace vexo::games::battle_aerial {

void obj_explosion_reverse_new::on_create() {
    sprite = &assets::shell_effects::spr_explosion_reverse;
    scale = {0.1, 0.1};
    end.start(life);
}

void obj_explosion_reverse_new::on_step() {
    scale += Vec2{0.13, 0.13};
    if (scale.x > 0.5) alpha -= 0.1;
}

}  // namespace vexo::games::battle_aerial
