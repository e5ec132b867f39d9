#include "shell/rooms.h"

#include "shell/ads/ads.h"
#include "shell/state.h"

namespace vexo::shell {

namespace {

struct RoomRules {
    std::unordered_map<std::string, RoomAds> by_room;
};

}  // namespace

void add_room(World& world, RoomDef room, RoomAds ads) {
    world.state<RoomRules>().by_room[room.name] = ads;
    const bool launcher = room.name == room_names::launcher;
    // No panel is up when a room starts: a game_over left by an in-round restart, a menu icon or the quit
    // dialog would make the next round unplayable.
    room.setup = [setup = std::move(room.setup), launcher](World& w) {
        shell(w).game_over = false;
        if (launcher) ensure_reward_clock(w);
        if (setup) setup(w);
    };
    world.add_room(std::move(room));
}

RoomAds room_ads(World& world, std::string_view room) {
    const auto& rules = world.state<RoomRules>().by_room;
    const auto it = rules.find(std::string(room));
    return it == rules.end() ? RoomAds{} : it->second;
}

}  // namespace vexo::shell
