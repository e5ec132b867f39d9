// The bot: it watches the balls, as a player does, and slides the paddle with one finger.

#include <algorithm>
#include <cmath>

#include "games/ball/double_juggle/double_juggle.h"
#include "games/ball/double_juggle/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::double_juggle {

namespace {

constexpr double meet_y = paddle_y + piece_drop - piece_half.y - ball_radius;  // a ball's centre as it lands
constexpr double lean = 0.9;                  // px per step per step, the fall it sees
constexpr double slide_max = 45;              // px per step its finger moves at most
constexpr double wall_in = 30 + ball_radius;  // the walls' inner edge, as a ball's centre meets it

/// Where and when a ball comes down to the paddle, from its place and speed on the screen.
struct Landing {
    double x;
    double steps;
};
Landing landing(Vec2 p, Vec2 v) {
    const double dy = meet_y - p.y;
    const double t = (-v.y + std::sqrt(std::max(0.0, v.y * v.y + 2 * lean * dy))) / lean;
    double x = p.x + v.x * t;
    const double lo = wall_in, hi = room_size.x - wall_in;
    // Off the walls as off mirrors.
    for (int i = 0; i < 4 && (x < lo || x > hi); ++i) x = x < lo ? 2 * lo - x : 2 * hi - x;
    return {x, t};
}

/// Slides the paddle under the ball that will come down first, its centre a little off the ball's landing
/// toward the room's middle, so that the ball's next flight drifts back in. It may be made afresh at any
/// step.
class JuggleBot final : public Bot {
public:
    explicit JuggleBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        if (shell::panel_up(world))
            return finger.down ? std::vector{touch_up(finger.position)} : std::vector<InputEvent>{};
        const auto* paddle = world.first<obj_paddle_juggle>();
        if (!paddle) return {};
        const Vec2 at{finger.down ? finger.position.x : paddle->x, 1400};
        if (!finger.down) return {touch_down(at)};
        double target = paddle->x;
        double soonest = 1e9;
        world.each<obj_ball_juggle>([&](obj_ball_juggle& b) {
            if (!b.body.active()) return;
            const Landing l = landing(b.position(), b.body.velocity());
            if (l.steps < soonest) soonest = l.steps, target = l.x - (l.x - room_size.x / 2) * 0.08;
        });
        target += rng_.real(-4, 4);
        const double x = at.x + std::clamp(target - at.x, -slide_max, slide_max);
        return {touch_move({x, at.y})};
    }

private:
    Rng rng_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<JuggleBot>(seed); }

}  // namespace vexo::games::double_juggle
