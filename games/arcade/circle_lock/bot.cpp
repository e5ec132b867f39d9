// The bot: it watches the needle come round to the dot, as a player does, and taps with one finger.

#include <algorithm>
#include <cmath>
#include <optional>

#include "games/arcade/circle_lock/circle_lock.h"
#include "games/arcade/circle_lock/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::circle_lock {

namespace {

constexpr Vec2 finger{450, 1350};  // screen px: anywhere does, below the circle and the panel's buttons
constexpr double aim_min = -3, aim_max = 4;  // degrees short of the dot's centre at which it taps

/// The angle of a point of the circle, as the needle's and dot's places show it.
double angle_of(Vec2 p) { return std::atan2(centre.y - p.y, p.x - centre.x) * 180 / 3.14159265358979323846; }

/// An angle brought into (-180, 180].
double signed_turn(double degrees) {
    degrees = std::fmod(degrees, 360);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

/// Starts the needle from the title, then taps each time the needle comes over the dot, a little early or
/// late as a person would. It reads the needle's way round from how it moved since the last step it saw.
class LockBot final : public Bot {
public:
    explicit LockBot(std::uint64_t seed) : rng_(seed) { aim_ = rng_.real(aim_min, aim_max); }

    std::vector<InputEvent> act(World& world) override {
        if (world.input().touch(0).down) return {touch_up(finger)};
        if (shell::panel_up(world)) return {};
        const auto* needle = world.first<obj_player_candado>();
        const auto* dot = world.first<obj_punto_candado>();
        if (!needle || !dot || !needle->visible) return {};
        const auto& texts = world.draw_list().texts;
        if (std::find(texts.begin(), texts.end(), "THE POINT") != texts.end()) return {touch_down(finger)};

        const double now = angle_of(needle->position());
        const std::optional<double> before = last_;
        last_ = now;
        if (!before) return {};
        const double moved = signed_turn(now - *before);
        if (moved == 0) return {};
        // How far the needle still has to go to the dot's centre, along its way round.
        const double ahead = signed_turn(angle_of(dot->position()) - now) * (moved > 0 ? 1 : -1);
        if (ahead > aim_ || !needle->overlaps(*dot)) return {};
        aim_ = rng_.real(aim_min, aim_max);
        last_.reset();  // it turns back: the next look measures its way anew
        return {touch_down(finger)};
    }

private:
    Rng rng_;
    double aim_ = 0;
    std::optional<double> last_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<LockBot>(seed); }

}  // namespace vexo::games::circle_lock
