/*
 * Both shakes give the view a fresh random offset on each step, then cut their strength by a
 * tenth: 15 px is about 1.8 px after 20 steps.
 */
#include "shell/effects/shake.h"

namespace vexo::shell {

namespace {

double jolt(Rng& rng, double strength) { return rng.real(-strength, strength); }

}  // namespace

void obj_shake::on_create() { end.start(world().room_speed()); }

void obj_shake::on_step() {
    Rng& r = rng();
    const double dx = tipo == Axes::both ? jolt(r, shake) : 0;
    world().view().shake = {dx, jolt(r, shake)};
    shake *= fade;
}

obj_shake& scr_shake(World& world, int type) {
    obj_shake& s = world.create<obj_shake>(0, 0);
    s.tipo = type == 0 ? obj_shake::Axes::both : obj_shake::Axes::vertical;
    return s;
}

// Settle runs first, then finish: at 60 steps a second, 15 + 60 = 75.
void obj_shake_quendra::on_create() { settle.start(world().room_speed() / 4.0); }

void obj_shake_quendra::on_step() {
    Rng& r = rng();
    const double dx = jolt(r, shake);
    world().view().shake = {dx, jolt(r, shake)};
    shake *= fade;
}

}  // namespace vexo::shell
