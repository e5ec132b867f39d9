#pragma once
// How the collection adds a room: with the rules the advert manager and the reward clock follow in it.

#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/world.h"

namespace vexo::shell {

/// Rooms that parts of the shell go to by name.
namespace room_names {
inline constexpr std::string_view launcher = "rSelect";
inline constexpr std::string_view time_up = "rm_end_time";
}  // namespace room_names

/// What the advert manager does with the bottom banner while this room runs: `show` makes the banner
/// appear whenever no ad-free time runs, `remove` takes it away; with `keep` a banner once shown stays
/// until a removal room is entered.
enum class Banner : unsigned char { keep, show, remove };
/// The grey band that marks where the banner goes, drawn while no ad-free time runs: `shown` and
/// `hidden` set it from the room's second frame on, `keep` leaves it as the room before left it.
enum class Band : unsigned char { keep, shown, hidden };

struct RoomAds {
    Banner banner = Banner::keep;
    Band band = Band::keep;
};

/// Adds a room to the world with its advert rules. Entering the launcher also makes the reward clock on
/// the first visit.
void add_room(World& world, RoomDef room, RoomAds ads = {});
/// The advert rules of a room; rooms added without any keep everything as it is.
RoomAds room_ads(World& world, std::string_view room);

}  // namespace vexo::shell
