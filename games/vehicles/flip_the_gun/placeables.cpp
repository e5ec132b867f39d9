// What a room may place but none does.

#include "games/vehicles/flip_the_gun/placeables.h"

namespace vexo::games::flip_the_gun {

void obj_shake_new::on_create() { end.start(world().room_speed()); }

void obj_shake_new::on_step() {
    const double dx = tipo == shell::obj_shake::Axes::both ? rng().real(-shake, shake) : 0;
    world().view().shake = {dx, rng().real(-shake, shake)};
    shake *= shell::obj_shake::fade;
}

}  // namespace vexo::games::flip_the_gun
