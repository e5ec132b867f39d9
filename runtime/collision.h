#pragma once
// Collision questions about plain instances, asked from a rule: what lies at a point, on a line, in a
// rectangle or a circle, or where an instance would stand; how far apart boxes are; and the bounce and
// stop of a plain mover against solid instances.
//
// Every query names the class searched, which stands for its children too, and answers with the oldest
// instance that matches (or null). An instance without a collision shape is never found. "Touching"
// includes sharing an edge or a single point.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/instance.h"
#include "runtime/shape.h"
#include "runtime/world.h"

namespace vexo {

/// Whether a query compares exact collision shapes or only their bounding boxes.
enum class Precision : std::uint8_t { exact, box };

/// How a query looks, and the one instance it does not count (usually the asking one).
struct Probe {
    Precision how = Precision::exact;
    const Instance* except = nullptr;
};

inline constexpr Probe by_box{.how = Precision::box};

// ---- The tests, one instance at a time -------------------------------------------------------------

bool touches_point(const Instance& inst, Vec2 p, Precision how);
bool touches_segment(const Instance& inst, Vec2 a, Vec2 b, Precision how);
bool touches_rect(const Instance& inst, const Rect& r, Precision how);
bool touches_circle(const Instance& inst, Vec2 centre, double radius, Precision how);
/// Whether an instance touches a shape in room px; by box, the two bounding boxes are compared.
bool touches_shape(const Instance& inst, const Shape& s, Precision how);
/// `self`'s collision shape as it would be at `at`; an empty shape when it has none.
Shape shape_at(const Instance& self, Vec2 at);

namespace detail {

template <class T, class Test>
T* first_where(World& world, const Instance* except, Test&& test) {
    T* found = nullptr;
    world.each<T>([&](T& t) {
        if (!found && &t != except && test(static_cast<const Instance&>(t))) found = &t;
    });
    return found;
}

}  // namespace detail

// ---- Queries over a class --------------------------------------------------------------------------

template <class T = Instance>
T* at_point(World& world, Vec2 p, Probe probe = {}) {
    return detail::first_where<T>(world, probe.except,
                                  [&](const Instance& i) { return touches_point(i, p, probe.how); });
}

/// The segment from a to b, both ends included.
template <class T = Instance>
T* on_line(World& world, Vec2 a, Vec2 b, Probe probe = {}) {
    return detail::first_where<T>(world, probe.except,
                                  [&](const Instance& i) { return touches_segment(i, a, b, probe.how); });
}

template <class T = Instance>
T* in_rect(World& world, const Rect& r, Probe probe = {}) {
    return detail::first_where<T>(world, probe.except,
                                  [&](const Instance& i) { return touches_rect(i, r, probe.how); });
}

template <class T = Instance>
T* in_circle(World& world, Vec2 centre, double radius, Probe probe = {}) {
    return detail::first_where<T>(
        world, probe.except, [&](const Instance& i) { return touches_circle(i, centre, radius, probe.how); });
}

/// The T that `self` would touch if it stood at `at`; `self` itself never counts.
template <class T = Instance>
T* touching_at(const Instance& self, Vec2 at, Precision how = Precision::exact) {
    const Shape mine = shape_at(self, at);
    if (mine.kind == Shape::Kind::none) return nullptr;
    return detail::first_where<T>(self.world(), &self,
                                  [&](const Instance& i) { return touches_shape(i, mine, how); });
}

/// The T that `self` touches where it stands.
template <class T = Instance>
T* touching(const Instance& self, Precision how = Precision::exact) {
    return touching_at<T>(self, self.position(), how);
}

/// A solid instance that `self` would touch at `at`, or null when the place is free.
Instance* solid_at(const Instance& self, Vec2 at, Precision how = Precision::exact);

// ---- Distances --------------------------------------------------------------------------------------

/// From an instance's bounding box to a point, px; 0 when the point lies in the box.
double box_distance(const Instance& inst, Vec2 p);
/// Between two instances' bounding boxes, px; 0 when they overlap.
double box_distance(const Instance& a, const Instance& b);

template <class T>
struct Nearest {
    T* instance = nullptr;
    double distance = 0;  // px
    explicit operator bool() const { return instance != nullptr; }
};

/// The T nearest to `self`'s position, `self` not counted; ties keep the oldest.
template <class T = Instance>
Nearest<T> nearest_to(const Instance& self) {
    Nearest<T> best;
    T* t = self.world().nearest<T>(self.position(), &self);
    if (t) best = {t, point_distance(self.position(), t->position())};
    return best;
}

/// The T whose bounding box lies nearest to `self`'s, `self` not counted; ties keep the oldest.
template <class T = Instance>
Nearest<T> nearest_by_box(const Instance& self) {
    Nearest<T> best;
    const Rect mine = self.bbox();
    self.world().each<T>([&](T& t) {
        if (&t == &self) return;
        const double d = distance_between_rects(mine, t.bbox());
        if (!best.instance || d < best.distance) best = {&t, d};
    });
    return best;
}

// ---- Solids: bouncing and stopping ------------------------------------------------------------------

/// Which components of the velocity a bounce reversed.
enum class Bounce : std::uint8_t { none, horizontal, vertical, both };

namespace detail {

template <class Blocked>
Bounce turn(Instance& self, Vec2 p, Blocked&& blocked) {
    const Vec2 v = self.velocity();
    if (!blocked(p + v)) return Bounce::none;
    const bool across_free = !blocked({p.x + v.x, p.y});
    const bool down_free = !blocked({p.x, p.y + v.y});
    if (!across_free && down_free) {
        self.set_velocity({-v.x, v.y});
        return Bounce::horizontal;
    }
    if (across_free && !down_free) {
        self.set_velocity({v.x, -v.y});
        return Bounce::vertical;
    }
    self.set_velocity(-v);
    return Bounce::both;
}

/// `blocked(at, clear_of)`: whether `self` at `at` would touch an instance that stops it, not counting,
/// when `clear_of` is given, those it touches there too.
template <class Blocked>
Bounce bounce(Instance& self, Blocked&& blocked) {
    const Vec2 p = self.position();
    if (!blocked(p, nullptr)) return turn(self, p, [&](Vec2 at) { return blocked(at, nullptr); });
    // Called after the motion (from a contact handler): a solid stops a mover where it was before. What
    // it touched there already (a wall beside the floor it lands on) is not what this step's motion met:
    // only what it met anew turns it, and when it met nothing new it goes on as it was.
    const Vec2 before{self.xprevious, self.yprevious};
    if (before == p) return Bounce::none;
    const bool touched_before = blocked(before, nullptr);
    self.set_position(before);
    const Bounce b =
        turn(self, before, [&](Vec2 at) { return blocked(at, touched_before ? &before : nullptr); });
    if (b == Bounce::none && touched_before) self.set_position(p);
    return b;
}

/// Whether `self` at `at` would touch a `T` that `stops`, not counting those it touches at `*clear_of`.
template <class T, class Stops>
bool meets(const Instance& self, Vec2 at, const Vec2* clear_of, Precision how, Stops&& stops) {
    const Shape mine = shape_at(self, at);
    if (mine.kind == Shape::Kind::none) return false;
    const Shape was = clear_of ? shape_at(self, *clear_of) : Shape{};
    return first_where<T>(self.world(), &self, [&](const Instance& i) {
               return stops(i) && touches_shape(i, mine, how) &&
                      !(clear_of && was.kind != Shape::Kind::none && touches_shape(i, was, how));
           }) != nullptr;
}

template <class Blocked>
double move_to_contact(Instance& self, double direction, double max_distance, Blocked&& blocked) {
    if (!(max_distance > 0) || !std::isfinite(max_distance)) return 0;
    Vec2 p = self.position();
    if (blocked(p)) return 0;
    const Vec2 unit = lengthdir(1, direction);
    double moved = 0;
    while (moved < max_distance) {
        const double step = std::min(1.0, max_distance - moved);
        const Vec2 next = p + unit * step;
        if (blocked(next)) break;
        p = next;
        moved += step;
    }
    self.set_position(p);
    return moved;
}

}  // namespace detail

/// The classic bounce of a plain mover: if its next move, by its velocity, would touch a solid, it
/// reverses the horizontal component when only the move across is blocked, the vertical one when only
/// the move down or up is, and both at a corner. Call it before the motion (a step handler) or from a
/// contact handler after it; in the latter case a mover that already touches goes back first to where
/// it stood before this step's motion, and turns only at what it met anew there.
inline Bounce bounce_off_solids(Instance& self, Precision how = Precision::exact) {
    return detail::bounce(self, [&](Vec2 at, const Vec2* clear_of) {
        return detail::meets<Instance>(self, at, clear_of, how, [](const Instance& i) { return i.solid; });
    });
}

/// The same bounce against every instance of T, solid or not.
template <class T>
Bounce bounce_off(Instance& self, Precision how = Precision::exact) {
    return detail::bounce(self, [&](Vec2 at, const Vec2* clear_of) {
        return detail::meets<T>(self, at, clear_of, how, [](const Instance&) { return true; });
    });
}

/// Moves `self` in `direction` (degrees) in 1 px steps until the next step would touch a solid, at most
/// `max_distance` px. It does not move when it already touches one. Returns the px moved.
inline double move_to_contact_solids(Instance& self, double direction, double max_distance,
                                     Precision how = Precision::exact) {
    return detail::move_to_contact(self, direction, max_distance,
                                   [&](Vec2 at) { return solid_at(self, at, how) != nullptr; });
}

template <class T>
double move_to_contact(Instance& self, double direction, double max_distance,
                       Precision how = Precision::exact) {
    return detail::move_to_contact(self, direction, max_distance,
                                   [&](Vec2 at) { return touching_at<T>(self, at, how) != nullptr; });
}

}  // namespace vexo
