// The balls, their shadows, the ground line, the start bridge and the confetti.

#include "assets/soccer_star.h"
#include "games/ball/soccer_star/objects.h"
#include "shell/effects/shake.h"

namespace vexo::games::soccer_star {

namespace art = assets::soccer_star;

namespace {

constexpr double shadow_alpha = 0.5;
constexpr double shadow_per_px = 1.0 / 640;  // shadow scale per px between ball and ground line
constexpr double confetti_scales[] = {0.2, 0.5, 0.7};
constexpr double confetti_sways[] = {-0.5, -0.7, 0.5, 0.7};  // px per step
constexpr int sway_every = 60;                               // steps

}  // namespace

// ---- The ball --------------------------------------------------------------------------------------

void obj_ball_star::on_create() {
    sprite = &art::spr_ball_star;
    depth = -3;
    gravity = rng().pick(std::span<const double>(gravities));
    world().create<osombra_star>(Vec2{x, ground_line_y}, Ref<obj_ball_star>(*this));
}

void obj_ball_star::on_step() {
    angle += spin;
    if (x < leave_left || x > leave_right) {
        destroy();
        return;
    }
    if (const auto* aim = world().first<obj_mira_star>(); aim && x < aim->x - passed_margin) ok = true;
    if (x < death_line)
        if (auto* control = world().first<obj_control_star>()) control->die(position());
}

void obj_ball_star::kick() {
    set_hspeed(hspeed() + kick_boost);
    ok = true;
}

// Only a falling ball bounces: one that is still in the line on its way up keeps going up.
void obj_ball_star::bounce() {
    if (vspeed() <= 0) return;
    y = ground_line_y;
    set_vspeed(-vspeed());
    shell::scr_shake(world(), 1);
}

// ---- Its shadow ------------------------------------------------------------------------------------

void osombra_star::on_create() {
    sprite = &art::spr_sombra_star;
    depth = -2;
    alpha = shadow_alpha;
}

void osombra_star::on_step() {
    if (!ball_) destroy();
}

void osombra_star::on_draw(Draw& pen) {
    const obj_ball_star* ball = ball_.get();
    if (!ball) return;
    const double s = (y - ball->y) * shadow_per_px;
    pen.sprite(*sprite, 0, {ball->x, y}, {-s, s}, 0, colors::white, alpha);
}

// ---- The ground line and the bridge ----------------------------------------------------------------

void obj_wall_star::on_create() {
    sprite = &art::spr_wall_star;
    depth = -1;
}

void obj_puente_star::on_create() {
    sprite = &art::spr_puente_star;
    depth = -6;
}

// ---- Confetti --------------------------------------------------------------------------------------

void obj_confenti_star::on_create() {
    sprite = &art::spr_confenti_star;
    frame = rng().integer(0, 16);
    frame_speed = 0;
    depth = -20;
    const double s = rng().pick(std::span<const double>(confetti_scales));
    scale = {s, s};
    set_vspeed(rng().integer(3, 8));
    turn_sign_ = rng().choose({-1.0, 1.0});
    sway_.start(1);
}

void obj_confenti_star::sway() {
    set_hspeed(rng().pick(std::span<const double>(confetti_sways)));
    sway_.start(sway_every);
}

void obj_confenti_star::on_step() {
    angle += turn_sign_ * rng().choose({0.5, 3.0});
    // Fallen out of the room, a piece is gone for good.
    if (y > world().room_height() + 50) destroy();
}

}  // namespace vexo::games::soccer_star
