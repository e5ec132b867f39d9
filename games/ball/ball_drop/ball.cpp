// The balls, their fire, the lost-ball ghosts, the praise words and the sparks.

#include <numbers>

#include "assets/ball_drop.h"
#include "assets/shell_common.h"
#include "games/ball/ball_drop/objects.h"

namespace vexo::games::ball_drop {

namespace art = assets::ball_drop;

namespace {

ParticleType flame() {
    return {.shape = ParticleShape::disk,
            .size = {2, 2, -0.02, 0.1},
            .scale = {0.7, 0.7},
            .orientation = {77, 90},
            .speed = {2, 2},
            .direction = {82, 98},
            .color = {Color::rgb(255, 255, 0), Color::rgb(255, 160, 64), Color::rgb(255, 0, 0)},
            .alpha = 1,
            .additive = true,
            .life_min = 15,
            .life_max = 30};
}
ParticleType glow() {
    return {.shape = ParticleShape::disk,
            .size = {1, 1, -0.02, 0.1},
            .scale = {-1, -1},
            .orientation = {77, 90},
            .speed = {2, 2},
            .direction = {82, 98},
            .color = {Color::rgb(0, 128, 0), Color::rgb(255, 0, 128), Color::rgb(0, 128, 192)},
            .alpha = {1, 1, 1},
            .additive = true,
            .life_min = 15,
            .life_max = 40};
}

/// The room's two fire particle kinds, made again in each room.
struct FireTypes {
    ParticleTypeId flame, glow;
};
// Adds whichever of the two kinds this world's particles do not know and returns a copy of the
// ids, so burning balls share one pair.
FireTypes fire_types(World& w) {
    FireTypes& t = w.state<FireTypes>();
    if (!w.particles().type(t.flame)) t.flame = w.particles().add_type(flame());
    if (!w.particles().type(t.glow)) t.glow = w.particles().add_type(glow());
    return t;
}

constexpr shell::PopUpLook letters_look{.sprite = &art::spr_animo_letras, .velocity = {0, -10}, .depth = -30};
constexpr double spark_scales[] = {0.1, 0.2};
constexpr shell::SparkLook spark_look{.sprite = &art::spr_spark_drop,
                                      .scales = spark_scales,
                                      .fade = 0.017,
                                      .impulse = 0.025,
                                      .body_radius = 6,
                                      .body_density = 0.5,
                                      .depth = -10};

}  // namespace

obj_animo_letras::obj_animo_letras() : PopUp(letters_look) {}
void obj_animo_letras::on_create() {
    PopUp::on_create();
    // Drawn after the base's own creation, so nothing done there can replace the word picked here.
    frame = rng().integer(0, 4);
}
obj_spark_drop::obj_spark_drop() : Spark(spark_look) {}

// ---- The ball --------------------------------------------------------------------------------------

void obj_ball_drop::on_create() {
    sprite = &art::spr_ball_drop;
    frame_speed = 0;
    depth = -4;
    scale = {size / 10.0, size / 10.0};
    // The density is worked back from the mass: 32 px is 0.32 m, the disc's area about 0.322 m^2,
    // and 6 kg over it gives about 18.7 kg/m^2. A new radius or scale therefore leaves the mass at
    // 6 kg.
    const double r = ball_radius * metres_per_px;
    body.create({.bullet = true});
    body.add_circle(ball_radius, {.density = ball_mass / (std::numbers::pi * r * r),
                                  .friction = 0.3,
                                  .restitution = ball_restitution});
    // The system is made with the ball, but its emitters come with the first perfect hit.
    // stop_fire() removes just those, and the system is set to end with its last particle.
    system_ = world().particles().add_system({.depth = -100, .end_with_last_particle = true});
}

// Safe to repeat, because the ids are cleared: the controller's stop_emitters() and on_destroy()
// may both reach the same ball. particulas stays true, so a ball put out this way still counts as
// a fire ball in in_basket() and is not lit again by paddle_hit().
void obj_ball_drop::stop_fire() {
    ParticleSystems& p = world().particles();
    if (flame_) p.remove_emitter(flame_);
    if (glow_) p.remove_emitter(glow_);
    flame_ = glow_ = {};
}

void obj_ball_drop::on_step() {
    World& w = world();
    if (size < 10) size += 1;
    scale = {size / 10.0, size / 10.0};
    // y grows downward, so a smaller y is higher. The flag latches: falling back below the sensor
    // does not clear it.
    if (const auto* sensor = w.first<ball::obj_puntos_reverse>(); sensor && y < sensor->y) paso = true;
    // Testing flame_ covers glow_ too, since both emitters are added and removed together.
    if (particulas && flame_) {
        const FireTypes t = fire_types(w);
        const EmitRegion here{Rect::from_size(position(), {0, 0})};
        w.particles().set_region(flame_, here);
        w.particles().set_region(glow_, here);
        w.particles().burst(flame_, t.flame, 1);
        w.particles().burst(glow_, t.glow, 1);
    }
}

void obj_ball_drop::paddle_hit(obj_paddle_2& paddle) {
    World& w = world();
    paddle.wobble();
    for (int i = 0; i < sparks_per_hit; ++i) w.create<obj_spark_drop>(position());
    // With a ball 60 px wide the side threshold is 10 px. An offset of 20 is perfect with side 0;
    // -20 is perfect with side -1, as the left test comes last; 50 is a plain right hit. The scale
    // counts, so a ball still growing has a narrower threshold.
    const HitSide h = hit_side(x - paddle.x, sprite->size.x * scale.x);
    Vec2 v = body.velocity();
    if (x - paddle.x > sprite->size.x * scale.x / 6) audio().play(assets::shell_common::snd_bubble);
    if (h.perfect) {
        // Emitters are added once per ball; later perfect hits repeat just the word and the sound.
        if (!particulas) {
            particulas = true;
            flame_ = w.particles().add_emitter(system_);
            glow_ = w.particles().add_emitter(system_);
        }
        w.create<obj_animo_letras>(position());
        audio().play(assets::shell_common::snd_pop2_dd);
    }
    if (x - paddle.x < -sprite->size.x * scale.x / 6) audio().play(assets::shell_common::snd_bubble);
    // The side is tested before the perfect hit, so a perfect hit left of the threshold leaves at
    // 7 or 11 px per step to the left, not at 5 either way.
    if (h.side != 0)
        v.x = h.side * rng().pick(std::span<const double>(side_speeds));
    else if (h.perfect)
        v.x = rng().choose({perfect_speed, -perfect_speed});
    // Set, not added: the ball leaves at the same upward speed however fast it fell.
    v.y = hit_speed_y;
    body.set_velocity(v);
}

void obj_ball_drop::in_basket() {
    World& w = world();
    // Under the panel's buttons a basket scores nothing, and so it shows and sounds nothing either.
    if (paso && particulas) {
        if (!shell::add_points(w, fire_points)) return;
        w.create<shell::obj_coin_sube>(position()).frame = 2;
        audio().play(assets::shell_common::snd_coin3);
    } else {
        if (!shell::add_points(w, 1)) return;
        w.create<shell::obj_coin_sube>(position());
        audio().play(assets::shell_common::snd_coin2);
    }
}

void obj_ball_drop::rim(Instance& r) {
    // The sparks start at the rim piece's position, not at the ball's.
    for (int i = 0; i < sparks_per_rim; ++i) world().create<obj_spark_drop>(r.position());
}

void obj_ball_drop::on_key_press(Key key) {
    if (key == Key::enter) world().restart_room();
}

// ---- The ghost of a lost ball ----------------------------------------------------------------------

void obj_ball_fake_drop::on_create() {
    sprite = &art::spr_ball_drop;
    frame_speed = 0;
    alpha = 0.6;
    depth = -3;
}

void obj_ball_fake_drop::on_step() {
    // From 0.6 at 0.02 a step the ghost lasts about 30 steps, growing by about 0.6 in scale
    // meanwhile.
    alpha -= 0.02;
    scale += Vec2{0.02, 0.02};
    if (alpha <= 0) destroy();
}

}  // namespace vexo::games::ball_drop
