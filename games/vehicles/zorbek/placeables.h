#pragma once
// What zorbek has that nothing in the collection calls.

#include "runtime/world.h"

namespace vexo::games::zorbek {

/// Lays view 0 out for a 720 x 1280 screen (its port and the screen layer follow the view here).
void scrip_draw_gui_android(World& world);

}  // namespace vexo::games::zorbek
