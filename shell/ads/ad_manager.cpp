/*
 * Drives the adverts from a persistent o_game: on Android it requests them at creation, then turns
 * the ad network's async events into result, error and reward fields that the step and draw
 * handlers act on. The step settles the banner first, then the enable_ads counter in the shared
 * Shell, then the full-screen advert which that counter gates. A stored reward holds back new
 * banners and makes the draw handler set reloj_activo to counting. The device is reached through a
 * port that may be null, so it is tested before use.
 */
#include <array>
#include <charconv>

#include "shell/ads/ads.h"
#include "shell/ads/common.h"
#include "shell/ads/settings.h"

namespace vexo::shell {

using namespace ads_detail;

namespace {

/// The ad network's result types, and what `result` reads after each.
struct ResultType {
    int type;
    std::string_view result;
};
constexpr int failed_to_load_video = 615;
constexpr int completed_rewarded_video = 619;
// on_async drops an event whose type has no row here, so a new type needs one before it can change
// any field.
constexpr std::array result_types{
    ResultType{613, "Did Display Video"},
    ResultType{614, o_game::did_cache_video},
    ResultType{failed_to_load_video, "Did Fail To Load Video"},
    ResultType{616, "Did End Video"},
    ResultType{617, "Did Click Video"},
    ResultType{completed_rewarded_video, "Did Complete Rewarded Video"},
};

constexpr std::string_view battle_aerial_room = "rm_battle_aerial";  // shows the coming-advert icon twice
constexpr Vec2 icon_position{95, 90};
constexpr Vec2 battle_aerial_icon_position{80, 65};
// Over a room the icon sits where the games keep their own top-left icon (a back or menu button): it is
// drawn as a small badge on that button's lower-right rim, so that both read.
constexpr Vec2 room_icon_scale{0.45, 0.45};
constexpr double icon_frames_per_draw = 0.05;

}  // namespace

void o_game::on_create() {
    persistent = true;
    const AdUnits& units = ad_units(world());
    if (AdsPort* ads = world().ports().ads) {
        ads->set_test_devices(units.test_devices);
        // Only a phone has the ad units; elsewhere every request shows nothing.
        if (os_type(world()) == OsType::android) {
            ads->init(units.app_id);
            ads->load_interstitial(units.interstitial);
            ads->init_banner(units.banner, units.banner_kind);
            ads->load_rewarded(units.rewarded);
        }
    }
    result.clear();
    error = 0;
    reward = 0;
    rewardCurrency.clear();
    rewarded = false;
    n_ads = 5;
    animacion = 0;
    // Starts the shared counter at 5, above the limit of 1 in schedule_full_screen_advert, so
    // creation alone schedules nothing.
    shell(*this).enable_ads = n_ads;
}

void o_game::on_async(const AsyncEvent& event) {
    if (event.kind != AsyncEvent::Kind::ads) return;
    int type = 0;
    const char* end = event.type.data() + event.type.size();
    // The whole text must be a number: "615" passes, while "615x" and an empty type leave the
    // fields as they were.
    if (const auto [at, fault] = std::from_chars(event.type.data(), end, type);
        fault != std::errc{} || at != end)
        return;
    const auto* known = std::find_if(result_types.begin(), result_types.end(),
                                     [type](const ResultType& r) { return r.type == type; });
    if (known == result_types.end()) return;
    result = std::string(known->result);
    error = type == failed_to_load_video ? event.error : -1;
    // Other events leave the reward fields alone, so a reward lasts until on_create clears it.
    if (type == completed_rewarded_video) {
        rewarded = event.rewarded;
        reward = event.value;
        rewardCurrency = event.text;
    }
}

void o_game::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void o_game::on_step() {
    show_banner_by_room();
    // Written before scheduling, which reads the counter in this same step.
    if (reward != 0) shell(*this).enable_ads = ads_with_reward;
    schedule_full_screen_advert();
}

void o_game::show_banner_by_room() {
    const Shell& s = shell(*this);
    switch (room_ads(world(), world().room_name()).banner) {
        case Banner::remove:
            if (AdsPort* ads = world().ports().ads) ads->hide_banner();
            break;
        case Banner::show:
            // This runs every step; the exists test keeps it from making a second banner object.
            if (reward == 0 && s.reloj_activo == AdFree::off && !world().exists<obj_banner_ads>())
                world().create<obj_banner_ads>(position());
            break;
        case Banner::keep:
            break;
    }
}

void o_game::schedule_full_screen_advert() {
    Shell& s = shell(*this);
    if (s.enable_ads > 1 || !panel_up(world())) return;
    advert.start_if_idle(advert_delay_steps);
    reload.start_if_idle(first_reload_steps);
    // Back at 5 the test above fails, so the timers are not started again on the next step.
    s.enable_ads = n_ads;
}

void o_game::show_interstitial() {
    if (AdsPort* ads = world().ports().ads) ads->show_interstitial();
}

void o_game::reload_rewarded() {
    if (AdsPort* ads = world().ports().ads) ads->load_rewarded(ad_units(world()).rewarded_reload);
    // The first wait is first_reload_steps; from here on the same timer runs for reload_steps.
    reload.start(reload_steps);
}

void o_game::on_draw_screen(Draw& d) {
    Shell& s = shell(*this);
    // Comes before the early return below, so a popup destroyed here no longer hides the icons in
    // this draw.
    if (reward > 0 && rewarded) {
        s.reloj_activo = AdFree::counting;
        world().destroy_all<obj_watch_video_pop>();
    }
    if (quit_dialog_up(world()) || world().exists<obj_watch_video_pop>()) return;
    if (in_launcher(world())) {
        d.sprite(art::spr_mostrar_ads, s.reloj_activo == AdFree::counting ? 0 : 1, {70, 70});
        d.sprite(art::spr_ads_is_coming, 1, {95, 1520});
        return;
    }
    if (panel_up(world())) {
        d.sprite(art::spr_ads_is_coming, 1, icon_position, room_icon_scale);
    } else if (s.enable_ads == 1) {
        // Advances only in draws that reach this branch; 20 of them add up to one frame.
        animacion += icon_frames_per_draw;
        d.sprite(art::spr_ads_is_coming, animacion, icon_position, room_icon_scale);
        if (world().room_name() == battle_aerial_room)
            d.sprite(art::spr_ads_is_coming, animacion, battle_aerial_icon_position, room_icon_scale);
    }
}

void obj_banner_ads::on_create() {
    if (AdsPort* ads = world().ports().ads) ads->show_banner(ad_units(world()).banner);
}

}  // namespace vexo::shell
