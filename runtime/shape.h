#pragma once
// The collision shape of a plain instance in room px: a convex polygon or a circle.

#include <array>
#include <cstddef>
#include <span>

#include "runtime/geometry.h"

namespace vexo {

struct Shape {
    enum class Kind : unsigned char { none, polygon, circle };
    Kind kind = Kind::none;
    std::array<Vec2, 16> points{};  // polygon, convex
    std::size_t count = 0;
    Vec2 centre;  // circle
    double radius = 0;

    /// The polygon of a rectangle's four corners.
    static Shape box(const Rect& r);
    static Shape circle(Vec2 centre, double radius);

    std::span<const Vec2> polygon() const { return {points.data(), count}; }
    Rect bounds() const;
    bool contains(Vec2 p) const;
    /// The same shape moved by `offset` px.
    Shape translated(Vec2 offset) const;
};

bool shapes_overlap(const Shape& a, const Shape& b);
/// Whether the segment from a to b touches the shape.
bool segment_hits(const Shape& s, Vec2 a, Vec2 b);

}  // namespace vexo
