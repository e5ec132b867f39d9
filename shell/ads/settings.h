#pragma once
// What the adverts and the shares take from the settings: the ad network's units and the second share link.
// The application fills these from its settings file before the collection starts; empty values set nothing
// up.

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

/// The link the whole-screen share adds; the collection's store page, which the launcher's and the panel's
/// shares add, comes with the catalogue's links.
struct ShareLinks {
    std::string second_share_link;
};

inline AdUnits& ad_units(World& world) { return world.state<AdUnits>(); }
inline ShareLinks& share_links(World& world) { return world.state<ShareLinks>(); }

}  // namespace vexo::shell
