#pragma once
// The rules of flip the gun that need no room: the gun's numbers, the recoil of a shot and the spawner's
// waves.

#include <vector>

#include "runtime/geometry.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::flip_the_gun {

inline constexpr shell::RoundStyle round_style{.celebration = shell::Celebration::plain, .play_depth = -100};

inline constexpr Vec2 room_size{900, 1600};
inline constexpr double centre_x = room_size.x / 2;
inline constexpr double centre_y = room_size.y / 2;

inline constexpr double full_ammo = 12;       // units
inline constexpr double hold_cost = 0.1;      // units a step while the touch is held
inline constexpr double refill_ammo = 2;      // units
inline constexpr double gun_gravity = 0.5;    // px per step per step, from the first press on
inline constexpr double spin_step = 6;        // degrees a step
inline constexpr double drift_speed = 4;      // px per step, sideways
inline constexpr double recoil_vspeed = 17;   // px per step: the vertical speed a shot sets first
inline constexpr double fall_out_y = 1700;    // below the screen
inline constexpr double shot_ahead = 120;     // px from the gun along its facing
inline constexpr double smoke_behind = 350;   // px
inline constexpr double flame_behind = 148;   // px
inline constexpr int first_wave_delay = 1;    // steps from the first press
inline constexpr int wave_length = 1000;      // steps
inline constexpr int first_spawn_delay = 60;  // steps from the controller's creation
inline constexpr int spawn_every = 30;        // steps
inline constexpr double item_fall = 10;       // px per step
inline constexpr double item_gone_y = 1600;   // items remove themselves past it

/// The velocity a shot leaves the gun with: its vertical speed set to 17 and turned to the facing, keeping
/// the speed (about 17.46 px per step along the facing with the drift of 4).
inline Vec2 recoil(Vec2 velocity, double facing) {
    const double speed = Vec2{velocity.x, recoil_vspeed}.length();
    return lengthdir(speed, facing);
}

/// A falling item of a spawner's run.
enum class ItemKind : unsigned char { refill, coin };
struct Spawn {
    ItemKind kind;
    Vec2 at;
    Vec2 velocity;  // px per step
};

/// The items of one spawner's run in wave `estados`; `controller_x` shifts the random spawn range.
/// An "item" is a refill with probability 1/3 and a coin with probability 2/3, except in wave 1 (1/2 each).
std::vector<Spawn> wave_items(int estados, double controller_x, Rng& rng);

}  // namespace vexo::games::flip_the_gun
