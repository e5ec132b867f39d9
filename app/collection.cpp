#include "app/collection.h"

#include <array>

#include "games/ball/basketball_king/basketball_king.h"
#include "shell/startup/startup.h"

namespace vexo {

namespace {

/// A game of the collection: its tile, its rooms and its bot.
struct Game {
    int tile;
    void (*add_rooms)(World&);
    std::unique_ptr<Bot> (*make_bot)(World&, std::uint64_t seed);
};

// The catalogue: one line a game.
constexpr std::array<Game, 1> catalogue{{
    {15, games::basketball_king::add_rooms, games::basketball_king::make_bot},
}};

}  // namespace

void add_collection(World& world) {
    // The start-up room comes first: the collection starts there.
    shell::add_startup_rooms(world);
    for (const Game& game : catalogue) game.add_rooms(world);
}

std::unique_ptr<Bot> make_bot(int tile, World& world, std::uint64_t seed) {
    for (const Game& game : catalogue)
        if (game.tile == tile) return game.make_bot(world, seed);
    return nullptr;
}

}  // namespace vexo
