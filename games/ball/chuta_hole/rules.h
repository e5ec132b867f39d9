#pragma once
// The rules of chuta hole that need no room: the round's style, the tuned table, the score of a shot and the
// path of a flicked ball.

#include <cmath>

#include "runtime/geometry.h"
#include "runtime/room.h"
#include "shell/round/round.h"

namespace vexo::games::chuta_hole {

// Compact panel, physics celebration; the horns stand from half the room's width and the view's top.
inline constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                               .horns = shell::HornAnchor::room_x_view_top};

inline constexpr Vec2 room_size{720, 1280};

// ---- The tuned table ------------------------------------------------------------------------------
// Seen from above, the ball rolls on a table that leans very slightly toward the player. The lean is what
// brings a ball dropped at the launch line back below it, however it was moving: a ball that is not flicked
// is never stopped, so it drifts back to the bottom rail. It must stay below the stop rule's 1 px per step:
// the lean's top speed against the rolling drag is g / drag = 0.36 / 1.5 m/s, 0.4 px per step, so a flicked
// ball always comes to rest, and over a two-second roll the lean bends it by some 30 px, a little for a
// player to allow for. The rolling drag makes the distance follow the flick: a ball flicked at v px per
// step rolls about 40 (v - 1) px, and stops after about 2.5 ln(v) seconds. The flick's impulse is the
// finger's movement over its last step, in px: with a 2.5 kg ball an impulse of J starts it at J / 1.5 px per
// step, so a 15 px flick rolls some 400 px, a 30 px one the whole table, and a person's ordinary flick fits
// the table.
inline constexpr double metres_per_px = 0.01;
inline constexpr Vec2 gravity{0, 0.36};      // m/s^2: 0.01 px per step per step
inline constexpr double rolling_drag = 1.5;  // per second, the ball's linear damping
inline constexpr double ball_radius = 28;    // px
inline constexpr double ball_mass = 2.5;     // kg
inline constexpr double ball_restitution = 0.6;
inline constexpr double rail_restitution = 0.5;
inline constexpr double hole_radius = 76;  // px, the sensor and the target disc the ball must touch
// A ball touches the disc while its centre is within 104 px of the hole's: past 97.2 px a shot pays 0 but
// the round goes on, and between 104 and 108 px it pays 0 and ends the round.
static_assert(hole_radius + ball_radius > 100 && hole_radius + ball_radius < 108);

// ---- Rules ----------------------------------------------------------------------------------------
inline constexpr double launch_line = 1000;  // room y: a ball is grabbed below it
inline constexpr Vec2 serve_at{352, 1120};
inline constexpr Vec2 hole_start{360, 640};
inline constexpr double scoring_reach = 108;  // px from the hole's centre
inline constexpr int best_points = 5;
inline constexpr double stop_speed = 1;   // px per step: a flicked ball slower than this stops dead
inline constexpr double settle_gap = 20;  // px from the ball's box to the hole's centre
inline constexpr int settle_steps = 30;
inline constexpr int hole_move_steps = 60;
inline constexpr double hole_speed = 8;  // px per step
inline constexpr double hole_reach = 2;  // px: the hole stops once its box is this near its target
inline constexpr double hole_left = 15, hole_right = 705, hole_top = 115, hole_bottom = 980;
inline constexpr Vec2 drop_push{0, 2};   // world units: the push of a ball dropped at the line
inline constexpr Vec2 sink_shift{5, 5};  // px: a ball sinks while overlapping the hole shifted so
// The ball's size in hundredths, so that a served ball grows to exactly its full size: 10, 19, ..., 100.
inline constexpr int start_size = 10, grow = 9, full_size = 100, sink_shrink = 1;
inline constexpr int hint_every = 90;  // steps between the served ball's hint rings
inline constexpr int trail_per_step = 5;
inline constexpr int sinking_sparks = 5, ending_sparks = 25;

/// The points of a stopped ball `d` px from the hole's centre: 5 at the centre down to 0 from 97.2 px.
inline int shot_points(double d) {
    return static_cast<int>(std::round(best_points - best_points * d / scoring_reach));
}
inline bool scores(double d) { return d < scoring_reach; }

/// Where a ball flicked from `from` at `v` px per step comes to rest on an open table, stepped as the
/// physics world steps it: the lean and the drag on its speed, then its move, until it is slower than the
/// stop rule.
inline Vec2 rest_point(Vec2 from, Vec2 v) {
    constexpr double dt = 1.0 / 60;
    const Vec2 lean = gravity * (dt * dt / metres_per_px);  // px per step, per step
    for (int i = 0; i < 2000; ++i) {
        v = (v + lean) * (1 / (1 + dt * rolling_drag));
        from += v;
        if (v.length() < stop_speed) break;
    }
    return from;
}

/// The impulse (world units) that starts the ball at `v` px per step.
constexpr Vec2 impulse_for(Vec2 v) { return v * (ball_mass * 60 * metres_per_px); }

}  // namespace vexo::games::chuta_hole
