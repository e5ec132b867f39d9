#include "app/collection.h"

#include <array>

#include "app/tiles.h"
#include "games/arcade/quick_charger/quick_charger.h"
#include "games/ball/ball_drop/ball_drop.h"
#include "games/ball/basketball_king/basketball_king.h"
#include "games/ball/bounce_hoops/bounce_hoops.h"
#include "games/ball/chuta_hole/chuta_hole.h"
#include "games/ball/double_juggle/double_juggle.h"
#include "games/ball/soccer_star/soccer_star.h"
#include "games/ball/touch_ball/touch_ball.h"
#include "games/blocks/block_drop/block_drop.h"
#include "games/vehicles/turn_left/turn_left.h"
#include "shell/ads/ads.h"
#include "shell/launcher/launcher.h"
#include "shell/startup/startup.h"

namespace vexo {

namespace {

/// A game of the collection: its tile, its rooms and its bot.
struct Game {
    int tile;
    void (*add_rooms)(World&);
    std::unique_ptr<Bot> (*make_bot)(World&, std::uint64_t seed);
};

// The catalogue: one line a game, by tile.
constexpr std::array catalogue{
    Game{4, games::bounce_hoops::add_rooms, games::bounce_hoops::make_bot},
    Game{5, games::touch_ball::add_rooms, games::touch_ball::make_bot},
    Game{6, games::block_drop::add_rooms, games::block_drop::make_bot},
    Game{10, games::quick_charger::add_rooms, games::quick_charger::make_bot},
    Game{15, games::basketball_king::add_rooms, games::basketball_king::make_bot},
    Game{19, games::ball_drop::add_rooms, games::ball_drop::make_bot},
    Game{20, games::double_juggle::add_rooms, games::double_juggle::make_bot},
    Game{24, games::soccer_star::add_rooms, games::soccer_star::make_bot},
    Game{25, games::turn_left::add_rooms, games::turn_left::make_bot},
    Game{26, games::chuta_hole::add_rooms, games::chuta_hole::make_bot},
};

}  // namespace

void add_collection(World& world, shell::Links links) {
    add_tiles(world, std::move(links));
    // The start-up room comes first: the collection starts there.
    shell::add_startup_rooms(world);
    shell::add_launcher_room(world);
    shell::add_ads_rooms(world);
    for (const Game& game : catalogue) game.add_rooms(world);
}

std::unique_ptr<Bot> make_bot(int tile, World& world, std::uint64_t seed) {
    for (const Game& game : catalogue)
        if (game.tile == tile) return game.make_bot(world, seed);
    return nullptr;
}

}  // namespace vexo
