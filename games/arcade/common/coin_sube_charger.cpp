#include "games/arcade/common/coin_sube_charger.h"

#include "assets/arcade_common.h"

namespace vexo::games::arcade {

namespace {

// It grows by 0.03 while below 0.5, so it ends at 0.52 after 14 steps; it fades by 0.01 a step from the
// start.
constexpr shell::PopUpLook coin_look{.sprite = &assets::arcade_common::spr_coin_sube_charger,
                                     .start_scale = 0.1,
                                     .growth = 0.03,
                                     .full_scale = 0.52,
                                     .fade_from_scale = 0.05,
                                     .fade = 0.01,
                                     .velocity = {0, -3},
                                     .depth = -50};

}  // namespace

obj_coin_sube_charger::obj_coin_sube_charger() : PopUp(coin_look) {}

}  // namespace vexo::games::arcade
