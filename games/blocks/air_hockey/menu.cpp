// The menu: its handler and logo, the two mode buttons, the stage carousel and the background effects that
// every air hockey room shows.

#include <cmath>

#include "assets/air_hockey.h"
#include "games/blocks/air_hockey/objects.h"
#include "runtime/particles.h"
#include "shell/state.h"

namespace vexo::games::air_hockey {

namespace art = assets::air_hockey;

namespace {

constexpr double pressed_scale = 1.5;
constexpr double ease = 0.1;  // of the excess over scale 1, per step
constexpr int effects_first = 15, effects_every = 30;

// Each step removes a tenth of what is left above 1: 1.5 becomes 1.45, then 1.405. Both axes are
// set from x, so a mirrored button (x scale -1) would lose its flip here; the carousel arrows do
// not call it.
void ease_back(Instance& button) {
    const double s = button.scale.x - (button.scale.x - 1) * ease;
    button.scale = {s, s};
}

}  // namespace

Globals& globals(World& world) { return world.state<Globals>(); }

// 60 steps make 1000 ms, so the computer's 800 ms rest after a hit spans 48 steps.
double clock_ms(const World& world) { return static_cast<double>(world.step_count()) * 1000.0 / 60.0; }

// ---- The handler and the mode buttons --------------------------------------------------------------

void o_menu_handler::on_create() {
    // Only buttons that already exist get a label, so the room must create them, and set their
    // sprites, before this handler.
    world().each<o_button_hockey>(
        [](o_button_hockey& b) { b.text = b.two_players() ? "Player vs Player" : "Player vs CPU"; });
    // Every visit to the menu returns to mode 0. The carousel's play button sets no mode, so a
    // stage entered through it has the computer on the top half.
    globals(world()) = {.game_mode = 0, .point_limit = 3};
}

void o_menu_handler::on_draw(Draw& pen) {
    if (!desaparece_logo) return;
    // The pulse advances per draw, not per step, and swings the scale between 0.95 and 1.05 about
    // every 63 draws.
    v_time += 1;
    const double s = 1 + 0.05 * std::sin(0.1 * v_time);
    pen.sprite(art::spr_logo_hockey, 0, {world().room_width() / 2, world().room_height() / 2 - 300}, {s, s});
}

void o_button_hockey::on_create() { frame_speed = 0; }

// The sprite's address decides, so the answer holds only once the room has assigned the sprite,
// which it does after create returns.
bool o_button_hockey::two_players() const { return sprite == &art::spr_2P_hockey; }

void o_button_hockey::on_press(int) {
    frame = 1;
    scale = {pressed_scale, pressed_scale};
}

void o_button_hockey::on_step() { ease_back(*this); }

void o_button_hockey::on_release_anywhere(int touch) {
    // Frame 1 marks a button that was pressed. A release elsewhere still resets the frame but
    // starts nothing.
    if (frame_index() != 1) return;
    frame = 0;
    if (contains_point(world().touch_position(touch))) scr_menu_button_click(*this);
}

void scr_menu_button_click(o_button_hockey& button) {
    globals(button.world()).game_mode = button.two_players() ? 1 : 0;
    button.world().goto_room(rm_glow_stage);
}

// ---- Background effects and the back key -----------------------------------------------------------

void o_main_hockey::on_create() { effects_.start(effects_first); }

void o_main_hockey::sparkle() {
    World& w = world();
    for (const Effect kind : {Effect::ring, Effect::flare}) {
        const Vec2 at{rng().real(0, 720), rng().real(0, 1280)};
        w.particles().effect(kind, at, effect_size(rng().real(0.1, 10)), colors::white, EffectLayer::beneath);
    }
    // The timer is started again from its own callback; without this the effects would stop after
    // the first pair.
    effects_.start(effects_every);
}

void o_main_hockey::on_key_press(Key key) {
    // round_style declares the back key manual, so this object has to hand it to the shell.
    if (key == Key::backspace) shell::answer_back_key(world(), round_style);
}

// ---- The stage carousel ----------------------------------------------------------------------------

void obj_publi_hockey::on_create() {
    sprite = &art::spr_publi_hockey;
    frame_speed = 0;
    frame = 0;
    // The picture creates the play button, which creates both arrows, so the room places the
    // picture alone.
    world().create<obj_change_room_hockey>(x, y + sprite->size.y / 2 + 20);
}

void obj_change_room_hockey::on_create() {
    sprite = &art::spr_change_room_hockey;
    frame_speed = 0;
    const double half = sprite->size.x / 2;
    world().create<obj_next_hockey>(x + half + 40, y);
    world().create<obj_previus_hockey>(x - half - 40, y).scale.x = -1;
}

void obj_change_room_hockey::on_press(int) {
    held_ = true;
    frame = 1;
    scale = {pressed_scale, pressed_scale};
}

void obj_change_room_hockey::on_step() {
    ease_back(*this);
    // Lifting touch 0 or sliding off the button drops the pressed look; ease_back shrinks the
    // button either way.
    if (held_ && (!input().touch(0).down || !contains_point(world().pointer()))) {
        held_ = false;
        frame = 0;
    }
}

void obj_change_room_hockey::on_release(int) {
    audio().play(art::snd_button);
    const auto* picture = world().first<obj_publi_hockey>();
    // The frame doubles as the index into stages: frame 2 opens rm_foot1_hockey. With no picture,
    // the first stage opens.
    const int stage = picture ? picture->frame_index() : 0;
    world().goto_room(stages[static_cast<std::size_t>(stage)]);
}

void CarouselArrow::on_create() {
    sprite = &art::spr_next_hockey;
    frame_speed = 0;
}

void CarouselArrow::on_press(int) { frame = 1; }

void CarouselArrow::on_step() {
    if (frame_index() == 1 && (!input().touch(0).down || !contains_point(world().pointer()))) frame = 0;
}

void CarouselArrow::on_release(int) {
    frame = 0;
    audio().play(art::snd_button);
    // Stepping back adds 3 modulo the four stages, which keeps the frame from going negative: 0
    // goes to 3, and 1 goes to 0. A change in the number of stages needs a new step in
    // obj_previus_hockey.
    if (auto* picture = world().first<obj_publi_hockey>())
        picture->frame = (picture->frame_index() + step_by()) % static_cast<int>(stages.size());
}

}  // namespace vexo::games::air_hockey
