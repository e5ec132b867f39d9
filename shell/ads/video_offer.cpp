/*
 * Runs the video offer from fade-in to removal, mostly inside its screen drawing. Each draw moves
 * the backdrop, handles released touches and then slides the buttons in or out, depending on
 * cerrar. A release on either button starts the closing, and the removal timer destroys the offer
 * once the slide-out has had its time.
 */
#include <algorithm>
#include <cmath>

#include "shell/ads/ads.h"
#include "shell/ads/common.h"

namespace vexo::shell {

using namespace ads_detail;

namespace {

constexpr double fade_per_draw = 0.02;
constexpr double slide_in_per_draw = 20;   // px
constexpr double slide_in_end = 280;       // px: the buttons are in
constexpr double slide_out_per_draw = 30;  // px

/// The offer's texts carry an ink outline, so that they read while the backdrop is still fading in.
TextStyle offer_text(double scale) {
    TextStyle style = centred_text(scale);
    style.outline = 6;
    style.outline_color = colors::ink;
    return style;
}

}  // namespace

void obj_watch_video_pop::on_key_press(Key key) {
    if (key == Key::ctrl) destroy();
}

void obj_watch_video_pop::on_step() {
    // Nothing in this class sets oscurecer back to true, so one step with the key held fades the
    // backdrop out for good.
    if (input().key_held(Key::f)) oscurecer = false;
}

void obj_watch_video_pop::release_at(Vec2 screen) {
    if (watch_area.contains(screen)) {
        cerrar = true;
        oscurecer = false;
        if (AdsPort* ads = world().ports().ads) ads->show_rewarded();
        removal.start(removal_steps);
    } else if (close_area.contains(screen)) {
        cerrar = true;
        oscurecer = false;
        // Further releases on the close button do not put the removal off.
        removal.start_if_idle(removal_steps);
    }
}

void obj_watch_video_pop::on_draw_screen(Draw& d) {
    Shell& s = shell(*this);
    s.v_time += 1;
    const double p = 1 + 0.1 * std::sin(0.03 * s.v_time);

    // A full fade takes about 50 draws; turning round midway continues from the current opacity.
    alpha_backdrop = oscurecer ? std::min(1.0, alpha_backdrop + fade_per_draw)
                               : std::max(0.0, alpha_backdrop - fade_per_draw);
    d.rect({0, 670, 900, 1600}, colors::black, alpha_backdrop);
    d.rect({-20, 0, 910, 670}, colors::white, alpha_backdrop);
    d.sprite(spr_logo_game, 0, {450, 320}, {p, p});

    // Handled before the buttons are drawn, so the closing slide begins in the same draw as the
    // release.
    for (int t = 0; t < max_touches; ++t)
        if (input().touch(t).released) release_at(input().touch(t).position);

    const double button_scale = animacion ? 0.9 * p : 0.8;
    if (!cerrar) {
        movimiento = std::min(slide_in_end, movimiento + slide_in_per_draw);
        d.sprite(art::spr_salir_game_vexo, 0, {movimiento, 1100}, {button_scale, button_scale});
        d.sprite(art::spr_salir_game_vexo, 1, {900 - movimiento, 1100}, {button_scale, button_scale});
        // Set after drawing: the 14th draw brings the buttons to 280, and they pulse from the 15th
        // on.
        if (movimiento >= slide_in_end) animacion = true;
        d.sprite(art::spr_free_ads, 1, {450, 950});
        d.text({450, 1250}, "5 MINUTES", offer_text(0.6));
        d.text({450, 720}, "WATCH TO VIDEO", offer_text(0.7));
    } else {
        movimiento2 += slide_out_per_draw;
        d.sprite(art::spr_salir_game_vexo, 1, {900 + movimiento2, 1100}, {button_scale, button_scale});
        d.sprite(art::spr_salir_game_vexo, 0, {-movimiento2, 1100}, {button_scale, button_scale});
        d.sprite(art::spr_free_ads, 1, {450, 950 + movimiento2});
        d.text({450, 1250 + movimiento2}, "5 MINUTES", offer_text(0.6));
        // Starts from 750 because 30 is already taken off in the first closing draw, which gives
        // 720, where the text stood.
        d.text({450, 750 - movimiento2}, "WATCH TO VIDEO", offer_text(0.7));
    }
}

}  // namespace vexo::shell
