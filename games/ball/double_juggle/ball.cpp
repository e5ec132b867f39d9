// The balls, their trails and sparks.

#include <numbers>

#include "assets/double_juggle.h"
#include "games/ball/double_juggle/objects.h"

namespace vexo::games::double_juggle {

namespace art = assets::double_juggle;

namespace {

// Gives a ball its body and turns its contacts into play. A new ball hangs with an inactive body
// until the controller wakes it; then a piece of the paddle's row sends it up and scores, a wall
// pushes it back and the floor ends the round. Trail dots and sparks are instances of their own,
// left at the ball's position.
constexpr double trail_alpha = 0.5, trail_scale = 0.9, trail_shrink = 0.04;
constexpr double spark_scales[] = {0.1, 0.2, 0.3};
constexpr shell::SparkLook spark_look{.sprite = &art::spr_spark_juggle,
                                      .scales = spark_scales,
                                      .fade = 0.017,
                                      .impulse = 0.002,
                                      .body_radius = 6,
                                      .body_density = 0.05,
                                      .depth = -10};

}  // namespace

obj_spark_juggle::obj_spark_juggle() : Spark(spark_look) {}

void obj_ball_juggle::on_create() {
    sprite = &art::spr_ball_juggle;
    frame = 0;
    frame_speed = 0;
    depth = -5;
    // The density is worked back from the wanted mass: 42 px is 0.42 m, an area of about 0.554
    // m^2, so about 1.8 kg/m^2 gives 1 kg.
    const double r = ball_radius * metres_per_px;
    body.create({.bullet = true, .active = false});
    body.add_circle(ball_radius, {.density = ball_mass / (std::numbers::pi * r * r),
                                  .friction = 0.2,
                                  .restitution = ball_restitution});
    body.apply_impulse(position(), {rng().choose({start_push.x, -start_push.x}), start_push.y});
    trail_.start(trail_every);
}

void obj_ball_juggle::leave_trail() {
    world().create<obj_cola_juggle>(position());
    trail_.start(trail_every);
}

void obj_ball_juggle::on_step() {
    const Vec2 v = body.velocity();
    // Only rightward speed is held: two left wall kicks from rest give 10, which becomes 7 here.
    if (v.x > right_speed_cap) body.set_velocity({right_speed_cap, v.y});
}

void obj_ball_juggle::sparks(int count) {
    for (int i = 0; i < count; ++i) world().create<obj_spark_juggle>(position());
}

void obj_ball_juggle::hit() {
    World& w = world();
    body.set_velocity({body.velocity().x, hit_speed});
    audio().play(art::snd_ball_juggle);
    if (auto* paddle = w.first<obj_paddle_juggle>()) paddle->temblar = true;
    sparks(sparks_per_hit);
    shell::add_points(w, 1);
    // Asked after each single point, so the exact marks cannot be stepped over: two pieces hit at
    // score 4 pass through 5 on the way to 6.
    if (joins_ball(shell::shell(w).score()))
        if (auto* control = w.first<obj_control_juggle>()) control->ball_soon();
}

void obj_ball_juggle::wall(double kick) {
    body.set_velocity(body.velocity() + Vec2{kick, 0});
    sparks(sparks_per_hit);
    audio().play(art::snd_wall_juggle);
}

void obj_ball_juggle::floor() {
    World& w = world();
    w.destroy_all<obj_ball_juggle>();
    sparks(sparks_at_floor);
    w.create<shell::obj_fade_out>(position());
    if (auto* control = w.first<obj_control_juggle>())
        control->round.end(position());
    else
        shell::end_round(w, round_style, position());
}

void obj_ball_juggle::on_key_release(Key key) {
    if (key == Key::enter) world().restart_game();
}

// ---- The trail -------------------------------------------------------------------------------------

void obj_cola_juggle::on_create() {
    sprite = &art::spr_cola_juggle;
    frame = 0;
    frame_speed = 0;
    depth = -4;
    alpha = trail_alpha;
    scale = {trail_scale, trail_scale};
}

void obj_cola_juggle::on_step() {
    scale -= Vec2{trail_shrink, trail_shrink};
    // From 0.9 in steps of 0.04 the scale is about 0.02 after 22 steps and below zero on the 23rd,
    // which removes the dot.
    if (scale.x < -1e-9) destroy();
}

}  // namespace vexo::games::double_juggle
