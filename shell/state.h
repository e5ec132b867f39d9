#pragma once
// The collection's own globals: which game is running, the scores of every tile, the panel and the
// ad-free state. One per world, owned by the world (World::state<Shell>()).

#include <array>
#include <cstdint>
#include <string>

#include "runtime/world.h"

namespace vexo::shell {

inline constexpr int tile_count = 32;  // score slots and launcher tiles; tile 31 opens a store page
inline constexpr int game_count = 31;

/// The game-over panel's layout, and the celebration's.
enum class PanelLayout : std::uint8_t { full, compact };

/// The ad-free time bought by a rewarded video (`reloj_activo`).
enum class AdFree : std::uint8_t {
    off,       // no ad-free time
    counting,  // the clock runs
    ran_out,   // it ran out outside the launcher: the round in play ends on the time-up screen
};

struct Shell {
    int juego = 0;                                  // tile index of the game being played
    std::array<double, tile_count> actual_score{};  // running score of each game
    std::array<double, tile_count> mejor_score{};   // stored best of each game
    bool best_score = false;                        // the running round has beaten the stored best
    bool game_over = false;                         // a panel (or the launcher's quit dialog) is up
    PanelLayout option_room = PanelLayout::full;
    AdFree reloj_activo = AdFree::off;
    int enable_ads = 5;  // panels left before the next full-screen advert
    double v_time = 0;   // frame counter that drives pulsing scales and tilts

    bool primera_vez = true;      // start-up flag
    bool politica_priv = false;   // privacy consent ticked
    bool turn_left_tuto = false;  // one-time tutorial marks of this run
    bool haa_haa_tuto = false;
    bool block1111 = false;

    // Launcher.
    int current_level = -1;               // tile last released or opened
    int page = 0;                         // launcher page shown, 0..7
    std::array<int, tile_count> stars{};  // star marks of the tiles, 0..3

    // Ad-free clock (hours, minutes, seconds left).
    int hours = 0, minutes = 5, seconds = 20;
    bool test_banner = true;  // draw the grey band where the banner goes

    double& score() { return actual_score[static_cast<std::size_t>(juego)]; }
    double best() const { return mejor_score[static_cast<std::size_t>(juego)]; }
};

/// The shell's globals of a world.
inline Shell& shell(World& world) { return world.state<Shell>(); }
inline Shell& shell(const Instance& inst) { return inst.world().state<Shell>(); }

}  // namespace vexo::shell
