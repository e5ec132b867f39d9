// The targets, their corpses, the life bonus, the dart, the shooter and the leaves.

#include <cmath>

#include "assets/blowgun.h"
#include "assets/shell_common.h"
#include "games/arcade/blowgun/objects.h"
#include "games/arcade/common/plus1_bird2.h"

namespace vexo::games::blowgun {

namespace art = assets::blowgun;

namespace {

constexpr int leaf_steps = 15;         // steps a stream of leaves runs
constexpr int corpse_life = 15 + 150;  // steps: its stream, then the wait before it goes with its leaves
constexpr int bonus_leaves_life = 15 + 20;
constexpr int bonus_after_catch = 45;  // steps from a catch to the bonus's end
constexpr double plus_above = 100;     // px

// Indexed by kind, so entry and kind number must agree. Raising kinds without adding a sprite here
// would leave a null pointer at the end.
constexpr const SpriteDef* animal_sprites[kinds] = {
    &art::spr_animal_0,  &art::spr_animal_1,  &art::spr_animal_2, &art::spr_animal_3, &art::spr_animal_4,
    &art::spr_animal_5,  &art::spr_animal_6,  &art::spr_animal_7, &art::spr_animal_8, &art::spr_animal_9,
    &art::spr_animal_10, &art::spr_animal_11, &art::spr_animal_12};
constexpr const SpriteDef* shooter_skins[] = {&art::spr_player_0, &art::spr_player_1, &art::spr_player_2,
                                              &art::spr_player_3};

ParticleType leaf() {
    ParticleType t;
    t.sprite = &art::spr_particula_cerbatana;
    t.random_frame = true;
    t.size = {0.2, 1.5, -0.01};
    t.speed = {1, 3};
    t.direction = {0, 360, 2};
    t.life_min = 60;
    t.life_max = 120;
    t.alpha = {1, 0.5};
    return t;
}

void new_dart(World& world) { world.create<obj_pencil>(dart_at); }

// Turns by spd each step and reverses when steps runs out, then every 20 steps. The caller's first
// count sets where the sweep lies: starting at 10 with spd 0.5, the angle swings 5 degrees to
// either side of its start. A first count below 1 would never reach zero, so the turn would never
// reverse.
void rock(Instance& self, double& spd, int& steps) {
    self.angle += spd;
    if (--steps == 0) {
        spd = -spd;
        steps = 20;
    }
}

}  // namespace

BlowgunState& state(World& world) { return world.state<BlowgunState>(); }

// ---- Leaves ------------------------------------------------------------------------------------------

void Leaves::stream(Vec2 at, int steps) {
    ParticleSystems& particles = owner().world().particles();
    BlowgunState& s = state(owner().world());
    // The particle type is shared through the state and added once; the system and emitter belong
    // to each Leaves. Replacing the emitter moves the source on a second call instead of adding
    // another one.
    if (!particles.type(s.particle)) s.particle = particles.add_type(leaf());
    if (!particles.exists(system_)) system_ = particles.add_system({.depth = -30});
    particles.remove_emitter(emitter_);
    emitter_ = particles.add_emitter(system_, {.area = {at.x - 40, at.y - 40, at.x + 40, at.y + 40},
                                               .shape = RegionShape::ellipse,
                                               .distribution = Distribution::gaussian});
    particles.stream(emitter_, s.particle, 3);
    left_ = steps;
}

void Leaves::stop() {
    left_ = 0;
    if (emitter_) owner().world().particles().stream(emitter_, {}, 0);
}

// Unlike stop, this drops the whole system. The handles are reset so that a later stop finds no
// emitter and a later stream builds a new system.
void Leaves::clear() {
    left_ = 0;
    if (system_) owner().world().particles().remove_system(system_);
    system_ = {};
    emitter_ = {};
}

void Leaves::on_motion() {
    if (left_ > 0 && --left_ == 0) stop();
}

// ---- The dart and the shooter ------------------------------------------------------------------------

void obj_pencil::on_create() {
    sprite = &art::spr_cerbatana;
    frame_speed = 0;
    depth = -5;
}

void obj_pencil::on_outside_room() { miss(); }

void obj_pencil::miss() {
    // The rest must run once per dart, or the sound would repeat. With the targets destroyed,
    // nothing can be scored during the wait before the round ends.
    if (missed_) return;
    missed_ = true;
    audio().play(assets::shell_common::snd_muerte);
    obj_controler_cerbatana::clear_all_leaves(world());
    world().destroy_all<Target>();
    end.start_if_idle(miss_delay);
}

void obj_player::on_create() {
    sprite = shooter_skins[rng().integer(0, 3)];
    frame_speed = 0;
    depth = -6;  // in front of the resting dart, which shows its tip at the pipe's mouth
}

// ---- The life bonus ----------------------------------------------------------------------------------

void obj_vida_up::on_create() {
    sprite = &art::spr_vida_up;
    frame_speed = 0.3;
    scale = {0.1, 0.1};
    depth = -15;
    audio().play(art::snd_vida_up);
    leaves.stream(position(), leaf_steps);
    clear_leaves.start(bonus_leaves_life);
}

void obj_vida_up::on_step() {
    rock(*this, spd_, rock_steps_);
    switch (aumento) {
        case Aumento::growing:
            // From 0.1, the scale passes 1.5 on the 47th step, at 1.51.
            scale += Vec2{0.03, 0.03};
            if (scale.x >= 1.5 - 1e-9) aumento = Aumento::gliding;
            break;
        case Aumento::gliding:
            // Covers a tenth of the remaining way each step, which alone would never arrive, hence
            // the snap within 3 px. From y 600 the 450 px shrink below 3 after 48 steps.
            set_position(position() + (bonus_home - position()) * 0.1);
            scale -= Vec2{0.03, 0.03};
            if (std::abs(y - bonus_home.y) < 3) {
                set_position(bonus_home);
                scale = {1, 1};
                aumento = Aumento::parked;
            }
            break;
        case Aumento::parked:
            break;
    }
}

void obj_vida_up::on_draw(Draw& pen) {
    if (!tocado) draw_self(pen);
}

void obj_vida_up::catch_dart(obj_pencil& dart) {
    // A dart already destroyed in this step must not be caught as well, or a second fresh dart
    // would be made.
    if (tocado || !dart.alive()) return;
    audio().play(art::snd_explode);
    // The timer set at creation may still be running and must not fire into the new stream.
    clear_leaves.stop();
    leaves.stream(position(), leaf_steps);
    dart.destroy();
    new_dart(world());
    // The bonus lives on unseen for 45 steps while its leaves fly. It still counts as existing, so
    // a bonus kind hit in that time brings no second one.
    tocado = true;
    gone.start(bonus_after_catch);
}

// ---- The targets -------------------------------------------------------------------------------------

void Target::on_create() {
    int kind = 0;
    // Draws again until the subclass accepts the kind, so may_be must always allow at least one.
    do kind = rng().integer(0, kinds - 1);
    while (!may_be(kind));
    scr_select_sprite(kind);
    depth = -10;
    write_kind.start(3);
}

// The kind's picture and points; its animation.
void Target::scr_select_sprite(int kind) {
    if (kind < 0 || kind >= kinds) return;
    temp = kind;
    sprite = animal_sprites[kind];
    valor = points_of(kind);
    frame = 0;
    if (loops(kind)) {
        frame_speed = 0.2;
        return;
    }
    frame_speed = 0;
    // A random wait of 1 to 4 seconds, counted in steps; play_once sets a new one each time.
    animate.start(rng().integer(1, 4) * world().room_speed());
}

void Target::play_once() {
    frame = 0;
    frame_speed = 0.2;
    animate.start(rng().integer(1, 4) * world().room_speed());
}

void Target::on_animation_end() {
    if (loops(temp)) return;
    frame_speed = 0;
    frame = 0;
}

void Target::on_step() { rock(*this, spd_, rock_steps_); }

void Target::hit(obj_pencil& dart) {
    // Either may already be gone in this step; going on would score twice and leave two darts.
    if (!dart.alive() || !alive()) return;
    // A live bonus that the dart touches catches it: the target is not touched then.
    bool caught = false;
    // Only looks for a catch; catch_dart does the work and replaces the dart.
    world().each<obj_vida_up>([&](obj_vida_up& b) { caught = caught || (!b.tocado && b.overlaps(dart)); });
    if (caught) return;
    dart.destroy();
    const Vec2 at = position();
    world().create<obj_animales_muerte>(at);
    // Decided before the bonus is created, since afterwards the exists test would always fail.
    const bool bonus = temp == bonus_kind && !world().exists<obj_vida_up>();
    if (bonus) world().create<obj_vida_up>(at);
    shell::add_points(world(), valor);
    on_hit(bonus);
    // The corpse starts this sound as it is created, so the stop has to come after that.
    if (temp == bonus_kind) audio().stop(assets::shell_common::snd_coin);  // the bonus's own sound alone
    new_dart(world());
    // Draws 1 to 9: 1 to 6 bring a sine target, 7 to 9 a path target.
    if (rng().integer(1, chance_of) <= sine_chance)
        world().create<obj_animales>(Vec2{centre_x, double(rng().integer(sine_top, sine_bottom))});
    else
        world().create<obj_path_animal>(path_start);
    destroy();
}

void obj_animales::on_create() {
    Target::on_create();
    increment = rng().pick(std::span<const double>(swing_increments));
    // The place of creation stays the centre of the swing; on_step works out each position from
    // it, so no error builds up.
    xx = x;
    yy = y;
}

bool obj_animales::may_be(int kind) const { return kind != bonus_kind || !world().exists<obj_vida_up>(); }

void obj_animales::on_step() {
    Target::on_step();
    if (world().exists<obj_path_animal>()) {
        destroy();
        return;
    }
    t += increment;
    // Example at score 2, axis 160, amplitude 280 and t 90: the offset is 280, so x is 263 left of
    // xx and y is 96 above yy. The sine is subtracted because y grows downwards.
    const double offset = amplitude * dsin(t);
    const double axis = swing_axis(shell::shell(*this).score());
    x = xx + offset * dcos(axis);
    y = yy - offset * dsin(axis);
}

void obj_animales::on_hit(bool) {
    world().create<arcade::obj_plus1_bird2>(position() - Vec2{0, plus_above});
    // A second coin on top of the corpse's, for the two kinds worth more than one point.
    if (loops(temp)) audio().play(assets::shell_common::snd_coin);
}

void obj_path_animal::on_create() {
    Target::on_create();
    const double speed = rng().pick(std::span<const double>(path_speeds));
    if (rng().integer(0, 1) == 0) {
        path.start(first_path, speed, PathEnd::continue_on);
    } else {
        path.start(second_path, speed, PathEnd::continue_on);
        // This path's points are room positions, so the target leaves path_start for (560, 480).
        set_position(second_path_points[0].at);
    }
}

void obj_path_animal::on_hit(bool) {
    // Kinds 0 to 9 pop, 10 and 11 ring a coin, and the bonus kind adds neither.
    if (temp < 10) audio().play(art::snd_explode);
    if (loops(temp)) audio().play(assets::shell_common::snd_coin);
}

// ---- The corpse --------------------------------------------------------------------------------------

void obj_animales_muerte::on_create() {
    sprite = &art::spr_muertos;
    // The kind comes from the shared state, as hit passes only a position; on_draw relies on this
    // frame being the kind number.
    frame = state(world()).muerte;
    frame_speed = 0;
    depth = -8;
    audio().play(assets::shell_common::snd_coin);
    // Thrown up at 25 px per step and slowed by 1 each step, it rises about 300 px before falling.
    set_vspeed(-25);
    gravity = 1;
    rotacion = rng().choose({-6.0, 8.0});
    leaves.stream(position(), leaf_steps);
    gone.start(corpse_life);
}

void obj_animales_muerte::on_step() { angle += rotacion; }

void obj_animales_muerte::on_draw(Draw& pen) {
    if (frame_index() == bonus_kind) return;  // the bonus's animal leaves no corpse to see
    // Only a picture of the dart, as the real one is destroyed. It turns with the corpse, 80 px
    // from its centre: below at angle 0, to the right at 90. Drawn first, it lies behind the
    // corpse.
    pen.sprite(art::spr_cerbatana, 0, {x + 80 * dsin(angle), y + 80 * dcos(angle)}, {1, 1}, angle);
    draw_self(pen);
}

}  // namespace vexo::games::blowgun
