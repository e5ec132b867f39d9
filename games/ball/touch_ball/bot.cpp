// The bot: it watches the ball, as a player does, and taps it with one finger.

#include <algorithm>

#include "games/ball/touch_ball/objects.h"
#include "games/ball/touch_ball/touch_ball.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::touch_ball {

namespace {

constexpr double tap_high = 600, tap_low = 1150;  // room y: where it taps a falling ball, chosen per fall
constexpr double aim_error = 12;                  // px, either way
constexpr double steer_back = 40;                 // steps over which it means to bring the ball to the middle

/// Taps the ball as it falls through a height of its choosing, off its centre by what brings the ball back
/// toward the middle. It may be made afresh at any step: its choices for a fall come from its seed and the
/// score, which is on the screen.
class TouchBot final : public Bot {
public:
    explicit TouchBot(std::uint64_t seed) : seed_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        if (finger.down) return {touch_up(finger.position)};
        const obj_ball_fb* ball = world.first<obj_ball_fb>();
        if (shell::panel_up(world) || !ball || touch(world).murio) return {};
        if (!ball->primera_vez) return {touch_down(world.to_screen(ball->position()))};
        const Vec2 v = ball->body.velocity();
        const int taps = static_cast<int>(shell::shell(world).score());
        Rng choice(seed_ * 7919 + static_cast<std::uint64_t>(taps));
        const double tap_y = choice.real(tap_high, tap_low);
        if (v.y <= 0 || ball->y < tap_y) return {};
        // The sideways kick is the ball's distance from the finger: push it back to the middle.
        const double wanted = -v.x * 0.8 - (ball->x - world.room_width() / 2) / steer_back;
        const double reach = ball_radius * 0.6;
        const double offset = std::clamp(wanted * 0.6 * ball_mass, -reach, reach);
        const Vec2 at{ball->x - offset + choice.real(-aim_error, aim_error), ball->y + v.y};
        return {touch_down(world.to_screen(at))};
    }

private:
    std::uint64_t seed_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<TouchBot>(seed); }

}  // namespace vexo::games::touch_ball
