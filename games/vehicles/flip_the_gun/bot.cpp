// The bot: it watches the gun's height, facing and fall and the coins in sight, and taps on the side of the
// coin it goes for while the gun faces up.

#include <cmath>

#include "games/vehicles/flip_the_gun/flip_the_gun.h"
#include "games/vehicles/flip_the_gun/objects.h"
#include "runtime/rng.h"

namespace vexo::games::flip_the_gun {

namespace {

constexpr double finger_y = 1150;    // screen px: low on the screen, clear of the panel's buttons
constexpr double facing_up = 0.6;    // the sine of the facing above which a shot throws the gun up
constexpr double ceiling = 450;      // px: above this it lets the gun fall
constexpr double floor_line = 1100;  // px: below this it fires at any upward facing
constexpr double rising_fast = -6;   // px per step: it waits while the gun still climbs faster

/// Taps while the gun faces up and is low enough or falling, on the side of the nearest coin.
class FlipGunBot final : public Bot {
public:
    explicit FlipGunBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        if (finger.down) return {touch_up(finger.position)};
        const auto* gun = world.first<obj_gun_flip>();
        if (!gun || world.exists<shell::obj_ctr_botones>()) return {};
        if (gun->gravity == 0) return {touch_down({rng_.chance(0.5) ? 200.0 : 700.0, finger_y})};
        const double up = dsin(gun->angle);
        const bool wants_lift = gun->y > floor_line || (gun->y > ceiling && gun->vspeed() > rising_fast);
        if (up < facing_up || !wants_lift) return {};
        return {touch_down({side_toward_coin(world, *gun), finger_y})};
    }

private:
    /// Left of the middle to drift left, right of it to drift right, toward the nearest coin by the short way
    /// round the screen's sides.
    static double side_toward_coin(World& world, const obj_gun_flip& gun) {
        const obj_coin_flip* best = nullptr;
        double best_d = 0;
        world.each<obj_coin_flip>([&](obj_coin_flip& c) {
            const double d = point_distance(c.position(), gun.position());
            if (!best || d < best_d) best = &c, best_d = d;
        });
        if (!best) return gun.girarL ? 200 : 700;
        double dx = best->x - gun.x;
        if (dx > room_size.x / 2) dx -= room_size.x;
        if (dx < -room_size.x / 2) dx += room_size.x;
        return dx < 0 ? 200 : 700;
    }

    Rng rng_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<FlipGunBot>(seed); }

}  // namespace vexo::games::flip_the_gun
