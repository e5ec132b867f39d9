// The bot: it looks at the ball and the hole, as a player does, and flicks with one finger.

#include <cmath>
#include <numbers>

#include "games/ball/chuta_hole/chuta_hole.h"
#include "games/ball/chuta_hole/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::chuta_hole {

namespace {

constexpr double still_speed = 0.5;  // px per step: a held ball this slow is ready to flick
// The hole glides on a second after a scoring shot, half a second after the next ball comes: the bot looks
// at each new ball for longer than that, and then until it has seen the hole stand still for a moment.
constexpr int ball_look_steps = 40;
constexpr int hole_still_steps = 10;
constexpr double strength_error = 0.06;  // of the flick, either way
constexpr double aim_error = 2.5;        // degrees, either way

/// The speed to flick the ball at so that it rests on `target`, learnt as a player learns the feel of the
/// table: try, see where it would stop, correct.
Vec2 flick_for(Vec2 from, Vec2 target) {
    Vec2 v = (target - from) / 40;
    for (int i = 0; i < 30; ++i) v += (target - rest_point(from, v)) / 40;
    return v;
}

/// Grabs each served ball once the hole stands still, holds it still a moment and flicks it at the hole, a
/// little off in strength and aim. It may be made afresh at any step: what it must know it reads from the
/// screen and its own finger (a fresh one first watches the hole for a while), and its error for a ball comes
/// from its seed and the ball.
class HoleBot final : public Bot {
public:
    explicit HoleBot(std::uint64_t seed) : seed_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        const obj_bolita* ball = world.last<obj_bolita>();
        const obj_hole_meter* hole = world.first<obj_hole_meter>();
        if (hole && hole->position() == hole_seen_) {
            ++hole_still_;
        } else {
            hole_still_ = 0;
            hole_seen_ = hole ? hole->position() : Vec2{};
        }
        if (shell::panel_up(world) || !ball || !hole)
            return finger.down ? std::vector{touch_up(finger.position)} : std::vector<InputEvent>{};
        if (finger.down) {
            if (!ball->held) return {touch_up(finger.position)};
            if (ball->body.velocity().length() > still_speed) return {};
            Rng error(seed_ * 104729 + ball->id().slot * 131 + ball->id().generation);
            const Vec2 v = flick_for(ball->position(), hole->position());
            const double turn = error.real(-aim_error, aim_error) * std::numbers::pi / 180;
            const double k = 1 + error.real(-strength_error, strength_error);
            const Vec2 aimed{(v.x * std::cos(turn) - v.y * std::sin(turn)) * k,
                             (v.x * std::sin(turn) + v.y * std::cos(turn)) * k};
            const Vec2 move = impulse_for(aimed);  // room px: the finger's last step
            return {touch_up(finger.position + move * (canvas_size.x / world.room_width()))};
        }
        if (ball->launched || ball->held || ball->size < full_size || ball->y <= launch_line) return {};
        if (ball->id() != ball_seen_) ball_seen_ = ball->id(), ball_looked_ = 0;
        if (++ball_looked_ < ball_look_steps || hole_still_ < hole_still_steps) return {};
        if (ball->body.velocity().length() > still_speed) return {};
        return {touch_down(world.to_screen(ball->position()))};
    }

private:
    std::uint64_t seed_;
    Vec2 hole_seen_;
    int hole_still_ = 0;  // steps it has seen the hole stand at hole_seen_
    InstanceId ball_seen_;
    int ball_looked_ = 0;  // steps it has looked at ball_seen_
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<HoleBot>(seed); }

}  // namespace vexo::games::chuta_hole
