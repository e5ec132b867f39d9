// Share objects that nothing in the collection makes; a room may place them.
#include <cmath>
#include <system_error>

#include "assets/shell_launcher.h"
#include "shell/ads/share.h"

namespace vexo::shell {

// Frame 1 is the share button of a strip of different buttons, so it must not animate.
void obj_share::on_create() {
    sprite = &assets::shell_launcher::spr_restart_vexo;
    frame = 1;
    frame_speed = 0;
}

void obj_share::on_press(int) { share_whole_screen(world()); }

void obj_share::on_key_press(Key key) {
    if (key != Key::space) return;
    // With an error code, a failed removal does not throw.
    std::error_code ignored;
    std::filesystem::remove(screenshot_path(world()), ignored);
}

void obj_controller_share::on_async(const AsyncEvent& event) {
    if (event.kind != AsyncEvent::Kind::share || event.status != AsyncEvent::Status::complete) return;
    // Rounds 3.6 to 4, "Mail"; NaN and infinity become -1, which falls back to the event's text.
    const int number = std::isfinite(event.value) ? static_cast<int>(std::lround(event.value)) : -1;
    target = share_target_name(number, event.type);
}

}  // namespace vexo::shell
