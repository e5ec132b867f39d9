/*
 * Answers whether one instance touches a point, segment, rectangle, circle or shape, and builds on
 * that to find a solid at a would-be position. Each test first turns away an instance without a
 * shape, then compares either exact shapes or bounding boxes as `how` asks.
 */
#include "runtime/collision.h"

namespace vexo {

namespace {

/// The shape a query compares: the instance's own, or its bounding box as a polygon.
Shape probe_shape(const Instance& inst, Precision how) {
    const Shape s = inst.shape();
    return how == Precision::exact ? s : Shape::box(s.bounds());
}

}  // namespace

bool touches_point(const Instance& inst, Vec2 p, Precision how) {
    if (!inst.has_shape()) return false;
    if (how == Precision::box) return inst.bbox().contains(p);
    return inst.shape().contains(p);
}

bool touches_segment(const Instance& inst, Vec2 a, Vec2 b, Precision how) {
    if (!inst.has_shape()) return false;
    return segment_hits(probe_shape(inst, how), a, b);
}

bool touches_rect(const Instance& inst, const Rect& r, Precision how) {
    if (!inst.has_shape()) return false;
    if (how == Precision::box) return inst.bbox().overlaps(r);
    return shapes_overlap(inst.shape(), Shape::box(r));
}

// By box, only the instance is squared off; the circle stays round. With radius 10 around (0, 0),
// a box whose nearest corner is (8, 8) is missed, since that corner is about 11.3 away, while
// touches_shape by box would count it.
bool touches_circle(const Instance& inst, Vec2 centre, double radius, Precision how) {
    if (!inst.has_shape()) return false;
    return shapes_overlap(probe_shape(inst, how), Shape::circle(centre, radius));
}

bool touches_shape(const Instance& inst, const Shape& s, Precision how) {
    if (!inst.has_shape() || s.kind == Shape::Kind::none) return false;
    if (how == Precision::box) return inst.bbox().overlaps(s.bounds());
    return shapes_overlap(inst.shape(), s);
}

Shape shape_at(const Instance& self, Vec2 at) {
    if (!self.has_shape()) return {};
    // The shape already stands at the instance's position, so it shifts by the difference alone:
    // from (100, 50) to (104, 50) is a shift of (4, 0). `self` does not move.
    return self.shape().translated(at - self.position());
}

Instance* solid_at(const Instance& self, Vec2 at, Precision how) {
    const Shape mine = shape_at(self, at);
    if (mine.kind == Shape::Kind::none) return nullptr;
    // The cheap `solid` flag is tested first, so shapes are compared for solid instances only.
    // Whether `self` is solid plays no part.
    return detail::first_where<Instance>(
        self.world(), &self, [&](const Instance& i) { return i.solid && touches_shape(i, mine, how); });
}

double box_distance(const Instance& inst, Vec2 p) { return distance_to_rect(p, inst.bbox()); }

double box_distance(const Instance& a, const Instance& b) {
    return distance_between_rects(a.bbox(), b.bbox());
}

}  // namespace vexo
