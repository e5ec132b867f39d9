// The level-system demo: the star award screen, the fade between its rooms and the swipe classifier.
#include "shell/launcher/placeables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/shell_launcher.h"
#include "shell/launcher/launcher.h"
#include "shell/startup/saves.h"
#include "shell/state.h"

namespace vexo::shell {

namespace art = assets::shell_launcher;

namespace {

// The goal lies above 1 because the fade only nears it: with a goal of 1 the test for darkness
// would never pass. The steps run 0.22, 0.396 and so on, and the 11th drawn frame is the first
// above 1.
constexpr double fade_goal = 1.1;   // the opacity the fade rises toward; past 1 it is dark
constexpr double fade_rate = 0.2;   // of the remaining distance, per drawn frame
constexpr double fade_margin = 32;  // px beyond the view on every side
constexpr int most_stars = 3;

}  // namespace

void obj_game_vexo::on_create() {
    Shell& s = shell(*this);
    // The level indexes the star array below, so a value outside the tiles awards nothing.
    if (s.current_level < 0 || s.current_level >= tile_count) return;
    int& stars = s.stars[static_cast<std::size_t>(s.current_level)];
    // A tile keeps its best result: with 2 stars held, a draw of 1 leaves 2 and a draw of 3 raises
    // it.
    stars = std::max(stars, rng().integer(1, most_stars));
}

void obj_game_vexo::on_press_anywhere(int touch) {
    const ViewBounds b = bounds_vexo(world());
    const Vec2 at = world().touch_position(touch);
    // Only taps in the lower half of the view count. A running fade also blocks them, so one exit
    // saves once.
    if (at.y <= b.vy + b.vh / 2 || world().exists<oFadeOut_vexo>()) return;
    save_data_vexo(world());
    if (world().rooms().size() > 1) goto_vexo(world(), world().rooms()[1].name);
}

void obj_game_vexo::on_draw(Draw& d) {
    const Shell& s = shell(*this);
    const ViewBounds b = bounds_vexo(world());
    const TextStyle style{.font = &art::fntLevel, .color = colors::black};
    const int stars = s.current_level >= 0 && s.current_level < tile_count
                          ? s.stars[static_cast<std::size_t>(s.current_level)]
                          : 0;
    d.text({b.vx + 32, b.vy + 32}, "Current level: " + std::to_string(s.current_level), style);
    d.text({b.vx + 32, b.vy + 96}, "Stars: " + std::to_string(stars), style);
    TextStyle centred = style;
    centred.halign = HAlign::centre;
    d.text({b.cx, b.vy + b.vh * 0.75}, "Tap to continue", centred);
}

void goto_vexo(World& world, std::string_view room) {
    if (world.exists<oFadeOut_vexo>()) return;
    world.create<oFadeOut_vexo>(0, 0).target = std::string(room);
}

void oFadeOut_vexo::on_create() { depth = -10000; }

void oFadeOut_vexo::on_draw(Draw& d) {
    fade += (fade_goal - fade) * fade_rate;
    d.rect(world().view().rect().expanded(fade_margin), colors::black, std::min(fade, 1.0));
    // Drawing goes on after the room change is asked for, so the flag keeps the request to one.
    if (fade > 1 && !gone) {
        gone = true;
        world().goto_room(target);
    }
}

Swipe scr_swipe_detection(double x1, double y1, double x2, double y2, double minimum) {
    const double dx = x2 - x1, dy = y2 - y1;
    if (std::hypot(dx, dy) <= minimum) return Swipe::none;
    // The longer axis decides, and a tie counts as vertical: (0, 0) to (30, 30) with a minimum of
    // 10 is down, as y grows downward.
    if (std::abs(dx) > std::abs(dy)) return x1 > x2 ? Swipe::left : Swipe::right;
    return y1 > y2 ? Swipe::up : Swipe::down;
}

}  // namespace vexo::shell
