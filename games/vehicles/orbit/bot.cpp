// The bot: it watches the shots in flight and the player's way round the ring, and taps to turn back when
// the way ahead meets a shot and the way back does not.

#include <algorithm>
#include <limits>

#include "games/vehicles/orbit/objects.h"
#include "games/vehicles/orbit/orbit.h"
#include "runtime/rng.h"

namespace vexo::games::orbit {

namespace {

constexpr Vec2 finger{450, 1200};  // screen px: below the ring, clear of the top buttons
constexpr int horizon = 30;        // steps it looks ahead
constexpr double safe_gap = 58;    // px between the player's and a shot's centres that it keeps
constexpr int fading_life = 11;    // steps a shot lasts once it fades from full
constexpr int life_unknown = 28;   // steps a shot at full opacity may still last

/// The nearest any shot comes to the player over the next steps, if it turns by `turn` a step from `dir`.
double closest_shot(World& world, double dir, double turn) {
    double closest = std::numeric_limits<double>::infinity();
    world.each<o_bullet_orbit>([&](o_bullet_orbit& shot) {
        const int life = shot.ocultar ? static_cast<int>(shot.alpha / shot_fade) + 1 : life_unknown;
        for (int j = 1; j <= std::min(horizon, life); ++j) {
            const Vec2 player = ring_point(dir + turn * (j - 1));
            const Vec2 at = shot.position() + shot.velocity() * j;
            closest = std::min(closest, point_distance(player, at));
        }
    });
    return closest;
}

/// Starts the player clockwise, then turns back only when a shot would meet the way ahead and the way back
/// is clearer. It reads the ring, the player's way and the shots from the screen at each step.
class OrbitBot final : public Bot {
public:
    explicit OrbitBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        if (world.input().touch(0).down) return {touch_up(finger)};
        const auto* player = world.first<o_player_orbit>();
        if (!player || !player->visible) return {};
        if (!player->mover) return {touch_down(finger)};
        const double turn = turn_of(player->lado);
        const double ahead = closest_shot(world, player->dir, turn);
        if (ahead >= gap_) return {};
        const double back = closest_shot(world, player->dir, -turn);
        if (back <= ahead) return {};
        return {touch_down(finger)};
    }

private:
    Rng rng_;
    double gap_ = rng_.real(safe_gap - 4, safe_gap + 4);  // px it keeps from the shots, its own
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<OrbitBot>(seed); }

}  // namespace vexo::games::orbit
