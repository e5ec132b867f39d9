#pragma once
// The coin pop-up of the arcade games that pay a hit with a coin.

#include "shell/effects/effects.h"

namespace vexo::games::arcade {

/// A coin that rises 3 px per step, grows to about half size and fades away over 100 steps. Its creator may
/// change its frame (0 bolt coin, 1 star coin, 2 silver coin, 3 power orb) or its scale after making it.
class obj_coin_sube_charger final : public shell::PopUp {
public:
    obj_coin_sube_charger();
};

}  // namespace vexo::games::arcade
