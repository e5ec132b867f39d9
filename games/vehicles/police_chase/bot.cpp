// The bot: it sees its car, the police cars, the power-ups and the blocks, and holds the half of the screen
// that turns its car toward where it wants to go: away from the police cars that come near, toward a
// power-up, and clear of the blocks and the border.
#include <cmath>

#include "games/vehicles/common/finger.h"
#include "games/vehicles/police_chase/objects.h"
#include "games/vehicles/police_chase/police_chase.h"
#include "runtime/rng.h"

namespace vexo::games::police_chase {

namespace {

constexpr Vec2 left_finger{200, 1200};  // screen px, clear of the display's buttons
constexpr Vec2 right_finger{700, 1200};

class ChaseBot final : public Bot {
public:
    explicit ChaseBot(std::uint64_t seed) : rng_(seed) {
        fear_ = rng_.real(800, 1000);
        dead_band_ = rng_.real(6, 12);
    }

    std::vector<InputEvent> act(World& world) override {
        const o_b2d_car* car = world.first<o_b2d_car>();
        if (!car) return hold(Side::none, world);
        const o_main* main = world.first<o_main>();
        if (main && !main->zoom) {
            // The first release starts the round.
            if (world.input().touch(0).down) return {touch_up(right_finger)};
            return {touch_down(right_finger)};
        }
        const Vec2 at = car->position();
        const double heading = 90 + car->angle;
        const Vec2 nose = lengthdir(1, heading);
        Vec2 pull;
        if (const obj_power_parent_car* p = nearest_power(world, at))
            pull = (p->position() - at).normalized();
        else
            pull = (world.room_size() / 2 - at).normalized() * 0.3;
        Vec2 push;
        const bool shielded = world.exists<obj_proteccion>();
        world.each<o_b2d_car_ai>([&](const o_b2d_car_ai& p) {
            if (shielded) return;
            const Vec2 rel = p.position() - at;
            const double d = rel.length();
            if (d <= 0 || d > fear_) return;
            const Vec2 relv = p.velocity() - car->velocity();
            const double closing = -rel.dot(relv) / d;  // px per step, toward the bot
            if (closing <= 0 && d > 250) return;
            const Vec2 away = rel * (-1 / d);
            // Slip aside rather than run: the police are faster, and a car that overshoots has to turn.
            Vec2 aside = rotated(away, 90);
            if (aside.dot(nose) < 0) aside = -aside;
            const double near = 1 - d / fear_;
            const double weight = near * near * (closing > 0 ? 1 + closing / 15 : 0.5) * 6;
            push += (away * 0.35 + aside) * weight;
        });
        world.each<o_b2d_solid>([&](const o_b2d_solid& s) {
            if (s.kind() != o_b2d_solid::Kind::block) return;
            const Vec2 away = at - s.position();
            const double d = away.length();
            if (d > 0 && d < 380) push += away.normalized() * (1.5 * (1 - d / 380));
        });
        const Vec2 room = world.room_size();
        constexpr double edge = 700;
        if (at.x < edge) push.x += 2 * (1 - at.x / edge);
        if (at.x > room.x - edge) push.x -= 2 * (1 - (room.x - at.x) / edge);
        if (at.y < edge) push.y += 2 * (1 - at.y / edge);
        if (at.y > room.y - edge) push.y -= 2 * (1 - (room.y - at.y) / edge);
        const Vec2 want = pull + push;
        const double error = angle_difference(point_direction({}, want), heading);
        Side side = Side::none;
        if (error > dead_band_) side = Side::left;
        if (error < -dead_band_) side = Side::right;
        return hold(side, world);
    }

private:
    enum class Side { none, left, right };

    static const obj_power_parent_car* nearest_power(World& world, Vec2 at) {
        const obj_power_parent_car* best = nullptr;
        double best_d = 0;
        const Vec2 room = world.room_size();
        world.each<obj_power_parent_car>([&](const obj_power_parent_car& p) {
            const Vec2 q = p.position();
            if (q.x < 80 || q.y < 80 || q.x > room.x - 80 || q.y > room.y - 80) return;  // beyond the border
            const double d = point_distance(at, q);
            if (!best || d < best_d) best = &p, best_d = d;
        });
        return best;
    }

    static std::vector<InputEvent> hold(Side side, World& world) {
        if (side == Side::none) return vehicles::hold_finger(world, std::nullopt);
        return vehicles::hold_finger(world, side == Side::left ? left_finger : right_finger);
    }

    Rng rng_;
    double fear_;       // px: police cars nearer than this push the bot away
    double dead_band_;  // degrees of heading error left alone
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<ChaseBot>(seed); }

}  // namespace vexo::games::police_chase
