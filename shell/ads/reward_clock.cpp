/*
 * Counts the ad-free time down and draws what depends on it, over every room or in the launcher
 * only. The persistent clock makes the ad manager and the video button shortly after itself, each
 * at most once. They work together through the shell state: reloj_activo says whether time is
 * counting, off or run out, test_banner carries the band's visibility from one frame to the next,
 * and v_time is the common phase of the pulses. The button reads the manager's last result to know
 * whether a video is ready.
 */
#include <cmath>
#include <cstdio>

#include "shell/ads/ads.h"
#include "shell/ads/common.h"

namespace vexo::shell {

using namespace ads_detail;

namespace {

constexpr std::string_view no_internet_text = "THERE IS NO INTERNET # AVAILABLE";
constexpr std::string_view band_text = "HERE IS ADS";
constexpr Rect band_area{51, 1480, 848, 1600};  // screen px, where the banner goes
constexpr Color band_color = Color::rgb(64, 64, 64);
constexpr Vec2 video_button_picture{100, 500};  // screen px
constexpr Vec2 video_button_offset{90, 510};    // from the view's top-left, room px

}  // namespace

// The clock outlives its room, so later visits find it still there. A second clock would tick as
// well and take off two seconds per second.
void ensure_reward_clock(World& world) {
    if (!world.exists<obj_time_rewards>()) world.create<obj_time_rewards>(0, 0);
}

// ---- The clock -----------------------------------------------------------------------------------

std::string obj_time_rewards::clock_text(int hours, int minutes, int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

void obj_time_rewards::on_create() {
    persistent = true;
    Shell& s = shell(*this);
    // The first period is 5:20, while tick() refills later ones to 5:00. The time stands still
    // until reloj_activo is counting.
    s.hours = 0;
    s.minutes = 5;
    s.seconds = 20;
    s.test_banner = true;
    ad_objects.start(ad_objects_delay_steps);
    second.start(world().room_speed());
}

void obj_time_rewards::make_ad_objects() {
    if (!in_launcher(world())) return;
    // This point matters little to the button, whose on_create() at once places itself by the
    // view.
    const Vec2 at = world().view().centre() - Vec2{0, 300};
    if (!world().exists<obj_var_globales>()) world().create<obj_var_globales>(at);
    if (!world().exists<o_game>()) world().create<o_game>(at);
}

// Borrows from the next larger unit: 1:00:00 becomes 0:59:59. From 5:00, 300 ticks lead to 0:00
// and the 301st ends the period. In the launcher the state goes straight to off; elsewhere it
// becomes ran_out and stays so until the time-up notice turns it off.
void obj_time_rewards::tick() {
    Shell& s = shell(*this);
    if (s.reloj_activo != AdFree::counting) return;
    if (s.seconds > 0) {
        --s.seconds;
    } else if (s.minutes > 0) {
        --s.minutes;
        s.seconds = 59;
    } else if (s.hours > 0) {
        --s.hours;
        s.minutes = s.seconds = 59;
    } else {
        // One tick after the clock has shown 0:00:00 the period ends; the next lasts five minutes.
        s.reloj_activo = in_launcher(world()) ? AdFree::off : AdFree::ran_out;
        s.minutes = 5;
        s.seconds = 0;
        // The manager is made later than the clock, so it may not exist yet.
        if (o_game* manager = world().first<o_game>()) manager->reward = 0;
    }
}

void obj_time_rewards::on_key_press(Key key) {
    switch (key) {
        case Key::y:
            world().create<obj_msg_ads>(world().view().centre() - Vec2{0, 380});
            break;
        case Key::w:
            world().create<obj_watch_video_pop>(position());
            break;
        case Key::p:
            // Runs on with whatever time the clock holds; nothing is refilled here.
            shell(*this).reloj_activo = AdFree::counting;
            break;
        default:
            break;
    }
}

// The order of the early returns decides what is hidden. The quit dialog suppresses everything,
// the warning sound included; the video offer leaves the clock and the sound but suppresses the
// button, the band and the offline notice.
void obj_time_rewards::on_draw_screen(Draw& d) {
    if (quit_dialog_up(world())) return;
    Shell& s = shell(*this);
    // The warning sounds through the last seconds and is cut off on every frame whose seconds read 0.
    if (s.minutes == 0 && s.seconds <= warning_seconds) audio().play_once(art::snd_time_up_lock);
    if (s.seconds <= 0) audio().stop(art::snd_time_up_lock);
    s.v_time += 1;

    const bool launcher = in_launcher(world());
    if (launcher && s.reloj_activo != AdFree::off)
        d.text({430, 32}, clock_text(s.hours, s.minutes, s.seconds), centred_text(0.5, colors::red));
    if (world().exists<obj_watch_video_pop>()) return;
    if (launcher) d.sprite(spr_restart_vexo, 2, video_button_picture);

    if (s.reloj_activo == AdFree::off) {
        // Draws by the value the previous frame left, then updates it below, so a change of room
        // shows in the band one frame late. Band::keep leaves the last room's choice standing.
        if (s.test_banner) {
            d.rect(band_area, band_color);
            d.text({450, 1510}, band_text, centred_text(0.4));
        }
        switch (room_ads(world(), world().room_name()).band) {
            case Band::shown:
                s.test_banner = true;
                break;
            case Band::hidden:
                s.test_banner = false;
                break;
            case Band::keep:
                break;
        }
    }

    if (online(world())) {
        // Set again on each online frame that gets this far, so that the notice's depth does not
        // outlast the outage.
        depth = 0;
    } else {
        draw_offline_notice(d);
        depth = offline_depth;
    }
}

void obj_time_rewards::draw_offline_notice(Draw& d) {
    Shell& s = shell(*this);
    // The caller has already added 1 in this frame, so the logo pulses at twice the rate that 0.03
    // suggests, between 0.9 and 1.1 of its size.
    s.v_time += 1;
    const double pulse = 1 + 0.1 * std::sin(0.03 * s.v_time);
    d.rect({0, 0, canvas_size.x, canvas_size.y}, colors::black);
    d.text({450, 900}, no_internet_text, centred_text(0.5));
    d.sprite(spr_logo_game, 0, {450, 320}, {pulse, pulse});
    // Repeated on every frame the notice is drawn, so a banner shown in the meantime is hidden
    // again.
    if (AdsPort* ads = world().ports().ads) ads->hide_banner();
}

// ---- The video button ----------------------------------------------------------------------------

void obj_var_globales::on_create() {
    // Made once and never removed, so that its ready chime sounds once in the collection's run.
    persistent = true;
    sprite = &spr_restart_vexo;
    frame = 2;
    frame_speed = 0;
    // Places the button right away instead of leaving it at its creation point until the first
    // step.
    on_step();
}

// The picture is drawn in screen px but the instance lives in room px, so it has to follow the
// view.
void obj_var_globales::on_step() { set_position(world().view().position + video_button_offset); }

void obj_var_globales::on_press(int) {
    // It goes with the player from room to room but is a button of the launcher only.
    if (!in_launcher(world())) return;
    if (world().exists<obj_watch_video_pop>() || shell(*this).reloj_activo == AdFree::counting) return;
    const o_game* manager = world().first<o_game>();
    // Only the latest result counts: once result holds any other text, a press does nothing and
    // the idle picture returns.
    if (manager && manager->result == o_game::did_cache_video)
        world().create<obj_watch_video_pop>(position());
}

void obj_var_globales::on_draw_screen(Draw& d) {
    if (!in_launcher(world()) || quit_dialog_up(world()) || world().exists<obj_watch_video_pop>()) return;
    d.screen_layer(canvas_size);
    Shell& s = shell(*this);
    s.v_time += 1;
    if (s.reloj_activo == AdFree::counting) return;
    const o_game* manager = world().first<o_game>();
    if (manager && manager->result == o_game::did_cache_video) {
        // The size swings by a tenth and the tilt by 12 either way; the slightly different rates
        // let the two drift apart.
        const double k = 1 + 0.1 * std::sin(0.1 * s.v_time);
        d.sprite(spr_restart_vexo, 3, video_button_picture, {k, k}, 12 * std::sin(0.09 * s.v_time));
        if (sono) audio().play_once(art::snd_notificacion_1);
        sono = false;
    } else {
        d.sprite(spr_restart_vexo, 2, video_button_picture);
    }
}

}  // namespace vexo::shell
