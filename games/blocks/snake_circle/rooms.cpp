// The init room, the title, the buttons, the settings store and the three rooms.

#include <cmath>
#include <string>

#include "assets/shell_round.h"
#include "assets/snake_circle.h"
#include "games/blocks/snake_circle/objects.h"
#include "games/blocks/snake_circle/snake_circle.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"

namespace vexo::games::snake_circle {

namespace art = assets::snake_circle;

namespace {

constexpr Vec2 controller_at{360, 640};  // where the panel comes, and where the view goes at the end
constexpr Vec2 back_button_at{62, 62};   // from the view's top-left
constexpr Vec2 sound_button_at{170, 62};
constexpr double pressed_scale = 1.5;

}  // namespace

// Sound, pause and speed live in this one state held by the world, so the buttons, the snake and
// the settings scripts all read and write the same values.
SnakeState& snake_state(World& world) { return world.state<SnakeState>(); }

// Plays nothing while the sound flag is off. The button click and the snake's own sounds come
// through here, while the title's click goes to the audio directly.
void scr_play_sound_snake(World& world, const SoundDef& sound) {
    if (snake_state(world).sound) world.audio().play(sound);
}

void scr_load_settings_snake(World& world) {
    SnakeState& st = snake_state(world);
    // The current flag is the fallback for a key that isn't there, so a first run keeps whatever
    // was set before the load.
    st.sound = world.saves().read_real(settings_file, settings_section, sound_key, st.sound ? 1 : 0) != 0;
}

void scr_save_settings_snake(World& world) {
    world.saves().write_real(settings_file, settings_section, sound_key, snake_state(world).sound ? 1 : 0);
}

// ---- The init room and the title -------------------------------------------------------------------

void o_init_snake_circle::on_create() {
    SnakeState& st = snake_state(world());
    st.wormSpeed = 8;
    st.pause = false;
    // Must be set before the load, which uses it as the default.
    st.sound = true;
    scr_load_settings_snake(world());
    world().goto_room(rm_menu_snake_circle);
}

void o_menu_controler_snake_circle::on_step() {
    // A hold anywhere plays: the test takes any point less than 10000 px below the view's top.
    const Touch& finger = input().touch(0);
    // Tests for a held finger, not a fresh press. The back button acts on release, so its own
    // touch is already up when the title appears and doesn't start play again.
    if (!finger.down || shell::panel_up(world())) return;
    if (world().pointer().y - world().view().position.y >= 10000) return;
    audio().play(assets::shell_round::snd_click_snake_circle);
    world().goto_room(rm_snake_circle);
}

void o_menu_controler_snake_circle::on_draw(Draw& pen) {
    shell::Shell& sh = shell::shell(*this);
    // Adds 2 per draw, so the sine moves on 0.2 radians: a full pulse takes about 31 draws,
    // between 0.97 and 1.03 of full size.
    sh.v_time += 2;
    const Vec2 c = world().view().centre();
    const double pulse = 1 + 0.03 * std::sin(0.1 * sh.v_time);
    pen.sprite(art::spr_logo_snake_circle, 0, c + Vec2{0, -400}, {pulse, pulse});
    pen.sprite(art::spr_loguito_snake_circle, 0, c + Vec2{0, -80}, {pulse, pulse});
    pen.sprite(art::spr_tap_play_snake_circle, tap_frame, c + Vec2{0, 200});
    // Grows by one whole frame in about 14 draws.
    tap_frame += 0.07;
    round.draw(pen);
}

// ---- Buttons ---------------------------------------------------------------------------------------

void o_button_common::on_press(int touch) {
    // The panel covers the buttons; its own icons sit where they were.
    if (touch != 0 || shell::panel_up(world())) return;
    scale = {pressed_scale, pressed_scale};
    // Remembers that the touch began on this button, which is what the release handler goes by.
    clicked = true;
    if (script_p) script_p(*this);
    // The click follows the flag as it stands at the press. The sound button flips it on release,
    // so switching off still clicks and switching on is silent.
    scr_play_sound_snake(world(), assets::shell_round::snd_click_snake_circle);
}

// Reaches a button wherever the finger lifts, so a press that slid off still runs script_r.
// Buttons that weren't pressed are told apart by `clicked`.
void o_button_common::on_release_anywhere(int touch) {
    if (touch != 0) return;
    if (clicked && script_r) script_r(*this);
    clicked = false;
    // Comes after script_r, so a flag just flipped is the one written. It runs on any release of
    // the first touch, pressed button or not.
    scr_save_settings_snake(world());
}

void o_button_common::on_step() {
    // Removes a tenth of what is left above 1 each step: 1.5, 1.45, 1.405 and so on towards 1.
    const double s = scale.x - (scale.x - 1) * 0.1;
    scale = {s, s};
}

// The snake moves the view during its step, so the button is placed afterwards. Done earlier, it
// would trail the camera by one step.
void o_button_common::on_end_step() { set_position(world().view().position + anchor); }

void o_button_common::on_draw(Draw& pen) {
    if (!shell::panel_up(world())) draw_self(pen);
}

void scr_back_button_snake(o_button_common& button) { button.world().goto_room(rm_menu_snake_circle); }

// Only flips the flag and swaps the sprite. Saving is left to on_release_anywhere, which goes on
// to it when this returns.
void scr_sound_button_snake(o_button_common& button) {
    SnakeState& st = snake_state(button.world());
    st.sound = !st.sound;
    button.sprite = st.sound ? &art::s_button_sound_on : &art::s_button_sound_off;
}

// ---- The rooms -------------------------------------------------------------------------------------

void add_rooms(World& world) {
    const BackgroundLayer menu_back{.sprite = &art::spr_back_menu_snake_circle, .stretch = true};
    shell::add_room(world,
                    {.name = std::string(rm_init_snake_circle),
                     .size = view_size,
                     .background = Color::hex(0x221f45),
                     .layers = {menu_back},
                     .setup = [](World& w) { w.create<o_init_snake_circle>(0.0, 0.0); }},
                    {});
    shell::add_room(world,
                    {.name = std::string(rm_menu_snake_circle),
                     .size = view_size,
                     .background = Color::hex(0x221f45),
                     .layers = {menu_back},
                     .setup = [](World& w) { w.create<o_menu_controler_snake_circle>(controller_at); }},
                    {.band = shell::Band::shown});
    shell::add_room(world,
                    {.name = std::string(rm_snake_circle),
                     .size = view_size,
                     .background = Color::hex(0x221f45),
                     .layers = {{.sprite = &art::spr_back_snake_circle, .tile_x = false, .tile_y = true}},
                     .setup =
                         [](World& w) {
                             w.create<o_controler_snake_circle>(controller_at);
                             auto& back = w.create<o_button_common>(back_button_at);
                             back.sprite = &art::s_button_back_snake_circle;
                             // The creation point is in room coordinates. From the first end step
                             // on, the anchor decides the place, counted from the view's top-left.
                             back.anchor = back_button_at;
                             back.script_r = scr_back_button_snake;
                             auto& sound = w.create<o_button_common>(sound_button_at);
                             // The flag may have been loaded or switched off earlier, so the
                             // sprite is chosen from it when the room is set up.
                             sound.sprite =
                                 snake_state(w).sound ? &art::s_button_sound_on : &art::s_button_sound_off;
                             sound.anchor = sound_button_at;
                             sound.script_r = scr_sound_button_snake;
                         }},
                    {.band = shell::Band::shown});
}

}  // namespace vexo::games::snake_circle
