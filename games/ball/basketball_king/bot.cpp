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
constexpr double min_steepness =
    1.6;  // fall over sideways speed on arrival: the opening is 96 px wide for a 64 px ball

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
        learn_wind(*ball, h);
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
        // While a strong wind blows, wait for it to turn, as long as the time bar allows. Streaks that blow
        // to the left are few, since most start beyond the room's edge.
        if (harsh_wind(world) && bar_left(world) > patience_bar) return out;
        const std::optional<Vec2> finger = plan(ball->position(), h + ring_from_hoop, wind_);
        if (!finger) return out;
        // Hold the throw while a streak that is already blowing would cross its arc.
        if ((world.exists<obj_viento_king>() ||
             crosses_streak(world, ball->position(),
                            (*finger + aim_offset - ball->position()) / aim_strength_divisor)) &&
            bar_left(world) > patience_bar)
            return out;
        finger_ = *finger + Vec2{rng_.real(-error_, error_), rng_.real(-error_, error_)};
        out.push_back(InputEvent{.kind = InputEvent::Kind::touch_down, .touch = 0, .position = finger_});
        holding_ = hold_steps;
        return out;
    }

private:
    static constexpr double patience_bar = 0.3;  // the bar's fill below which the bot throws in any wind

    static bool harsh_wind(World& world) {
        bool harsh = false;
        world.each<obj_viento_king>([&harsh](obj_viento_king& streak) {
            if (streak.body.velocity().x >= 0) harsh = true;
        });
        return harsh;
    }

    /// Whether an arc from `from` at speed `v` meets one of the streaks in sight, as they move on.
    static bool crosses_streak(World& world, Vec2 from, Vec2 v) {
        bool hit = false;
        world.each<obj_viento_king>([&](obj_viento_king& streak) {
            const Vec2 sv = streak.body.velocity();
            for (int n = 1; n <= 60 && !hit; ++n) {
                const Vec2 ball_at = from + v * n + Vec2{0, n * (n + 1) / 2.0};
                const Vec2 streak_at = streak.position() + sv * n;
                const Vec2 d = ball_at - streak_at;
                hit = std::abs(d.x) < ball_radius + 12 && std::abs(d.y) < ball_radius + 12;
            }
        });
        return hit;
    }

    /// The time bar's fill, as drawn.
    static double bar_left(World& world) { return king(world).bar_xscale; }

    // What a player learns by watching a ball fly in the wind: its speed changes by more than the fall,
    // a little at a time. Large changes are bounces, and are not the wind.
    void learn_wind(const obj_Ball_king& ball, Vec2 hoop) {
        const Vec2 v = ball.body.velocity();
        const bool flying = point_distance(ball.position(), ball_start) > 1 &&
                            point_distance(ball.position(), hoop) > 200 && ball.x > 60 && ball.x < 840 &&
                            ball.y < floor_top - 60;
        if (flying && last_ball_ == ball.id() && last_velocity_) {
            const Vec2 change = v - *last_velocity_ - Vec2{0, 1};
            if (change.length() < 4.5) wind_ = wind_ * 0.995 + change * 0.005;
        }
        last_ball_ = ball.id();
        last_velocity_ = v;
    }

    // A throw of speed v (px per step) falls 1 px per step per step and drifts by the wind w; after n steps
    // it has moved n v + n (n + 1) / 2 (g + w). Pick the quickest flight that comes down into the ring
    // steeply enough, and turn its start speed into the finger's place (the aim point is 16 px per unit of
    // speed away).
    static std::optional<Vec2> plan(Vec2 from, Vec2 target, Vec2 wind) {
        std::optional<Vec2> best;
        double best_cost = 1e18;
        const Vec2 pull = Vec2{0, 1} + wind;
        for (int n = 14; n <= 90; ++n) {
            const double k = n * (n + 1) / 2.0;
            const Vec2 v{(target.x - from.x - k * pull.x) / n, (target.y - from.y - k * pull.y) / n};
            const Vec2 arrival = v + pull * n;  // px per step on arrival
            if (arrival.y <= 0) continue;
            const double steep = arrival.y / std::max(std::abs(arrival.x), 1e-6);
            if (steep < min_steepness) continue;
            const double cost = n;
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
    Vec2 wind_;  // the drift learnt, px per step per step
    InstanceId last_ball_;
    std::optional<Vec2> last_velocity_;
    int still_ = 0;
    int holding_ = 0;
    Vec2 finger_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<KingBot>(seed); }

}  // namespace vexo::games::basketball_king
