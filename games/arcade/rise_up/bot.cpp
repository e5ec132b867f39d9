// The bot: it watches what falls toward the balloon, as a player does, and drags the shield into it.

#include <algorithm>
#include <cmath>

#include "games/arcade/rise_up/objects.h"
#include "games/arcade/rise_up/rise_up.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::rise_up {

namespace {

constexpr double finger_speed = 45;  // px per step it can move the finger, room px
constexpr double watch_above = 900;  // px above the balloon it looks
constexpr double watch_side = 320;   // px either side
constexpr double guard = 170;        // px from the balloon's centre where the shield waits

/// Presses on the shield, then keeps dragging it between the balloon and the nearest falling thing, moving
/// into it so that it is batted away from the balloon.
class RiseBot final : public Bot {
public:
    explicit RiseBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const bool holding = world.input().touch(0).down;
        const auto* shield = world.first<obj_proteccion_rise>();
        const auto* balloon = world.first<obj_player_globo>();
        if (shell::panel_up(world) || !shield || !balloon)
            return holding ? std::vector{touch_up(at_)} : none();
        const Vec2 b = balloon->position();
        if (holding) at_ = world.input().touch(0).position;
        if (!holding) {
            at_ = world.to_screen(shield->position());
            return {touch_down(at_)};
        }
        Vec2 target = b + Vec2{0, -guard};
        double nearest = 1e9;
        world.each<Obstacle>([&](Obstacle& o) {
            const Vec2 d = o.position() - b;
            if (d.y > 60 || -d.y > watch_above || std::abs(d.x) > watch_side) return;
            const double reach = d.length() - o.bbox().width() / 2;
            if (reach < nearest) {
                nearest = reach;
                // Into it from the balloon's side, but never down onto the balloon itself.
                const Vec2 dir = d.normalized();
                target = o.position() - dir * 30;
                if ((target - b).length() < guard * 0.75) target = b + dir * (guard * 0.75);
            }
        });
        world.each<obj_power_rise>([&](obj_power_rise& p) {
            if (nearest > 350 && p.y > 0) target = p.position();
        });
        const Vec2 here = world.to_room(at_);
        const Vec2 step = target - here;
        const double len = step.length();
        const Vec2 next = len > finger_speed ? here + step * (finger_speed / len) : target;
        at_ = world.to_screen(next);
        return {touch_move(at_)};
    }

private:
    static std::vector<InputEvent> none() { return {}; }
    Rng rng_;
    Vec2 at_{450, 900};  // screen px of its finger
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<RiseBot>(seed); }

}  // namespace vexo::games::rise_up
