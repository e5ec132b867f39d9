// The bot: it watches the ball's colour and the next column, as a player does, and taps with one finger.

#include <cmath>
#include <optional>
#include <vector>

#include "games/arcade/fly_ball_color/fly_ball_color.h"
#include "games/arcade/fly_ball_color/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::fly_ball_color {

namespace {

constexpr Vec2 finger{450, 1450};  // screen px: anywhere does
constexpr double hover_low = 52;   // px below the aim at which it taps: the ball then tops out as far above
constexpr double overshoot = 16;   // px past that point it lets the ball fall before it taps
constexpr double far_below = 60;   // px below that point it taps as fast as it can to climb
constexpr int wait_max = 2;        // steps it may be late when it climbs
constexpr double rest_y = 805;     // px: where it waits while no column is coming

/// Keeps the ball hovering about the height of the bar of its colour in the next column, tapping each time
/// the falling ball comes a little below it. It may be made afresh at any step: it reads the screen.
class FlyBallBot final : public Bot {
public:
    explicit FlyBallBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const bool holding = world.input().touch(0).down;
        if (holding) return {touch_up(finger)};
        const obj_bola_floopy* ball = world.first<obj_bola_floopy>();
        if (shell::panel_up(world) || !ball) return {};
        if (!world.exists<obj_ctr_floppy>()) return {touch_down(finger)};  // the title
        const double tap_at = aim(world, *ball) + hover_low;
        const double y = ball->y, v = ball->vspeed();
        if (y > tap_at + far_below) {
            if (wait_-- > 0) return {};
            wait_ = rng_.integer(0, wait_max);
            return {touch_down(finger)};
        }
        // Falling through the point, or about to fall past it by more than the overshoot.
        if (v > 0 && (y >= tap_at || y + v + ball_gravity > tap_at + overshoot)) return {touch_down(finger)};
        return {};
    }

private:
    /// The height to pass at: the bar of the ball's colour in the nearest column not yet passed, or, once
    /// that bar is taken, the gap it left.
    static double aim(World& world, const obj_bola_floopy& ball) {
        const double left = ball.bbox().left;
        std::optional<double> column_x;
        world.each<obj_barra_floppy>([&](obj_barra_floppy& bar) {
            if (bar.angle != 0 || bar.bbox().right < left) return;  // a conveyor, or passed
            if (!column_x || bar.x < *column_x) column_x = bar.x;
        });
        if (!column_x) return rest_y;
        const auto heights = column_heights();
        std::vector<double> free(heights.begin(), heights.end());
        std::optional<double> mine;
        world.each<obj_barra_floppy>([&](obj_barra_floppy& bar) {
            if (bar.angle != 0 || std::abs(bar.x - *column_x) > 1) return;
            if (bar.colour() == ball.colour()) mine = bar.y;
            std::erase_if(free, [&](double y) { return std::abs(y - bar.y) < 1; });
        });
        // The gap of a bar it has taken comes first: the ball's new colour may be elsewhere in the column.
        if (!free.empty()) return free.front();
        return mine ? *mine : rest_y;
    }

    Rng rng_;
    int wait_ = 0;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<FlyBallBot>(seed); }

}  // namespace vexo::games::fly_ball_color
