#pragma once
// What the adverts take from the settings: the ad network's units.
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

inline AdUnits& ad_units(World& world) { return world.state<AdUnits>(); }

}  // namespace vexo::shell
