// Objects that a room may place but none does.

#include "games/blocks/snake_circle/objects.h"

namespace vexo::games::snake_circle {

void o_go_controler_snake_circle::on_create() { settle.start(15); }

void o_title_text_snake_circle::on_draw(Draw& pen) {
    const double s = align == 0 ? 1.3 : 1.7;
    pen.text(position(), text,
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {s, s}});
}

}  // namespace vexo::games::snake_circle
