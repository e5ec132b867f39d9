// Effect objects that a room may place but none does.

#include "shell/effects/palette.h"

namespace vexo::shell {

void obj_control_colores::on_create() { cycler.start(rng().integer(1, palette_size)); }

void obj_control_colores::on_key_press(Key key) {
    if (key == Key::z) cycler.advance(after_key);
}

}  // namespace vexo::shell
