// The small effects: debris, muzzle flashes, the propeller wash and the trail.

#include "assets/battle_aerial.h"
#include "games/vehicles/battle_aerial/objects.h"

namespace vexo::games::battle_aerial {

namespace art = assets::battle_aerial;

namespace {

constexpr int debris_life = 120;  // steps
constexpr double debris_gravity = 0.3;
constexpr double wash_ahead = 45;  // px in front of the nose
constexpr double trail_fade = 0.008;
constexpr double trail_shrink = trail_fade / 0.3;

}  // namespace

void objPiece::on_create() {
    sprite = &art::spr_piece_plane;
    frame_speed = 0;
    frame = rng().integer(0, 3);
    depth = -8;
    gravity = debris_gravity;
    motion_set(rng().real(0, 180), rng().real(0, 4));
    life.start(debris_life);
}

void objPlaneFire::on_create() {
    frame_speed = 1;
    depth = -5;
}

void objPlaneFire::on_end_step() {
    const objEntity* p = parent.get();
    stick_to(*this, p, true);
}

void obj_air_plane::on_create() {
    sprite = &art::spr_air_plane;
    frame_speed = 0.4;
    depth = 1;
    visible = false;
}

void obj_air_plane::on_end_step() {
    const auto* plane = world().first<objPlane>();
    if (!plane) return;
    set_position(plane->position() + lengthdir(wash_ahead, plane->angle));
    angle = point_direction(position(), plane->position());
}

void objTrail::on_create() {
    sprite = &art::spr_trail_plane;
    depth = 60;
    const double s = rng().real(2, 5);
    scale = {s, s};
    x += rng().real(-9, 3);
    y += rng().real(-9, 3);
}

// It fades for 125 steps; a small puff shrinks through nothing before then and grows back mirrored.
void objTrail::on_step() {
    alpha -= trail_fade;
    scale.x = scale.y = scale.x - trail_shrink;
    if (alpha < 0) destroy();
}

}  // namespace vexo::games::battle_aerial
