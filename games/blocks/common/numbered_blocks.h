#pragma once
// What the numbered-block games share: the colour a block takes from its points, and the bounce of a ball
// off a block or a wall that always leaves the ball outside what it hit.

#include <functional>

#include "runtime/color.h"
#include "runtime/geometry.h"
#include "runtime/instance.h"

namespace vexo::games::blocks {

/// The colour of a hue on the 0..255 scale, at full saturation and value; hues outside the scale wrap round
/// it, so a block keeps changing colour as its points climb.
Color hue_color(double hue);

/// Which way a bounce turned a mover.
enum class Side : unsigned char { none, horizontal, vertical };

/// A moving box: where it is and how it moves.
struct Mover {
    Rect box;
    Vec2 velocity;
};

/// Whether a place for the mover's box is taken by something else than what it bounces off.
using Blocked = std::function<bool(const Rect&)>;

/// Bounces a moving box off a box it overlaps. It leaves through the nearest face of the box whose way out
/// is free and short (the face it came through, or, for one made inside the box, the nearest open side),
/// else through the nearest face, its speed across that face turned away from the box, and ends just clear
/// of it. A mover that does not overlap is left alone.
Side bounce_out_of(Mover& mover, const Rect& box, const Blocked& blocked = {});

/// The same for an instance, by its bounding box.
Side bounce_out_of(Instance& mover, const Rect& box, const Blocked& blocked = {});

}  // namespace vexo::games::blocks
