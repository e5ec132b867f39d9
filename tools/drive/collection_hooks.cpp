#include "shell/state.h"
#include "tools/drive/hooks.h"

namespace vexo::drive {

// The shell's globals give the numbers of every state answer. Opening tiles, knowing the open game and
// its bot are the shell's and the games' to fill in; each empty hook makes its command answer an error.
DriverHooks collection_hooks() {
    DriverHooks hooks;
    hooks.shell_numbers = [](World& world) {
        const shell::Shell& s = shell::shell(world);
        const bool known_game = s.juego >= 0 && s.juego < shell::tile_count;
        const auto tile = static_cast<std::size_t>(known_game ? s.juego : 0);
        return ShellNumbers{.juego = s.juego,
                            .score = known_game ? s.actual_score[tile] : 0,
                            .best = known_game ? s.mejor_score[tile] : 0,
                            .best_score = s.best_score,
                            .game_over = s.game_over,
                            .reloj_activo = static_cast<int>(s.reloj_activo),
                            .enable_ads = s.enable_ads};
    };
    return hooks;
}

}  // namespace vexo::drive
