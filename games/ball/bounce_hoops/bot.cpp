// The bot: it watches the ball and the waiting hoop, as a player does, and taps with one finger.

#include <algorithm>
#include <cmath>

#include "games/ball/bounce_hoops/bounce_hoops.h"
#include "games/ball/bounce_hoops/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::bounce_hoops {

namespace {

constexpr Vec2 finger{450, 1300};   // screen px: anywhere does
constexpr double aim_slack = 12;    // px either side of the hoop's centre that it accepts
constexpr double low = 1250;        // room y: below this it kicks whatever the arc, to keep the ball up
constexpr double high = 490;        // room y: above this a kick's arc would reach the top wall
constexpr double above_hoop = 380;  // px: it keeps the ball's arcs topping out a little above the hoop

/// Kicks when the arc of a kick from where the ball is now would come down through the waiting hoop; else
/// kicks as the ball falls past a height from which the arc tops out just above the hoop, so that the next
/// chance comes soon. Stateless: it may be made afresh at any step.
class BounceBot final : public Bot {
public:
    explicit BounceBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& touch = world.input().touch(0);
        if (touch.down) return {touch_up(finger)};
        if (shell::panel_up(world)) return {};
        const auto* control = world.first<obj_control_bounce_hoops>();
        const auto* ball = world.first<obj_bounce_ball>();
        if (!control || !ball) return {};
        if (!control->empezar) return {touch_down(finger)};
        const BounceState& g = bounce(world);
        const Instance* sensor = g.cambio == 0
                                     ? static_cast<Instance*>(world.first<ball::obj_cambio_bounce>())
                                     : static_cast<Instance*>(world.first<ball::obj_cambio_bounce2>());
        if (ball->y < high) return {};
        if (sensor && ball->y > sensor->y - 300) {
            // The hoop's centre is a little inside its sensor's: the rims sit at -50 and +60 of the hoop.
            const Vec2 hit = kick_crossing(ball->position(), g.cambio == 0 ? 1 : -1, sensor->y - 20);
            if (std::abs(hit.x - (sensor->x + 8)) < aim_slack + rng_.real(0, 4)) return {touch_down(finger)};
        }
        const double keep_up = sensor ? std::min(low, std::max(high, sensor->y + above_hoop)) : low;
        if (ball->y > keep_up && ball->body.velocity().y > 0) return {touch_down(finger)};
        return {};
    }

private:
    Rng rng_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<BounceBot>(seed); }

}  // namespace vexo::games::bounce_hoops
