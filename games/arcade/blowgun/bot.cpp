// The bot: it watches the animal move for a few steps, as a player does, and fires when the dart, blown now,
// would meet it over the dart's line.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "games/arcade/blowgun/blowgun.h"
#include "games/arcade/blowgun/objects.h"
#include "runtime/rng.h"
#include "runtime/shape.h"
#include "shell/round/round.h"

namespace vexo::games::blowgun {

namespace {

constexpr Vec2 finger_room{centre_x, 1150};  // room px, inside the title's play region
constexpr int samples_kept = 8;
constexpr int lookahead = 24;                   // steps of the dart's flight it follows
constexpr double sure_min = 28, sure_max = 40;  // px: the part of the animal it wants the dart to meet
constexpr double dart_half_height = 60, dart_half_width = 6;

/// Fires at the moment that puts the dart on the animal: a swinging one is followed as a sine along its
/// axis, a running one straight on from its last step. It may be made afresh at any step: it then watches
/// again before it fires.
class BlowgunBot final : public Bot {
public:
    explicit BlowgunBot(std::uint64_t seed) : rng_(seed) {
        // The two paths where the running animals go, as they lie in the room.
        std::vector<Vec2> first;
        for (const PathPoint& p : first_path_points) first.push_back(p.at + path_start);
        paths_.push_back(Path::through(first, first_path.curve, first_path.closed));
        paths_.emplace_back(second_path);
    }

    std::vector<InputEvent> act(World& world) override {
        const Vec2 finger = world.to_screen(finger_room);
        if (world.input().touch(0).down) return {touch_up(finger)};
        const auto* controller = world.first<obj_controler_cerbatana>();
        if (shell::panel_up(world) || !controller) return {};
        if (controller->estado == obj_controler_cerbatana::Estado::title) return {touch_down(finger)};
        const Target* target = world.first<Target>();
        if (!target) return {};
        watch(*target);
        const obj_pencil* dart = world.first<obj_pencil>();
        if (!dart || !dart->at_rest() || samples_.size() < 3) return {};
        const bool swings = dynamic_cast<const obj_animales*>(target) != nullptr;
        for (int j = 1; j <= lookahead; ++j) {
            const std::optional<Vec2> at = swings ? swing_at(j) : run_at(j);
            if (!at) return {};
            const double dy = dart->y - j * -dart_speed;
            const Shape dart_box = Shape::box({centre_x - dart_half_width, dy - dart_half_height,
                                               centre_x + dart_half_width, dy + dart_half_height});
            if (!shapes_overlap(dart_box, Shape::circle(*at, sure_))) continue;
            sure_ = rng_.real(sure_min, sure_max);  // how sure it wants to be of the next shot
            return {touch_down(finger)};
        }
        return {};
    }

private:
    void watch(const Target& target) {
        if (target.id() != seen_) {
            samples_.clear();
            seen_ = target.id();
        }
        samples_.push_back(target.position());
        if (samples_.size() > samples_kept) samples_.erase(samples_.begin());
    }

    /// Along whichever of the two paths it runs, at the speed it showed over its last step.
    std::optional<Vec2> run_at(int j) const {
        const Vec2 now = samples_.back(), before = samples_[samples_.size() - 2];
        const double speed = (now - before).length();
        const Path* best = nullptr;
        double best_gap = 4, along = 0;  // px
        for (const Path& path : paths_) {
            for (double d = 0; d < path.length(); d += 1) {
                const double gap = (path.point_at_distance(d) - now).length();
                if (gap < best_gap) best = &path, best_gap = gap, along = d;
            }
        }
        if (!best) return std::nullopt;
        return best->point_at_distance(along + speed * j);
    }

    /// Along the swing's axis, as a sine of the swing's width at whichever of the three rates fits what it
    /// has seen.
    std::optional<Vec2> swing_at(int j) const {
        // The axis: through the two samples furthest apart.
        Vec2 a = samples_.front(), b = samples_.back();
        for (const Vec2 p : samples_)
            for (const Vec2 q : samples_)
                if ((q - p).length() > (b - a).length()) a = p, b = q;
        const Vec2 along = b - a;
        if (along.length() < 1e-6) return samples_.back();  // standing still
        const Vec2 u = along * (1 / along.length());
        if (std::abs(u.x) < 0.2) return std::nullopt;
        const Vec2 now = samples_.back();
        const Vec2 centre = now + u * ((centre_x - now.x) / u.x);  // the swing crosses the dart's line there
        std::vector<double> o;
        for (const Vec2 p : samples_) o.push_back((p - centre).x * u.x + (p - centre).y * u.y);
        if (o.size() < 2) return std::nullopt;
        const double v = o.back() - o[o.size() - 2];
        double best_error = -1, best_phase = 0, best_rate = 0;
        for (const double rate : swing_increments) {
            double phase = std::asin(std::clamp(o.back() / swing_amplitude, -1.0, 1.0));
            if (v < 0) phase = std::numbers::pi - phase;  // on its way back
            double error = 0;
            for (std::size_t k = 0; k < o.size(); ++k) {
                const double age = static_cast<double>(o.size() - 1 - k);
                const double e = swing_amplitude * std::sin(phase - to_radians(rate * age)) - o[k];
                error += e * e;
            }
            if (best_error < 0 || error < best_error)
                best_error = error, best_phase = phase, best_rate = rate;
        }
        return centre + u * (swing_amplitude * std::sin(best_phase + to_radians(best_rate * j)));
    }

    Rng rng_;
    double sure_ = sure_max;
    InstanceId seen_;
    std::vector<Vec2> samples_;
    std::vector<Path> paths_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<BlowgunBot>(seed); }

}  // namespace vexo::games::blowgun
