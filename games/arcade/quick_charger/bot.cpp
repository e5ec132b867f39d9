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
class ChargerBot final : public Bot {
public:
    explicit ChargerBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const obj_bar_charger* bar = newest_bar(world);
        const auto* marker = world.first<obj_barrita_punto>();
        if (shell::panel_up(world) || !bar || !marker) return let_go();
        if (bar->id() != aimed_at_) {
            aimed_at_ = bar->id();
            wait_ = rng_.integer(wait_min, wait_max);
            linger_ = rng_.integer(0, linger_max);
            done_ = false;
            if (holding_) return let_go();
        }
        if (done_) return {};
        if (!holding_) {
            if (--wait_ > 0) return {};
            holding_ = true;
            return {{.kind = Kind::touch_down, .position = finger}};
        }
        const bool passed = bar->bbox().top <= aim_point(marker->position()).y;
        if (!passed || linger_-- > 0) return {};
        done_ = true;
        return let_go();
    }

private:
    std::vector<InputEvent> let_go() {
        if (!holding_) return {};
        holding_ = false;
        return {{.kind = Kind::touch_up, .position = finger}};
    }

    Rng rng_;
    InstanceId aimed_at_;
    int wait_ = 0;
    int linger_ = 0;
    bool done_ = false;
    bool holding_ = false;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<ChargerBot>(seed); }

}  // namespace vexo::games::quick_charger
