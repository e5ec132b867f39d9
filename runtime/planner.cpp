#include "runtime/planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexo {

namespace {

constexpr double no_hit = std::numeric_limits<double>::infinity();
constexpr double heading_weight = 0.5;  // how much turning away from the heading costs, against the pull
constexpr double max_push = 0.8;        // the boxes' push stays below the goal's pull of 1
constexpr int max_moves = 100'000;      // a bound on any plan, whatever length it is allowed

/// How far a ray from `from` in direction `unit` runs before it enters the inside of a box; boxes it
/// only grazes along an edge do not stop it.
double clear_distance(Vec2 from, Vec2 unit, std::span<const Rect> boxes) {
    double nearest = no_hit;
    for (const Rect& r : boxes) {
        double enter = -no_hit, leave = no_hit;
        bool misses = false;
        auto slab = [&](double p, double u, double lo, double hi) {
            if (u == 0) {
                if (!(p > lo && p < hi)) misses = true;
                return;
            }
            double a = (lo - p) / u, b = (hi - p) / u;
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
        };
        slab(from.x, unit.x, r.left, r.right);
        slab(from.y, unit.y, r.top, r.bottom);
        if (misses || !(enter < leave) || leave <= 0) continue;
        nearest = std::min(nearest, std::max(enter, 0.0));
    }
    return nearest;
}

/// The direction of the field at `at`: the goal's unit pull plus the push of the boxes within `reach`.
double field_direction(Vec2 at, Vec2 goal, double reach, std::span<const Rect> boxes) {
    const Vec2 pull = (goal - at).normalized();
    Vec2 push;
    for (const Rect& r : boxes) {
        const Vec2 closest{std::clamp(at.x, r.left, r.right), std::clamp(at.y, r.top, r.bottom)};
        const Vec2 away = at - closest;
        const double d = away.length();
        if (d <= 0 || d >= reach) continue;
        push += away * ((1 - d / reach) / d);
    }
    if (push.length() > max_push) push = push.normalized() * max_push;
    const Vec2 field = pull + push;
    return point_direction({}, field);
}

}  // namespace

Planner::Move Planner::next_move(Vec2 from, double heading, Vec2 goal, double step,
                                 std::span<const Rect> all_obstacles) const {
    Move m{PlannerStep::blocked, from, heading};
    if (!(step > 0)) return m;
    const double to_goal = point_distance(from, goal);
    const double goal_direction = point_direction(from, goal);
    const double ahead = step * std::max(1, settings.look_ahead);

    // No direction needs to be clear farther than the look-ahead (or the goal, or one step), and the
    // field reaches one step: boxes beyond both cannot change the move, so the fan is tried against the
    // near ones only.
    const double reach = std::max(step, std::min(ahead, to_goal));
    std::vector<Rect> near;
    for (const Rect& r : all_obstacles) {
        const Vec2 closest{std::clamp(from.x, r.left, r.right), std::clamp(from.y, r.top, r.bottom)};
        if (point_distance(from, closest) <= reach) near.push_back(r);
    }
    const std::span<const Rect> obstacles(near);
    if (to_goal <= step && clear_distance(from, lengthdir(1, goal_direction), obstacles) >= to_goal) {
        return {PlannerStep::reached, goal, to_goal > 0 ? goal_direction : heading};
    }

    const double field = field_direction(from, goal, step, obstacles);
    const double max_turn = settings.max_turn > 0 ? std::min(settings.max_turn, 180.0) : 0.0;
    // A finer fan than a tenth of a degree only costs time.
    const double turn_step = settings.turn_step > 0.1 ? std::min(settings.turn_step, 180.0) : 0.1;

    // The directions tried: fanning out from the field's pull both ways, and the edges of the reach.
    struct Candidate {
        double direction;
        Vec2 unit;
        double cost;
        bool in_reach;
        double clear = -1;  // px; below 0 until found
    };
    std::vector<Candidate> tried;
    tried.reserve(2 * static_cast<std::size_t>(180 / turn_step) + 5);
    auto add = [&](double direction, Vec2 unit, double off_field) {
        const double turn = std::abs(angle_difference(direction, heading));
        tried.push_back({direction, unit, off_field + heading_weight * turn, turn <= max_turn + 1e-9});
    };
    // The fan is turned one step at a time rather than by a sine and cosine per direction.
    const Vec2 pull = lengthdir(1, field);
    const double cos_step = dcos(turn_step), sin_step = dsin(turn_step);
    Vec2 left = pull, right = pull;
    for (int k = 0; k * turn_step <= 180; ++k) {
        const double dev = k * turn_step;
        add(field + dev, left, dev);
        if (dev > 0 && dev < 180) add(field - dev, right, dev);
        left = {left.x * cos_step + left.y * sin_step, -left.x * sin_step + left.y * cos_step};
        right = {right.x * cos_step - right.y * sin_step, right.x * sin_step + right.y * cos_step};
    }
    for (double d : {heading, heading + max_turn, heading - max_turn})
        add(d, lengthdir(1, d), std::abs(angle_difference(d, field)));

    // As a plain search for the cheapest that is clear far enough, the earliest of equal costs; but how far a
    // direction is clear is found only for one that would be cheaper than the best so far.
    auto best_with = [&](double need, bool in_reach_only) -> const Candidate* {
        const Candidate* best = nullptr;
        for (Candidate& c : tried) {
            if (in_reach_only && !c.in_reach) continue;
            if (best && !(c.cost < best->cost)) continue;
            if (c.clear < 0) c.clear = clear_distance(from, c.unit, obstacles);
            if (c.clear < need) continue;
            best = &c;
        }
        return best;
    };

    // Prefer a direction clear for the whole look-ahead (no farther than the goal); settle for less,
    // down to a single step.
    for (double need = std::max(step, std::min(ahead, to_goal));; need = std::max(step, need / 2)) {
        if (const Candidate* c = best_with(need, true))
            return {PlannerStep::moved, from + lengthdir(step, c->direction), wrap_degrees(c->direction)};
        if (need <= step) break;
    }
    const Candidate* anywhere = best_with(step, false);
    if (!anywhere || !settings.turn_on_spot) return m;
    const double turn = std::clamp(angle_difference(anywhere->direction, heading), -max_turn, max_turn);
    return {PlannerStep::turned, from, wrap_degrees(heading + turn)};
}

PlannedPath Planner::plan(Vec2 from, Vec2 goal, double step, std::span<const Rect> obstacles,
                          double max_length) const {
    PlannedPath out;
    out.points.push_back(from);
    if (from == goal) {
        out.reached = true;
        return out;
    }
    if (!(step > 0) || !std::isfinite(max_length)) return out;
    // Turning on the spot goes half round at most before a move must come; moves are bounded by length.
    const double max_turn = settings.max_turn > 1 ? std::min(settings.max_turn, 180.0) : 1.0;
    const int spot_turns_allowed = static_cast<int>(std::ceil(180 / max_turn)) + 1;
    double heading = point_direction(from, goal);
    double length = 0;
    int spot_turns = 0;
    Vec2 at = from;
    for (int moves = 0; moves < max_moves;) {
        const Move m = next_move(at, heading, goal, step, obstacles);
        switch (m.kind) {
            case PlannerStep::reached:
                if (length + point_distance(at, goal) > max_length + 1e-9) return out;
                out.points.push_back(goal);
                out.reached = true;
                return out;
            case PlannerStep::moved:
                if (length + step > max_length + 1e-9) return out;
                length += step;
                at = m.to;
                heading = m.heading;
                spot_turns = 0;
                ++moves;
                out.points.push_back(at);
                break;
            case PlannerStep::turned:
                if (++spot_turns > spot_turns_allowed) return out;
                heading = m.heading;
                break;
            case PlannerStep::blocked:
                return out;
        }
    }
    return out;
}

}  // namespace vexo
