/*
 * Runs the shell's short visual effects. PopUp and Spark are driven by a look: the derived class
 * passes it to the constructor, on_create() applies it to the instance or its physics body, and
 * on_step() ages the effect, fades it and destroys it. The ring burst and the white flashes keep
 * their own simple counters instead.
 */
#include "shell/effects/effects.h"

#include "assets/shell_effects.h"

namespace vexo::shell {

namespace art = assets::shell_effects;

namespace {

constexpr PopUpLook coin_look{.sprite = &art::spr_coin_sube, .body = true};

constexpr double spark_scales[] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr SparkLook hoop_spark_look{.sprite = &art::spr_spark_hoop_side,
                                    .frames = 6,
                                    .scales = spark_scales,
                                    .fade = 0.001,
                                    .impulse = 0.012};

}  // namespace

// ---- PopUp -----------------------------------------------------------------------------------------

void PopUp::on_create() {
    sprite = look_.sprite;
    frame = look_.frame;
    frame_speed = 0;
    depth = look_.depth;
    scale = {look_.start_scale, look_.start_scale};
    if (look_.body) {
        body_.create({.type = BodyType::kinematic});
        body_.add_circle(4, {.density = 1, .sensor = true});
        body_.set_velocity(look_.velocity);
    } else {
        set_velocity(look_.velocity);
        // The look's gravity is used only without a body.
        gravity = look_.gravity;
    }
}

void PopUp::on_step() {
    ++age_;
    if (scale.x < look_.full_scale) {
        // From the start by whole steps, so that the growth ends on its exact value.
        const double s = std::min(look_.start_scale + look_.growth * age_, look_.full_scale);
        scale = {s, s};
    }
    // With fade_after 30, fading starts on step 31; a negative value makes it wait for the scale
    // to pass fade_from_scale.
    const bool fading = look_.fade_after >= 0 ? age_ > look_.fade_after : scale.x > look_.fade_from_scale;
    if (fading) alpha -= look_.fade;
    // The small margin keeps rounding from deciding the last step. From alpha 1 with a fade of
    // 0.25, the fourth step reaches 0 and the fifth destroys.
    if (alpha < -1e-9) destroy();
}

// ---- Spark -----------------------------------------------------------------------------------------

void Spark::on_create() {
    sprite = look_.sprite;
    // The look needs at least one frame; six give an offset of 0 to 5.
    frame = look_.first_frame + rng().integer(0, look_.frames - 1);
    frame_speed = 0;
    depth = look_.depth;
    const double s = look_.scales.empty() ? 1.0 : rng().pick(look_.scales);
    scale = {s, s};
    if (look_.impulse != 0) {
        body_.create();
        body_.add_circle(look_.body_radius * s, {.density = look_.body_density, .restitution = 0.5});
        // Two separate angles make the x and y pushes independent: with an impulse of 0.012 each
        // lies within 0.012 either way, and the total ranges from 0 to about 0.017.
        const double a = rng().real(0, 360), b = rng().real(0, 360);
        body_.apply_impulse(position(), {look_.impulse * dcos(a), -look_.impulse * dsin(b)});
    } else {
        motion_set(rng().real(look_.direction_min, look_.direction_max),
                   rng().real(look_.speed_min, look_.speed_max));
        gravity = look_.gravity;
    }
}

void Spark::on_step() {
    ++age_;
    angle += look_.spin;
    if (age_ > look_.fade_after) alpha -= look_.fade;
    // A negative life sets no limit, leaving only the fade to end the spark.
    if (alpha < -1e-9 || (look_.life >= 0 && age_ >= look_.life)) destroy();
}

obj_coin_sube::obj_coin_sube() : PopUp(coin_look) {}
obj_spark_hoop_side::obj_spark_hoop_side() : Spark(hoop_spark_look) {}

// ---- Ring burst ------------------------------------------------------------------------------------

void obj_explosion_reverse::on_create() {
    sprite = &art::spr_explosion_reverse;
    scale = {0.1, 0.1};
    end_.start(life);
}

void obj_explosion_reverse::on_step() {
    scale += Vec2{0.13, 0.13};
    // The scale passes 1 on the seventh step, at 1.01, and fading starts in that same step.
    if (scale.x > 1) alpha -= 0.1;
}

// ---- Flash and fade --------------------------------------------------------------------------------

void obj_fade_out::on_create() { depth = flash_depth; }

void obj_fade_out::on_step() {
    if (left_ > 0) --left_;
    if (left_ <= 0) destroy();
}

// With 20 steps left the white is opaque, with 10 it is half clear.
void obj_fade_out::on_draw(Draw& pen) { pen.rect(world().view().rect(), colors::white, left_ * 0.05); }

void obj_fade_in::on_create() { depth = obj_fade_out::flash_depth; }

void obj_fade_in::on_step() {
    // Stops at 0 without destroying the instance, which then draws nothing.
    if (left_ > 0) --left_;
}

void obj_fade_in::on_draw(Draw& pen) {
    if (left_ > 0) pen.rect({0, 0, 720, 1280}, colors::white, left_ * 0.05);
}

}  // namespace vexo::shell
