/*
 * Fills in the callbacks through which the driver looks at the shell and plays its games, so that
 * the driver itself needs no knowledge of rooms or tiles. The callbacks keep no state: each reads
 * the world it is handed, and the shell's juego decides which tile is meant.
 */
#include "app/collection.h"
#include "app/road.h"
#include "shell/catalogue.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/startup/startup.h"
#include "shell/state.h"
#include "tools/drive/hooks.h"

namespace vexo::drive {

namespace {

constexpr std::string_view launcher = "rSelect";
constexpr std::string_view start_up = "rLoad";

/// Whether tile `tile`'s game is the one being played: the shell names it and none of its own rooms runs.
bool tile_is_open(World& world, int tile) {
    const std::string_view room = world.room_name();
    // The number alone is not enough: in the launcher, start-up and time-up rooms the tile counts
    // as closed even if juego still names it.
    return shell::shell(world).juego == tile && room != launcher && room != start_up &&
           room != shell::room_names::time_up;
}

}  // namespace

DriverHooks collection_hooks() {
    DriverHooks hooks;
    hooks.shell_numbers = [](World& world) {
        const shell::Shell& s = shell::shell(world);
        const bool known_game = s.juego >= 0 && s.juego < shell::tile_count;
        // Index 0 only keeps the subscript in range; without a known game both scores are reported
        // as 0.
        const auto tile = static_cast<std::size_t>(known_game ? s.juego : 0);
        return ShellNumbers{.juego = s.juego,
                            .score = known_game ? s.actual_score[tile] : 0,
                            .best = known_game ? s.mejor_score[tile] : 0,
                            .best_score = s.best_score,
                            .game_over = s.game_over,
                            .reloj_activo = static_cast<int>(s.reloj_activo),
                            .enable_ads = s.enable_ads};
    };
    hooks.open_tile = road::open_tile;
    hooks.tile_is_open = tile_is_open;
    hooks.panel_up = [](World& world) { return world.exists<shell::obj_botone_menu>(); };
    hooks.make_bot = [](World& world, std::uint64_t seed) {
        const int tile = shell::shell(world).juego;
        // A null bot makes the driver answer that no game with a bot is open.
        return tile_is_open(world, tile) ? make_bot(tile, world, seed) : nullptr;
    };
    return hooks;
}

}  // namespace vexo::drive
