/*
 * Draws the round's buttons and tests them in the same call, so a press shows in the frame that
 * reports it. A restart is carried out here, while a menu press is only handed back to the caller.
 */
#include "shell/ui/top_buttons.h"

#include "assets/shell_common.h"

namespace vexo::shell {

bool in_round_button(Instance& owner, Draw& pen, const SpriteDef& sprite, const InRoundButton& button,
                     double centre_x) {
    World& world = owner.world();
    // The area stays put whatever centre_x is: with a centre of 450 the restart is drawn at x 850,
    // within its 785 to 900.
    const bool pressed = owner.input().touch(0).pressed && button.area.contains(world.pointer());
    if (pressed) owner.audio().play(assets::shell_common::snd_pop_dd);
    const double s = pressed ? pressed_button_scale : 1;
    pen.sprite(sprite, 0, {centre_x + button.at.x, button.at.y}, {s, s});
    return pressed;
}

void restart_in_round(World& world) { world.restart_room(); }

TopButtons::Pressed TopButtons::draw(Draw& pen, double centre_x) {
    if (!habi_botons) return Pressed::none;
    if (in_round_button(owner_, pen, assets::shell_common::spr_restart_dd, restart_button, centre_x)) {
        restart_in_round(owner_.world());
        return Pressed::restart;
    }
    if (in_round_button(owner_, pen, assets::shell_common::spr_menu_dd, menu_button, centre_x))
        return Pressed::menu;
    return Pressed::none;
}

}  // namespace vexo::shell
