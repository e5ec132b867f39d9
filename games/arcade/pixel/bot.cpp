// The bot: it watches the falling barriers and coins, as a player does, and steers with one finger.

#include <algorithm>
#include <cmath>
#include <optional>

#include "games/arcade/pixel/objects.h"
#include "games/arcade/pixel/pixel.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::pixel {

namespace {

constexpr double finger_y = 1400;                 // screen px, below the player
constexpr double margin = 10;                     // px it keeps from a barrier's end
constexpr double coin_reach = 30;                 // px from a coin's centre that still takes it
constexpr double slack_min = 14, slack_max = 40;  // px of spare travel it wants after a coin

/// Steers through the nearest gap still above it and, before that gap, takes the first coin it can reach
/// without missing the gap. It may be made afresh at any step: it reads everything from the screen.
class PixelBot final : public Bot {
public:
    explicit PixelBot(std::uint64_t seed) : rng_(seed), slack_(rng_.real(slack_min, slack_max)) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        const obj_player_pixel* player = world.first<obj_player_pixel>();
        if (shell::panel_up(world) || !player)
            return finger.down ? std::vector{touch_up(finger.position)} : std::vector<InputEvent>{};
        const double px = player->x;
        const double target = target_x(world, *player);
        // Keep the way it goes until it has passed the target, so that it hovers within a step of it.
        double go = player->hspeed();
        if (target > px + 3) go = 1;
        if (target < px - 3) go = -1;
        if (go == 0) go = 1;
        const Vec2 at = world.to_screen({go < 0 ? split_x / 2 : split_x * 1.5, finger_y});
        const bool left_held = finger.down && world.to_room(finger.position).x < split_x;
        if (finger.down && left_held == (go < 0)) return {};
        if (finger.down) return {touch_move(at)};
        return {touch_down(at)};
    }

private:
    struct Gap {
        double low, high;  // the player's x that pass
        double steps;      // until the barriers' lower edge meets the player's top
        double top;        // room y of the barriers' upper edge
    };

    /// The nearest pair of barriers that has not yet passed below the player.
    static std::optional<Gap> next_gap(World& world, const obj_player_pixel& player) {
        const Rect me = player.bbox();
        std::optional<Gap> best;
        world.each<obj_plat_pixel_left>([&](obj_plat_pixel_left& left) {
            const Rect box = left.bbox();
            if (box.top > me.bottom) return;
            obj_plat_pixel_rigth* right = nullptr;
            world.each<obj_plat_pixel_rigth>([&](obj_plat_pixel_rigth& r) {
                if (std::abs(r.y - left.y) < 1) right = &r;
            });
            if (!right) return;
            const double half = me.width() / 2;
            Gap gap{left.x + half + margin, right->x - half - margin, (me.top - box.bottom) / fall_speed,
                    box.top};
            if (!best || gap.top > best->top) best = gap;
        });
        return best;
    }

    double target_x(World& world, const obj_player_pixel& player) const {
        const double px = player.x;
        const std::optional<Gap> gap = next_gap(world, player);
        const double centre = gap ? (gap->low + gap->high) / 2 : split_x;
        auto distance_to_gap = [&](double x) {
            if (!gap) return 0.0;
            return x < gap->low ? gap->low - x : x > gap->high ? x - gap->high : 0.0;
        };
        if (gap && gap->steps <= 0) return std::clamp(centre, gap->low, gap->high);  // inside the pair
        // The first coin below the gap that it can reach, and still reach the gap after.
        const obj_coin_pixel* pick = nullptr;
        double pick_steps = 0;
        world.each<obj_coin_pixel>([&](obj_coin_pixel& coin) {
            if (coin.y > player.y) return;
            if (gap && coin.y < gap->top) return;
            const double steps = (player.y - coin.y) / fall_speed;
            if (std::abs(coin.x - px) > player_speed * steps + coin_reach) return;
            if (gap && distance_to_gap(coin.x) > player_speed * (gap->steps - steps) - slack_) return;
            if (!pick || steps < pick_steps) pick = &coin, pick_steps = steps;
        });
        if (pick) return pick->x;
        return centre;
    }

    Rng rng_;
    double slack_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<PixelBot>(seed); }

}  // namespace vexo::games::pixel
