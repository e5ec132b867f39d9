// The bot: it looks at the coins ahead of the car and the kerbs, and holds the half of the screen that turns
// the car toward the coins it can still reach.
#include <cmath>

#include "games/vehicles/car_drift/car_drift.h"
#include "games/vehicles/car_drift/objects.h"
#include "games/vehicles/common/finger.h"
#include "runtime/rng.h"

namespace vexo::games::car_drift {

namespace {

constexpr Vec2 left_finger{200, 1200};  // screen px
constexpr Vec2 right_finger{700, 1200};

class DriftBot final : public Bot {
public:
    explicit DriftBot(std::uint64_t seed) : rng_(seed) {
        dead_band_ = rng_.real(4, 8);
        anticipation_ = rng_.real(5, 8);
    }

    std::vector<InputEvent> act(World& world) override {
        const obj_car_drift* car = world.first<obj_car_drift>();
        if (!car) return hold(Side::none, world);
        const double heading = car->angle;
        const double yaw = angle_difference(heading, last_heading_);
        last_heading_ = heading;
        const Vec2 target = pick_target(world, *car);
        double wanted = point_direction(car->position(), target);
        // Never point the nose further than 50 degrees from straight up the road.
        wanted = 90 + std::clamp(angle_difference(wanted, 90), -50.0, 50.0);
        const double error = angle_difference(wanted, heading + yaw * anticipation_);
        Side side = Side::none;
        if (error > dead_band_) side = Side::left;
        if (error < -dead_band_) side = Side::right;
        if (!car->start) side = Side::right;  // the first touch starts the car
        return hold(side, world);
    }

private:
    enum class Side { none, left, right };

    /// The nearest untouched coin ahead that the car can still swing to; else a point up the middle.
    Vec2 pick_target(World& world, const obj_car_drift& car) {
        const Vec2 at = car.position();
        const obj_coin_drift* best = nullptr;
        double best_cost = 0;
        world.each<obj_coin_drift>([&](const obj_coin_drift& c) {
            if (c.colision) return;
            const double ahead = at.y - c.y;
            if (ahead < 80 || ahead > 1400) return;
            const double side = std::abs(c.x - at.x);
            if (side > ahead * 0.9) return;  // too sharp a swing at this speed
            const double cost = ahead + side * 2;
            if (!best || cost < best_cost) best = &c, best_cost = cost;
        });
        if (best) return best->position();
        return {450, at.y - 600};
    }

    static std::vector<InputEvent> hold(Side side, World& world) {
        if (side == Side::none) return vehicles::hold_finger(world, std::nullopt);
        return vehicles::hold_finger(world, side == Side::left ? left_finger : right_finger);
    }

    Rng rng_;
    double dead_band_;     // degrees of error left alone
    double anticipation_;  // steps of the present turn counted in ahead of time
    double last_heading_ = 90;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<DriftBot>(seed); }

}  // namespace vexo::games::car_drift
