#pragma once
// Points, angles and rectangles in room pixels. y grows downward; angles are degrees counter-clockwise,
// 0 pointing right, so the point at distance d in direction a from p is p + (d cos a, -d sin a).

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexo {

struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(double k) const { return {x * k, y * k}; }
    constexpr Vec2 operator/(double k) const { return {x / k, y / k}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(double k) { return *this = *this * k; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
    constexpr double cross(Vec2 o) const { return x * o.y - y * o.x; }
    constexpr double length_squared() const { return x * x + y * y; }
    double length() const { return std::hypot(x, y); }
    Vec2 normalized() const {
        const double l = length();
        return l > 0 ? *this / l : Vec2{};
    }
};

constexpr Vec2 operator*(double k, Vec2 v) { return v * k; }

inline constexpr double degrees_per_radian = 180.0 / std::numbers::pi;

inline double to_radians(double degrees) { return degrees / degrees_per_radian; }
inline double to_degrees(double radians) { return radians * degrees_per_radian; }
inline double dsin(double degrees) { return std::sin(to_radians(degrees)); }
inline double dcos(double degrees) { return std::cos(to_radians(degrees)); }

/// The offset of length `length` in direction `degrees` (counter-clockwise on a y-down screen).
inline Vec2 lengthdir(double length, double degrees) {
    return {length * dcos(degrees), -length * dsin(degrees)};
}

/// Direction from `from` to `to`, in [0, 360).
inline double point_direction(Vec2 from, Vec2 to) {
    const double d = to_degrees(std::atan2(-(to.y - from.y), to.x - from.x));
    return d < 0 ? d + 360 : d;
}

inline double point_distance(Vec2 a, Vec2 b) { return (b - a).length(); }

/// fmod(a, 360), without the division for the angles that callers mostly pass, less than a turn below 0 or
/// two turns above; the result is the same to the bit: such a remainder is the angle itself or the angle
/// less 360, a subtraction that is exact for operands within a factor of two of each other.
inline double fmod_360(double a) {
    if (a > -360 && a < 360) return a;
    if (a >= 360 && a < 720) return a - 360;
    return std::fmod(a, 360.0);
}

/// Wraps an angle into [0, 360).
inline double wrap_degrees(double a) {
    a = fmod_360(a);
    return a < 0 ? a + 360 : a;
}

/// The signed difference a - b, wrapped into [-180, 180).
inline double angle_difference(double a, double b) {
    double d = fmod_360(a - b + 180.0);
    if (d < 0) d += 360;
    return d - 180;
}

/// Rotates v by `degrees` counter-clockwise on screen.
inline Vec2 rotated(Vec2 v, double degrees) {
    const double c = dcos(degrees), s = dsin(degrees);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

/// A turn by a fixed angle, with its sine and cosine worked out once for many points.
struct Rotation {
    double c = 1;
    double s = 0;
    static Rotation of(double degrees) {
        if (degrees == 0) return {};
        return {dcos(degrees), dsin(degrees)};
    }
    constexpr Vec2 operator()(Vec2 v) const { return {v.x * c + v.y * s, -v.x * s + v.y * c}; }
};

struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr Rect from_size(Vec2 origin, Vec2 size) {
        return {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
    }
    constexpr double width() const { return right - left; }
    constexpr double height() const { return bottom - top; }
    constexpr Vec2 size() const { return {width(), height()}; }
    constexpr Vec2 centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    constexpr bool overlaps(const Rect& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    constexpr Rect expanded(double by) const { return {left - by, top - by, right + by, bottom + by}; }
    constexpr bool operator==(const Rect&) const = default;
};

/// Distance from a point to a rectangle; 0 when the point lies inside.
inline double distance_to_rect(Vec2 p, const Rect& r) {
    const double dx = std::max({r.left - p.x, 0.0, p.x - r.right});
    const double dy = std::max({r.top - p.y, 0.0, p.y - r.bottom});
    return std::hypot(dx, dy);
}

/// Distance between two rectangles; 0 when they overlap.
inline double distance_between_rects(const Rect& a, const Rect& b) {
    const double dx = std::max({a.left - b.right, 0.0, b.left - a.right});
    const double dy = std::max({a.top - b.bottom, 0.0, b.top - a.bottom});
    return std::hypot(dx, dy);
}

inline constexpr double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace vexo
