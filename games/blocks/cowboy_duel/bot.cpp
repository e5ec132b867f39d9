// The bot plays against the computer. It dismisses the how-to overlay, taps READY, waits for the FIRE sign to
// show and then draws a few steps later, as a quick player would; it taps the next-round panel when it comes.

#include "games/blocks/cowboy_duel/cowboy_duel.h"
#include "games/blocks/cowboy_duel/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::cowboy_duel {

namespace {

constexpr int reaction_min = 3, reaction_max = 8;  // steps from seeing the FIRE sign to the tap

class DuelBot final : public Bot {
public:
    explicit DuelBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        if (finger.down) return {touch_up(finger.position)};
        if (shell::panel_up(world)) return {};
        const std::string_view room = world.room_name();
        if (room == rm_menu_vaquero) {
            const obj_buttons_quendra* computer = nullptr;
            world.each<obj_buttons_quendra>([&](obj_buttons_quendra& b) {
                if (b.frame_index() == 0) computer = &b;
            });
            return computer ? tap(world, computer->position()) : std::vector<InputEvent>{};
        }
        if (room != rm_vaquero2P) return {};
        if (const auto* how = world.first<obj_tutorial_how_quendra>();
            how && how->alpha >= 1 && !how->fading_out)
            return tap(world, {450, 1500});
        if (const auto* panel = world.first<obj_next_ronda>(); panel && world.step_count() % 20 == 0)
            return tap(world, panel->position());
        if (const auto* ready = world.first<oP1_ready>();
            ready && ready->visible && !ready->mover && !world.exists<obj_tutorial_how_quendra>())
            return tap(world, ready->position());
        const auto* sign = world.first<obj_fire_quendra>();
        if (!sign || !sign->shown) {
            seen_ = -1;
            return {};
        }
        if (seen_ < 0) seen_ = rng_.integer(reaction_min, reaction_max);
        if (seen_-- > 0) return {};
        return tap(world, {450, 1400});
    }

private:
    static std::vector<InputEvent> tap(World& world, Vec2 room_at) {
        return {touch_down(world.to_screen(room_at))};
    }

    Rng rng_;
    int seen_ = -1;  // steps left before the draw, once the sign is seen
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<DuelBot>(seed); }

}  // namespace vexo::games::cowboy_duel
