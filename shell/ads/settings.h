#pragma once
// What the adverts and the shares take from the settings: the ad network's units and the shared links. The
// application fills these from its settings file before the collection starts; empty values set nothing up.

#include <string>

#include "runtime/world.h"

namespace vexo::shell {

struct AdUnits {
    std::string app_id;
    std::string banner;
    std::string interstitial;
    std::string rewarded;
    std::string rewarded_reload;  // the rewarded-video unit that the reloads after a full-screen advert use
    std::string test_devices;     // comma-separated
    int banner_kind = 6;
};

struct ShareLinks {
    std::string
        collection_store;  // the collection's store page, added to the launcher's and the panel's shares
    std::string second_share_link;  // what the whole-screen share adds instead
};

inline AdUnits& ad_units(World& world) { return world.state<AdUnits>(); }
inline ShareLinks& share_links(World& world) { return world.state<ShareLinks>(); }

}  // namespace vexo::shell
