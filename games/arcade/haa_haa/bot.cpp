// The bot: it watches the player and the pillars ahead, as a player does, and answers with one finger.

#include <cmath>

#include "games/arcade/haa_haa/haa_haa.h"
#include "games/arcade/haa_haa/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::haa_haa {

namespace {

constexpr Vec2 finger{450, 1000};                                // screen px: anywhere does
constexpr double fall_gravity = gravity / metres_per_px / 3600;  // px per step per step, as it looks
constexpr double aim_slack = 14;  // px either side of a pillar's middle where it means to land

/// Hangs on, lets go when the fall would land on the middle of a pillar ahead (its coin first), and grabs
/// the ceiling again at the top of the bounce. It reads the fall from the player's place and speed.
class HaaBot final : public Bot {
public:
    explicit HaaBot(std::uint64_t seed) : rng_(seed) { aim_ = rng_.real(-aim_slack, aim_slack); }

    std::vector<InputEvent> act(World& world) override {
        const bool holding = world.input().touch(0).down;
        const auto* player = world.first<obj_player_haa>();
        if (shell::panel_up(world) || !player)
            return holding ? std::vector{touch_up(finger)} : std::vector<InputEvent>{};
        const Vec2 p = player->position();
        const Vec2 v = player->velocity();
        if (world.state<HaaState>().play) return {touch_down(finger)};  // leaves the title, hanging at once

        if (holding) {
            if (!player->hanging()) return {touch_up(finger)};
            if (!lands_well(world, p, v)) return {};
            rose_ = false;
            aim_ = rng_.real(-aim_slack, aim_slack);
            return {touch_up(finger)};
        }
        // In the air: grab at the top of the bounce.
        if (v.y < -2) rose_ = true;
        if (rose_ && v.y > -fall_gravity) {
            rose_ = false;
            return {touch_down(finger)};
        }
        return {};
    }

private:
    /// Where a fall from here would meet a pillar top, and whether that is near the pillar's middle.
    bool lands_well(World& world, Vec2 p, Vec2 v) {
        bool good = false;
        world.each<obj_wall_haa2>([&](obj_wall_haa2& pillar) {
            const double drop = pillar_top(pillar.y) - player_radius - p.y;
            if (drop <= 0) return;
            const double t = std::sqrt(2 * drop / fall_gravity);
            const double land = p.x + v.x * t;
            const double half = pillar.width() / 2 - player_radius;
            if (pillar.x + aim_ < p.x - 1) return;  // behind: nothing to gain
            if (std::abs(land - (pillar.x + aim_)) < std::min(half, 10.0 + v.x)) good = true;
        });
        return good;
    }

    Rng rng_;
    double aim_ = 0;
    bool rose_ = false;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<HaaBot>(seed); }

}  // namespace vexo::games::haa_haa
