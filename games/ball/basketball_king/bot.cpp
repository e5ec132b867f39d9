// The bot: it watches the hoop glide, waits until it holds still, then drags the finger so that the
// preview's arc, pushed by the wind streaks in sight as they move on, drops into the ring, and lets go.
#include <cmath>
#include <optional>
#include <vector>

#include "games/ball/basketball_king/basketball_king.h"
#include "games/ball/basketball_king/objects.h"
#include "runtime/rng.h"

namespace vexo::games::basketball_king {

namespace {

constexpr Vec2 ring_from_hoop{14, 62};  // the middle of the opening between the rims
constexpr int still_steps = 8;          // the hoop must hold still this long before a throw
// Steps the finger is held before the release: a short hold leaves fewer streaks unseen at the throw.
constexpr int hold_steps = 2;
// Fall over sideways speed on arrival: the opening is 96 px wide for a 64 px ball. Flatter, quicker
// flights spend less time where new streaks can reach them.
constexpr double min_steepness = 1.3;

/// Plays by sight: where the ball waits, where the hoop is and where the wind streaks blow.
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
        // While streaks blow to the right, from behind the ball and all along its flight, wait for the
        // wind to turn, as long as the time bar allows.
        if (wind_from_behind(world) && bar_left(world) > patience_bar) return out;
        const std::optional<Vec2> finger =
            plan(ball->position(), h + ring_from_hoop, streaks_in_sight(world));
        if (!finger) return out;
        finger_ = *finger + Vec2{rng_.real(-error_, error_), rng_.real(-error_, error_)};
        out.push_back(InputEvent{.kind = InputEvent::Kind::touch_down, .touch = 0, .position = finger_});
        holding_ = hold_steps;
        return out;
    }

private:
    static constexpr double patience_bar = 0.3;  // the bar's fill below which the bot throws in any wind

    static bool wind_from_behind(World& world) {
        bool behind = false;
        world.each<obj_viento_king>([&behind](obj_viento_king& streak) {
            if (streak.body.velocity().x > 0) behind = true;
        });
        return behind;
    }

    /// The time bar's fill, as drawn.
    static double bar_left(World& world) { return king(world).bar_xscale; }

    struct Streak {
        Vec2 at, velocity, push, half;  // px, px per step, px per step per step of contact, px
    };

    static std::vector<Streak> streaks_in_sight(World& world) {
        std::vector<Streak> out;
        world.each<obj_viento_king>([&out](obj_viento_king& streak) {
            const Vec2 sv = streak.body.velocity();
            const Vec2 dir = sv / wind_streak_speed;
            // A streak pushes with its head only, 16 by 4 px along its motion; its trail is for show.
            const Vec2 half = std::abs(dir.x) > 0.5 ? Vec2{8, 2} : Vec2{2, 8};
            out.push_back({streak.position(), sv, dir * wind_push, half});
        });
        return out;
    }

    /// Where a throw of start speed `v` is after `n` steps, pushed on the way by the streaks in sight as
    /// they move on (the ball leaves `hold_steps` after the bot looks), and the steps of contact it meets.
    static Vec2 fly(Vec2 from, Vec2 v, int n, const std::vector<Streak>& streaks, int& contacts) {
        Vec2 p = from;
        contacts = 0;
        for (int i = 1; i <= n; ++i) {
            v = v + Vec2{0, 1};
            p = p + v;
            for (const Streak& s : streaks) {
                const Vec2 d = p - (s.at + s.velocity * (i + hold_steps));
                if (std::abs(d.x) < ball_radius + s.half.x && std::abs(d.y) < ball_radius + s.half.y)
                    v = v + s.push, ++contacts;
            }
        }
        return p;
    }

    // A throw of speed v (px per step) falls 1 px per step per step; after n steps it has moved
    // n v + n (n + 1) / 2 px down. Correct that start speed until the flight, pushed by the streaks in
    // sight, ends in the ring. Keep only flights that no streak in sight touches (an unforeseen push turns
    // most throws), and pick the quickest that comes down into the ring steeply enough; turn its start
    // speed into the finger's place (the aim point is 16 px per unit of speed away).
    static std::optional<Vec2> plan(Vec2 from, Vec2 target, const std::vector<Streak>& streaks) {
        for (int n = 14; n <= 90; ++n) {
            const double k = n * (n + 1) / 2.0;
            Vec2 v{(target.x - from.x) / n, (target.y - from.y - k) / n};
            int contacts = 0;
            bool lands = false;
            for (int it = 0; it < 12 && !lands; ++it) {
                const Vec2 miss = fly(from, v, n, streaks, contacts) - target;
                lands = miss.length() < 2;
                if (!lands) v = v - miss / n;
            }
            if (!lands || contacts > 0) continue;
            const Vec2 arrival = v + Vec2{0, 1} * n;  // px per step on arrival
            if (arrival.y <= 0) continue;
            const double steep = arrival.y / std::max(std::abs(arrival.x), 1e-6);
            if (steep < min_steepness) continue;
            const Vec2 finger = from + v * aim_strength_divisor - aim_offset;
            if (finger.x < 10 || finger.x > 890 || finger.y < 10 || finger.y > 1590) continue;
            return finger;
        }
        return std::nullopt;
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
