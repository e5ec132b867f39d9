// Objects that a room may place but none does: the loading curtain and the spinning character.
#include <cmath>

#include "assets/finger_ball.h"
#include "games/ball/finger_ball/objects.h"
#include "shell/round/panel.h"

namespace vexo::games::finger_ball {

namespace art = assets::finger_ball;

// ---- The curtain -----------------------------------------------------------------------------------

void obj_carga::on_create() {
    sprite = &art::spr_carga;
    // One picture is drawn at random and kept, since the frame speed is 0.
    frame = rng().integer(0, sprite->frames - 1);
    frame_speed = 0;
    depth = -8000;
    set_position({world().room_width() / 2, world().room_height() / 2 + 170});
}

void obj_carga::on_step() {
    World& w = world();
    // The sine is added up step by step, so the picture swings between its starting height and
    // about 34 px above it, once in some 53 steps.
    y -= 2 * std::sin(phase_);
    phase_ += 0.1174532925199433;
    // Latched: the lift is timed once, from the first step that finds a visible cooldown button,
    // even if that button later changes form.
    if (!waiting_) {
        bool ready = false;
        w.each<obj_botones>([&ready](obj_botones& b) {
            if (b.visible && b.frame_index() == obj_botones::cooldown) ready = true;
        });
        if (ready) {
            waiting_ = true;
            lift_.start(2 * w.room_speed());
        }
    }
    if (lifting_) {
        // From an alpha of 1 the fade takes about 25 steps; menu button releases do nothing until
        // the curtain is destroyed.
        alpha -= 0.04;
        if (alpha <= 0) destroy();
    }
}

void obj_carga::on_draw(Draw& pen) {
    const Vec2 room = world().room_size();
    pen.rect({-100, -100, room.x + 100, room.y + 100}, colors::white, alpha);
    pen.sprite(*sprite, frame, position(), {1, 1}, 0, colors::white, alpha);
    // The shadow stays at 1200 and shrinks as the picture rises: 0.99 at y 970, 0.94 at 936.
    const double s = y / 700 - 0.4;
    pen.sprite(art::spr_sombra_players, 0, {x, 1200}, {s, s}, 0, colors::white, alpha);
}

// ---- Placeable -------------------------------------------------------------------------------------

void obj_ball_finger::on_create() {
    sprite = &art::spr_players;
    frame = 0;
    frame_speed = 0;
    set_position({world().room_width() / 2, world().room_height() / 2 - 100});
}

void obj_ball_finger::on_step() {
    if (!world().exists<shell::obj_ctr_botones>()) angle += finger(world()).vel;
}

}  // namespace vexo::games::finger_ball
