// The ball, the finger's anchor and the hole's sparks.

#include <numbers>

#include "assets/chuta_hole.h"
#include "games/ball/chuta_hole/objects.h"
#include "shell/round/panel.h"

namespace vexo::games::chuta_hole {

namespace art = assets::chuta_hole;

namespace {

// Runs the ball from being served to being replaced. A press pins it to an anchor that follows the
// pointer; release turns the gap between the two into an impulse and sets `launched`, without
// which on_step does not apply the stop rule. Once the ball stands still, on_step scores it or
// finds it off the hole, and either way the settle timer runs. Then settle ends the round or
// serves the next ball. Trail and hold have their own release methods, which on_destroy calls too.
constexpr Vec2 popup_offset{80, 0};
// Opacity starts at 1, so the popup would be gone after 50 draws, 300 px higher up.
constexpr double popup_rise_per_frame = 6, popup_fade_per_frame = 0.02;

// A flame of the trail: a soft additive disk that burns from yellow through orange to red as it shrinks.
ParticleType trail_particle() {
    return {.shape = ParticleShape::disk,
            .size = {1, 1, -0.03, 0.2},
            .scale = {0.9, 0.9},
            .orientation_relative = true,
            .speed = {0.1, 0.2},
            .direction = {-315, 21},
            .color = {Color::rgb(255, 255, 0), Color::rgb(255, 160, 64), Color::rgb(255, 0, 0)},
            .alpha = 1,
            .additive = true,
            .life_min = 10,
            .life_max = 30};
}

/// The room's one trail particle kind, made again in each room.
ParticleTypeId trail_type(World& w) {
    struct Trail {
        ParticleTypeId id;
    };
    Trail& trail = w.state<Trail>();
    // Adding only when the lookup fails lets successive balls share one type instead of adding one
    // each.
    if (!w.particles().type(trail.id)) trail.id = w.particles().add_type(trail_particle());
    return trail.id;
}

constexpr double spark_scales[] = {0.3, 0.5, 0.7, 0.9};
constexpr shell::SparkLook spark_look{.sprite = &art::spr_spark_hole,
                                      .frames = 3,
                                      .scales = spark_scales,
                                      .speed_min = 2,
                                      .speed_max = 7,
                                      .spin = 6,
                                      .fade = 0.04,
                                      .fade_after = 5,
                                      .life = 40,
                                      .depth = -20};

}  // namespace

obj_spark_hole::obj_spark_hole() : Spark(spark_look) {}

// ---- The anchor ------------------------------------------------------------------------------------

void obj_ancla::on_create() {
    body.create({.type = BodyType::kinematic, .fixed_rotation = true});
    body.add_circle(4, {.sensor = true});
}

void obj_ancla::on_step() { set_position(world().pointer()); }

// ---- The ball --------------------------------------------------------------------------------------

void obj_bolita::on_create() {
    World& w = world();
    sprite = &art::spr_bolita;
    frame_speed = 0;
    depth = -5;
    scale = {size / 100.0, size / 100.0};
    const double r = ball_radius * metres_per_px;
    body.create({.bullet = true, .linear_damping = rolling_drag, .angular_damping = rolling_drag});
    // Mass is density times area, so this makes the body weigh ball_mass: r is 0.28 m, the area
    // about 0.246 m^2 and the density about 10.15 kg/m^2.
    body.add_circle(ball_radius, {.density = ball_mass / (std::numbers::pi * r * r),
                                  .friction = 0.3,
                                  .restitution = ball_restitution});
    system_ = w.particles().add_system({.depth = -1, .end_with_last_particle = true});
    emitter_ = w.particles().add_emitter(system_);
    trail_ = trail_type(w);
    hint();
}

void obj_bolita::ring(EffectSize reach) {
    world().particles().effect(Effect::ring, position(), reach, colors::white);
}

// Restarts its own timer, so the ring repeats until on_press stops hint_.
void obj_bolita::hint() {
    ring(EffectSize::medium);
    hint_.start(hint_every);
}

void obj_bolita::on_destroy() {
    end_trail();
    drop_hold();
}

// May be called repeatedly: clearing emitter_ makes later calls do nothing and stops the bursts in
// on_step.
void obj_bolita::end_trail() {
    if (emitter_) world().particles().remove_emitter(emitter_);
    emitter_ = {};
}

// The pin goes before the anchor whose body it joins. on_destroy also comes here for a ball that
// was never grabbed, so the anchor may be empty.
void obj_bolita::drop_hold() {
    pin_.destroy();
    if (obj_ancla* a = anchor_.get()) a->destroy();
    anchor_.reset();
    held = false;
}

void obj_bolita::make_sparks(int count) {
    for (int i = 0; i < count; ++i) world().create<obj_spark_hole>(position());
}

void obj_bolita::on_press(int) {
    if (y <= launch_line || held) return;
    World& w = world();
    held = true;
    hint_.stop();
    const Vec2 finger = w.pointer();
    auto& a = w.create<obj_ancla>(finger);
    anchor_ = Ref<obj_ancla>(a);
    // Joined at the finger's point rather than the ball's centre, so a ball grabbed off centre
    // hangs from where it was touched.
    pin_ = join_revolute(body, a.body, {.anchor = finger});
}

// Above the line the hold breaks: the ball drops back with a small push, not launched, and the anchor goes
// with its pin so that nothing is left following the finger.
void obj_bolita::let_go_at_line() {
    drop_hold();
    body.apply_impulse(position(), drop_push);
}

void obj_bolita::on_release_anywhere(int) {
    obj_ancla* a = anchor_.get();
    // After a drop at the line the finger is still down; its later release ends here and launches
    // nothing.
    if (!held || !a) return;
    // The anchor still stands where the finger was a step ago: the flick is the finger's last step.
    body.apply_impulse(a->position(), world().pointer() - a->position());
    launched = true;
    drop_hold();
}

void obj_bolita::on_step() {
    World& w = world();
    if (w.exists<shell::obj_ctr_botones>()) {
        destroy();
        return;
    }
    if (size < full_size) size += grow;
    if (emitter_) {
        // An empty region at the centre: every flame starts from the same point.
        w.particles().set_region(emitter_, {Rect::from_size(position(), {0, 0})});
        w.particles().burst(emitter_, trail_, trail_per_step);
    }
    if (held && y < launch_line) let_go_at_line();
    obj_hole_meter* h = hole();
    if (launched) {
        // Zeroing the speed exactly is what makes stopped() true. A ball that was not flicked
        // skips this and keeps drifting down the table.
        if (body.velocity().length() < stop_speed) body.set_velocity({});
        if (h && stopped() && distance_to_rect(h->position(), bbox()) >= settle_gap)
            settle_.start_if_idle(settle_steps);
    }
    scale = {size / 100.0, size / 100.0};
    if (!h) return;
    // Runs again on each step the ball lies here, cancelling the lean's speed. It must precede the
    // scoring test below, which needs a speed of exactly zero.
    if (body.velocity().length() < stop_speed && shapes_overlap(shape().translated(sink_shift), h->shape())) {
        body.set_velocity({});
        size -= sink_shrink;
        sunk = true;
        if (!flash_made) w.create<shell::obj_fade_in>(Vec2{0, 0});
        flash_made = true;
        end_trail();
        make_sparks(sinking_sparks);
        scale = {size / 100.0, size / 100.0};
    }
    const double d = point_distance(position(), h->position());
    // The reach of 108 px is wider than the 104 px of contact: at 106 px the shot scores 0 points,
    // yet settle finds no overlap and ends the round.
    if (!scored && stopped() && scores(d)) {
        scored = true;
        points = shot_points(d);
        shell::add_points(w, points);
        settle_.start(settle_steps);
        // The hole waits 60 steps and settle comes after 30, so the hole is still under the ball
        // when settle tests the overlap.
        h->move_later();
    }
}

void obj_bolita::settle() {
    World& w = world();
    obj_hole_meter* h = hole();
    if (at_rest() && !(h && overlaps(*h))) {
        make_sparks(ending_sparks);
        end_trail();
        // On time_up this ball stays and no other is served. Otherwise a new one is served even
        // after a loss, and its first on_step removes it while the panel's controller exists.
        if (shell::end_round(w, round_style, position()) == shell::RoundEnd::time_up) return;
    }
    destroy();
    w.create<obj_bolita>(serve_at);
}

void obj_bolita::on_outside_room() {
    end_trail();
    world().restart_room();
}

void obj_bolita::on_draw(Draw& pen) {
    draw_self(pen);
    if (!sunk) return;
    popup_rise -= popup_rise_per_frame;
    popup_fade -= popup_fade_per_frame;
    // Frames count from 0, so 5 points draw frame 4 and a shot worth 0 shows nothing.
    if (points >= 1 && points <= best_points)
        pen.sprite(art::spr_puntos, points - 1, position() + popup_offset + Vec2{0, popup_rise}, {1, 1}, 0,
                   colors::white, 1 + popup_fade);
}

}  // namespace vexo::games::chuta_hole
