// The bot: it watches the balls and the baskets, as a player does, and slides the paddle with one finger.

#include <algorithm>
#include <cmath>

#include "games/ball/ball_drop/ball_drop.h"
#include "games/ball/ball_drop/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::ball_drop {

namespace {

constexpr double meet_y = paddle_y - 14 - ball_radius;  // a ball's centre as it meets the paddle
constexpr double fall = 0.9;                            // px per step per step, as it sees balls fall
constexpr double slide_max = 50;                        // px per step its finger moves at most
constexpr double side_offset = 60;  // px between the paddle's centre and the ball for a side hit
constexpr double fire_offset = 20;  // px for the perfect hit
constexpr double wall_in = ball_radius;

struct Landing {
    double x;
    double steps;
};
Landing landing(Vec2 p, Vec2 v) {
    const double dy = meet_y - p.y;
    const double t = (-v.y + std::sqrt(std::max(0.0, v.y * v.y + 2 * fall * dy))) / fall;
    double x = p.x + v.x * t;
    for (int i = 0; i < 4 && (x < wall_in || x > room_size.x - wall_in); ++i)
        x = x < wall_in ? 2 * wall_in - x : 2 * (room_size.x - wall_in) - x;
    return {x, t};
}

/// Meets the ball that comes down first. A ball not yet on fire gets the perfect hit; a fire ball is sent
/// toward the basket on the far side, since a side hit carries a ball about 460 or 720 px by the time it
/// falls back through a basket. It may be made afresh at any step.
class DropBot final : public Bot {
public:
    explicit DropBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        if (shell::panel_up(world))
            return finger.down ? std::vector{touch_up(finger.position)} : std::vector<InputEvent>{};
        const auto* paddle = world.first<obj_paddle_2>();
        if (!paddle) return {};
        const Vec2 at{finger.down ? finger.position.x : paddle->x, 1450};
        if (!finger.down) return {touch_down(at)};
        double target = paddle->x, soonest = 1e9;
        world.each<obj_ball_drop>([&](obj_ball_drop& b) {
            const Vec2 v = b.body.velocity();
            if (b.y > meet_y + 5) return;
            const Landing l = landing(b.position(), v);
            if (l.steps >= soonest) return;
            soonest = l.steps;
            if (!b.particulas) {
                target = l.x - fire_offset * (l.x < room_size.x / 2 ? -1 : 1);
            } else {
                // The ball right of the paddle's centre goes right, and left of it goes left.
                const double side = l.x < room_size.x / 2 ? 1 : -1;
                target = l.x - side * side_offset;
            }
        });
        target += rng_.real(-3, 3);
        const double x = at.x + std::clamp(target - at.x, -slide_max, slide_max);
        return {touch_move({x, at.y})};
    }

private:
    Rng rng_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<DropBot>(seed); }

}  // namespace vexo::games::ball_drop
