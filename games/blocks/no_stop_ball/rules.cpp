/*
 * Turns difficulty values, item picks and wall shapes into results without keeping state between
 * calls. The laser path is built by marching in small steps, testing points through wall_at and
 * turning at walls through reflect.
 */
#include "games/blocks/no_stop_ball/rules.h"

#include <algorithm>
#include <cmath>

namespace vexo::games::no_stop_ball {

// Halves round up, so stage 2 begins near a maxvida of 15, not 20.
int Difficulty::stage() const { return static_cast<int>(std::lround(maxvida / 10)); }

int Difficulty::shot_wait() const { return std::max(1, static_cast<int>(std::lround(cad))); }

Item item_for(int pick, bool laser_running) {
    constexpr std::array<std::pair<Item, int>, 5> table{
        {{Item::none, 17}, {Item::extra_ball, 3}, {Item::star, 2}, {Item::big_ball, 1}, {Item::laser, 3}}};
    for (const auto& [item, entries] : table) {
        // Pick 21 loses 17, then 3, and the remaining 1 falls within star's 2 entries. Laser comes
        // last, so emptying it shifts no other item's range.
        const int n = item == Item::laser && laser_running ? 0 : entries;
        if (pick < n) return item;
        pick -= n;
    }
    return Item::none;
}

double reflect(double direction, double wall_angle) {
    double d = std::fmod(2 * wall_angle + 180 - direction, 360.0);
    // fmod keeps the sign: direction 300 on an upright wall gives -120, which becomes 240.
    if (d < 0) d += 360;
    return d;
}

namespace {

const LaserWall* wall_at(Vec2 p, const std::vector<LaserWall>& walls, bool exact) {
    for (const LaserWall& w : walls)
        if (exact ? w.contains(p) : w.box_contains(p)) return &w;
    return nullptr;
}

}  // namespace

std::vector<LaserSegment> trace_laser(Vec2 start, double direction, double length,
                                      const std::vector<LaserWall>& walls) {
    std::vector<LaserSegment> segments;
    double step = laser_step;
    for (int bounce = 0; bounce <= most_reflections && length > 0; ++bounce) {
        const Vec2 unit = lengthdir(1, direction);
        double dis = 0;
        for (double d = 0; d < length && !wall_at(start + unit * d, walls, true); d += step) dis = d;
        const Vec2 last_free = start + unit * dis;
        const Vec2 beyond = start + unit * (dis + step);
        segments.push_back({start, beyond, last_free});
        // No wall at either point means the length ran out, so nothing is left to reflect.
        if (!wall_at(last_free, walls, false) && !wall_at(beyond, walls, false)) break;
        // A ray that cannot leave its start would be reflected on the spot for ever.
        if (dis <= 0) break;
        const LaserWall* nearest = nullptr;
        double nearest_d = 0;
        for (const LaserWall& w : walls) {
            const double d = (w.position - beyond).length();
            if (!nearest || d < nearest_d) nearest = &w, nearest_d = d;
        }
        if (!nearest) break;
        direction = reflect(direction, nearest->angle);
        // All pieces share one length budget.
        length -= dis;
        // Starting at beyond could put the next march inside the wall and end the path there.
        start = last_free;
        step = reflected_step;
    }
    return segments;
}

}  // namespace vexo::games::no_stop_ball
