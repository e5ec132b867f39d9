/*
 * Ages skid nodes, draws each one's line back to its predecessor, and links new nodes into their
 * track's chain.
 */
#include "games/vehicles/common/skid_marks.h"

#include <algorithm>

namespace vexo::games::vehicles {

void SkidMark::on_step() {
    counter -= look_.fade;
    if (counter <= 0) destroy();
}

void SkidMark::on_draw(Draw& pen) {
    const SkidMark* before = previd.get();
    if (!before) return;
    const double a = look_.fixed_alpha >= 0 ? look_.fixed_alpha : std::min(counter, 1.0);
    pen.line(position(), before->position(), look_.width, look_.color, a);
}

void SkidTracks::join(SkidMark& node, const SkidNode& made) {
    auto& newest = previd[static_cast<std::size_t>(made.track)];
    node.counter = made.sideways * counter_per_slide;
    // The link is taken before `newest` is overwritten; the other way round, the node would point
    // at itself.
    node.previd = newest;
    newest = node;
    restart.start(restart_steps);
}

}  // namespace vexo::games::vehicles
