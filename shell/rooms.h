#pragma once
// How the collection adds a room: with the rules the advert manager and the reward clock follow in it.

#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/world.h"

namespace vexo::shell {

/// What the advert manager does with the bottom banner while this room runs.
enum class Banner : unsigned char { keep, show, remove };
/// The grey band that marks where the banner goes, while no ad-free time runs.
enum class Band : unsigned char { keep, shown, hidden };

struct RoomAds {
    Banner banner = Banner::keep;
    Band band = Band::keep;
};

/// Adds a room to the world with its advert rules.
void add_room(World& world, RoomDef room, RoomAds ads = {});
/// The advert rules of a room; rooms added without any keep everything as it is.
RoomAds room_ads(World& world, std::string_view room);

}  // namespace vexo::shell
