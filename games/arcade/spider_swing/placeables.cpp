// An object of the spider swing group that a room may place but none does.

#include <algorithm>
#include <string>

#include "games/arcade/spider_swing/placeables.h"
#include "shell/effects/effects.h"
#include "shell/effects/shake.h"

namespace vexo::games::spider_swing {

void obj_global_perdio::on_create() {
    world().create<shell::obj_fade_in>(position());
    shell::scr_shake(world(), 0);
    show.start(show_after);
}

void obj_global_perdio::on_draw(Draw& pen) {
    if (!showing_) return;
    drop_ = std::min(drop_ + drop_speed, drop_length);
    const View& view = world().view();
    pen.text(
        {view.centre().x, view.position.y - drop_length + drop_}, std::to_string(static_cast<int>(metros)),
        {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .color = Color::rgb(0, 0, 255)});
}

}  // namespace vexo::games::spider_swing
