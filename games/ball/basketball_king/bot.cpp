// The bot: it watches the hoop glide, waits until it holds still, then drags the finger so that the
// preview's arc drops into the ring, and lets go.
#include <cmath>
#include <optional>

#include "games/ball/basketball_king/basketball_king.h"
#include "games/ball/basketball_king/objects.h"
#include "runtime/rng.h"

namespace vexo::games::basketball_king {

namespace {

constexpr Vec2 ring_from_hoop{14, 62};  // the middle of the opening between the rims
constexpr int still_steps = 8;          // the hoop must hold still this long before a throw
constexpr int hold_steps = 6;           // steps the finger is held before the release

/// Plays by sight: where the ball waits and where the hoop is.
class KingBot final : public Bot {
public:
    explicit KingBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        std::vector<InputEvent> out;
        if (world.room_name() != room_name) return out;
        const auto* hoop = world.first<ball::obj_aroypanel>();
        const auto* ball = world.first<obj_Ball_king>();
        if (!hoop || !ball) return out;

        const Vec2 h = hoop->position();
        still_ = last_hoop_ && point_distance(*last_hoop_, h) < 0.6 ? still_ + 1 : 0;
        last_hoop_ = h;

        if (holding_ > 0) {
            if (--holding_ == 0)
                out.push_back(
                    InputEvent{.kind = InputEvent::Kind::touch_up, .touch = 0, .position = finger_});
            return out;
        }
        const bool waiting = point_distance(ball->position(), ball_start) < 1 && ball->speed() < 0.01;
        if (!waiting || still_ < still_steps) return out;
        const std::optional<Vec2> finger = plan(ball->position(), h + ring_from_hoop);
        if (!finger) return out;
        finger_ = *finger + Vec2{rng_.real(-error_, error_), rng_.real(-error_, error_)};
        out.push_back(InputEvent{.kind = InputEvent::Kind::touch_down, .touch = 0, .position = finger_});
        holding_ = hold_steps;
        return out;
    }

private:
    // A throw of speed v (px per step) falls 1 px per step per step; after n steps it has moved
    // n v + n (n + 1) / 2 down. Pick the flight whose arc comes down into the ring at a steep angle,
    // and turn its start speed into the finger's place (the aim point is 16 px per unit of speed away).
    static std::optional<Vec2> plan(Vec2 from, Vec2 target) {
        std::optional<Vec2> best;
        double best_cost = 1e18;
        for (int n = 18; n <= 90; ++n) {
            const Vec2 v{(target.x - from.x) / n, (target.y - from.y - n * (n + 1) / 2.0) / n};
            const double fall = v.y + n;  // px per step downward on arrival
            if (fall <= 0) continue;
            const double steep = fall / std::max(std::abs(v.x), 1e-6);
            const double cost = std::abs(steep - 2.0) + 0.01 * v.length();
            const Vec2 aim = from + v * aim_strength_divisor;
            const Vec2 finger = aim - aim_offset;
            if (finger.x < 10 || finger.x > 890 || finger.y < 10 || finger.y > 1590) continue;
            if (cost < best_cost) best_cost = cost, best = finger;
        }
        return best;
    }

    Rng rng_;
    double error_ = 0;  // px of finger error
    std::optional<Vec2> last_hoop_;
    int still_ = 0;
    int holding_ = 0;
    Vec2 finger_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<KingBot>(seed); }

}  // namespace vexo::games::basketball_king
