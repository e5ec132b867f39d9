#pragma once
// The family's gauges: a bar's fill stretched to what is left, emptying toward its left end.

#include <algorithm>

#include "runtime/draw.h"

namespace vexo::games::vehicles {

/// Draws a bar's fill at `share` (0..1) of its length, where the full bar would stand at `full_at`: the
/// picture is stretched across and its left end held, so the bar empties from its right end.
inline void draw_bar_fill(Draw& pen, const SpriteDef& sprite, double frame, Vec2 full_at, double share,
                          Color tint = colors::white, double alpha = 1) {
    share = std::clamp(share, 0.0, 1.0);
    const Vec2 at{full_at.x - sprite.origin.x * (1 - share), full_at.y};
    pen.sprite(sprite, frame, at, {share, 1}, 0, tint, alpha);
}

}  // namespace vexo::games::vehicles
