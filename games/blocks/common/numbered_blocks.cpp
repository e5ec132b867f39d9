/*
 * Maps a number to a fully saturated colour and pushes a moving box out of one it overlaps. The
 * Mover form of bounce_out_of does the geometry; the Instance form wraps a bounding box and
 * velocity in a Mover, calls it, and carries the change back. Nothing is kept between calls.
 */
#include "games/blocks/common/numbered_blocks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vexo::games::blocks {

Color hue_color(double hue) {
    // fmod keeps the sign of its input, so -10 stays -10 here and the next line lifts it to 246.
    double h = std::fmod(hue, 256.0);
    if (h < 0) h += 256.0;
    const double sector = h / 256.0 * 6.0;  // 0..6, one sector per primary and secondary colour
    // The remainder covers a tiny negative hue that rounds up to 256 exactly: sector 6 becomes 0,
    // red. A hue of 300 wraps to 44, sector 1.03, and gives (247, 255, 0).
    const int k = static_cast<int>(sector) % 6;
    const double f = sector - std::floor(sector);
    const int up = static_cast<int>(std::lround(255 * f));
    const int down = 255 - up;
    switch (k) {
        case 0:
            return Color::rgb(255, up, 0);
        case 1:
            return Color::rgb(down, 255, 0);
        case 2:
            return Color::rgb(0, 255, up);
        case 3:
            return Color::rgb(0, down, 255);
        case 4:
            return Color::rgb(up, 0, 255);
        default:
            return Color::rgb(255, 0, down);
    }
}

namespace {

constexpr double clearance = 0.5;  // px left between the two after a bounce

Rect moved(const Rect& r, Vec2 by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

}  // namespace

Side bounce_out_of(Mover& mover, const Rect& box, const Blocked& blocked) {
    const Rect& m = mover.box;
    if (!m.overlaps(box)) return Side::none;
    struct Way {
        Vec2 shift;
        Side side;
    };
    std::array<Way, 4> ways{{
        {{box.left - m.right - clearance, 0}, Side::horizontal},
        {{box.right - m.left + clearance, 0}, Side::horizontal},
        {{0, box.top - m.bottom - clearance}, Side::vertical},
        {{0, box.bottom - m.top + clearance}, Side::vertical},
    }};
    // One component of each shift is zero, so the sum is its signed length. On equal lengths the
    // stable sort keeps the horizontal way first.
    std::stable_sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) {
        return std::abs(a.shift.x + a.shift.y) < std::abs(b.shift.x + b.shift.y);
    });
    // A way out longer than this would carry the mover past what lies beside the box (along a long wall,
    // out of the field) rather than back the way it came.
    const double reach = std::max(m.width(), m.height()) + std::min(box.width(), box.height()) / 2;
    const Way* way = &ways[0];
    if (blocked)
        for (const Way& w : ways)
            if (std::abs(w.shift.x + w.shift.y) <= reach && !blocked(moved(m, w.shift))) {
                way = &w;
                break;
            }
    mover.box = moved(m, way->shift);
    // The sign is set, not flipped, so a mover already leaving keeps its course.
    Vec2& v = mover.velocity;
    if (way->side == Side::horizontal)
        v.x = way->shift.x < 0 ? -std::abs(v.x) : std::abs(v.x);
    else
        v.y = way->shift.y < 0 ? -std::abs(v.y) : std::abs(v.y);
    return way->side;
}

Side bounce_out_of(Instance& mover, const Rect& box, const Blocked& blocked) {
    Mover m{mover.bbox(), mover.velocity()};
    const Rect before = m.box;
    const Side side = bounce_out_of(m, box, blocked);
    if (side == Side::none) return side;
    // The shift is added, since x and y need not be the corner of the bounding box.
    mover.x += m.box.left - before.left;
    mover.y += m.box.top - before.top;
    mover.set_velocity(m.velocity);
    return side;
}

}  // namespace vexo::games::blocks
