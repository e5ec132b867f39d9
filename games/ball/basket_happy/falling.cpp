// The falling objects and the small objects around them.
#include <numbers>

#include "assets/basket_happy.h"
#include "games/ball/basket_happy/objects.h"
#include "games/ball/common/effects.h"

namespace vexo::games::basket_happy {

namespace art = assets::basket_happy;

// Gives the thrown balls, coins and bombs their body, flames, trail and end, and runs the
// short-lived effects around them. A falling object tests itself against the hoop at the end of
// its step and reports a catch, a peg touch or a loss to the controller, which does the scoring.
// Both sides share the one HappyState returned here. The controller is looked up at each use and
// may be absent, so callers check it for null.
HappyState& happy(World& world) { return world.state<HappyState>(); }

namespace {
obj_control_basket* controller(World& world) { return world.first<obj_control_basket>(); }
}  // namespace

// ---- Falling objects -------------------------------------------------------------------------------

void Falling::on_create() {
    frame_speed = 0;
    depth = -1;
    // The density is worked out in metres, so that each object weighs falling_mass whatever its
    // radius: twice the radius gives a quarter of the density.
    const double r = radius() * metres_per_px;
    body.create({.bullet = true});
    body.add_circle(radius(), {.density = falling_mass / (std::numbers::pi * r * r),
                               .friction = falling_friction,
                               .restitution = falling_restitution});
    trail_.start(1);
}

void Falling::on_step() {
    if (happy(world()).max_score >= 3) flame();
}

void Falling::flame() {
    obj_control_basket* c = controller(world());
    if (c) world().particles().burst(c->flames, position(), c->fire_particle, 1);
}

void Falling::on_end_step() {
    World& w = world();
    if (const auto* hoop = w.first<ball::obj_canasta_happy>()) {
        if (crosses_hoop(position(), yprevious, hoop->position(), hoop->yprevious))
            if (obj_control_basket* c = controller(w)) c->caught(*this);
    }
    // A clean bomb catch destroys the object inside caught(), hence the alive() test before it is
    // used again.
    if (alive() && y > lost_line) leave_bottom();
}

void Falling::leave_bottom() {
    if (kind_ == FallingKind::bomb) {
        destroy();
        return;
    }
    // An object that was not caught is left in place here; the controller's step destroys it once
    // the round is over.
    if (!scored) {
        if (obj_control_basket* c = controller(world())) c->lost();
        return;
    }
    if (kind_ == FallingKind::ball) {
        // From a scale of 1 the ball goes through 0.7, 0.4 and 0.1 and is destroyed on the fourth
        // step.
        scale -= Vec2{0.3, 0.3};
        if (scale.x <= 0) destroy();
    } else {
        destroy();
    }
}

void Falling::make_trail() {
    auto& dot = world().create<obj_cola>(position());
    dot.sprite = &art::spr_cola;
    dot.frame_speed = 0;
    dot.depth = 1;  // behind the coin pops, so that the trails draw as one run
    const bool coin = kind_ == FallingKind::coin;
    dot.frame = coin ? 1 : 0;
    dot.scale = coin ? Vec2{0.7, 0.7} : Vec2{0.8, 0.8};
    trail_.start(trail_every);
}

void Falling::on_peg() {
    if (obj_control_basket* c = controller(world())) c->touched_peg(*this);
}

void obj_ball_happy::on_create() {
    sprite = &art::spr_ball_happy;
    Falling::on_create();
}

void obj_coin_reverse::on_create() {
    sprite = &art::spr_coin_reverse;
    Falling::on_create();
}

void obj_bomba_happy::on_create() {
    sprite = &art::spr_bomba_happy;
    Falling::on_create();
    // Set after the base call, which puts frame_speed to 0.
    frame_speed = 0.2;
}

void obj_color_ball_happy::on_create() {
    sprite = &art::spr_ball_happy;
    Falling::on_create();
    frame = 1;
}

// The controller supplies only the particle type. The system may have ended with its last particle
// since the previous flame, so its existence is checked each time.
void obj_color_ball_happy::flame() {
    obj_control_basket* c = controller(world());
    if (!c) return;
    ParticleSystems& p = world().particles();
    // Its own system, made when its first flame is, that goes with its last particle.
    if (!p.exists(flames_)) flames_ = p.add_system({.depth = 0, .end_with_last_particle = true});
    p.burst(flames_, position(), c->colour_particle, 1);
}

void obj_color_ball_happy::clear_flames() {
    if (world().particles().exists(flames_)) world().particles().remove_system(flames_);
}

void obj_color_ball_happy::on_destroy() {
    // The flames already made burn out by themselves; the system goes with the last of them.
}

// ---- Small objects ---------------------------------------------------------------------------------

void obj_cola::on_step() {
    // A coin's dot starts at 0.7 and is gone after 18 steps; a ball's starts at 0.8 and lasts a
    // little longer.
    scale -= Vec2{0.04, 0.04};
    if (scale.x < 0) destroy();
}

void obj_explosion_vidrio::on_create() {
    sprite = &art::spr_explosion_vidrio;
    frame_speed = 0;
    depth = -3;
    scale = {0.1, 0.1};
    glass_angle_ = rng().integer(0, 360);
    end_.start(life);
}

void obj_explosion_vidrio::on_step() {
    // From 0.1 the scale passes 2 on the 15th step, and only then does the fading begin.
    scale += Vec2{0.13, 0.13};
    if (scale.x > 2) alpha = std::max(0.0, alpha - 0.1);
}

void obj_explosion_vidrio::on_draw_screen(Draw& pen) {
    // A streak burst makes this same object, so the glass waits for the flag that a bomb's catch
    // sets.
    if (!happy(world()).explosion) return;
    pen.sprite(art::spr_exploto_vidrio, 0, {450, 800}, {2, 2}, glass_angle_, colors::white, alpha);
}

void obj_partis_sube_reverse::on_create() {
    sprite = &art::spr_partis_sube_reverse;
    frame_speed = 0.05;
    alpha = 0.1;
    depth = 7;  // behind the fire-mode sparks, so that neither breaks the other's run
    // 2.0 is listed twice, so that width comes up two times in five.
    scale = {rng().choose({1.0, 2.0, 0.5, 2.0, 0.7}), rng().choose({5.0, 6.0, 7.0, 8.0, 10.0, 15.0})};
    set_vspeed(-70);
}

void obj_partis_sube_reverse::on_step() {
    // At 70 px a step, a column made at 1600 takes 24 steps to get here.
    if (y < -20) destroy();
}

void obj_block_happy::on_create() {
    sprite = &art::spr_block_happy;
    frame_speed = 0;
    // Stretches the sprite to the body's full width and height, so that what is seen is what balls
    // bounce off.
    scale = {half_size_.x * 2 / sprite->size.x, half_size_.y * 2 / sprite->size.y};
    body.create({.type = BodyType::fixed});
    body.add_box(half_size_, {.friction = 0.4, .restitution = 0.3});
}

void obj_block_happy::on_draw(Draw& pen) {
    draw_self(pen);
    body.draw_outline(pen, colors::black, 2);
}

}  // namespace vexo::games::basket_happy
