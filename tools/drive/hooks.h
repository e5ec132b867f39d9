#pragma once
// What the driver asks of the collection beyond the runtime: the shell's numbers, opening a tile, knowing
// whether that tile's game is still being played, the round's panel and each game's bot. A hook that is left
// empty makes its command answer that the collection does not offer it, and the state show zeros.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/bot.h"
#include "runtime/input.h"
#include "runtime/world.h"

namespace vexo::drive {

/// The shell's numbers that every state answer carries.
struct ShellNumbers {
    int juego = 0;            // the tile of the game being played
    double score = 0;         // of juego
    double best = 0;          // of juego
    bool best_score = false;  // the running round has beaten the stored best
    bool game_over = false;   // a panel is up
    int reloj_activo = 0;     // the state of the ad-free clock
    int enable_ads = 0;       // panels left before the next full-screen advert
};

/// Runs one step of the world with these events (and any the driver holds), timed and counted as the
/// driver's own.
using StepFn = std::function<void(const std::vector<InputEvent>&)>;

using vexo::Bot;

struct DriverHooks {
    std::function<ShellNumbers(World&)> shell_numbers;
    /// Gets to the launcher and opens tile `tile` as a tap does, stepping only through `step`; stops once
    /// the tile's first room is made, before that room's first step. Returns an error text, empty on success.
    std::function<std::string(World&, int tile, const StepFn& step)> open_tile;
    /// Whether tile `tile`'s game is still the one being played.
    std::function<bool(World&, int tile)> tile_is_open;
    /// Whether the round's panel shows its buttons.
    std::function<bool(World&)> panel_up;
    /// The bot of the game being played, seeded; null when no game is open or it has none.
    std::function<std::unique_ptr<Bot>(World&, std::uint64_t seed)> make_bot;
};

/// The hooks of the real collection.
DriverHooks collection_hooks();

}  // namespace vexo::drive
