#pragma once
// For the family's bots, which steer by holding a finger on one half of the screen.

#include <optional>
#include <vector>

#include "runtime/input.h"
#include "runtime/world.h"

namespace vexo::games::vehicles {

/// The events that leave the first finger held at `at` (screen px), put down or slid there as needed, or
/// lifted when there is no place to hold.
inline std::vector<InputEvent> hold_finger(World& world, std::optional<Vec2> at) {
    const Touch& finger = world.input().touch(0);
    if (!at) {
        if (finger.down) return {touch_up(finger.position)};
        return {};
    }
    if (!finger.down) return {touch_down(*at)};
    if (finger.position != *at) return {touch_move(*at)};
    return {};
}

}  // namespace vexo::games::vehicles
