/*
 * Plays the pieces of the record celebration, which set themselves up as they are made and then
 * run on their own timers and steps. Emoji rise, stop and wait for a burst animation before both
 * go. The horns slide in while turning toward the rising aim point, and when that stops it reads
 * the left horn's height to place the physics confetti. Plain confetti moves by speed and gravity
 * alone, without a body.
 */
#include "shell/round/celebration.h"

#include "assets/shell_round.h"
#include "runtime/particles.h"
#include "shell/state.h"

namespace vexo::shell {

namespace art = assets::shell_round;

namespace {

constexpr double confetti_scales[] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr double plain_confetti_scales[] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
constexpr int confetti_frames = 12;

// The confetti's bodies: heavy enough that the impulses (7, -15..-25) of the spray
// throw them about 300 px up and across the view at the celebration's scale of 0.01 m per px.
constexpr FixtureDef confetti_fixture{.density = 20, .friction = 0.2, .restitution = 0.3};
constexpr Vec2 confetti_half_size{18, 10};  // px, one size for every scale, so that all fly alike

double pick(Rng& rng, std::span<const double> values) { return rng.pick(values); }

}  // namespace

// ---- Emoji -----------------------------------------------------------------------------------------

void obj_gen_emoji::on_create() {
    visible = false;
    next_.start(1);
}

void obj_gen_emoji::release() {
    // The wait shrinks by 2 s per emoji: 100 gives 98, then 96, down to 2, which drops to 0 and is
    // raised to 1. There it stays, since 1 is not above 1.
    if (segundos > 1) segundos -= 2;
    if (segundos <= 0) segundos = 1;
    world().create<obj_emoji_parriba>(x, y);
    next_.start(segundos * world().room_speed());
}

void obj_emoji_parriba::on_create() {
    World& w = world();
    sprite = &art::spr_emoji;
    depth = celebration_depth;
    scale = {0.2, 0.2};
    frame = rng().integer(0, sprite->frames - 1);
    frame_speed = 0;
    y = w.room_height() + sprite->size.y;
    const double vx = w.view().position.x;
    x = rng().integer(static_cast<int>(vx - 5), static_cast<int>(vx + 910));
    yy = rng().integer(350, 1280);
    wait_.start(rng().integer(1, 10) * w.room_speed());
}

void obj_emoji_parriba::on_step() {
    if (!salir) return;
    if (y > yy + 50) {
        // xx turns only once it has passed 10 either way, so in steps of 1.5 it runs from -10 up
        // to 11, then down to -11.5 and back.
        scale += Vec2{0.01, 0.01};
        if (xx > 10) xdir = -1;
        if (xx < -10) xdir = 1;
        xx += 1.5 * xdir;
    }
    if (y > yy + 40) {
        // Each step covers a twentieth of the distance left: 20 px when 400 px away, 2 px when 40
        // px away. Such a rise slows without reaching yy, so it counts as finished within 40 px.
        y -= (y - yy) / 20;
        return;
    }
    if (!expl) {
        expl = true;
        burst_ = world().create<obj_explosion_emoji>(x, y);
    }
    // The cast holds because burst_ is set in one place, from an obj_explosion_emoji.
    auto* burst = static_cast<obj_explosion_emoji*>(burst_.get());
    if (burst && burst->ok && overlaps(*burst)) {
        burst->destroy();
        destroy();
    }
}

void obj_emoji_parriba::on_draw(Draw& pen) {
    pen.sprite(*sprite, frame, {x + xx, y}, scale, angle, tint, alpha);
}

void obj_explosion_emoji::on_create() {
    sprite = &art::spr_explosion_emoji;
    depth = celebration_depth;
    frame_speed = 0.5;
}

void obj_explosion_emoji::on_animation_end() {
    // The burst hides here but is not destroyed, because the emoji reads ok from it to know when
    // to remove them both. The early return keeps the pop to one.
    if (ok) return;
    ok = true;
    frame_speed = 0;
    visible = false;
    audio().play(rng().chance(0.5) ? art::snd_emoji_pop1 : art::snd_emoji_pop2);
}

// ---- Party horns and physics confetti --------------------------------------------------------------

void obj_control_confeti::on_create() {
    World& w = world();
    const Vec2 v = w.view().position;
    const bool compact = shell(w).option_room == PanelLayout::compact;
    // The compact layout places the horns from the view alone, the full one from the controller's
    // y. At 15 px for 20 steps each slides 300 px, so the left one stops at v.x - 45 and the right
    // one at v.x + 750, or v.x + 575 when compact.
    const Vec2 left = compact ? Vec2{v.x - 345, v.y + 500} : Vec2{v.x - 345, y};
    const Vec2 right = compact ? Vec2{v.x + 875, v.y + 473} : Vec2{v.x + 1050, y - 27};
    auto& l = w.create<obj_corneta_vexo>(left);
    auto& r = w.create<obj_corneta_vexo>(right);
    r.angle = 180;
    l.body.set_velocity({horn_speed, 0});
    r.body.set_velocity({-horn_speed, 0});
    left_ = l;
    right_ = r;
    stop_.start(slide_steps);
}

void obj_control_confeti::stop_horns() {
    for (auto* horn : {left_.get(), right_.get()})
        if (horn) horn->body.set_velocity({0, 0});
}

void obj_control_confeti::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void obj_corneta_vexo::on_create() {
    sprite = &art::spr_corneta_vexo;
    depth = celebration_depth;
    body.create({.type = BodyType::kinematic});
    body.add_box({100, 40}, {.density = 1}, {100, 0});
}

void obj_corneta_vexo::on_step() {
    auto* aim = world().first<obj_follow_corneta>();
    if (!aim) return;
    const double wanted = point_direction(position(), aim->position());
    const double turn = std::clamp(angle_difference(wanted, angle), -max_turn, max_turn);
    angle = wrap_degrees(angle + turn);
}

void obj_follow_corneta::on_create() {
    body.create({.type = BodyType::kinematic});
    body.add_circle(8, {.density = 1});
    body.set_velocity({0, rise_speed});
    stop_.start(rise_steps);
}

void obj_follow_corneta::spray() {
    body.set_velocity({0, 0});
    World& w = world();
    const double vx = w.view().position.x;
    const auto* horns = w.first<obj_control_confeti>();
    const auto* left = horns ? horns->left_horn() : nullptr;
    const double at_y = (left ? left->y : y) - 110;
    const bool compact = shell(w).option_room == PanelLayout::compact;
    for (int i = 0; i < pieces_per_side; ++i) w.create<obj_confeti_vexo>(vx + 100, at_y);
    for (int i = 0; i < pieces_per_side; ++i) w.create<obj_confeti_vexo>(vx + (compact ? 650 : 800), at_y);
}

void obj_confeti_vexo::on_create() {
    World& w = world();
    sprite = &art::spr_confeti_vexo;
    depth = celebration_depth;
    frame = rng().integer(0, confetti_frames - 1);
    frame_speed = 0;
    const double s = pick(rng(), confetti_scales);
    scale = {s, s};
    body.create();
    body.add_box(confetti_half_size, confetti_fixture);
    const double r = rng().integer(-25, -15);
    // The side a piece is made on decides its throw, so spray has to place its two groups on
    // either side of the view's centre. The push lands 18 px off the middle, at the end of the
    // box, which also makes the piece spin.
    if (x < w.view().centre().x)
        body.apply_local_impulse({-18, 0}, {7, r});
    else
        body.apply_local_impulse({18, 0}, {-7, r});
    // Two separate angles let the parts vary independently within 6 each way: a = 0 and b = 90
    // give (6, -6).
    const double a = rng().real(0, 360), b = rng().real(0, 360);
    body.apply_impulse(position(), {6 * dcos(a), -6 * dsin(b)});
}

// ---- Plain confetti --------------------------------------------------------------------------------

void obj_control_confeti_no_physics::on_create() {
    visible = false;
    start_.start(1);
}

void obj_control_confeti_no_physics::burst() {
    World& w = world();
    estado = rng().integer(0, 3);
    const int xx = rng().integer(0, 900);
    const int yy = rng().integer(0, 800);
    if (estado != 0) {
        const Vec2 at = w.view().position + Vec2{static_cast<double>(xx), static_cast<double>(yy)};
        for (int i = 0; i < 15; ++i) w.create<obj_confeti_no_physics>(at);
        // At the oldest piece in the room: this burst's own unless an earlier one's pieces still fall.
        const auto* first = w.first<obj_confeti_no_physics>();
        w.particles().effect(Effect::ring, first ? first->position() : at, effect_size(rng().integer(1, 3)),
                             colors::white, EffectLayer::above);
    }
}

void obj_control_confeti_no_physics::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void obj_confeti_no_physics::on_create() {
    sprite = &art::spr_confeti_vexo;
    depth = celebration_depth;
    frame = rng().integer(0, confetti_frames - 1);
    frame_speed = 0;
    const double s = pick(rng(), plain_confetti_scales);
    scale = {s, s};
    // Adds 27 px per step of fall over the 90 steps of life; a piece thrown straight up at 12
    // turns down after 40 steps.
    gravity = 0.3;
    motion_set(rng().real(0, 360), rng().real(8, 12));
    end_.start(life);
}

void obj_confeti_no_physics::on_step() { angle += 5; }

}  // namespace vexo::shell
