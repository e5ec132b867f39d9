/*
 * Stateless geometry for the rink and paddles: wall and mouth segments are built as line lists,
 * and a target becomes a velocity. The gaps and the mouth segments use the same midpoint and half
 * width, so equal corners and width make them line up.
 */
#include "games/blocks/air_hockey/rules.h"

namespace vexo::games::air_hockey {

LineList scr_create_wall_hockey(double x1, double y1, double x2, double y2, double mx, double my, double ho) {
    const double mid = (x1 + x2) / 2;
    LineList list;
    scr_add_line_hockey(list, x1 + mx, y1, x1 + mx, y2);  // left side
    scr_add_line_hockey(list, x2 - mx, y1, x2 - mx, y2);  // right side
    // With x1 = 0, x2 = 720 and ho = 255, the gap runs from 232.5 to 487.5.
    scr_add_line_hockey(list, x1, y1 + my, mid - ho / 2, y1 + my);
    scr_add_line_hockey(list, x2, y1 + my, mid + ho / 2, y1 + my);
    scr_add_line_hockey(list, x1, y2 - my, mid - ho / 2, y2 - my);
    scr_add_line_hockey(list, x2, y2 - my, mid + ho / 2, y2 - my);
    return list;
}

LineList mouth_lines(double x1, double y1, double x2, double y2, double ho) {
    const double mid = (x1 + x2) / 2;
    LineList list;
    scr_add_line_hockey(list, mid - ho / 2, y1, mid + ho / 2, y1);
    scr_add_line_hockey(list, mid - ho / 2, y2, mid + ho / 2, y2);
    return list;
}

Vec2 pad_velocity(Vec2 paddle, Vec2 target, double cap) {
    const Vec2 d = target - paddle;
    const double distance = d.length();
    // Already at the target: returning here avoids a division by zero below.
    if (distance <= 0) return {};
    const double speed = cap < 0 ? distance : std::min(distance, cap);
    return d * (speed / distance);
}

}  // namespace vexo::games::air_hockey
