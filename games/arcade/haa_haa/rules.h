#pragma once
// The rules of haa haa that need no room: the world's feel, the pillars' build, the hang and the TIME bar.

#include <algorithm>

#include "runtime/geometry.h"
#include "runtime/room.h"
#include "shell/round/round.h"

namespace vexo::games::haa_haa {

inline constexpr shell::RoundStyle round_style{.placement = shell::Placement::view_centre,
                                               .play_depth = 50,  // its score lies faintly behind the play
                                               .emoji_count = 4,
                                               .horns = shell::HornAnchor::view_x};

// ---- The world's feel ------------------------------------------------------------------------------
// Hanging pulls up with 170 N, which is exactly the body's weight: it holds its height and never rises. So
// only a bounce lifts it. A landing straight from a hang keeps almost all its speed, so a body that grabs
// the ceiling at the top of each bounce stays high from pillar to pillar; a body left to bounce on its own
// loses a good part of its speed at every further bounce and soon rests on the top.
inline constexpr double metres_per_px = 1.0 / 32;
inline constexpr double gravity = 135;                // m/s^2: 1.2 px per step per step
inline constexpr double player_radius = 26;           // px
inline constexpr double player_mass = 170 / gravity;  // kg
inline constexpr double hang_bounce = 0.985;  // restitution of a landing from a hang; the pillars add none
inline constexpr double loose_bounce = 0.7;   // of a landing from a bounce
// px per step: a slower landing does not bounce. Gravity alone adds 1.2 a step, so without it the body
// would hop on a top for ever.
inline constexpr double rest_below = 8;
inline constexpr PhysicsSettings physics{.metres_per_px = metres_per_px, .gravity = {0, gravity}};

inline constexpr Vec2 hang_force{3, -170};     // N, while hanging
inline constexpr double max_hang_hspeed = 10;  // px per step
inline constexpr double max_hang_vspeed = 50;  // px per step, downward
inline constexpr double fall_line = 1650;      // px: below it the round is lost
inline constexpr double ride_offset = 160;     // px the player rides left of the view's centre
inline constexpr double group_spacing = 0.6;   // of the view's width between pillar groups
inline constexpr double probe_ahead = 170;     // px right of the player where the ceiling is looked for
inline constexpr int probe_length = 1500;      // px

/// While hanging the body moves neither up nor left, and not faster than the hang allows.
inline Vec2 clamp_hang(Vec2 v) {
    return {std::clamp(v.x, 0.0, max_hang_hspeed), std::clamp(v.y, 0.0, max_hang_vspeed)};
}

// ---- The pillars -----------------------------------------------------------------------------------
inline constexpr Vec2 pillar_picture{32, 27};  // px, unscaled: at most 32 high, or the coins are buried
inline constexpr double pillar_scale_y = 30;
inline constexpr double pillar_scale_x_min = 4, pillar_scale_x_max = 8;
inline constexpr double pillar_height = pillar_picture.y * pillar_scale_y;  // px
inline constexpr double coin_lift = 500;                                    // px, see coin_at
inline constexpr double strip_lift = 800;                                   // px, see strip_y

/// A made pillar's coin: placed from the unscaled picture, so it floats above the scaled pillar's top.
constexpr Vec2 coin_at(Vec2 pillar) { return {pillar.x, pillar.y + pillar_picture.y / 2 - coin_lift}; }
/// The top of a pillar standing at y.
constexpr double pillar_top(double y) { return y - pillar_height / 2; }
/// The height of a pillar's side strips.
constexpr double strip_y(double y) { return y + pillar_height / 2 - strip_lift; }

inline constexpr Vec2 ceiling_scale{35, 8};
inline constexpr double ceiling_y = 100;     // px: the view's top + 900 - half of a 1600 px view
inline constexpr double ceiling_x = 550;     // px from the view's left edge
inline constexpr double spike_row_y = -580;  // px from the view's centre y
inline constexpr double spike_spacing = 80;  // px
inline constexpr int spikes_per_group = 5;
inline constexpr double group_ahead = 600;                          // px right of the view's centre
inline constexpr double group_jitter = 70;                          // px, either way
inline constexpr double group_low_min = 500, group_low_max = 1050;  // px below the view's centre
inline constexpr double pillars_gone = 150;                         // px left of the view's left edge
inline constexpr double coins_gone = 100;

// ---- The TIME bar ----------------------------------------------------------------------------------
inline constexpr double bar_drain = 0.0013;  // per drawn frame of play: a full bar lasts 770 frames
inline constexpr double bar_per_coin = 0.2;
inline constexpr int score_pulse_steps = 15;

}  // namespace vexo::games::haa_haa
