#pragma once
// What the shell knows of the games, without including any: the launcher's tiles, the first room each one
// opens, and the links the launcher and the shares use. The application hands it over before the world
// starts.

#include <array>
#include <string>
#include <string_view>

#include "runtime/world.h"
#include "shell/state.h"

namespace vexo::shell {

/// One launcher tile.
struct TileEntry {
    std::string_view name;        // as written on the tile
    std::string_view first_room;  // the room the tile opens; empty for the store tile
};

/// The tile that opens another game's store page instead of a room.
inline constexpr int store_tile = tile_count - 1;

/// The link settings the launcher and the shares use.
struct Links {
    std::string privacy_policy;     // the page the consent links to
    std::string other_game_store;   // the store page of another game by the same maker (the store tile)
    std::string collection_store;   // the collection's own store page, added to every share
    std::string second_share_link;  // the link of the whole-screen share
    std::string music_credit;       // the page of the music's credits, which a game's title may open
    std::string time_service;       // the web time service's base address, ending in "/"; empty: none
    std::string promo_video;        // the promotional video that the cowboy duel's menu opens
};

struct Catalogue {
    std::array<TileEntry, tile_count> tiles{};
    Links links;
};

/// Hands the world its catalogue; the launcher reads it.
void set_catalogue(World& world, Catalogue catalogue);
const Catalogue& catalogue(World& world);

}  // namespace vexo::shell
