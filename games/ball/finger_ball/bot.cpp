// The bot: it starts the round with a press under the ball, then balances the ball on the paddle's crest,
// and brings it slowly up into any coin in sight. In the shop it goes back to play.
#include <algorithm>
#include <cmath>

#include "games/ball/finger_ball/finger_ball.h"
#include "games/ball/finger_ball/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::finger_ball {

namespace {

constexpr double rest_line = 1150;      // room px: where the paddle carries the ball when there is no coin
constexpr double carry_speed = 3;       // px per step the paddle's goal moves while carrying the ball
constexpr double highest_paddle = 480;  // room px
// The crest is kept a little ahead of the rolling ball, so that the slope under it turns it back, and a
// little toward the ball's sideways goal. A ball thrown by a wall is followed, not led far.
constexpr double lead = 5;        // steps of the ball's sideways speed
constexpr double most_lead = 30;  // px
constexpr double steer = 0.02;    // of the way to the sideways goal
constexpr double most_steer = 6;  // px

class FingerBot final : public Bot {
public:
    explicit FingerBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        if (world.room_name() == shop_room_name) return leave_shop(world);
        if (world.room_name() != room_name || shell::panel_up(world)) return {};
        const auto* ball = world.first<obj_giant_ball_finger>();
        if (!ball) return {};
        const bool down = world.input().touch(0).down;
        if (finger(world).desaparecer) {
            // The press that starts play, in the band and under the ball.
            if (down) return {touch_up(world.input().touch(0).position)};
            return {touch_down(world.to_screen({ball->x, 1200}))};
        }
        const auto* paddle = world.first<obj_hold_ball>();
        if (!paddle) return {};
        // Sideways the ball is brought back toward the middle, where the paddle can go either way under it.
        double aim_x = world.room_width() / 2;
        double goal_y = rest_line;
        if (const auto* coin = world.first<obj_coins_finger>(); coin && !coin->taken) {
            // Carry the ball up beside the coin, and lean it toward it.
            goal_y = std::clamp(coin->y + ball_radius + paddle_reach, highest_paddle, rest_line);
            aim_x = coin->x;
        }
        const double vx = ball->body.velocity().x;
        const Vec2 goal{ball->x + std::clamp(lead * vx, -most_lead, most_lead) -
                            std::clamp((aim_x - ball->x) * steer, -most_steer, most_steer),
                        goal_y};
        // Down to the goal at once, up only slowly, so that the ball rides on the paddle.
        const Vec2 from = paddle->position();
        Vec2 to = goal;
        if (goal.y < from.y) to.y = from.y - carry_speed;
        Vec2 hand = to + Vec2{paddle_left_of_hand, paddle_above_hand};
        // The hand keeps the offset from the finger that it took at the press.
        if (const auto* marker = world.first<obj_control_mano>(); marker && down)
            hand -= marker->position() - world.pointer();
        const Vec2 screen = world.to_screen(hand);
        const Vec2 finger_at{std::clamp(screen.x, 1.0, 899.0), std::clamp(screen.y, 1.0, 1599.0)};
        if (!down) return {touch_down(finger_at)};
        return {touch_move(finger_at)};
    }

private:
    static std::vector<InputEvent> leave_shop(World& world) {
        // The back corner of the top bar.
        if (world.input().touch(0).down) return {touch_up({60, 50})};
        return {touch_down({60, 50})};
    }
    Rng rng_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<FingerBot>(seed); }

}  // namespace vexo::games::finger_ball
