/*
 * Runs the start-up room: a controller resets the shared state and loads the saves, while a logo
 * object slides, wobbles and takes the player's consent. The two meet through Shell and two flags:
 * end_splash sets the logo's correr, and the logo's drawing reads the controller's mostrar to
 * decide whether credits and consent controls show. Taps are handled while drawing; a confirmed
 * one stores the consent and goes on to rSelect. The consent helpers depend on neither object, so
 * other objects can draw the same controls.
 */
#include "shell/startup/startup.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "assets/shell_common.h"
#include "assets/shell_startup.h"
#include "shell/catalogue.h"
#include "shell/effects/shake.h"
#include "shell/rooms.h"
#include "shell/startup/consent.h"
#include "shell/startup/saves.h"
#include "shell/state.h"

namespace vexo::shell {

namespace common = assets::shell_common;
namespace own = assets::shell_startup;

namespace {

constexpr double credit_scale = 0.2;
constexpr double company_logo_below = 600;  // px below the logo
constexpr double credit_below = 700;        // px below the logo
constexpr Vec2 offline_at{450, 1250};
constexpr double offline_scale = 0.5;

// Without a device port the answer is false, so the logo then shows the offline notice and takes
// no taps.
bool network_up(World& world) {
    const DevicePort* device = world.ports().device;
    return device && device->network_up();
}

TextStyle centred(const FontDef& font, Color color, double scale) {
    TextStyle style;
    style.font = &font;
    style.halign = HAlign::centre;
    style.color = color;
    style.scale = {scale, scale};
    return style;
}

}  // namespace

bool is_web_link(std::string_view url) {
    const auto starts = [url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return starts("https://") || starts("http://");
}

namespace consent {

void open_privacy_page(World& world) {
    const std::string& url = catalogue(world).links.privacy_policy;
    // With no device or an unsuitable link the tap does nothing, so callers need no test of their
    // own.
    if (DevicePort* device = world.ports().device; device && is_web_link(url)) device->open_url(url);
}

void draw_controls(Draw& d, double room_width, bool ticked, std::string_view ticked_text) {
    const FontDef& font = own::fnt_privacity;
    if (ticked) {
        d.rect(tick, colors::red);
        d.rect(band, teal);
    } else {
        d.rect(unticked_band, colors::red);
    }
    d.text({room_width / 2, band_text_y}, ticked ? ticked_text : "UNCONFIRMED",
           centred(font, colors::white, band_text_scale));
    d.rect_outline(box, colors::black, box_outline);
    const TextStyle grey = centred(font, label_grey, label_scale);
    d.text(label_at, label, grey);
    // Measured in the label's own font, so that each rule lies under its word: a line of underscores set
    // beside the label would follow its own glyphs' widths and miss.
    const double left = label_at.x - Draw::text_size(label, grey).x / 2;
    for (const std::string_view word : link_words) {
        const std::size_t at = label.find(word);
        const double from = left + Draw::text_size(label.substr(0, at), grey).x;
        const double to = from + Draw::text_size(word, grey).x;
        const double y = label_at.y + link_rule_below;
        d.line({from, y}, {to, y}, link_rule_width, label_grey);
    }
}

}  // namespace consent

// ---- Start-up controller ---------------------------------------------------------------------------

void obj_load_vexo::on_create() {
    mostrar = false;
    // The timer counts steps, so seconds are multiplied by the room speed: 2 seconds at 60 steps a
    // second would be 120.
    splash.start(splash_seconds * world().room_speed());

    // Going back to rLoad creates this object again, so the session state below starts over, with
    // consent, bests and stars read afresh from the saves.
    Shell& g = shell(world());
    g.primera_vez = true;
    g.reloj_activo = AdFree::off;
    g.turn_left_tuto = false;
    g.haa_haa_tuto = false;
    g.politica_priv = false;
    g.block1111 = false;
    g.politica_priv = read_consent(world());

    g.best_score = false;
    g.game_over = false;
    g.juego = 0;
    g.v_time = 0;
    scr_load_ini_vexo(world());
    scr_cargar_marcadores_actuales(world());

    g.current_level = -1;
    g.page = 0;
    save_init_vexo(world());
}

void obj_load_vexo::end_splash() {
    // Once primera_vez is cleared, the logo is not set sliding from here and reveal does not
    // start.
    if (!shell(world()).primera_vez) return;
    world().each<obj_brisko>([](obj_brisko& logo) { logo.correr = true; });
    reveal.start(1);
}

void obj_load_vexo::show_texts() {
    world().create<obj_shake_quendra>(0, 0);
    // This flag opens both the brand text here and the logo's credits and controls, so they appear
    // together.
    mostrar = true;
}

void obj_load_vexo::on_key_press(Key key) {
    if (key == Key::up) shell(world()).score() += 1;
    if (key == Key::backspace) world().goto_room(rLoad);
}

void obj_load_vexo::on_draw(Draw& d) {
    if (!mostrar) return;
    d.text({world().room_width() / 2, brand_y}, "-BRISKO-",
           centred(own::fnt_brand, colors::black, brand_scale));
}

// ---- Logo and consent ------------------------------------------------------------------------------

void obj_brisko::on_create() {
    sprite = &own::spr_brisko;
    x = world().room_width() / 2;
    y = world().room_height() / 2 - start_rise;
    scale = {s, s};
}

void obj_brisko::on_step() {
    using std::numbers::pi;
    // A damped wobble about 0.8 that dies out over one and a half turns, 24 steps, from a scale of 0.4.
    constexpr double spring_end = 3 * pi, spring_step = pi / 8;
    // Each step covers the fraction slide_ease of the distance left, so the logo slows as it nears
    // its place: at 0.1, 100 px left would become 90, then 81.
    if (correr) y += ((world().room_height() / 2 - rest_rise) - y) * slide_ease;
    if (!poner) return;
    if (t < spring_end) {
        a = 0.4 - t / (4 * pi);
        s = 0.8 - std::cos(t) * a;
        scale = {s, s};
        t += spring_step;
    } else {
        // The wobble's last value need not equal the resting scale, so it is set outright.
        // Clearing poner ends the wobble and keeps the landing shake from being made on every
        // later step.
        scale = {rest_scale, rest_scale};
        poner = false;
        world().create<obj_shake_quendra>(0, 0).shake = landing_shake;
    }
}

void obj_brisko::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void obj_brisko::on_draw(Draw& d) {
    draw_self(d);
    World& w = world();
    // The controller is looked up on each draw and may be absent; credits and controls then stay
    // hidden.
    const obj_load_vexo* load = w.first<obj_load_vexo>();
    const bool shown = load && load->mostrar;
    const double mid = w.room_width() / 2;
    if (shown) {
        d.sprite(own::spr_logo_company, 1, {mid, y + company_logo_below});
        d.text({mid, y + credit_below}, "POWERED# BY # KORVAL! CHANNEL",
               centred(common::fnt_marcadore_best, colors::red, credit_scale));
    }
    // Offline, drawing ends before any tap is read, so consent cannot be confirmed until the
    // network is back. The credits above still show.
    if (!network_up(w)) {
        d.text(offline_at, "THERE IS NO INTERNET # AVAILABLE",
               centred(common::fnt_marcadore_best, consent::teal, offline_scale));
        return;
    }
    if (!shown) return;
    Shell& g = shell(w);
    // Touches are taken in index order, so a finger on the box and a later one on the band can
    // tick and confirm in the same step. After a confirm the remaining touches are ignored, so
    // none of them can untick the box or confirm twice.
    bool confirmed = false;
    consent::each_press(w, [&](Vec2 p) {
        if (confirmed) return;
        if (consent::link_area.contains(p)) consent::open_privacy_page(w);
        // The tick changes memory alone; the save is written when the band is tapped with the box
        // ticked.
        if (consent::box.contains(p)) g.politica_priv = !g.politica_priv;
        if (consent::band.contains(p) && g.politica_priv) {
            w.audio().play(common::snd_pop_dd);
            write_consent(w, true);
            w.goto_room(rSelect);
            confirmed = true;
        }
    });
    consent::draw_controls(d, w.room_width(), g.politica_priv, "TAP TO CONFIRM");
}

// ---- Rooms -----------------------------------------------------------------------------------------

void add_startup_rooms(World& world) {
    RoomDef load;
    load.name = std::string(rLoad);
    load.background = colors::cream;
    load.layers.push_back(BackgroundLayer{.sprite = &own::spr_back_load, .stretch = true});
    load.setup = [](World& w) {
        w.create<obj_load_vexo>(0, 0);
        w.create<obj_brisko>(0, 0);
    };
    add_room(world, std::move(load));

    RoomDef pass;
    pass.name = std::string(room52);
    // This room creates no objects: its setup asks for the next room straight away.
    pass.setup = [](World& w) { w.goto_next_room(); };
    add_room(world, std::move(pass));
}

}  // namespace vexo::shell
