#pragma once
// The collection: every room of the shell and of the games, in the order the world starts them, and the
// games' bots by tile.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/bot.h"
#include "runtime/world.h"
#include "shell/catalogue.h"

namespace vexo {

/// Adds every room of the collection to a fresh world.
void add_collection(World& world, shell::Links links = {});

/// The tiles that lead to a game, in launcher order.
std::vector<int> game_tiles();

/// The bot of the game behind a launcher tile, seeded; null for a tile without a game.
std::unique_ptr<Bot> make_bot(int tile, World& world, std::uint64_t seed);

}  // namespace vexo
