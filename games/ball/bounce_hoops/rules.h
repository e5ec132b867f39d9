#pragma once
// The rules of bounce hoops that need no room: the round's style, the tuned physics, the life bar's drain and
// the arc of a kick.

#include "runtime/geometry.h"
#include "shell/round/round.h"

namespace vexo::games::bounce_hoops {

// Full panel, physics celebration (the room's world is remade for it while the round is over).
inline constexpr shell::RoundStyle round_style{};

inline constexpr Vec2 room_size{900, 1600};

// ---- The tuned physics ----------------------------------------------------------------------------
// The family's scale, 0.01 m per px, with a gravity of 1 px per step per step (36 m/s^2). A kick sets the
// ball going at 8 px per step sideways and 30 up: it rises 450 px in half a second, 240 px toward the hoop,
// and comes back down over the next half second, so a person sees the whole arc and picks the moment of the
// next kick from where the ball is. The ball is 56 px across, so that a centred drop passes between the
// rims (94 px apart inside) with some 19 px to spare on each side.
inline constexpr double metres_per_px = 0.01;
inline constexpr Vec2 gravity{0, 36};      // m/s^2
inline constexpr double fall = 1;          // px per step per step, the same
inline constexpr double ball_radius = 28;  // px
inline constexpr double ball_mass = 1.5;   // kg
inline constexpr double ball_restitution = 0.5;
inline constexpr int velocity_iterations = 12, position_iterations = 10;

// ---- Rules ----------------------------------------------------------------------------------------
inline constexpr Vec2 ball_start{450, 1100};
inline constexpr Vec2 kick_velocity{8, -30};  // px per step, x toward the waiting hoop
inline constexpr Vec2 kick_impulse{1, -1};    // world units, 8 px off the centre, x toward the hoop
inline constexpr double kick_offset = 8;
inline constexpr double right_speed_cap = 10;  // px per step
inline constexpr double wall_drain = 0.1;      // of the bar, per step of contact
inline constexpr double basket_refill = 0.2;
inline constexpr int fire_bonus = 5;
inline constexpr int fire_count = 350;  // drawn frames
inline constexpr int streak_slots = 2;
inline constexpr double next_hoop_top = 180, next_hoop_bottom = 950;
inline constexpr double left_carrier_x = -196, right_carrier_x = 1110;
inline constexpr int slide_out_after = 15, remove_right_after = 60, remove_left_after = 40;  // steps
inline constexpr int flash_steps = 5, aumento_steps = 90, rise_every = 5, rise_count = 10;
inline constexpr double low_bar = 0.3;
inline constexpr Rect menu_area{0, 0, 115, 140};
inline constexpr int trail_every = 2;

/// The bar's drain per drawn frame at a running score.
constexpr double drain(double score) {
    if (score < 5) return 0.0007;
    if (score < 10) return 0.001;
    if (score < 20) return 0.0012;
    return 0.0016;
}

/// Where the arc of a kick from `from` crosses `height` on its way down, `side` +1 toward the right, or
/// a point far off when it never comes down there. The room's sides wrap.
inline Vec2 kick_crossing(Vec2 from, double side, double height) {
    Vec2 p = from, v{kick_velocity.x * side, kick_velocity.y};
    for (int i = 0; i < 200; ++i) {
        v.y += fall;
        p += v;
        if (p.x < -ball_radius) p.x += room_size.x;
        if (p.x > room_size.x + ball_radius) p.x -= room_size.x;
        if (v.y > 0 && p.y >= height) return p;
    }
    return {-1e9, -1e9};
}

}  // namespace vexo::games::bounce_hoops
