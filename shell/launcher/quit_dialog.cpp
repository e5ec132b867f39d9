// The launcher's quit dialog: a leave and a stay button that slide in over a darkened page.
#include <cmath>

#include "assets/shell_launcher.h"
#include "shell/launcher/launcher.h"

namespace vexo::shell {

namespace art = assets::shell_launcher;

namespace {

constexpr double slide_in = 800;    // px from its place at which a button starts
constexpr double button_gap = 150;  // px from the page centre to each button
constexpr double easing = 0.2;      // of the distance, per step
constexpr double press_scale = 1.5;
constexpr double overlay_alpha = 0.8;
constexpr double settled = 5;  // px from `xdes` at which the question shows

const FontDef& dialog_font() { return art::fnt_dialog_vexo; }

}  // namespace

void obj_bton_si_no::open_dialog(World& world, double d) {
    const double mid = world.room_height() / 2;
    auto& leave = world.create<obj_bton_si_no>(d + slide_in, mid);
    leave.frame = leave_frame;
    leave.xdes = d + button_gap;
    leave.depth = -101;  // over the stay button's darkening
    auto& stay = world.create<obj_bton_si_no>(d - slide_in, mid);
    stay.frame = stay_frame;
    stay.xdes = d - button_gap;
}

void obj_bton_si_no::on_create() {
    sprite = &art::spr_bton_si_no;
    frame_speed = 0;
    depth = -100;
}

void obj_bton_si_no::on_step() {
    Shell& s = shell(*this);
    x += ((oprimido ? xstart : xdes) - x) * easing;
    s.game_over = true;
    if (scale.x > 1) scale = scale - (scale - Vec2{1, 1}) * 0.1;
    if (oprimido && std::abs(x - xdes) > slide_out) {
        s.game_over = false;
        destroy();
    }
}

void obj_bton_si_no::on_press(int) {
    scale = {press_scale, press_scale};
    world().each<obj_bton_si_no>([](obj_bton_si_no& b) { b.oprimido = true; });
    if (leaves()) quit_delay.start(1);
}

void obj_bton_si_no::on_draw(Draw& d) {
    if (!leaves() && shell(*this).game_over) {
        d.rect(world().view().rect(), colors::black, overlay_alpha);
        if (std::abs(x - xdes) < settled) {
            TextStyle style{.font = &dialog_font(), .halign = HAlign::centre};
            const double mid = world().room_height() / 2;
            d.text({xdes + button_gap, mid - 270}, "DO YOU WANT", style);
            d.text({xdes + button_gap, mid - 190}, "TO LEAVE", style);
            d.text({xdes + button_gap, mid + 150}, "THE GAME?", style);
        }
    }
    draw_self(d);
}

}  // namespace vexo::shell
