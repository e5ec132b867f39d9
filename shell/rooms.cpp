#include "shell/rooms.h"

#include "shell/ads/ads.h"

namespace vexo::shell {

namespace {

struct RoomRules {
    std::unordered_map<std::string, RoomAds> by_room;
};

}  // namespace

void add_room(World& world, RoomDef room, RoomAds ads) {
    world.state<RoomRules>().by_room[room.name] = ads;
    if (room.name == room_names::launcher) {
        room.setup = [setup = std::move(room.setup)](World& w) {
            ensure_reward_clock(w);
            if (setup) setup(w);
        };
    }
    world.add_room(std::move(room));
}

RoomAds room_ads(World& world, std::string_view room) {
    const auto& rules = world.state<RoomRules>().by_room;
    const auto it = rules.find(std::string(room));
    return it == rules.end() ? RoomAds{} : it->second;
}

}  // namespace vexo::shell
