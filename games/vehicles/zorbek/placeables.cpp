// What nothing in the collection calls or places.

#include "games/vehicles/zorbek/placeables.h"

namespace vexo::games::zorbek {

void scrip_draw_gui_android(World& world) { world.view().size = {720, 1280}; }

}  // namespace vexo::games::zorbek
