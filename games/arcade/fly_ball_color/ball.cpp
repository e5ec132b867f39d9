// The ball, its rain, its tail and its sparks.

#include "assets/arcade_common.h"
#include "assets/fly_ball_color.h"
#include "assets/shell_common.h"
#include "games/arcade/fly_ball_color/objects.h"

namespace vexo::games::fly_ball_color {

namespace art = assets::fly_ball_color;

namespace {

// Steps between two pieces of the tail; drop_tail starts the timer again with it after each piece.
constexpr int tail_period = 2;  // steps
constexpr int sparks_per_pass = 20;
constexpr Vec2 tutorial_at{300, 900};
// Added to the picture's frame at each draw, so one frame of it lasts about 18 draws (1 / 0.055).
constexpr double tutorial_frames_per_draw = 0.055;
constexpr Vec2 score_at{450, 800 - 635};

constexpr double spark_scales[] = {0.5, 0.6, 0.1, 0.2, 0.3};
constexpr shell::SparkLook spark_look{.sprite = &art::spr_spark_floppy,
                                      .scales = spark_scales,
                                      .speed_min = 1,
                                      .speed_max = 1.5,
                                      .fade = 0.01,
                                      .depth = -20};

// Thin falling streaks, pale teal turning to blue over their 20 steps.
ParticleType streak() {
    ParticleType t;
    t.shape = ParticleShape::pixel;
    t.scale = {0.3, 8};
    t.color = ParticleColors(Color::rgb(152, 234, 230), Color::rgb(155, 230, 233), Color::rgb(28, 152, 239));
    t.alpha = 1;
    t.life_min = t.life_max = 20;
    t.gravity = 0.3;
    return t;
}

}  // namespace

FlyBallState& state(World& world) { return world.state<FlyBallState>(); }

// Streaks already out live on for at most 20 steps, so the rain thins out instead of vanishing at
// once.
void stop_rain(World& world) { world.particles().stream(state(world).rain, {}, 0); }

// ---- The ball ----------------------------------------------------------------------------------------

void obj_bola_floopy::on_create() {
    sprite = &art::spr_ball_floppy;
    frame_speed = 0;
    depth = -10;
    set_colour(rng().integer(0, colours - 1));
    gravity = ball_gravity;
    // Set with each new ball, so a restarted room opens on the title whatever the last round left
    // in the flag.
    state(world()).play = true;
    ParticleSystems& particles = world().particles();
    const ParticleSystemId rain = particles.add_system({.depth = -1});  // just in front of the instances at 0
    // The area is fixed where the ball starts and does not follow it: from {300, 700} it spans x 0
    // to 900, the room's whole width, and y 200 to 1250.
    const EmitterId emitter = particles.add_emitter(rain, {.area = {x - 300, y - 500, x + 600, y + 550}});
    particles.stream(emitter, particles.add_type(streak()), 8);
    state(world()).rain = emitter;
    tail.start(tail_period);
}

void obj_bola_floopy::on_press_anywhere(int) {
    // The speed is replaced, not added to, so a tap gives the same jump however fast the ball
    // falls: -16 under gravity 1 lifts it about 120 px (15 + 14 + ... + 1).
    set_vspeed(jump_speed);
    gravity = ball_gravity;
    audio().play(assets::arcade_common::snd_jump);
    sprite = &art::spr_ball_floppy;
    state(world()).play = false;
    // Later taps find the spawner and make no second one, which would double the columns.
    if (!world().exists<obj_ctr_floppy>()) world().create<obj_ctr_floppy>(position());
}

void obj_bola_floopy::on_step() {
    // A hop at -20 rises about 190 px, so under the title the ball swings roughly between 660 and
    // 870.
    if (state(world()).play && y > title_floor) set_vspeed(title_hop);
}

// After the contacts, so that the tail shows the colour of a pass on the frame it happens.
void obj_bola_floopy::on_end_step() {
    world().each<obj_cola_floppy>([this](obj_cola_floppy& piece) { piece.frame = colour(); });
}

// A match recolours the ball at once, so a second bar touched in the same step is judged against
// the new colour. A mismatch destroys the ball and ends the round at the bar.
void obj_bola_floopy::touch(obj_barra_floppy& bar) {
    if (bar.colour() == colour()) {
        bar.destroy();
        set_colour(rng().integer(0, colours - 1));
        for (int i = 0; i < sparks_per_pass; ++i)
            world().create<obj_spark_floppy>(Vec2{x, y + rng().real(-100, 100)});
        world().create<shell::obj_fade_out>(bar.position());
        shell::add_points(world(), 1);
        audio().play(assets::shell_common::snd_orbit_coin);
        return;
    }
    const Vec2 at = bar.position();
    destroy();
    stop_rain(world());
    audio().play(art::snd_dead);
    shell::end_round(world(), round_style, at);
}

void obj_bola_floopy::drop_tail() {
    world().create<obj_cola_floppy>(position()).frame = colour();
    // The timer has to be started again after each firing, or the tail would stop at one piece.
    tail.start(tail_period);
}

void obj_bola_floopy::on_key_press(Key key) {
    if (key != Key::enter) return;
    stop_rain(world());
    world().restart_room();
}

void obj_bola_floopy::on_draw(Draw& pen) {
    v_time += 1;
    if (state(world()).play) {
        vel_speed += tutorial_frames_per_draw;
        pen.sprite(art::spr_tuto_floppy, vel_speed, tutorial_at);
    } else {
        pen.text(score_at, shell::score_text(shell::shell(*this).score()),
                 {.font = &shell::fnt_puntos_king(), .halign = HAlign::centre, .scale = {0.7, 0.7}});
    }
    draw_self(pen);
}

// ---- The tail and the sparks -------------------------------------------------------------------------

void obj_cola_floppy::on_create() {
    sprite = &art::spr_cola_floppy;
    frame_speed = 0;
    depth = -5;  // behind the ball
    set_hspeed(-9);
}

void obj_cola_floppy::on_step() {
    // From a scale of 1 a piece lasts 25 steps. The small margin in the test below absorbs the
    // rounding of repeated subtraction, which may not land exactly on 0.
    scale -= Vec2{0.04, 0.04};
    if (scale.x <= 1e-9) destroy();
}

obj_spark_floppy::obj_spark_floppy() : Spark(spark_look) {}

}  // namespace vexo::games::fly_ball_color
