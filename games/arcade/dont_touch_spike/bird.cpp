// The bird, its smoke, the coin it may take and the dead bird.

#include <cmath>

#include "assets/arcade_common.h"
#include "assets/dont_touch_spike.h"
#include "assets/shell_common.h"
#include "games/arcade/common/plus1_bird2.h"
#include "games/arcade/dont_touch_spike/objects.h"
#include "runtime/collision.h"
#include "shell/effects/effects.h"
#include "shell/effects/shake.h"

namespace vexo::games::dont_touch_spike {

namespace art = assets::dont_touch_spike;

namespace {

constexpr double title_bob = 25, logo_bob = 10;  // px
constexpr Vec2 logo_at{centre.x, centre.y - 425};
constexpr Vec2 hint_at{centre.x, centre.y - 240};
constexpr Vec2 score_at{centre.x, centre.y - 95};  // the middle of its line, so it stands in the disc
constexpr Vec2 plus_offset{20, -10};

}  // namespace

// ---- The bird ----------------------------------------------------------------------------------------

void obj_player_bird_spike::on_create() {
    sprite = &art::spr_bird_spike2;
    frame_speed = 0;
    depth = -10;
    temp.start(frame_period);
}

// On the title this alternates frames 0 and 1 and starts temp again. In flight it sets frame 0 and
// does not start temp; a release shows frame 2 and does.
void obj_player_bird_spike::turn_frame() {
    if (mover) {
        imagen_numero = 0;
        return;
    }
    imagen_numero = 1 - imagen_numero;  // the title's flap
    temp.start(frame_period);
}

void obj_player_bird_spike::on_press_anywhere(int touch) {
    if (touch != 0) return;
    // The speed is set, not added to, so a jump is as strong from a fast fall as from a climb.
    set_vspeed(jump_speed);
    gravity = bird_gravity;
    audio().play(assets::arcade_common::snd_jump);
    if (mover) return;
    mover = true;
    set_hspeed(flight_speed);
    puff();
}

void obj_player_bird_spike::on_release_anywhere(int touch) {
    if (touch != 0) return;
    imagen_numero = 2;
    if (mover) temp.start(frame_period);
}

void obj_player_bird_spike::puff() {
    world().create<obj_smoke_bird2>(position());
    smoke.start(smoke_period);
}

void obj_player_bird_spike::on_step() {
    if (!mover || !world().exists<obj_block_bird2>()) return;
    bool at_wall = false;
    // The walls are all checked before anything changes, so touching two blocks in one step turns
    // the bird once and scores one point; turning inside the loop would turn it back again.
    world().each<obj_block_bird2>([&](obj_block_bird2& wall) { at_wall = at_wall || overlaps(wall); });
    if (!at_wall) return;
    set_hspeed(-hspeed());
    audio().play(art::snd_flip);
    shell::add_points(world(), 1);
    auto* controller = world().first<obj_control_bird_spike2>();
    if (!controller) return;
    // The direction is read after the turn, so a bird now flying left has just met the right wall,
    // and the side rebuilt is the one it is leaving.
    if (flying_left()) {
        controller->rebuild_right_later();
        return;
    }
    controller->rebuild_left_later();
    // A coin comes only after a turn at the left wall, and while one is still there no second is
    // made.
    if (!world().exists<obj_coin_bird2>())
        world().create<obj_coin_bird2>(
            Vec2{double(rng().integer(coin_left, coin_right)), double(rng().integer(coin_top, coin_bottom))});
}

void obj_player_bird_spike::take(obj_coin_bird2& coin) {
    audio().play(assets::shell_common::snd_coin);
    world().create<arcade::obj_plus1_bird2>(position() + plus_offset);
    coin.destroy();
}

void obj_player_bird_spike::die() {
    audio().play(assets::shell_common::snd_muerte);
    shell::scr_shake(world(), 1);
    world().create<shell::obj_fade_out>(position());
    world().change_class<obj_player_bird_death>(*this, true);  // this object is gone from here on
}

void obj_player_bird_spike::on_key_press(Key key) {
    if (key == Key::enter) world().restart_room();
}

void obj_player_bird_spike::on_draw(Draw& pen) {
    title_frame += 1;
    if (!mover) {
        // Only the pictures bob; the bird's own position stays. One full swing takes about 75
        // drawings for the bird (2 pi * 12) and 220 for the logo (2 pi * 35), so the two drift out
        // of step.
        pen.sprite(art::spr_bird_spike2, imagen_numero,
                   {centre.x, bird_at.y - title_bob * std::sin(title_frame / 12)});
        pen.sprite(art::spr_logo_bird2, imagen_numero,
                   {logo_at.x, logo_at.y - logo_bob * std::sin(title_frame / 35)});
        pen.text(hint_at, "TAP#TO JUMP",
                 {.font = &shell::fnt_marcadore_best(),
                  .halign = HAlign::centre,
                  .scale = {0.3, 0.3},
                  .color = Color::rgb(255, 0, 0)});
        return;
    }
    const double s = flying_left() ? 0.6 : 0.5;
    pen.text(
        score_at, shell::score_text(shell::shell(*this).score()),
        {.font = &art::fnt_puntos_bird, .halign = HAlign::centre, .valign = VAlign::middle, .scale = {s, s}});
    // Only the picture turns round: the shape, which is symmetric, stays as it is.
    pen.sprite(art::spr_bird_spike2, imagen_numero, position(), {flying_left() ? -1.0 : 1.0, 1});
}

// ---- The smoke and the coin --------------------------------------------------------------------------

void obj_smoke_bird2::on_create() {
    sprite = &art::spr_smoke_bird2;
    frame_speed = 0;
    depth = -5;  // behind the bird
}

void obj_smoke_bird2::on_step() {
    scale -= Vec2{0.04, 0.04};
    // It goes as soon as the scale turns negative, since from there on the picture would grow
    // again, mirrored.
    if (scale.x < 0) destroy();
}

void obj_coin_bird2::on_create() {
    sprite = &art::spr_coin_bird2;
    frame_speed = 0;
    depth = -2;
}

void obj_coin_bird2::on_step() {
    angle += rock_;
    // From the first change of sign on, each swing lasts 20 steps and undoes the one before, so
    // the angle stays in a fixed range.
    if (--rock_steps_ == 0) {
        rock_ = -rock_;
        rock_steps_ = 20;
    }
}

void obj_coin_bird2::on_draw(Draw& pen) {
    bob_ += 1;
    // Once the bird has turned into the dead bird, none is found here and the coin is still drawn.
    const auto* bird = world().first<obj_player_bird_spike>();
    if (bird && !bird->mover) return;                                       // hidden on the title
    pen.sprite(art::spr_coin_bird2, 0, {x, y - 20 * std::sin(bob_ / 15)});  // the angle turns its shape only
}

// ---- The dead bird -----------------------------------------------------------------------------------

void obj_player_bird_death::on_create() {
    sprite = &art::spr_bird_death2;
    frame = 0;
    frame_speed = 0;
    scale = {1, 1};
}

void obj_player_bird_death::on_step() { angle += 10; }

// A wall and the floor met in one step turn it both ways in the first contact's bounce: whichever contact
// bounces it, a turn upwards is the floor's, which takes a fifth of the speed.
void obj_player_bird_death::rebound() {
    const Bounce b = bounce_off_solids(*this);
    // A bounce off a wall alone keeps its speed and leaves the bounce flag as it was. After a
    // floor bounce an upward speed of 10 becomes 8.
    if (b != Bounce::vertical && b != Bounce::both) return;
    set_vspeed(vspeed() * 0.8);
    state(world()).bounce = true;
}

// A floor that is not solid is ignored. rebound sets the flag only for a vertical turn, so it is
// set here for every contact with a solid floor.
void obj_player_bird_death::land(obj_floor_bird2& f) {
    if (!f.solid) return;
    rebound();
    state(world()).bounce = true;
}

// The round ends only when the dead bird has left the room, not at the moment of the hit, where
// die() just swaps the class. The spikes, walls, floor and coin stay until then.
void obj_player_bird_death::on_outside_room() {
    shell::end_round(world(), round_style, position());
    world().destroy_all<Spike>();
    world().destroy_all<obj_block_bird2>();
    world().destroy_all<obj_floor_bird2>();
    world().destroy_all<obj_coin_bird2>();
}

}  // namespace vexo::games::dont_touch_spike
