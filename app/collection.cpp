/*
 * Joins the shell and the games into one world through a constant table that pairs a tile number
 * with a game's room-adding function and its bot maker. add_collection walks the table once to
 * fill the world, after the tile table and the shell's own rooms are in. game_tiles and make_bot
 * read the same table, so one new row there serves all three. The table has 31 rows for 32 tiles,
 * because the last tile opens a store page and has no game. Nothing is kept here between calls:
 * the world belongs to the caller and the table is fixed at compile time.
 */
#include "app/collection.h"

#include <array>
#include <stdexcept>
#include <string>

#include "app/tiles.h"
#include "games/arcade/blowgun/blowgun.h"
#include "games/arcade/circle_lock/circle_lock.h"
#include "games/arcade/dont_touch_spike/dont_touch_spike.h"
#include "games/arcade/fly_ball_color/fly_ball_color.h"
#include "games/arcade/haa_haa/haa_haa.h"
#include "games/arcade/pixel/pixel.h"
#include "games/arcade/quick_charger/quick_charger.h"
#include "games/arcade/rise_up/rise_up.h"
#include "games/arcade/spider_swing/spider_swing.h"
#include "games/ball/ball_drop/ball_drop.h"
#include "games/ball/basket_happy/basket_happy.h"
#include "games/ball/basketball_king/basketball_king.h"
#include "games/ball/bounce_hoops/bounce_hoops.h"
#include "games/ball/chuta_hole/chuta_hole.h"
#include "games/ball/double_juggle/double_juggle.h"
#include "games/ball/finger_ball/finger_ball.h"
#include "games/ball/soccer_star/soccer_star.h"
#include "games/ball/touch_ball/touch_ball.h"
#include "games/blocks/air_hockey/air_hockey.h"
#include "games/blocks/block_drop/block_drop.h"
#include "games/blocks/block_shooter/block_shooter.h"
#include "games/blocks/cowboy_duel/cowboy_duel.h"
#include "games/blocks/no_stop_ball/no_stop_ball.h"
#include "games/blocks/snake_circle/snake_circle.h"
#include "games/vehicles/battle_aerial/battle_aerial.h"
#include "games/vehicles/car_drift/car_drift.h"
#include "games/vehicles/flip_the_gun/flip_the_gun.h"
#include "games/vehicles/orbit/orbit.h"
#include "games/vehicles/police_chase/police_chase.h"
#include "games/vehicles/turn_left/turn_left.h"
#include "games/vehicles/zorbek/zorbek.h"
#include "shell/ads/ads.h"
#include "shell/launcher/launcher.h"
#include "shell/startup/startup.h"

namespace vexo {

namespace {

/// A game of the collection: its tile, its rooms and its bot.
struct Game {
    // The index of the game's row in tile_table, and the key make_bot searches by. Numbers must
    // not repeat: the search stops at the first match, so a second row with the same number would
    // never give its bot.
    int tile;
    // Plain function pointers carry no state of their own, which lets the whole catalogue be
    // constexpr.
    void (*add_rooms)(World&);
    // Gives the caller ownership of a new bot; the world is only lent. A game may leave that
    // argument unused, as the blowgun does, whose bot is handed the world in act instead.
    std::unique_ptr<Bot> (*make_bot)(World&, std::uint64_t seed);
};

// The catalogue: one line a game, by tile.
constexpr std::array catalogue{
    Game{games::finger_ball::tile, games::finger_ball::add_rooms, games::finger_ball::make_bot},
    Game{games::zorbek::tile, games::zorbek::add_rooms, games::zorbek::make_bot},
    Game{games::basket_happy::tile, games::basket_happy::add_rooms, games::basket_happy::make_bot},
    Game{games::cowboy_duel::tile, games::cowboy_duel::add_rooms, games::cowboy_duel::make_bot},
    Game{games::bounce_hoops::tile, games::bounce_hoops::add_rooms, games::bounce_hoops::make_bot},
    Game{games::touch_ball::tile, games::touch_ball::add_rooms, games::touch_ball::make_bot},
    Game{games::block_drop::tile, games::block_drop::add_rooms, games::block_drop::make_bot},
    Game{games::police_chase::tile, games::police_chase::add_rooms, games::police_chase::make_bot},
    Game{games::dont_touch_spike::tile, games::dont_touch_spike::add_rooms,
         games::dont_touch_spike::make_bot},
    Game{games::flip_the_gun::tile, games::flip_the_gun::add_rooms, games::flip_the_gun::make_bot},
    Game{games::quick_charger::tile, games::quick_charger::add_rooms, games::quick_charger::make_bot},
    Game{games::air_hockey::tile, games::air_hockey::add_rooms, games::air_hockey::make_bot},
    Game{games::rise_up::tile, games::rise_up::add_rooms, games::rise_up::make_bot},
    Game{games::pixel::tile, games::pixel::add_rooms, games::pixel::make_bot},
    Game{games::blowgun::tile, games::blowgun::add_rooms, games::blowgun::make_bot},
    Game{games::basketball_king::tile, games::basketball_king::add_rooms, games::basketball_king::make_bot},
    Game{games::spider_swing::tile, games::spider_swing::add_rooms, games::spider_swing::make_bot},
    Game{games::fly_ball_color::tile, games::fly_ball_color::add_rooms, games::fly_ball_color::make_bot},
    Game{games::orbit::tile, games::orbit::add_rooms, games::orbit::make_bot},
    Game{games::ball_drop::tile, games::ball_drop::add_rooms, games::ball_drop::make_bot},
    Game{games::double_juggle::tile, games::double_juggle::add_rooms, games::double_juggle::make_bot},
    Game{games::block_shooter::tile, games::block_shooter::add_rooms, games::block_shooter::make_bot},
    Game{games::haa_haa::tile, games::haa_haa::add_rooms, games::haa_haa::make_bot},
    Game{games::snake_circle::tile, games::snake_circle::add_rooms, games::snake_circle::make_bot},
    Game{games::soccer_star::tile, games::soccer_star::add_rooms, games::soccer_star::make_bot},
    Game{games::turn_left::tile, games::turn_left::add_rooms, games::turn_left::make_bot},
    Game{games::chuta_hole::tile, games::chuta_hole::add_rooms, games::chuta_hole::make_bot},
    Game{games::no_stop_ball::tile, games::no_stop_ball::add_rooms, games::no_stop_ball::make_bot},
    Game{games::car_drift::tile, games::car_drift::add_rooms, games::car_drift::make_bot},
    Game{games::battle_aerial::tile, games::battle_aerial::add_rooms, games::battle_aerial::make_bot},
    Game{games::circle_lock::tile, games::circle_lock::add_rooms, games::circle_lock::make_bot},
};

}  // namespace

// Runs before the world starts and fills it in a fixed order: tiles and links, the shell's rooms,
// then the games by catalogue row. If it throws part way, the rooms added up to then stay, so that
// world is only partly filled.
void add_collection(World& world, shell::Links links) {
    // links is moved from here, so it must not be read further down.
    add_tiles(world, std::move(links));
    // The start-up room comes first: the collection starts there.
    shell::add_startup_rooms(world);
    shell::add_launcher_room(world);
    shell::add_ads_rooms(world);
    // Each game is checked straight after its own rooms are added, so the error names the first
    // game that does not match its tile, and no later game is added.
    for (const Game& game : catalogue) {
        // For the blowgun, tile 14 gives first_room rm_cerbatana, the name its add_rooms has just
        // registered. at() also checks the number itself: one outside 0..31 throws
        // std::out_of_range before a room is looked up.
        game.add_rooms(world);
        // The tile's own entry names the room it opens; the game must have made it.
        if (!world.find_room(tile_table.at(game.tile).first_room))
            throw std::logic_error("tile " + std::to_string(game.tile) + " opens a room its game lacks");
    }
}

// Copies the numbers out row by row without sorting, so the result is in launcher order only while
// the catalogue's rows are kept in that order. The store tile has no row and is left out.
std::vector<int> game_tiles() {
    std::vector<int> tiles;
    for (const Game& game : catalogue) tiles.push_back(game.tile);
    return tiles;
}

// Compares the number with each row instead of using it as an index, so -1 or 99 needs no range
// check and simply finds nothing. The seed goes to the game's own maker unchanged.
std::unique_ptr<Bot> make_bot(int tile, World& world, std::uint64_t seed) {
    for (const Game& game : catalogue)
        if (game.tile == tile) return game.make_bot(world, seed);
    return nullptr;
}

}  // namespace vexo
