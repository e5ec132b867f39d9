#pragma once
// A potential-field planner for movers that steer round the bounding boxes of one class of instances.
// The goal pulls, nearby boxes push; of the directions within the mover's reach that are clear far
// enough ahead, it takes the one nearest to the field's pull that keeps closest to its heading. It is
// deterministic, and every plan ends within a bound.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/instance.h"
#include "runtime/world.h"

namespace vexo {

struct PlannerSettings {
    double max_turn = 30;      // degrees the heading may turn in one step
    double turn_step = 10;     // degrees between the directions tried
    int look_ahead = 3;        // steps ahead that a direction must be clear for, at most
    bool turn_on_spot = true;  // with no clear direction in reach, turn without moving toward one
};

enum class PlannerStep : std::uint8_t {
    moved,    // one step nearer, round the obstacles
    turned,   // turned on the spot, not moved
    reached,  // at the goal
    blocked,  // no way on from here
};

struct PlannedPath {
    std::vector<Vec2> points;  // the start first, then one step apart; the goal last when reached
    bool reached = false;
};

/// The boxes of every T but `mover`, each grown by the mover's own extents around its position, so that
/// the mover can plan as a point. Instances without a collision shape are left out.
template <class T>
std::vector<Rect> obstacle_boxes(const Instance& mover) {
    const Rect own = mover.bbox();
    const Vec2 at = mover.position();
    std::vector<Rect> boxes;
    mover.world().each<T>([&](T& t) {
        if (&t == &mover || !t.has_shape()) return;
        const Rect b = t.bbox();
        boxes.push_back({b.left - (own.right - at.x), b.top - (own.bottom - at.y),
                         b.right + (at.x - own.left), b.bottom + (at.y - own.top)});
    });
    return boxes;
}

class Planner {
public:
    explicit Planner(PlannerSettings s = {}) : settings(s) {}

    PlannerSettings settings;

    struct Move {
        PlannerStep kind = PlannerStep::blocked;
        Vec2 to;             // where the mover stands after the move
        double heading = 0;  // degrees
    };

    /// One step of `step` px for a point mover among boxes that it may touch but not enter.
    Move next_move(Vec2 from, double heading, Vec2 goal, double step, std::span<const Rect> obstacles) const;
    /// Steps from `from` toward `goal` until it is reached, no way on is found, or the path would grow
    /// longer than `max_length` px.
    PlannedPath plan(Vec2 from, Vec2 goal, double step, std::span<const Rect> obstacles,
                     double max_length) const;

    /// A path for `mover` round the instances of T, at most `length_factor` times the straight distance.
    template <class T>
    PlannedPath plan_around(const Instance& mover, Vec2 goal, double step, double length_factor = 2) const {
        const std::vector<Rect> boxes = obstacle_boxes<T>(mover);
        return plan(mover.position(), goal, step, boxes,
                    length_factor * point_distance(mover.position(), goal));
    }

    /// Moves `mover` one step toward `goal` round the instances of T; the planner keeps its heading.
    template <class T>
    PlannerStep step_toward(Instance& mover, Vec2 goal, double step) {
        const std::vector<Rect> boxes = obstacle_boxes<T>(mover);
        const double heading = heading_.value_or(point_direction(mover.position(), goal));
        const Move m = next_move(mover.position(), heading, goal, step, boxes);
        if (m.kind != PlannerStep::blocked) {
            mover.set_position(m.to);
            heading_ = m.heading;
        }
        return m.kind;
    }
    /// Forgets the heading of the last step, for a fresh start.
    void reset() { heading_.reset(); }

private:
    std::optional<double> heading_;
};

}  // namespace vexo
