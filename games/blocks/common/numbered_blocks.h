#pragma once
// What the numbered-block games share: the colour a block takes from its points, and the bounce of a ball
// off a block or a wall that always leaves the ball outside what it hit.

#include "runtime/color.h"
#include "runtime/geometry.h"
#include "runtime/instance.h"

namespace vexo::games::blocks {

/// The colour of a hue on the 0..255 scale, at full saturation and value; hues outside the scale wrap round
/// it, so a block keeps changing colour as its points climb.
Color hue_color(double hue);

/// Which way a bounce turned a mover.
enum class Side : unsigned char { none, horizontal, vertical };

/// Bounces a mover off a box it overlaps: along the axis on which the two overlap least (the face it came
/// through, or the nearest face when it was made inside the box), its speed is turned away from the box and
/// it is moved out until its own box no longer overlaps. A mover that does not overlap is left alone.
Side bounce_out_of(Instance& mover, const Rect& box);

}  // namespace vexo::games::blocks
