// The bot: it watches the balls and the aim, as a player does, and taps with one finger.

#include <cmath>

#include "games/ball/soccer_star/objects.h"
#include "games/ball/soccer_star/soccer_star.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::soccer_star {

namespace {

constexpr Vec2 finger{450, 1300};  // screen px: anywhere does, away from the panel's buttons
// It means to tap a little before the ball's centre meets the aim's: 1 to 8 steps of the ball's run early.
// Too early and the ring does not cover the ball yet; once the ball is past, the aim has left it.
constexpr int lead_steps_min = 1;
constexpr int lead_steps_max = 8;

/// Taps as each incoming ball crosses the aim, a little early. It may be made afresh at any step, so
/// its timing for a ball comes from its seed and the ball, not from what it remembers.
class SoccerBot final : public Bot {
public:
    explicit SoccerBot(std::uint64_t seed) : seed_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        if (world.input().touch(0).down) return {touch_up(finger)};
        if (shell::panel_up(world)) return {};
        const auto* control = world.first<obj_control_star>();
        const auto* aim = world.first<obj_mira_star>();
        if (!control || !aim || control->dead) return {};
        if (!control->started) return {touch_down(finger)};
        const obj_ball_star* ball = world.nearest<obj_ball_star>(aim->position());
        if (!ball || ball->hspeed() >= 0) return {};  // a kicked ball flies away to the right
        Rng timing(seed_ * 7919 + ball->id().slot * 131 + ball->id().generation);
        const double tap_at =
            aim->x + timing.integer(lead_steps_min, lead_steps_max) * std::abs(ball->hspeed());
        if (ball->x > tap_at) return {};
        return {touch_down(finger)};
    }

private:
    std::uint64_t seed_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<SoccerBot>(seed); }

}  // namespace vexo::games::soccer_star
