// Objects that a room may place but none does.

#include "assets/shell_startup.h"
#include "shell/startup/consent.h"
#include "shell/startup/startup.h"

namespace vexo::shell {

namespace {

// The red dot stands at a fixed place in the room, whatever the object's own position.
constexpr Vec2 dot_at{100, 500};
constexpr double dot_radius = 10;  // px

TextStyle centred_black(double scale) {
    TextStyle style;
    style.font = &assets::shell_startup::fnt_privacity;
    style.halign = HAlign::centre;
    style.color = colors::black;
    style.scale = {scale, scale};
    return style;
}

}  // namespace

void obj_politica_privacy::on_create() { sprite = &assets::shell_startup::spr_brisko; }

// Taps are handled before the controls are drawn, so a tick shows in the same frame. It lives in
// this object's click alone: the band is not tested for taps and no consent is written.
void obj_politica_privacy::on_draw(Draw& d) {
    World& w = world();
    draw_self(d);
    d.circle(dot_at, dot_radius, colors::red);
    consent::each_press(w, [&](Vec2 p) {
        if (consent::link_area.contains(p)) consent::open_privacy_page(w);
        if (consent::box.contains(p)) click = !click;
    });
    consent::draw_controls(d, w.room_width(), click, "CONFIRM");
    d.text({w.room_width() / 2, 750}, "WELCOME TO BRISKO", centred_black(0.5));
    d.text({w.room_width() / 2, 850}, "ENTERTAINMENT", centred_black(0.3));
}

void zoom_control_test::on_create() { recorded_size = world().view().size; }

void zoom_control_test::on_wheel(int direction) {
    View& v = world().view();
    // The height step follows the canvas's proportions: on a canvas twice as high as wide, 10 px
    // of width bring 20 px of height.
    const Vec2 step{zoom_step, zoom_step * (canvas_size.y / canvas_size.x)};
    if (direction < 0) {
        // The limits are multiples of the size recorded at creation. Growth stops once both width
        // and height have reached theirs.
        const bool widest_now = v.size.x >= recorded_size.x * widest && v.size.y >= recorded_size.y * widest;
        if (!widest_now) v.size += step;
    } else if (direction > 0) {
        const bool narrowest_now =
            v.size.x <= recorded_size.x * narrowest && v.size.y <= recorded_size.y * narrowest;
        if (!narrowest_now) v.size -= step;
    }
}

}  // namespace vexo::shell
