/*
 * Builds box and circle shapes and tells whether shapes, points and segments meet. shapes_overlap
 * drops pairs whose bounds are apart, then picks a test by kind: centre distance for two circles,
 * edge distance for a circle and a polygon, separating axes for two polygons. The polygon tests
 * rely on convex corners listed in order round the outline. Distances are compared squared, which
 * avoids square roots.
 */
#include "runtime/shape.h"

#include <algorithm>
#include <limits>

namespace vexo {

Shape Shape::box(const Rect& r) {
    Shape s;
    s.kind = Kind::polygon;
    s.count = 4;
    s.points[0] = {r.left, r.top};
    s.points[1] = {r.right, r.top};
    s.points[2] = {r.right, r.bottom};
    s.points[3] = {r.left, r.bottom};
    return s;
}

Shape Shape::circle(Vec2 centre, double radius) {
    Shape s;
    s.kind = Kind::circle;
    s.centre = centre;
    s.radius = radius;
    return s;
}

Shape Shape::translated(Vec2 offset) const {
    Shape s = *this;
    s.centre += offset;
    for (std::size_t i = 0; i < s.count; ++i) s.points[i] += offset;
    return s;
}

Rect Shape::bounds() const {
    if (kind == Kind::circle)
        return Rect{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    if (count == 0) return {};
    // Starts from a real corner, not from zero, so a polygon far from the origin is not stretched
    // to reach it.
    Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (std::size_t i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x), r.right = std::max(r.right, points[i].x);
        r.top = std::min(r.top, points[i].y), r.bottom = std::max(r.bottom, points[i].y);
    }
    return r;
}

bool Shape::contains(Vec2 p) const {
    if (kind == Kind::circle) return (p - centre).length_squared() <= radius * radius;
    if (kind != Kind::polygon || count < 3) return false;
    // Inside a convex polygon when on the same side of every edge, whichever the winding.
    int sign = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % count];
        const double c = (b - a).cross(p - a);
        // A point in line with an edge takes no side, so a point on the outline counts as inside.
        if (c == 0) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

namespace {

void project(std::span<const Vec2> pts, Vec2 axis, double& lo, double& hi) {
    lo = std::numeric_limits<double>::max();
    hi = std::numeric_limits<double>::lowest();
    for (Vec2 p : pts) {
        const double d = p.dot(axis);
        lo = std::min(lo, d), hi = std::max(hi, d);
    }
}

bool polygons_overlap(std::span<const Vec2> a, std::span<const Vec2> b) {
    for (auto poly : {a, b}) {
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vec2 e = poly[(i + 1) % poly.size()] - poly[i];
            // The edge's normal, left unnormalised: both shapes are projected on the same axis, so
            // its length does not change the comparison.
            const Vec2 axis{-e.y, e.x};
            double alo, ahi, blo, bhi;
            project(a, axis, alo, ahi);
            project(b, axis, blo, bhi);
            // One axis with a gap proves convex shapes apart. Intervals that just meet, such as 0
            // to 5 and 5 to 9, leave no gap.
            if (ahi < blo || bhi < alo) return false;
        }
    }
    return true;
}

double segment_distance_squared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double len2 = ab.length_squared();
    // The clamp keeps the nearest point on the segment: from (0,0) to (10,0), p (13,4) gives t
    // 1.3, cut to 1, and a squared distance of 25. A zero-length segment uses a, avoiding a
    // division by zero.
    const double t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.0, 1.0) : 0.0;
    return (p - (a + ab * t)).length_squared();
}

bool circle_polygon(const Shape& c, std::span<const Vec2> poly) {
    Shape p;
    p.kind = Shape::Kind::polygon;
    std::copy(poly.begin(), poly.end(), p.points.begin());
    p.count = poly.size();
    // Needed for a small circle deep inside the polygon, which no edge comes near.
    if (p.contains(c.centre)) return true;
    for (std::size_t i = 0; i < poly.size(); ++i)
        if (segment_distance_squared(c.centre, poly[i], poly[(i + 1) % poly.size()]) <= c.radius * c.radius)
            return true;
    return false;
}

bool segments_cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double d1 = (b - a).cross(c - a), d2 = (b - a).cross(d - a);
    const double d3 = (d - c).cross(a - c), d4 = (d - c).cross(b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Tests only the box of p and q, which is enough because it is asked only when r is in line
    // with them.
    auto on = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && on(a, b, c)) || (d2 == 0 && on(a, b, d)) || (d3 == 0 && on(c, d, a)) ||
           (d4 == 0 && on(c, d, b));
}

}  // namespace

bool shapes_overlap(const Shape& a, const Shape& b) {
    using K = Shape::Kind;
    if (a.kind == K::none || b.kind == K::none) return false;
    if (!a.bounds().overlaps(b.bounds())) return false;
    if (a.kind == K::circle && b.kind == K::circle) {
        const double r = a.radius + b.radius;
        return (a.centre - b.centre).length_squared() <= r * r;
    }
    if (a.kind == K::circle) return circle_polygon(a, b.polygon());
    if (b.kind == K::circle) return circle_polygon(b, a.polygon());
    return polygons_overlap(a.polygon(), b.polygon());
}

bool segment_hits(const Shape& s, Vec2 a, Vec2 b) {
    if (s.kind == Shape::Kind::circle) return segment_distance_squared(s.centre, a, b) <= s.radius * s.radius;
    if (s.kind != Shape::Kind::polygon) return false;
    // A segment wholly inside crosses no edge, so its ends are tested first.
    if (s.contains(a) || s.contains(b)) return true;
    for (std::size_t i = 0; i < s.count; ++i)
        if (segments_cross(a, b, s.points[i], s.points[(i + 1) % s.count])) return true;
    return false;
}

}  // namespace vexo
