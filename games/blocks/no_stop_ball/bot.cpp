// The bot: it keeps its finger on the lowest block, as a player pours the stream at the nearest danger.

#include "games/blocks/no_stop_ball/no_stop_ball.h"
#include "games/blocks/no_stop_ball/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::no_stop_ball {

namespace {

constexpr Vec2 start_at{360, 600};  // room px: the first press, in the firing zone
constexpr double lowest_aim = 120;  // room px: below the top band, where aiming works
constexpr double wobble = 24;       // px of its own unsteadiness around a block's centre
constexpr int retarget_every = 20;  // steps between two looks for the lowest block

/// Holds one finger down from the first press on and follows the lowest block that still has points. It
/// may be made afresh at any step: it reads the blocks and its own finger from the screen.
class NoStopBot final : public Bot {
public:
    explicit NoStopBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const bool holding = world.input().touch(0).down;
        if (shell::panel_up(world) || shell::shell(world).game_over) {
            if (holding) return {touch_up(world.input().touch(0).position)};
            return {};
        }
        if (--look_ <= 0) {
            look_ = retarget_every;
            target_ = aim_at(world);
            offset_ = {rng_.real(-wobble, wobble), rng_.real(-wobble / 2, wobble / 2)};
        }
        const Vec2 at = world.to_screen(target_ + offset_);
        if (!holding) return {touch_down(at)};
        return {touch_move(at)};
    }

private:
    static Vec2 aim_at(World& world) {
        const ocuadro_nostop* lowest = nullptr;
        world.each<ocuadro_nostop>([&](const ocuadro_nostop& b) {
            if (b.vida < 1) return;
            if (!lowest || b.y > lowest->y) lowest = &b;
        });
        if (!lowest) return start_at;
        return {lowest->x, std::max(lowest->y, lowest_aim)};
    }

    Rng rng_;
    int look_ = 0;
    Vec2 target_ = start_at;
    Vec2 offset_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<NoStopBot>(seed); }

}  // namespace vexo::games::no_stop_ball
