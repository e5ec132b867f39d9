// The ball and its trail.

#include <cmath>
#include <numbers>

#include "assets/shell_common.h"
#include "assets/touch_ball.h"
#include "games/ball/touch_ball/objects.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"

namespace vexo::games::touch_ball {

namespace art = assets::touch_ball;

namespace {

constexpr Color start_text_grey = Color::rgb(64, 64, 64);
constexpr double trail_scale = 0.8, trail_shrink = 0.04;

}  // namespace

void obj_ball_fb::on_create() {
    World& w = world();
    TouchState& g = touch(w);
    // The shared state may carry values over from the last round. The ball clears these two flags;
    // the controller clears the fever meter.
    g.splash = false;
    g.murio = false;
    sprite = &art::spr_ball_fb;
    frame_speed = 0;
    depth = -5;
    // The circle takes its radius in px, but density needs the area in metres. Dividing the mass
    // by that area gives a body of exactly ball_mass, whatever the radius.
    const double r = ball_radius * metres_per_px;
    // Inactive, so the ball hangs still under gravity until tap() activates it.
    body.create({.active = false, .linear_damping = ball_drag});
    body.add_circle(ball_radius, {.density = ball_mass / (std::numbers::pi * r * r),
                                  .friction = 0.4,
                                  .restitution = ball_restitution});
    trail_.start(trail_every);
}

void obj_ball_fb::leave_trail() {
    world().create<obj_cola_fb>(position());
    // Restarted by hand after each dot; without this there would be only one.
    trail_.start(trail_every);
}

void obj_ball_fb::on_press(int t) { tap(world().touch_position(t)); }

// The first tap sets the velocity outright; later ones add an impulse to the motion the ball
// already has. The growth comes before first_push, so the width passed there is the enlarged one.
void obj_ball_fb::tap(Vec2 finger) {
    World& w = world();
    TouchState& g = touch(w);
    audio().play(assets::shell_common::snd_bubble);
    g.max_score += fever_per_tap;
    g.splash = true;
    w.create<shell::obj_coin_sube>(Vec2{x, y - coin_rise});
    scale += Vec2{tap_growth, tap_growth};
    body.set_active(true);
    shell::add_points(w, 1);
    if (!primera_vez) {
        primera_vez = true;
        shadow = false;
        body.set_velocity(first_push(finger.x, x, sprite->size.x * scale.x));
        return;
    }
    // A finger 20 px right of the centre gives -20 and drives the ball left. The vertical part is
    // the same wherever the finger lands.
    body.apply_impulse(position(), {x - finger.x, tap_kick});
}

void obj_ball_fb::on_release_anywhere(int) { touch(world()).splash = false; }

void obj_ball_fb::on_step() {
    World& w = world();
    TouchState& g = touch(w);
    // A finger that slides off the ball ends the splash as a release does.
    if (g.splash && !(input().touch(0).down && contains_point(w.pointer()))) g.splash = false;
    if (y > lost_line && !w.exists<shell::obj_ctr_botones>()) {
        // Below the line this is asked on each step until it answers that the panel was made. Only
        // then do the gravity and the update rate change and murio mark the round as over.
        if (shell::end_round(w, round_style, position()) == shell::RoundEnd::panel_made) {
            if (PhysicsWorld* physics = w.physics()) {
                physics->set_gravity({0, 30});
                physics->set_updates_per_step(1);
            }
            g.murio = true;
        }
    }
    // Brings the ball back from tap_growth bit by bit, so quick taps add up to a larger ball.
    if (scale.x > 1) scale -= Vec2{shrink, shrink};
}

void obj_ball_fb::on_draw(Draw& pen) {
    World& w = world();
    shell::Shell& s = shell::shell(*this);
    s.v_time += 1;
    // The start text breathes between 0.45 and 0.55 of its size, and the splash turns between -2
    // and 12 degrees. Both follow the count of draws.
    const double q = 0.1 * std::sin(0.03 * s.v_time) + 1;
    const double r = 7 * std::sin(0.05 * s.v_time);
    if (touch(w).splash) pen.sprite(art::spr_efect_splash, 0, position(), {1, 1}, r + 5);
    if (shadow) {
        pen.text({w.room_width() / 2, w.room_height() / 2 - 100}, "TAP THE BALL #TO START",
                 {.font = &shell::fnt_marcadore_best(),
                  .halign = HAlign::centre,
                  .scale = {0.5 * q, 0.5 * q},
                  .color = start_text_grey});
        pen.sprite(art::spr_shadow_fb_touch, 0, {x, y + 100}, {1, 1}, 0, colors::white, 0.2);
    }
    draw_self(pen);
}

// ---- The trail -------------------------------------------------------------------------------------

void obj_cola_fb::on_create() {
    sprite = &art::spr_cola_fb;
    frame = 1;
    frame_speed = 0;
    depth = -4;
    scale = {trail_scale, trail_scale};
}

void obj_cola_fb::on_step() {
    scale -= Vec2{trail_shrink, trail_shrink};
    if (scale.x < 0) destroy();  // twenty steps of 0.04 take 0.8 just below zero
}

}  // namespace vexo::games::touch_ball
