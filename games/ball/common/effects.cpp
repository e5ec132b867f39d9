#include "games/ball/common/effects.h"

#include "assets/ball_common.h"

namespace vexo::games::ball {

namespace art = assets::ball_common;

namespace {
constexpr double spark_scales[] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr shell::SparkLook fading_spark{
    .sprite = &art::spr_spark_start_reverse, .frames = 4, .scales = spark_scales, .fade = 0.05, .depth = 5};
// Sparks meet nothing: no class declares a contact with them, so they never block a ball.
constexpr shell::SparkLook physics_spark{.sprite = &art::spr_spark2,
                                         .frames = 6,
                                         .scales = spark_scales,
                                         .fade = 0.017,
                                         .impulse = 0.015,
                                         .body_radius = 6,
                                         .body_density = 1,
                                         .depth = -20};
}  // namespace

void obj_luces_policiales::on_create() {
    sprite = &art::spr_luces_policiales;
    frame_speed = 0;
    reverse_.start(first_turn_steps);
    end_.start(4 * world().room_speed());
}

void obj_cola_ball_king::on_create() {
    sprite = &art::spr_cola_ball_king;
    frame_speed = 0;
    // Just behind the fading sparks, that a ball leaves at the same rate: a trail and its sparks then draw
    // as two runs of one texture each, not as one run a dot.
    depth = 6;
    scale = {start_scale, start_scale};
}

void obj_cola_ball_king::on_step() {
    ++age_;
    // Counted from the start, so that the dot is gone after exactly 15 steps.
    const double s = start_scale - shrink * age_;
    scale = {s, s};
    if (s < -1e-9 || age_ >= 15) destroy();
}

obj_spark_start_reverse::obj_spark_start_reverse() : Spark(fading_spark) {}
obj_spark2::obj_spark2() : Spark(physics_spark) {}

}  // namespace vexo::games::ball
