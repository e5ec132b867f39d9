/*
 * Adds the time-up room and runs its notice. Entering the room makes the notice, whose timer
 * lowers conteo once a second; at zero, on_step() starts a short delay, after which
 * back_to_launcher() clears the round's score and changes room.
 */
#include <algorithm>
#include <string>

#include "shell/ads/ads.h"
#include "shell/ads/common.h"

namespace vexo::shell {

using namespace ads_detail;

namespace {

constexpr double overlay_per_draw = 0.025;
constexpr double overlay_most = 0.85;
constexpr double icon_frames_per_draw = 0.07;
constexpr Rect band_area{60, 1480, 840, 1600};  // room px

}  // namespace

void add_ads_rooms(World& world) {
    add_room(world, RoomDef{.name = std::string(room_names::time_up),
                            .background = colors::dusk,
                            .setup = [](World& w) { w.create<obj_msg_ads>(450, 420); }});
}

void obj_msg_ads::on_create() {
    sprite = &art::spr_msg_ads;
    conteo = 3;
    second.start(world().room_speed());
}

void obj_msg_ads::on_step() {
    // Runs on every step from zero on, so the timer may only be started while idle; restarting it
    // each time would put the return off forever.
    if (conteo <= 0) leave.start_if_idle(leave_delay_steps);
}

void obj_msg_ads::back_to_launcher() {
    Shell& s = shell(*this);
    // Only a period that has run out is closed. A notice opened while time is counting leaves the
    // clock running.
    if (s.reloj_activo == AdFree::ran_out) s.reloj_activo = AdFree::off;
    s.score() = 0;
    s.best_score = false;
    world().goto_room(room_names::launcher);
}

void obj_msg_ads::on_draw(Draw& d) {
    const View& view = world().view();
    const Vec2 centre = view.centre();
    // Reaches 0.85 after about 34 draws and stays there.
    overlay_alpha = std::min(overlay_most, overlay_alpha + overlay_per_draw);
    d.rect(view.rect(), colors::black, overlay_alpha);
    d.text(centre + Vec2{0, 200}, "THE GAME WILL BE RESTARTED", centred_text(0.4));
    d.text(centre + Vec2{0, 300}, std::to_string(conteo), centred_text(1));
    animar += icon_frames_per_draw;
    d.sprite(art::spr_ads_is_coming, animar, {world().room_width() / 2, world().room_height() / 2 + 80});
    d.rect(band_area, colors::red);
    d.text({world().room_width() / 2, 1500}, "ENABLE ADS", centred_text(0.5));
    draw_self(d);
}

}  // namespace vexo::shell
