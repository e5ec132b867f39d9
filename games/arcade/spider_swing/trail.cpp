/*
 * Draws a textured ribbon behind a moving instance. Each draw puts the owner's place at the front
 * of a bounded list of points, lays a smooth curve through them and cuts that curve into pairs of
 * vertices for a triangle strip. The curve has to be rebuilt after each change to the points,
 * since the strip is computed from the curve alone. Once the owner is gone nothing more is drawn;
 * the list is shortened while a timer runs.
 */
#include "games/arcade/spider_swing/trail.h"

#include <algorithm>
#include <cmath>

namespace vexo::games::spider_swing {

namespace {

double direction_of(Vec2 from, Vec2 to) { return point_direction(from, to); }

/// The signed smallest turn from a to b, degrees.
double angle_difference(double a, double b) {
    // fmod keeps the sign, so the difference lies between -360 and 360 and one correction is
    // enough. From 350 to 10 it is -340, which becomes 20.
    double d = std::fmod(b - a, 360);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

obj_trail& scr_create_trail_full(Instance& owner, const TrailLook& look) {
    obj_trail& t = owner.world().create<obj_trail>(owner.position());
    t.follow = Ref<Instance>(owner);
    t.look = look;
    t.depth = look.depth;
    t.x_offset = 0;
    // One point gives a curve without length, so nothing shows until the owner has moved.
    t.points_.push_front(owner.position());
    t.rebuild();
    return t;
}

obj_trail& scr_create_trail_ext(Instance& owner, const SpriteDef& sprite, int index, int num_steps,
                                double scroll, double image_y_offset, double x_scale, double y_scale,
                                double precision, double alpha, bool fade, bool pinch_end) {
    // Colour, hidden distance and depth are not passed and keep the defaults of TrailLook.
    return scr_create_trail_full(owner, {.sprite = &sprite,
                                         .index = index,
                                         .num_steps = num_steps,
                                         .scroll = scroll,
                                         .image_y_offset = image_y_offset,
                                         .x_scale = x_scale,
                                         .y_scale = y_scale,
                                         .precision = precision,
                                         .alpha = alpha,
                                         .fade = fade,
                                         .pinch_end = pinch_end});
}

obj_trail& scr_create_trail(Instance& owner, const SpriteDef& sprite, int index, int num_steps, double alpha,
                            bool fade, bool pinch_end) {
    return scr_create_trail_full(owner, {.sprite = &sprite,
                                         .index = index,
                                         .num_steps = num_steps,
                                         .alpha = alpha,
                                         .fade = fade,
                                         .pinch_end = pinch_end});
}

void obj_trail::rebuild() {
    // The newest point comes first, so position 0 on the curve is the head and 1 the tail.
    const std::vector<Vec2> pts(points_.begin(), points_.end());
    curve_ = Path::through(pts, PathCurve::smooth);
}

void obj_trail::on_draw(Draw& pen) {
    if (Instance* owner = follow.get()) {
        set_position(owner->position());
        points_.push_front(position());
        // One point is added per draw, so the list is at most one too long and erasing one entry
        // is enough.
        if (static_cast<int>(points_.size()) > look.num_steps)
            points_.erase(points_.begin() + look.num_steps);
        rebuild();
    } else {
        // The owner is gone: the curve shrinks from its tail and the trail goes, undrawn.
        if (!shrinking_) {
            // The timer must be started only once; starting it on each draw would keep the trail
            // alive for good.
            shrinking_ = true;
            if (look.num_steps - 1 > 0)
                gone.start(look.num_steps - 1);
            else
                destroy();
        }
        const auto left = static_cast<std::size_t>(std::max<std::int64_t>(gone.remaining(), 0));
        // With 13 steps the timer starts at 12 and a full list loses one point per draw. A shorter
        // list waits until the timer has come down to its size.
        if (left < points_.size()) {
            points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(left));
            rebuild();
        }
        return;
    }
    scr_draw_trail(pen);
}

void obj_trail::scr_draw_trail(Draw& pen) const {
    const std::vector<StripPoint> s = strip();
    if (s.size() >= 4) pen.textured_strip(*look.sprite, look.index, s, true);
}

std::vector<StripPoint> obj_trail::strip() const {
    std::vector<StripPoint> out;
    const double length = curve_.length();
    // A curve without length would lead to a division by zero below.
    if (curve_.empty() || length <= 0 || !look.sprite) return out;
    // How full the list is: 1 narrows the tail to nothing, while 4 points of 8 leave it half its
    // width.
    const double pinch = static_cast<double>(points_.size()) / look.num_steps;
    const double w = look.sprite->size.x, h = look.sprite->size.y;
    // A scale of 0 makes one repeat as long as the curve, so the texture spans it once.
    const double xs = look.x_scale != 0 ? look.x_scale : length / w;
    const int n = std::max(1, static_cast<int>(std::floor(length / look.precision)));
    // For a height of 8 and a y scale of 5, an offset of 0.5 gives -20 and 20, and an offset of 0
    // gives 0 and 40.
    const double top_off = -h * look.image_y_offset * look.y_scale;
    const double bottom_off = -h * (look.image_y_offset - 1) * look.y_scale;
    auto emit = [&](Vec2 p, double normal, double shrink, double u, double a) {
        out.push_back({p + lengthdir(top_off * shrink, normal), u, 0, look.trail_colour, a});
        out.push_back({p + lengthdir(bottom_off * shrink, normal), u, 1, look.trail_colour, a});
    };
    const double step = 1.0 / n;
    if (look.no_show_distance == 0) {
        // The loop below starts at 1, so the head's pair is made here, and only if no part of the
        // head is hidden.
        const double p = direction_of(curve_.point_at(0), curve_.point_at(step)) - 90;
        emit(curve_.point_at(0), p, 1, x_offset, look.alpha);
    }
    for (int k = 1; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        const Vec2 here = curve_.point_at(t);
        const double a0 = direction_of(curve_.point_at(t - step), here);
        const double a1 = direction_of(here, curve_.point_at(std::min(1.0, t + step)));
        // Inside the curve the normal halves the turn, which keeps the ribbon even in bends:
        // directions 350 and 10 give -90, the normal of 0. The last point has no next piece and
        // uses the one before it.
        const double p = k == n ? a0 - 90 : a1 - 90 + angle_difference(a1, a0) / 2;
        const double shrink = look.pinch_end ? 1 - t * pinch : 1;
        const double a = look.fade ? (1 - t) * look.alpha : look.alpha;
        // Hidden points are skipped but u still counts from the head, so hiding part of it doesn't
        // shift the texture.
        if (length * t >= look.no_show_distance) emit(here, p, shrink, t * length / (xs * w) + x_offset, a);
    }
    return out;
}

}  // namespace vexo::games::spider_swing
