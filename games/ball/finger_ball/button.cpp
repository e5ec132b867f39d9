// The menu button, its web-timed cooldown, and the loading curtain.
#include <cmath>

#include "assets/finger_ball.h"
#include "games/ball/finger_ball/finger_ball.h"
#include "games/ball/finger_ball/objects.h"
#include "shell/catalogue.h"

namespace vexo::games::finger_ball {

namespace art = assets::finger_ball;

namespace {

constexpr double rest_y = 1400;  // px: the button rises no higher
constexpr double rise = 23;      // px per step
constexpr Color grey = Color::rgb(128, 128, 128);
constexpr std::string_view cooldown_section = "H";

void message(World& w, std::string_view text) {
    if (MessageBoxPort* box = w.ports().message_box) box->show(text, "OK", "");
}

/// The time service's address for an endpoint; empty when none is set.
std::string endpoint(World& w, std::string_view name) {
    const std::string& base = shell::catalogue(w).links.time_service;
    if (base.empty()) return {};
    return base + std::string(name);
}

bool succeeded(const AsyncEvent& e) {
    return e.status == AsyncEvent::Status::complete &&
           (e.http_status == 0 || (e.http_status >= 200 && e.http_status < 300));
}

}  // namespace

void obj_botones::on_create() {
    sprite = &art::spr_botones;
    frame = cooldown;  // its creator may change it before its first step
    frame_speed = 0;
    depth = -20;
}

void obj_botones::settle_form() {
    settled_ = true;
    if (frame_index() != cooldown) return;
    World& w = world();
    const std::string p = w.saves().read_text(save_file, cooldown_section, "P", no_period);
    if (p != no_period) {
        countdown = Countdown::from_seconds(period_seconds);
        greyed = true;
        const std::string url = endpoint(w, elapsed_endpoint);
        if (HttpPort* http = w.ports().http; http && !url.empty())
            elapsed_request = http->post_form(url, "fecha1=" + form_escape(p));
    }
    second_.start(60);
}

void obj_botones::each_second() {
    if (frame_index() != cooldown) return;
    countdown.tick();
    if (countdown.idle()) world().saves().write_text(save_file, cooldown_section, "P", no_period);
    second_.start(60);
}

void obj_botones::on_step() {
    World& w = world();
    if (!settled_) settle_form();
    // It rises to its place during the title; once play has started it sinks instead, settling 270 px below
    // the room, where the pull of a tenth toward 500 px below it matches the rise.
    if (finger(w).desaparecer) {
        y = std::max(rest_y, y - rise);
    } else {
        y += (w.room_height() + 500 - y) * 0.1;
        y -= rise;
    }
    if (pressed && !contains_point(w.pointer())) pressed = false;
    scale = pressed ? Vec2{0.9, 0.9} : Vec2{1, 1};
}

void obj_botones::on_press(int touch) {
    if (touch == 0 && !input_held(world())) pressed = true;
}

void obj_botones::on_release_anywhere(int touch) {
    if (touch != 0) return;
    World& w = world();
    if (pressed && !w.exists<obj_carga>()) {
        switch (frame_index()) {
            case share:
            case share2:
                message(w, "Share");
                break;
            case favourite:
                message(w, "Favorito");
                break;
            case shop:
                w.goto_room(shop_room_name);
                break;
            case cooldown:
                tap();
                break;
            case play:
                w.goto_room(room_name);
                break;
            case video:
                message(w, "video");
                break;
            default:
                break;
        }
    }
    pressed = false;
}

void obj_botones::on_key_release(Key key) {
    if (key == Key::enter) world().restart_room();
}

void obj_botones::tap() {
    if (greyed || !countdown.idle()) return;
    ask_time();
}

void obj_botones::ask_time() {
    World& w = world();
    greyed = true;
    const std::string url = endpoint(w, time_endpoint);
    HttpPort* http = w.ports().http;
    if (!http || url.empty()) return;  // no service: the request fails, and the button stays grey
    time_request = http->get(url);
}

void obj_botones::on_async(const AsyncEvent& e) {
    if (e.kind != AsyncEvent::Kind::http || e.status == AsyncEvent::Status::in_progress) return;
    if (time_request && e.id == *time_request) {
        time_request.reset();
        on_time(e);
    } else if (elapsed_request && e.id == *elapsed_request) {
        elapsed_request.reset();
        on_elapsed(e);
    }
}

void obj_botones::on_time(const AsyncEvent& e) {
    // Only a well-formed time is stored: no reply can put a line break or other entries into the file.
    if (!succeeded(e) || !valid_time_text(e.text)) {
        greyed = true;
        return;
    }
    IniStore& saves = world().saves();
    saves.write_text(save_file, cooldown_section, "P", e.text);
    saves.write_real(save_file, cooldown_section, "C", 8);
    saves.flush(save_file);
    countdown = Countdown::from_seconds(period_seconds);
    greyed = false;
}

void obj_botones::on_elapsed(const AsyncEvent& e) {
    const std::optional<Elapsed> elapsed = succeeded(e) ? parse_elapsed(e.text) : std::nullopt;
    if (!elapsed) return;  // stays grey
    countdown = time_left(countdown, *elapsed);
    if (elapsed->years > 0 || elapsed->months > 0 || elapsed->days > 0)
        world().saves().write_text(save_file, cooldown_section, "P", no_period);
    greyed = false;
}

void obj_botones::on_draw(Draw& pen) {
    const bool grey_out = frame_index() == cooldown && greyed;
    pen.sprite(*sprite, frame, position(), scale, angle, grey_out ? grey : colors::white, alpha);
}

}  // namespace vexo::games::finger_ball
