/*
 * Turns a car's motion into friction forces and skid nodes. `place` sets both axle points at rest;
 * after that each update calls `measure` and then `grip`. The first takes velocities from the
 * stored points, the second uses them and stores new points computed from the body.
 */
#include "games/vehicles/common/tyre_car.h"

#include <algorithm>
#include <cmath>

namespace vexo::games::vehicles {

double steer_towards(double richting, double step, double limit, bool clamp) {
    if (step > 0) {
        if (richting < limit) richting += step;
        if (clamp) richting = std::min(richting, limit);
    } else {
        if (richting > limit) richting += step;
        if (clamp) richting = std::max(richting, limit);
    }
    return richting;
}

double return_to_centre(double richting, bool left_held, bool right_held, double divisor) {
    // With a divisor of 7, 45 drops to about 38.6, then 33.1: ever smaller steps that would not
    // end at 0, hence the snap below.
    if (!left_held && richting > 0) richting -= richting / divisor;
    if (!right_held && richting < 0) richting -= richting / divisor;
    if (!left_held && !right_held && std::abs(richting) <= centre_snap) richting = 0;
    return richting;
}

Vec2 sideways_friction(Axle& axle, double theta, double friction_strength) {
    axle.length = axle.velocity.length();
    const Vec2 n = lengthdir(1, theta);
    // Signed slide along the unit vector `n`. Heading right and moving (0, 2), `n` is (0, -1) and
    // `s` is -2, so a strength of 2 gives the force (0, -4), against the motion.
    const double s = axle.velocity.x * n.x + axle.velocity.y * n.y;
    axle.sideways = std::abs(s);
    if (axle.sideways <= 0) return {};
    return n * (-friction_strength * s);
}

void TyreCar::place(Vec2 position, double heading) {
    richting = 0;
    front = {.point = position + lengthdir(constants_.center_to_front, heading)};
    rear = {.point = position + lengthdir(constants_.center_to_front, heading + 180)};
    // Equal points make the first `measure` read zero velocity rather than a jump from a default
    // point.
    front.previous = front.point;
    rear.previous = rear.point;
}

void TyreCar::measure() {
    for (Axle* axle : {&front, &rear}) {
        axle->velocity = axle->point - axle->previous;
        axle->previous = axle->point;
    }
}

AxleForces TyreCar::grip(Vec2 position, double heading) {
    AxleForces out;
    auto mark = [&](int track, Vec2 at, double sideways) {
        out.nodes[static_cast<std::size_t>(out.node_count++)] = {track, at, sideways};
    };
    const double side = constants_.skid_side_offset;

    front.point = position + lengthdir(constants_.center_to_front, heading);
    out.front_force = sideways_friction(front, heading + richting + 90, constants_.friction_strength);
    // Strictly above: a slide of exactly 3 leaves no mark.
    if (front.sideways > skid_speed) {
        mark(0, front.point + lengthdir(side, heading + 90), front.sideways);
        mark(1, front.point + lengthdir(side, heading - 90), front.sideways);
    }

    rear.point = position + lengthdir(constants_.center_to_front, heading + 180);
    out.rear_force = sideways_friction(rear, heading + 90, constants_.friction_strength);
    if (rear.sideways > skid_speed) {
        const Vec2 base = rear.point + lengthdir(constants_.rear_skid_forward, heading);
        mark(2, base + lengthdir(side, heading + 90), rear.sideways);
        mark(3, base + lengthdir(side, heading - 90), rear.sideways);
    }
    return out;
}

}  // namespace vexo::games::vehicles
