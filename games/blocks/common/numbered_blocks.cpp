#include "games/blocks/common/numbered_blocks.h"

#include <algorithm>
#include <cmath>

namespace vexo::games::blocks {

Color hue_color(double hue) {
    double h = std::fmod(hue, 256.0);
    if (h < 0) h += 256.0;
    const double sector = h / 256.0 * 6.0;  // 0..6, one sector per primary and secondary colour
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

Side bounce_out_of(Instance& mover, const Rect& box) {
    const Rect mine = mover.bbox();
    if (!mine.overlaps(box)) return Side::none;
    constexpr double clearance = 0.5;  // px left between the two after the bounce
    const Vec2 from = mine.centre() - box.centre();
    const double across = std::min(mine.right - box.left, box.right - mine.left);
    const double down = std::min(mine.bottom - box.top, box.bottom - mine.top);
    const Vec2 v = mover.velocity();
    if (across < down) {
        const double away = from.x < 0 ? -1 : 1;
        mover.x = away < 0 ? mover.x - (mine.right - box.left) - clearance
                           : mover.x + (box.right - mine.left) + clearance;
        mover.set_velocity({away * std::abs(v.x), v.y});
        return Side::horizontal;
    }
    const double away = from.y < 0 ? -1 : 1;
    mover.y = away < 0 ? mover.y - (mine.bottom - box.top) - clearance
                       : mover.y + (box.bottom - mine.top) + clearance;
    mover.set_velocity({v.x, away * std::abs(v.y)});
    return Side::vertical;
}

}  // namespace vexo::games::blocks
