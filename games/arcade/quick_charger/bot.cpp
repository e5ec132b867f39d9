// The bot: it watches the bars and the marker, as a player does, and answers with one finger.

#include "games/arcade/quick_charger/objects.h"
#include "games/arcade/quick_charger/quick_charger.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::quick_charger {

namespace {

using Kind = InputEvent::Kind;

constexpr Vec2 finger{450, 1150};           // screen px: anywhere does, away from the panel's buttons
constexpr int wait_min = 6, wait_max = 24;  // steps it looks at a new bar before it holds
constexpr int linger_max = 3;               // steps it may hold on after the top has passed the marker

/// The bar that came last: the one there is to fill.
const obj_bar_charger* newest_bar(World& world) {
    const obj_bar_charger* newest = nullptr;
    world.each<obj_bar_charger>([&](obj_bar_charger& b) { newest = &b; });
    return newest;
}

/// Holds each new bar until its top has passed the marker, and lets go a little late, as a person would.
/// It may be made afresh at any step: what it must know it reads from the screen and its own finger.
class ChargerBot final : public Bot {
public:
    explicit ChargerBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const bool holding = world.input().touch(0).down;
        const obj_bar_charger* bar = newest_bar(world);
        const auto* marker = world.first<obj_barrita_punto>();
        if (shell::panel_up(world) || !bar || !marker || !bar->live()) return let_go(holding);
        if (bar->id() != seen_) {
            // A bar met at the bot's first look is taken at once.
            wait_ = seen_ || first_look_done_ ? rng_.integer(wait_min, wait_max) : 0;
            linger_ = rng_.integer(0, linger_max);
            seen_ = bar->id();
        }
        first_look_done_ = true;
        if (!holding) {
            // An empty bar is to be filled; one with a charge has been let go already.
            if (bar->charge() > 0 || --wait_ > 0) return {};
            return {{.kind = Kind::touch_down, .position = finger}};
        }
        const bool passed = bar->bbox().top <= aim_point(marker->position()).y;
        if (!passed || linger_-- > 0) return {};
        return let_go(holding);
    }

private:
    static std::vector<InputEvent> let_go(bool holding) {
        if (!holding) return {};
        return {{.kind = Kind::touch_up, .position = finger}};
    }

    Rng rng_;
    InstanceId seen_;
    bool first_look_done_ = false;
    int wait_ = 0;
    int linger_ = 0;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<ChargerBot>(seed); }

}  // namespace vexo::games::quick_charger
