// The load room and the menu: the settings, the logo with its bullet holes, the mode buttons, the music
// switch and the promo button.

#include <cmath>

#include "assets/cowboy_duel.h"
#include "games/blocks/cowboy_duel/objects.h"
#include "shell/catalogue.h"
#include "shell/effects/shake.h"
#include "shell/state.h"

namespace vexo::games::cowboy_duel {

namespace art = assets::cowboy_duel;

namespace {

constexpr double music_gain = 0.5;
// A full turn between frames 0 and 4 takes 12 steps.
constexpr int switch_frame_every = 3;  // steps per frame of the music switch
constexpr Color grey = Color::rgb(128, 128, 128);

void play(Instance& i, const SoundDef& sound) {
    if (globals(i.world()).musica) i.audio().play(sound);
}

}  // namespace

// ---- The load room ---------------------------------------------------------------------------------

void obj_variables_globales_quendra::on_create() {
    World& w = world();
    Globals& g = globals(w);
    // The reset comes first because it also restores archivo_ini, the name looked up on the next
    // line.
    g = Globals{};
    // Must be asked before save_ini_quendra below writes the settings, or no run would count as
    // the first.
    const bool first_run = !w.saves().exists(g.archivo_ini);
    if (w.saves().exists(stale_settings_file)) w.saves().remove(stale_settings_file);
    load_ini_quendra(w);
    if (first_run) {
        const DevicePort* device = w.ports().device;
        // 1 is Spanish. Without a device port, or with any other language, the choice is 2.
        g.idioma = device && device->language() == "es" ? 1 : 2;
        g.rm_speed = 60;
        save_ini_quendra(w);
    }
}

void obj_variables_globales_quendra::on_step() { world().goto_room(rm_menu_vaquero); }

void obj_variables_globales_quendra::on_key_press(Key key) {
    if (key == Key::backspace) shell::answer_back_key(world(), round_style);
}

// ---- The logo ----------------------------------------------------------------------------------------

void obj_logo_quendra::on_create() {
    sprite = &art::spr_logo_quendra;
    frame_speed = 0;
    depth = -10;
    audio().stop_all();
    x = centre_x - sprite->size.x / 2;
    cowboy = rng().integer(0, 1) == 0 ? &art::sP1_stand : &art::sP1_menu;
    for (Vec2& hole : holes)
        hole = {x + rng().real(0, x + sprite->size.x), y + rng().real(y, y + sprite->size.y)};
    // The music starts at step 15 and the shots fall at 30, 60 and 90, each timer running once.
    music_.start(15);
    shot1_.start(30);
    shot2_.start(60);
    shot3_.start(90);
}

// The setting is read when the timer fires, so a switch turned off in the first 15 steps is
// respected. The is_playing check avoids a second copy when the switch has already started the
// tune.
void obj_logo_quendra::start_music() {
    if (globals(world()).musica && !audio().is_playing(art::snd_intro))
        audio().play(art::snd_intro, false, music_gain);
}

// k is 0 to 2 and indexes holes. The third shot sets the logo swaying.
void obj_logo_quendra::shoot(int k) {
    world().create<obj_bala_menu>(holes[k]);
    play(*this, art::snd_disparo);
    if (k == 2) swaying = true;
}

void obj_logo_quendra::on_step() {
    if (!swaying || t >= 1) return;
    // The sway lasts 100 steps; once t reaches 1 the angle keeps its last value.
    t = std::min(1.0, t + 0.01);
    angle = -jfx_spring(t, 0.2, 8);
}

void obj_logo_quendra::on_key_press(Key key) {
    if (key == Key::backspace) shell::answer_back_key(world(), round_style);
}

void obj_logo_quendra::on_draw(Draw& pen) {
    draw_self(pen);
    pen.sprite(*cowboy, 0, {centre_x, centre_y + 50});
}

void obj_bala_menu::on_create() {
    sprite = &art::spr_bala_menu;
    frame_speed = 0;
    depth = -20;
    const double s = rng().real(0.3, 1.2);
    scale = {s, s};
    // Each hole shakes the menu from its own place, so the position must be set by the time
    // on_create runs, as it is when shoot passes it to create.
    world().create<shell::obj_shake_quendra>(position());
}

// ---- The buttons -----------------------------------------------------------------------------------

void obj_control_buttons::on_create() {
    World& w = world();
    // The frame is the button's mode, not just its picture: start_match reads it, and so does the
    // bot when it looks for frame 0.
    w.create<obj_buttons_quendra>(centre_x - 200, centre_y + 380).frame = 0;
    w.create<obj_buttons_quendra>(centre_x + 200, centre_y + 380).frame = 1;
    w.create<obj_boton_sonido>(centre_x + 350, 64.0);
    w.create<obj_intro_quendra>(centre_x, 1350.0);
}

void obj_buttons_quendra::on_create() {
    sprite = &art::spr_buttons_quendra;
    frame_speed = 0;
}

void obj_buttons_quendra::on_press(int) {
    play(*this, art::snd_buton_on);
    scale = {0.9, 0.9};
    tint = grey;
    pressed = true;
}

void obj_buttons_quendra::restore() {
    scale = {1, 1};
    tint = colors::white;
    pressed = false;
}

void obj_buttons_quendra::on_step() {
    // Sliding off the button cancels the press for good, since only on_press sets pressed again.
    if (pressed && (!input().touch(0).down || !contains_point(world().pointer()))) restore();
}

void obj_buttons_quendra::on_release_anywhere(int touch) {
    // pressed has to be read before restore() clears it. A release elsewhere restores the look but
    // starts nothing.
    const bool start = pressed && contains_point(world().touch_position(touch));
    restore();
    if (start) start_match();
}

// Fills the globals for a fresh match, then changes room. Exactly one of ai and vs is true
// afterwards, and the end of a round relies on that to choose its panel.
void obj_buttons_quendra::start_match() {
    Globals& g = globals(world());
    const bool computer = frame_index() == 0;
    g.ai = g.niveles = computer;
    g.vs = !computer;
    // The computer's reaccion is drawn anew for each match, from 0.1 to 1, and stays 0 with two
    // players.
    g.reaccion = computer ? rng().real(0.1, 1) : 0;
    g.ready = g.ready_dos = false;
    g.p_uno = g.p_dos = 0;
    g.velpuno = g.velpdos = 0;
    static constexpr int backdrops[] = {2, 3, 4, 5, 6, 8};
    // Both bounds of integer() are included, so 0 to 5 covers the six entries; keep the upper
    // bound in step with the list. Backdrop 7 is not among them.
    g.aleatorio = backdrops[rng().integer(0, 5)];
    play(*this, art::snd_yeehaa);
    world().goto_room(rm_vaquero2P);
}

void obj_boton_sonido::on_create() {
    sprite = &art::spr_boton_sonido;
    frame_speed = 0;
    scale = {0.5, 0.5};
    if (globals(world()).musica) {
        // Frame and target start equal, so the switch shows the saved setting without turning on
        // entry.
        frame = target_frame = 0;
    } else {
        frame = target_frame = 4;
        audio().stop_all();
    }
    frames_.start(switch_frame_every);
}

void obj_boton_sonido::on_press(int) {
    pressed = true;
    play(*this, art::snd_buton_on);
}

void obj_boton_sonido::on_release_anywhere(int touch) {
    const bool toggle = pressed && contains_point(world().touch_position(touch));
    // Cleared on a release anywhere, so a press that slid off cannot toggle the music at a later
    // release.
    pressed = false;
    if (!toggle) return;
    Globals& g = globals(world());
    if (g.musica) {
        g.musica = false;
        // This stops every sound, effects included, not just the tune.
        audio().stop_all();
        target_frame = 4;
    } else {
        g.musica = true;
        audio().play(art::snd_buton_off);
        if (!audio().is_playing(art::snd_intro)) audio().play(art::snd_intro, false, music_gain);
        target_frame = 0;
    }
    // Saved at each toggle, so the choice outlasts the game.
    save_ini_quendra(world());
}

// Moves one frame towards the target, so a toggle halfway simply turns the switch back from where
// it is. The timer is started again even at rest, to notice the next change of target_frame.
void obj_boton_sonido::turn() {
    if (frame_index() < target_frame) frame += 1;
    if (frame_index() > target_frame) frame -= 1;
    frames_.start(switch_frame_every);
}

void obj_intro_quendra::on_create() {
    sprite = &art::spr_intro_quendra;
    frame_speed = 0;
}

void obj_intro_quendra::on_press(int) { scale = {1.3, 1.3}; }

void obj_intro_quendra::on_step() {
    // A tenth of the excess over 1 goes each step: after a press 1.3 becomes 1.27, then 1.243.
    const double s = scale.x - (scale.x - 1) / 10;
    scale = {s, s};
}

void obj_intro_quendra::on_release(int) {
    const std::string& link = shell::catalogue(world()).links.promo_video;
    // Without a device port or a link in the catalogue the button does nothing.
    if (DevicePort* device = world().ports().device; device && !link.empty()) device->open_url(link);
}

void obj_intro_quendra::on_draw(Draw& pen) {
    draw_self(pen);
    pen.text({centre_x, y + 35}, "ADS",
             {.font = &shell::fnt_marcadore_best(),
              .halign = HAlign::centre,
              .scale = {0.3, 0.3},
              .color = Color::rgb(64, 64, 64)});
}

}  // namespace vexo::games::cowboy_duel
