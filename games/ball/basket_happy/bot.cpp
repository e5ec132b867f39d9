// The bot: it keeps a finger down and brings the hoop under whichever ball, colour ball or coin will reach
// the hoop's line first, as a player follows the arcs with their eyes. Bombs it lets fall.
#include <algorithm>
#include <optional>

#include "games/ball/basket_happy/basket_happy.h"
#include "games/ball/basket_happy/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::basket_happy {

namespace {

constexpr double line_y = 1150;       // px: where the hoop waits for a catch
constexpr double lowest_line = 1390;  // px: the finger stays on the screen, 200 px below the hoop
constexpr double fall = 0.5;          // px per step per step, as the objects are seen to fall
constexpr Vec2 rest{450, line_y};

class HappyBot final : public Bot {
public:
    explicit HappyBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        if (world.room_name() != room_name || shell::panel_up(world)) return {};
        const auto* hoop = world.first<ball::obj_canasta_happy>();
        if (!hoop) return {};
        const Vec2 aim = target(world).value_or(rest);
        const Vec2 finger{std::clamp(aim.x, 5.0, 895.0), aim.y + finger_above};
        if (!world.input().touch(0).down) return {touch_down(finger)};
        return {touch_move(finger)};
    }

private:
    struct Crossing {
        int steps;
        Vec2 at;
    };
    /// Where and when an object seen at `p` moving at `v` comes down through the line `y`.
    static std::optional<Crossing> crossing(Vec2 p, Vec2 v, double y) {
        for (int n = 1; n < 400; ++n) {
            v.y += fall;
            const Vec2 next = p + v;
            if (next.y >= y && p.y < y && v.y > 0) return Crossing{n, {next.x, y}};
            p = next;
            if (p.y > lost_line + 100) break;
        }
        return std::nullopt;
    }

    static std::optional<Vec2> target(World& world) {
        std::optional<Crossing> best;
        world.each<Falling>([&best](Falling& f) {
            if (f.kind() == FallingKind::bomb || f.scored) return;
            // One already below the waiting line is met lower down, as low as the finger can go.
            const double y = f.y < line_y - 20 ? line_y : lowest_line;
            const auto c = crossing(f.position(), f.body.velocity(), y);
            if (c && (!best || c->steps < best->steps)) best = c;
        });
        if (!best) return std::nullopt;
        return best->at;
    }

    Rng rng_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<HappyBot>(seed); }

}  // namespace vexo::games::basket_happy
