#pragma once
// The launcher's tiles: each game's name and the first room it opens.

#include <array>

#include "shell/catalogue.h"

namespace vexo {

/// The 32 tiles in launcher order; the last opens another game's store page.
extern const std::array<shell::TileEntry, shell::tile_count> tile_table;

/// Hands the shell the tile table and the link settings, before the world starts.
void add_tiles(World& world, shell::Links links);

}  // namespace vexo
