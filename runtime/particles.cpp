/*
 * Keeps particle types, systems and emitters in reusable slots, moves the particles once per
 * update, and turns them into triangles or sprites for the pen. A handle pairs a slot with a
 * generation, so that one kept after its slot was freed or refilled is found stale, and the calls
 * that take it do nothing or return an empty result. Births from bursts, streams, dying particles
 * and ready-made effects all end in spawn(), which copies the random choices into the particle;
 * gravity, wiggle, growth and opacity are still read from its type at each update or drawing.
 * update_system() works on the particles that were there at the end of the previous update, then
 * closes the list and runs the emitters. The ready-made effects are ordinary types and systems,
 * created on first use and cached by key and layer.
 */
#include "runtime/particles.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "runtime/rng.h"
#include "runtime/world.h"

namespace vexo {

namespace {

constexpr double shape_px = 64;  // the span of a shape at size 1
// Side of the pixel shape at size 1, and also the thickness of the line shape at a y scale of 1.
constexpr double pixel_px = 4;
// Keeps a chain of types that make each other from stalling the step.
constexpr std::size_t max_particles_per_system = 50'000;
// Sizes the rim array in radial(), so no shape may ask for more points than this; segments_for()
// clamps to it.
constexpr int max_segments = 64;

/// A triangle wave in -1..1 with a period of 1.
double wave(double phase) { return 4 * std::abs(phase - std::floor(phase) - 0.5) - 1; }

// The two bounds may come in either order, channel by channel. Each channel is drawn on its own,
// so the result can be a colour that does not lie on the blend between `lo` and `hi`.
Color channel_range(Rng& rng, Color lo, Color hi) {
    auto pick = [&rng](int a, int b) { return rng.integer(std::min(a, b), std::max(a, b)); };
    return Color::rgb(pick(lo.r, hi.r), pick(lo.g, hi.g), pick(lo.b, hi.b));
}

}  // namespace

// With three colours the middle one is reached at half of life: t = 0.25 gives an even mix of the
// first two, and t = 0.75 becomes 0.5 between the last two.
Color color_over_life(const std::array<Color, 3>& c, int count, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (count <= 1) return c[0];
    if (count == 2) return mix(c[0], c[1], t);
    return t < 0.5 ? mix(c[0], c[1], t * 2) : mix(c[1], c[2], t * 2 - 1);
}

// Splits life the same way as color_over_life(), so a three-step opacity and a three-step colour
// pass their middle values together.
double alpha_over_life(const ParticleAlphas& a, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (a.count <= 1) return a.alphas[0];
    if (a.count == 2) return lerp(a.alphas[0], a.alphas[1], t);
    return t < 0.5 ? lerp(a.alphas[0], a.alphas[1], t * 2) : lerp(a.alphas[1], a.alphas[2], t * 2 - 1);
}

// Each bound belongs to the larger size: 1 is medium and 2 is large. Anything below 1, negatives
// too, is small.
EffectSize effect_size(double value) {
    if (value < 1) return EffectSize::small;
    if (value < 2) return EffectSize::medium;
    return EffectSize::large;
}

// ---- Storage -----------------------------------------------------------------------------------------

struct ParticleSystems::TypeSlot {
    ParticleType type;
    // Stays with the slot when its type is removed and goes up when the slot is filled again,
    // which is what makes old handles fail.
    std::uint32_t generation = 0;
    bool live = false;
};

// Holds what was decided at birth and what changes in flight. The rest is looked up in the type's
// slot at each use, so editing a type also changes particles already flying.
struct ParticleSystems::Particle {
    double x, y;
    double speed;      // px per step, before its wiggle
    double direction;  // degrees, before its wiggle
    double ux, uy;     // the direction as a unit vector, kept so that straight motion needs no trigonometry
    double size;
    double orientation;
    double wiggle_phase;  // cycles
    double wiggle_rate;   // cycles per step
    std::array<Color, 3> colors;
    // A slot without a generation. That is enough because remove_type() takes the particles of a
    // slot out before the slot can be filled again.
    std::uint32_t type;
    int age;
    // At least 1, by spawn(), so that age / life can be computed without a check.
    int life;
    int frame;
    // From 1 to 3: how many entries of `colors` color_over_life() reads.
    std::uint8_t color_count;
};

struct ParticleSystems::Emitter {
    EmitRegion region;
    // The full handle, unlike a particle's bare slot: a stream whose type was removed goes quiet
    // and does not pick up the slot's next type.
    ParticleTypeId type;
    // Births per step when positive, a chance of one in that many when negative, and no stream at
    // zero.
    double per_step = 0;
    std::uint32_t generation = 0;
    bool live = false;
};

struct ParticleSystems::System {
    ParticleSystemSettings settings;
    std::vector<Particle> particles;
    std::vector<Emitter> emitters;
    std::size_t settled = 0;  // particles before this index have been through an update
    // Lets a new system that has not emitted yet outlive its first updates even when it is set to
    // end with its last particle. Clearing the particles does not reset it.
    bool had_particles = false;
    // Order of creation. Slot order cannot stand in for it, since a new system may land in a low
    // slot that was freed.
    std::uint64_t serial = 0;
    std::uint32_t generation = 0;
    bool live = false;
};

// The world is kept by reference, for its random numbers and its view, so it has to outlive this
// object.
ParticleSystems::ParticleSystems(World& world) : world_(world) {}
// Defined here, where the nested structs are complete, because destroying containers of them needs
// their definitions.
ParticleSystems::~ParticleSystems() = default;

// ---- Types -------------------------------------------------------------------------------------------

ParticleTypeId ParticleSystems::add_type(const ParticleType& type) {
    // Takes the lowest free slot, so the list grows only when all slots are in use.
    std::uint32_t slot = 0;
    while (slot < types_.size() && types_[slot].live) ++slot;
    if (slot == types_.size()) types_.push_back({});
    TypeSlot& t = types_[slot];
    t.type = type;
    t.live = true;
    // When the counter wraps around to 0 it skips to 1, because 0 is the mark of a slot that has
    // not been used yet.
    if (++t.generation == 0) t.generation = 1;
    return {slot, t.generation};
}

// Gives the stored type itself and not a copy, so changes made through the pointer reach the
// particles of that type at their next update or drawing. Null for a stale handle.
ParticleType* ParticleSystems::type(ParticleTypeId id) {
    if (!id || id.slot >= types_.size()) return nullptr;
    TypeSlot& t = types_[id.slot];
    return t.live && t.generation == id.generation ? &t.type : nullptr;
}

// Lookup by bare slot, for particles. It checks only that the slot is live, which relies on
// remove_type() having dropped the particles of the previous owner.
const ParticleType* ParticleSystems::find_type(std::uint32_t slot) const {
    return slot < types_.size() && types_[slot].live ? &types_[slot].type : nullptr;
}

// Also takes the type's particles out of the live systems at once, since they point at the slot
// only by number and would otherwise take on the look of whichever type fills it next.
void ParticleSystems::remove_type(ParticleTypeId id) {
    if (!type(id)) return;
    types_[id.slot].live = false;
    for (System& s : systems_) {
        if (!s.live) continue;
        // The border between settled and newborn particles has to move down by the number of
        // settled ones removed, or newborns would be updated too early. With 5 particles, 3 of
        // them settled, removing indices 1 and 4 leaves 3 particles, 2 of them settled.
        std::size_t kept_settled = 0;
        std::size_t w = 0;
        for (std::size_t i = 0; i < s.particles.size(); ++i) {
            if (s.particles[i].type == id.slot) continue;
            if (i < s.settled) ++kept_settled;
            // Copies the survivors down in place, which keeps their order and so what is drawn
            // over what. `w` does not pass `i`, so no unread particle is overwritten.
            s.particles[w++] = s.particles[i];
        }
        s.particles.resize(w);
        s.settled = kept_settled;
        // The emitter itself stays live and can be given another type with stream().
        for (Emitter& e : s.emitters)
            if (e.type == id) e.per_step = 0;
    }
}

// ---- Systems -----------------------------------------------------------------------------------------

ParticleSystemId ParticleSystems::add_system(const ParticleSystemSettings& settings) {
    std::uint32_t slot = 0;
    while (slot < systems_.size() && systems_[slot].live) ++slot;
    if (slot == systems_.size()) systems_.push_back({});
    System& s = systems_[slot];
    // Worked out before the slot is reset below, which would wipe the old generation and let old
    // handles match again.
    const std::uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    std::uint64_t serial = 0;
    // Dead slots count too, and the slot about to be reused is read before its reset, so the new
    // serial is higher than that of each system in the list.
    for (const System& o : systems_) serial = std::max(serial, o.serial);
    s = System{};
    s.settings = settings;
    s.generation = generation;
    s.serial = serial + 1;
    s.live = true;
    return {slot, generation};
}

// The gate for system handles: null when the handle is empty, out of range, or from an earlier
// owner of the slot.
ParticleSystems::System* ParticleSystems::find(ParticleSystemId id) {
    if (!id || id.slot >= systems_.size()) return nullptr;
    System& s = systems_[id.slot];
    return s.live && s.generation == id.generation ? &s : nullptr;
}

const ParticleSystems::System* ParticleSystems::find(ParticleSystemId id) const {
    // Casting const away is only a way to share the lookup, which changes nothing; the result is
    // const again on return.
    return const_cast<ParticleSystems*>(this)->find(id);
}

bool ParticleSystems::exists(ParticleSystemId id) const { return find(id) != nullptr; }

void ParticleSystems::remove_system(ParticleSystemId id) {
    if (System* s = find(id)) {
        // The generation is left alone here; add_system() raises it when the slot is reused. Until
        // then the cleared flag is enough to make the handle fail.
        s->live = false;
        // Let go of the memory now: a room may make and drop a system per ball.
        std::vector<Particle>().swap(s->particles);
        // The emitters' generations go with the list, but an emitter handle also holds its
        // system's handle, which no longer matches.
        std::vector<Emitter>().swap(s->emitters);
        s->settled = 0;
    }
}

void ParticleSystems::set_depth(ParticleSystemId id, int depth) {
    if (System* s = find(id)) s->settings.depth = depth;
}

// Emitters go on streaming. A system set to end with its last particle ends at its next update if
// it had particles before and nothing streams.
void ParticleSystems::clear_particles(ParticleSystemId id) {
    if (System* s = find(id)) {
        s->particles.clear();
        // Has to follow the list down to zero: particles added next would otherwise count as
        // settled and move before their first drawing.
        s->settled = 0;
    }
}

int ParticleSystems::particle_count(ParticleSystemId id) const {
    const System* s = find(id);
    return s ? static_cast<int>(s->particles.size()) : 0;
}

int ParticleSystems::particle_count() const {
    std::size_t n = 0;
    for (const System& s : systems_)
        if (s.live) n += s.particles.size();
    return static_cast<int>(n);
}

// The index is a place in the current list and shifts when earlier particles die, so it does not
// name one particle from step to step. A stale system or an index out of range gives a default
// view.
ParticleView ParticleSystems::particle(ParticleSystemId id, int index) const {
    const System* s = find(id);
    if (!s || index < 0 || static_cast<std::size_t>(index) >= s->particles.size()) return {};
    const Particle& p = s->particles[static_cast<std::size_t>(index)];
    const ParticleType& t = types_[p.type].type;
    const double life_t = static_cast<double>(p.age) / p.life;
    // The size includes its wiggle, as it is drawn, while speed, direction and orientation are
    // given without theirs.
    return {.type = {p.type, types_[p.type].generation},
            .position = {p.x, p.y},
            .speed = p.speed,
            .direction = p.direction,
            .size = std::max(0.0, p.size + t.size.wiggle * wave(p.wiggle_phase + p.age * p.wiggle_rate)),
            .orientation = p.orientation,
            .color = color_over_life(p.colors, p.color_count, life_t),
            .alpha = alpha_over_life(t.alpha, life_t),
            .age = p.age,
            .life = p.life};
}

void ParticleSystems::drawn_systems(std::vector<DrawnSystem>& out) const {
    // The list may already hold entries from the caller; only those added from here on are sorted.
    const std::size_t first = out.size();
    for (std::uint32_t i = 0; i < systems_.size(); ++i) {
        const System& s = systems_[i];
        if (s.live && s.settings.automatic_draw) out.push_back({s.settings.depth, {i, s.generation}});
    }
    // The order is that of creation, not of depth. The depth travels with each entry for the
    // caller to use.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [this](const DrawnSystem& a, const DrawnSystem& b) {
                  return systems_[a.id.slot].serial < systems_[b.id.slot].serial;
              });
}

void ParticleSystems::clear() {
    // The slots stay, with their generations, so that a handle kept from the old room stays stale.
    for (TypeSlot& t : types_) t.live = false;
    // A slot that is already dead fails the lookup in remove_system() and is passed over.
    for (std::uint32_t i = 0; i < systems_.size(); ++i) remove_system({i, systems_[i].generation});
    // Forgets the cached effect handles, so that the next effect builds its types and its system
    // afresh.
    effect_types_.clear();
    effect_systems_[0] = effect_systems_[1] = {};
}

// ---- Births ------------------------------------------------------------------------------------------

void ParticleSystems::spawn(System& system, Vec2 at, std::uint32_t type_slot, const ParticleColors* colors) {
    const ParticleType* t = find_type(type_slot);
    // Beyond the cap a birth is dropped without notice, and so is one whose type slot is no longer
    // live.
    if (!t || system.particles.size() >= max_particles_per_system) return;
    Rng& rng = world_.rng();
    // Most fields have no initial value, so each one has to be set below; a field added to
    // Particle needs a line here as well.
    Particle p;
    p.x = at.x;
    p.y = at.y;
    p.type = type_slot;
    p.age = 0;
    // A maximum below the minimum gives the minimum, and a result below 1 gives 1: a range of 10
    // to 5 lives 10 steps, and 0 to 0 lives one.
    p.life = std::max(1, rng.integer(t->life_min, std::max(t->life_min, t->life_max)));
    p.size = rng.real(t->size.min, t->size.max);
    p.orientation = rng.real(t->orientation.min, t->orientation.max);
    p.speed = std::max(0.0, rng.real(t->speed.min, t->speed.max));
    p.direction = rng.real(t->direction.min, t->direction.max);
    // Direction and unit vector are two forms of one thing: whoever changes `direction` has to
    // renew `ux` and `uy`, as update_system() does.
    const Vec2 unit = lengthdir(1, p.direction);
    p.ux = unit.x;
    p.uy = unit.y;
    // A random start and pace keep particles born together from wiggling in unison. The pace comes
    // to one cycle in 5 to 12.5 steps.
    p.wiggle_phase = rng.unit();
    p.wiggle_rate = rng.real(0.08, 0.2);
    p.frame = t->frame;
    // Frames count from 0, hence the minus one; the inner maximum keeps a sprite that reports no
    // frames on frame 0.
    if (t->sprite && t->random_frame) p.frame = rng.integer(0, std::max(1, t->sprite->frames) - 1);
    // Colours handed in replace the type's own, which lets effects of different colours share one
    // cached type.
    const ParticleColors& c = colors ? *colors : t->color;
    switch (c.mode) {
        case ParticleColors::Mode::over_life:
            p.colors = c.colors;
            // Clamped so that color_over_life() stays within the three entries.
            p.color_count = static_cast<std::uint8_t>(std::clamp(c.count, 1, 3));
            break;
        case ParticleColors::Mode::mix:
            // One random blend, fixed for life. All three entries are filled although a count of 1
            // reads only the first.
            p.colors[0] = p.colors[1] = p.colors[2] = mix(c.colors[0], c.colors[1], rng.unit());
            p.color_count = 1;
            break;
        case ParticleColors::Mode::range:
            p.colors[0] = p.colors[1] = p.colors[2] = channel_range(rng, c.colors[0], c.colors[1]);
            p.color_count = 1;
            break;
    }
    // May move the list in memory, which makes references to particles in this system invalid. The
    // newborn lands past `settled`, so the next update leaves it where it is.
    system.particles.push_back(p);
    system.had_particles = true;
}

void ParticleSystems::spawn_count(System& system, Vec2 at, std::uint32_t type_slot, int count,
                                  const ParticleColors* colors) {
    // A negative count is a chance and not a number: -4 makes one particle in a quarter of the
    // calls. Zero falls through to a loop that does not run.
    if (count < 0) {
        if (world_.rng().chance(1.0 / -count)) spawn(system, at, type_slot, colors);
        return;
    }
    for (int i = 0; i < count; ++i) spawn(system, at, type_slot, colors);
}

// Reads the count as spawn_count() does, but draws a new point of the region for each particle.
void ParticleSystems::spawn_over(System& system, const EmitRegion& region, std::uint32_t type_slot, int count,
                                 const ParticleColors* colors) {
    if (count < 0) {
        if (world_.rng().chance(1.0 / -count)) spawn(system, region_point(region), type_slot, colors);
        return;
    }
    for (int i = 0; i < count; ++i) spawn(system, region_point(region), type_slot, colors);
}

Vec2 ParticleSystems::region_point(const EmitRegion& region) {
    Rng& rng = world_.rng();
    // A value in -1..1 by the distribution.
    auto pick = [&rng, &region]() {
        switch (region.distribution) {
            case Distribution::linear:
                return rng.real(-1, 1);
            case Distribution::gaussian:
                // The sum of four draws lies in 0..4 and clusters around 2; halving it and taking
                // 1 away gives a bell-like spread over -1..1 with its peak at 0.
                return (rng.unit() + rng.unit() + rng.unit() + rng.unit()) / 2 - 1;
            case Distribution::inverse_gaussian: {
                const double g = (rng.unit() + rng.unit() + rng.unit() + rng.unit()) / 2 - 1;
                // Turns the bell inside out, so that points gather at the edges: 0.1 becomes 0.9,
                // and -0.1 becomes -0.9.
                return g >= 0 ? 1 - g : -1 - g;
            }
        }
        return 0.0;
    };
    const Vec2 centre = region.area.centre();
    const Vec2 half = region.area.size() / 2;
    // The line runs from the left-top corner to the right-bottom one. One value places the point
    // on both axes, which keeps it on the line; a pick of 0 gives the middle.
    if (region.shape == RegionShape::line) {
        const double t = (pick() + 1) / 2;
        return {lerp(region.area.left, region.area.right, t), lerp(region.area.top, region.area.bottom, t)};
    }
    double u = 0, v = 0;
    // A few tries inside the shape; the last falls back to the centre line.
    for (int attempt = 0; attempt < 8; ++attempt) {
        u = pick();
        v = pick();
        // A rectangle accepts its first pick. The other shapes are tested in -1..1 units and
        // stretched afterwards, so one test serves any proportions.
        if (region.shape == RegionShape::rectangle) break;
        if (region.shape == RegionShape::ellipse && u * u + v * v <= 1) break;
        if (region.shape == RegionShape::diamond && std::abs(u) + std::abs(v) <= 1) break;
        // With `v` at 0 the point is inside both the ellipse and the diamond, because |u| is at
        // most 1. With the linear distribution a diamond misses half its tries, so about 1 call in
        // 256 ends here.
        if (attempt == 7) v = 0;
    }
    return {centre.x + u * half.x, centre.y + v * half.y};
}

void ParticleSystems::burst(ParticleSystemId system, Vec2 at, ParticleTypeId type_id, int count) {
    System* s = find(system);
    // The generation is checked here because only the bare slot is passed on, and spawn() could
    // not tell a stale handle from the slot's new owner.
    if (s && type(type_id)) spawn_count(*s, at, type_id.slot, count, nullptr);
}

void ParticleSystems::burst(ParticleSystemId system, Vec2 at, ParticleTypeId type_id, int count,
                            Color color) {
    System* s = find(system);
    const ParticleColors one(color);
    if (s && type(type_id)) spawn_count(*s, at, type_id.slot, count, &one);
}

// ---- Emitters ----------------------------------------------------------------------------------------

EmitterId ParticleSystems::add_emitter(ParticleSystemId system, const EmitRegion& region) {
    System* s = find(system);
    if (!s) return {};
    std::uint32_t slot = 0;
    while (slot < s->emitters.size() && s->emitters[slot].live) ++slot;
    if (slot == s->emitters.size()) s->emitters.push_back({});
    Emitter& e = s->emitters[slot];
    // Read before the whole emitter is overwritten below, so that handles to its previous owner
    // stay stale.
    const std::uint32_t generation = e.generation + 1 == 0 ? 1 : e.generation + 1;
    // Starts with no type and a rate of 0, so it makes nothing by itself until stream() is called.
    e = Emitter{region, {}, 0, generation, true};
    return {system, slot, generation};
}

ParticleSystems::Emitter* ParticleSystems::find(EmitterId id) {
    System* s = find(id.system);
    // A removed system makes its emitters' handles fail here, before their own generation is
    // looked at.
    if (!s || !id || id.slot >= s->emitters.size()) return nullptr;
    Emitter& e = s->emitters[id.slot];
    return e.live && e.generation == id.generation ? &e : nullptr;
}

// Stops the stream and frees the slot for another emitter; particles already born live on.
void ParticleSystems::remove_emitter(EmitterId id) {
    if (Emitter* e = find(id)) {
        e->live = false;
        e->per_step = 0;
    }
}

void ParticleSystems::set_region(EmitterId id, const EmitRegion& region) {
    if (Emitter* e = find(id)) e->region = region;
}

void ParticleSystems::burst(EmitterId id, ParticleTypeId type_id, int count) {
    Emitter* e = find(id);
    if (!e || !type(type_id)) return;
    const EmitRegion region = e->region;
    // The system is known to exist, since the emitter was found through the same handle.
    spawn_over(*find(id.system), region, type_id.slot, count, nullptr);
}

// Replaces the emitter's previous stream, as it holds one type at a time. The type is not checked
// here: update_system() skips a stream whose type is stale. A rate of 0 stops it.
void ParticleSystems::stream(EmitterId id, ParticleTypeId type_id, double per_step) {
    if (Emitter* e = find(id)) {
        e->type = type_id;
        e->per_step = per_step;
    }
}

// ---- The step ----------------------------------------------------------------------------------------

void ParticleSystems::step() {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].live && systems_[i].settings.automatic_update) update_system(systems_[i]);
}

// For systems that do not update by themselves; called on one that does, it adds an extra step.
void ParticleSystems::update(ParticleSystemId id) {
    if (System* s = find(id)) update_system(*s);
}

void ParticleSystems::update_system(System& s) {
    // Particles born since the last update keep their first look for one drawing.
    const std::size_t old_count = std::min(s.settled, s.particles.size());
    // Survivors are packed into the front of the list while it is being read, and births are
    // appended at its end. The loop stops at `old_count`, so particles born during it are not
    // moved in the same update.
    std::size_t kept = 0;
    std::uint32_t gravity_type = ~0u;  // particles of one type tend to lie together: reuse its pull
    Vec2 pull;
    for (std::size_t i = 0; i < old_count; ++i) {
        Particle& p = s.particles[i];
        const ParticleType* found = find_type(p.type);
        // Leaving without raising `kept` is how a particle is taken out, here and at its death
        // below.
        if (!found) continue;
        const ParticleType& t = *found;
        // Age goes up before the move, so a particle with a life of n moves n - 1 times. The
        // survivors all have an age below their life, which the drawing relies on.
        if (++p.age >= p.life) {
            // Births go at the end of the list and may move it: nothing of `p` is used after them.
            const Vec2 at{p.x, p.y};
            if (t.on_death.count != 0 && type(t.on_death.type))
                spawn_count(s, at, t.on_death.type.slot, t.on_death.count, nullptr);
            continue;
        }
        // Gravity is added as a vector, and speed and direction are read back from the sum: a
        // speed of 3 across with a pull of 4 at right angles gives a speed of 5.
        if (t.gravity != 0) {
            if (gravity_type != p.type) {
                gravity_type = p.type;
                pull = lengthdir(t.gravity, t.gravity_direction);
            }
            const Vec2 v{p.speed * p.ux + pull.x, p.speed * p.uy + pull.y};
            p.speed = v.length();
            // When the pull cancels the motion exactly, the old direction is kept, which also
            // avoids dividing by zero.
            if (p.speed > 0) {
                p.ux = v.x / p.speed;
                p.uy = v.y / p.speed;
                p.direction = point_direction({}, v);
            }
        }
        // One phase drives all four wiggles, a quarter of a cycle apart: size at 0, orientation at
        // 0.25, speed at 0.5 and direction at 0.75. They therefore do not peak together.
        const double w = p.wiggle_phase + p.age * p.wiggle_rate;
        // The wiggle goes into a temporary speed; written back to the particle, it would pile up
        // from step to step.
        const double speed =
            t.speed.wiggle == 0 ? p.speed : std::max(0.0, p.speed + t.speed.wiggle * wave(w + 0.5));
        if (speed > 0) {
            const Vec2 step = t.direction.wiggle == 0
                                  ? Vec2{p.ux * speed, p.uy * speed}
                                  : lengthdir(speed, p.direction + t.direction.wiggle * wave(w + 0.75));
            p.x += step.x;
            p.y += step.y;
        }
        // Increments come after the move, so this step used the values from before them. The speed
        // stops at 0 and does not turn the particle around.
        p.speed = std::max(0.0, p.speed + t.speed.increment);
        if (t.direction.increment != 0) {
            p.direction += t.direction.increment;
            const Vec2 unit = lengthdir(1, p.direction);
            p.ux = unit.x;
            p.uy = unit.y;
        }
        p.size = std::max(0.0, p.size + t.size.increment);
        p.orientation += t.orientation.increment;
        // The last use of `p`: births below may move the list.
        if (kept != i) s.particles[kept] = p;
        ++kept;
        if (t.each_step.count != 0 && type(t.each_step.type)) {
            // Read from the packed copy, which is where this particle now lives, and copied out
            // before the list can move.
            const Vec2 at{s.particles[kept - 1].x, s.particles[kept - 1].y};
            spawn_count(s, at, t.each_step.type.slot, t.each_step.count, nullptr);
        }
    }
    // Close the gap between the survivors and the particles born since the last update, or during this one.
    const std::size_t tail = s.particles.size() - old_count;
    if (kept != old_count)
        std::move(s.particles.begin() + static_cast<std::ptrdiff_t>(old_count), s.particles.end(),
                  s.particles.begin() + static_cast<std::ptrdiff_t>(kept));
    s.particles.resize(kept + tail);

    bool streaming = false;
    for (std::size_t e = 0; e < s.emitters.size(); ++e) {
        const Emitter em = s.emitters[e];
        if (!em.live || em.per_step == 0 || !type(em.type)) continue;
        // Set even when this step brings no birth, so that a slow stream does not let the system
        // end between two particles.
        streaming = true;
        if (em.per_step < 0) {
            // Rounded down to a whole chance: -2.5 becomes -3, which is one birth in three steps
            // on average.
            spawn_over(s, em.region, em.type.slot, static_cast<int>(std::floor(em.per_step)), nullptr);
            continue;
        }
        const double whole = std::floor(em.per_step);
        int n = static_cast<int>(whole);
        // The fraction is a chance of one more: 2.25 makes 2 particles and, in a quarter of the
        // steps, a third, so the average comes out right.
        if (em.per_step > whole && world_.rng().chance(em.per_step - whole)) ++n;
        spawn_over(s, em.region, em.type.slot, n, nullptr);
    }
    // Every particle so far, the stream's newborns too, moves at the next update; a burst made before then
    // is drawn once where it was made first.
    s.settled = s.particles.size();
    if (s.settings.end_with_last_particle && s.had_particles && s.particles.empty() && !streaming) {
        // Ends the system as remove_system() does, so its handle goes stale by itself.
        s.live = false;
        std::vector<Particle>().swap(s.particles);
        std::vector<Emitter>().swap(s.emitters);
    }
}

// ---- Drawing -----------------------------------------------------------------------------------------

namespace {

/// Collects the triangles of a run of shapes that share a blend mode, mapped onto the canvas, for one call to
/// the pen.
class Mesh {
public:
    // Borrows the vertex list and empties it, so that its memory serves from one drawing to the
    // next. The list and the space both have to outlive the mesh, and two meshes must not share a
    // list at the same time.
    Mesh(std::vector<Vertex>& vertices, const Space& space) : vertices_(vertices), space_(space) {
        vertices_.clear();
    }
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color, double alpha_a, double alpha_b, double alpha_c) {
        triangle(corner(a, paint(color, alpha_a)), corner(b, paint(color, alpha_b)),
                 corner(c, paint(color, alpha_c)));
    }
    /// For shapes whose corners are shared by several triangles: each is mapped and painted once.
    static PremultipliedColor paint(Color color, double alpha) {
        return PremultipliedColor::of(color, static_cast<float>(alpha));
    }
    Vertex corner(Vec2 p, PremultipliedColor paint) const {
        const Vec2 m = map(p);
        return {static_cast<float>(m.x), static_cast<float>(m.y), paint, 0, 0};
    }
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
        const std::size_t at = vertices_.size();
        vertices_.resize(at + 3);
        Vertex* v = vertices_.data() + at;
        v[0] = a;
        v[1] = b;
        v[2] = c;
    }
    // Has to run before the pen's blend changes and before anything else is drawn with it, or the
    // collected shapes would come out in the wrong blend or order.
    void flush(Draw& pen) {
        pen.canvas_triangles(vertices_);
        vertices_.clear();
    }

private:
    // The arithmetic of Space::to_canvas, without a call per point while the view is upright.
    Vec2 map(Vec2 p) const {
        if (space_.angle != 0) return space_.to_canvas(p);
        // Plain scaling: a point halfway across the space lands halfway across the canvas.
        const Vec2 local = p - space_.origin;
        return {local.x * canvas_size.x / space_.size.x, local.y * canvas_size.y / space_.size.y};
    }

    std::vector<Vertex>& vertices_;
    const Space& space_;
};

/// A shape's frame: its centre, its turn, and its half-extent along its own axes.
struct Frame {
    Vec2 centre;
    Vec2 half;
    double cos_a = 1, sin_a = 0;
    // Turns a point from the shape's own axes into the room. Y grows downward, so the signs make a
    // positive angle turn counterclockwise: at 90 degrees the local point (10, 0) lands 10 px
    // above the centre.
    Vec2 at(double lx, double ly) const {
        return {centre.x + lx * cos_a + ly * sin_a, centre.y - lx * sin_a + ly * cos_a};
    }
};

/// A shape made of rings around its centre: ring i lies at radius radii[i] (times the half-extent) with
/// opacity alphas[i] (times the particle's); `lobe` varies the radius around the rim, point by point.
template <class Lobe>
void radial(Mesh& mesh, const Frame& f, Color color, double alpha, std::span<const double> radii,
            std::span<const double> alphas, int segments, Lobe&& lobe) {
    // One entry more than there are segments: the last repeats the first and closes the rim
    // without a special case in the loops.
    std::array<Vec2, max_segments + 1> unit;
    const double delta = 2 * std::numbers::pi / segments;
    // Each rim point is the previous one turned by `delta`, so one sine and cosine serve the whole
    // rim.
    const double cd = std::cos(delta), sd = std::sin(delta);
    double c = 1, s = 0;
    for (int j = 0; j <= segments; ++j) {
        // The wrap gives the closing point the same lobe as the first, so the outline meets
        // itself.
        const double k = lobe(j % segments);
        unit[static_cast<std::size_t>(j)] = {c * k * f.half.x, s * k * f.half.y};
        // Kept apart until `s` has been renewed, since that still needs the old cosine.
        const double nc = c * cd - s * sd;
        s = s * cd + c * sd;
        c = nc;
    }
    auto point = [&](int j, double r) {
        const Vec2 u = unit[static_cast<std::size_t>(j)];
        return f.at(u.x * r, u.y * r);
    };
    for (std::size_t ring = 0; ring + 1 < radii.size(); ++ring) {
        const double a0 = alphas[ring] * alpha, a1 = alphas[ring + 1] * alpha;
        // A band that is invisible at both edges adds no triangles.
        if (a0 <= 0 && a1 <= 0) continue;
        const double r0 = radii[ring], r1 = radii[ring + 1];
        const PremultipliedColor p0 = Mesh::paint(color, a0), p1 = Mesh::paint(color, a1);
        Vertex outer = mesh.corner(point(0, r1), p1);
        // At radius 0 the inner edge is a single point, so a fan with one triangle per segment
        // will do, against two for a band.
        if (r0 == 0) {
            const Vertex centre = mesh.corner(f.centre, p0);
            for (int j = 0; j < segments; ++j) {
                const Vertex next = mesh.corner(point(j + 1, r1), p1);
                mesh.triangle(centre, outer, next);
                outer = next;
            }
            continue;
        }
        Vertex inner = mesh.corner(point(0, r0), p0);
        for (int j = 0; j < segments; ++j) {
            const Vertex next_inner = mesh.corner(point(j + 1, r0), p0);
            const Vertex next_outer = mesh.corner(point(j + 1, r1), p1);
            // Each stretch of the band is a four-cornered piece cut along one diagonal. Its far
            // corners become the near ones of the next stretch, so they are not mapped twice.
            mesh.triangle(inner, outer, next_outer);
            mesh.triangle(inner, next_outer, next_inner);
            inner = next_inner;
            outer = next_outer;
        }
    }
}

/// Rim points for a round shape of this many canvas px of radius, a multiple of `multiple`. A soft edge hides
/// its corners, so it needs fewer points than a crisp one.
int segments_for(double canvas_radius, int multiple, bool soft) {
    // At a radius of 60 canvas px a soft shape gets 10 points and a crisp one 24.
    const int n = soft ? std::clamp(static_cast<int>(canvas_radius / 6), 8, 32)
                       : std::clamp(static_cast<int>(canvas_radius / 2.5), 8, max_segments);
    // Rounds down to a whole multiple but not to zero: with a multiple of 12, 32 becomes 24 and 8
    // becomes 12.
    return std::max(multiple, n / multiple * multiple);
}

void quad(Mesh& mesh, const Frame& f, Color color, double alpha) {
    const Vec2 a = f.at(-f.half.x, -f.half.y), b = f.at(f.half.x, -f.half.y), c = f.at(f.half.x, f.half.y),
               d = f.at(-f.half.x, f.half.y);
    mesh.triangle(a, b, c, color, alpha, alpha, alpha);
    mesh.triangle(a, c, d, color, alpha, alpha, alpha);
}

/// A bar along the shape's x axis that fades out toward both ends.
void fading_bar(Mesh& mesh, const Frame& f, Color color, double alpha) {
    // Full opacity over the middle 60% of the length, with a fade over the last fifth at each end.
    constexpr double along[4] = {-1, -0.6, 0.6, 1};
    constexpr double fade[4] = {0, 1, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const double x0 = along[i] * f.half.x, x1 = along[i + 1] * f.half.x;
        const double a0 = fade[i] * alpha, a1 = fade[i + 1] * alpha;
        const Vec2 p = f.at(x0, -f.half.y), q = f.at(x1, -f.half.y), r = f.at(x1, f.half.y),
                   s = f.at(x0, f.half.y);
        mesh.triangle(p, q, r, color, a0, a1, a1);
        mesh.triangle(p, r, s, color, a0, a1, a0);
    }
}

}  // namespace

void ParticleSystems::draw(ParticleSystemId id, Draw& pen) const {
    if (const System* s = find(id)) draw_system(*s, pen);
}

void ParticleSystems::draw_system(const System& s, Draw& pen) const {
    const Space& space = pen.space();
    const double canvas_scale = space.scale();
    const Rect visible = Rect::from_size(space.origin, space.size);
    // The visible rectangle is upright and does not describe a turned view, so nothing is skipped
    // when there is an angle.
    const bool cull = space.angle == 0;
    Mesh mesh(scratch_, space);
    Blend blend = Blend::normal;
    // Puts the pen in the state that `blend` records, because the loop sets it again only at a
    // change or for a sprite.
    pen.set_blend(blend);
    auto one = [](int) { return 1.0; };
    for (const Particle& p : s.particles) {
        const ParticleType& t = types_[p.type].type;
        const double life_t = static_cast<double>(p.age) / p.life;
        const double alpha = alpha_over_life(t.alpha, life_t);
        if (alpha <= 0.002) continue;
        const double w = p.wiggle_phase + p.age * p.wiggle_rate;
        const double size = std::max(0.0, p.size + t.size.wiggle * wave(w));
        if (size <= 0) continue;
        const Vec2 scale{size * t.scale.x, size * t.scale.y};
        const Vec2 centre{p.x, p.y};
        // The full span and not half of it, so the corners of a turned square, about 0.71 of the
        // span from its centre, still count as visible.
        const double extent = (t.sprite ? std::max(t.sprite->size.x, t.sprite->size.y)
                                        : (t.shape == ParticleShape::pixel ? pixel_px : shape_px)) *
                              std::max(std::abs(scale.x), std::abs(scale.y));
        if (cull && !visible.expanded(extent).contains(centre)) continue;
        double angle = p.orientation + t.orientation.wiggle * wave(w + 0.25);
        if (t.orientation_relative) angle += p.direction;
        const Color color = color_over_life(p.colors, p.color_count, life_t);
        const Blend wanted = t.additive ? Blend::additive : Blend::normal;
        // Sprites go straight to the pen, so the triangles collected before one have to be drawn
        // first to stay beneath it. A change of blend also needs a flush, since one call draws
        // with one blend.
        if (wanted != blend || t.sprite) {
            mesh.flush(pen);
            blend = wanted;
            pen.set_blend(blend);
        }
        if (t.sprite) {
            double frame = p.frame;
            if (t.frames == SpriteFrames::animated) frame += p.age;
            // Spreads the frames over the life and ignores the starting frame: 4 frames at age 10
            // of 20 give frame 2. As age stays below life, the result stays below the frame count.
            if (t.frames == SpriteFrames::stretched)
                frame = std::floor(std::max(1, t.sprite->frames) * life_t);
            pen.sprite(*t.sprite, frame, centre, scale, angle, color, alpha);
            continue;
        }
        const double ca = angle == 0 ? 1 : dcos(angle), sa = angle == 0 ? 0 : dsin(angle);
        const double base = t.shape == ParticleShape::pixel ? pixel_px : shape_px;
        const Frame f{centre, {std::abs(scale.x) * base / 2, std::abs(scale.y) * base / 2}, ca, sa};
        // Detail is chosen by the radius on the canvas and not in the room, so a zoomed-out view
        // costs fewer triangles.
        const double canvas_r = std::max(f.half.x, f.half.y) * canvas_scale;
        switch (t.shape) {
            case ParticleShape::pixel:
            case ParticleShape::square:
                quad(mesh, f, color, alpha);
                break;
            case ParticleShape::line: {
                // As long as the shape's span, and as thick as a pixel's.
                const Frame bar{centre, {f.half.x, std::max(0.5, std::abs(scale.y) * pixel_px / 2)}, ca, sa};
                fading_bar(mesh, bar, color, alpha);
                break;
            }
            case ParticleShape::disk: {
                if (canvas_r < 1.5) {
                    // At this size a single small square stands in for the disk; its turn is left
                    // out.
                    quad(mesh, Frame{centre, f.half * 0.8, 1, 0}, color, alpha);
                } else if (canvas_r < 16) {
                    // Too small for its soft edge to show a band: a fan that fades toward its rim.
                    constexpr double radii[] = {0, 1};
                    constexpr double alphas[] = {1, 0.3};
                    radial(mesh, f, color, alpha, radii, alphas, canvas_r < 6 ? 6 : 8, one);
                } else {
                    constexpr double radii[] = {0, 0.6, 1};
                    constexpr double alphas[] = {1, 0.85, 0};
                    radial(mesh, f, color, alpha, radii, alphas, segments_for(canvas_r, 1, true), one);
                }
                break;
            }
            case ParticleShape::ring: {
                // Does not start at 0, so the middle stays open; the opacity peaks halfway through
                // the band and fades to both edges.
                constexpr double radii[] = {0.72, 0.86, 1};
                constexpr double alphas[] = {0, 1, 0};
                radial(mesh, f, color, alpha, radii, alphas, segments_for(canvas_r * 1.5, 1, false), one);
                break;
            }
            case ParticleShape::star: {
                constexpr double radii[] = {0, 0.8, 1};
                constexpr double alphas[] = {1, 1, 0};
                // Ten rim points, alternately full and drawn in, make five tips.
                radial(mesh, f, color, alpha, radii, alphas, 10, [](int j) { return j % 2 ? 0.45 : 1.0; });
                break;
            }
            case ParticleShape::spark: {
                constexpr double radii[] = {0, 0.45, 1};
                constexpr double alphas[] = {1, 0.8, 0};
                // Eight points make four tips, and the deep notches between them make the tips
                // thin.
                radial(mesh, f, color, alpha, radii, alphas, 8, [](int j) { return j % 2 ? 0.14 : 1.0; });
                break;
            }
            case ParticleShape::flare: {
                // Two layers: a round glow out to 0.55 of the radius, and over it four thin rays
                // that reach the full radius.
                constexpr double glow_radii[] = {0, 0.18, 0.55};
                constexpr double glow_alphas[] = {1, 0.7, 0};
                radial(mesh, f, color, alpha, glow_radii, glow_alphas, segments_for(canvas_r * 0.55, 1, true),
                       one);
                constexpr double ray_radii[] = {0, 1};
                constexpr double ray_alphas[] = {0.9, 0};
                radial(mesh, f, color, alpha, ray_radii, ray_alphas, 8,
                       [](int j) { return j % 2 ? 0.06 : 1.0; });
                break;
            }
            case ParticleShape::puff: {
                // A rim of soft lumps, turned with the particle, so that puffs side by side do not look
                // stamped.
                constexpr double radii[] = {0, 0.55, 1};
                constexpr double alphas[] = {0.9, 0.7, 0};
                // A multiple of 12 gives each of the three main lumps at least four points, so
                // they keep their shape at small sizes.
                const int n = segments_for(canvas_r, 12, true);
                const double step = 2 * std::numbers::pi / n;
                radial(mesh, f, color, alpha, radii, alphas, n, [step](int j) {
                    const double a = j * step;
                    // The two waves add up to at most 0.14 either way, so the rim stays between
                    // 0.72 and 1 and does not leave the half-extent used for culling.
                    return 0.86 + 0.09 * std::sin(3 * a) + 0.05 * std::sin(5 * a + 1);
                });
                break;
            }
        }
    }
    mesh.flush(pen);
    // Leaves the pen in normal blend for whatever is drawn next.
    pen.set_blend(Blend::normal);
}

// ---- Ready-made effects ------------------------------------------------------------------------------

ParticleSystems::System& ParticleSystems::effect_system(EffectLayer layer) {
    const int i = layer == EffectLayer::above ? 0 : 1;
    // Created on first use, and again if it was removed since.
    if (!find(effect_systems_[i]))
        effect_systems_[i] = add_system({.depth = i == 0 ? effect_depth_above : effect_depth_beneath});
    return *find(effect_systems_[i]);
}

std::uint32_t ParticleSystems::effect_type(int key, const ParticleType& made) {
    if (static_cast<std::size_t>(key) >= effect_types_.size())
        effect_types_.resize(static_cast<std::size_t>(key) + 1);
    ParticleTypeId& id = effect_types_[static_cast<std::size_t>(key)];
    // `made` counts only when the key is new or its type was removed; otherwise the cached type
    // stands as it is. Whatever can differ between calls with one key has to be passed in another
    // way, as the colours are, or patched afterwards.
    if (!type(id)) id = add_type(made);
    return id.slot;
}

void ParticleSystems::effect(Effect kind, Vec2 at, EffectSize size, Color color, EffectLayer layer) {
    // Indexes the tables of three below, so the sizes have to run from 0 to 2.
    const int z = static_cast<int>(size);
    constexpr double scales[3] = {1, 2, 3.5};  // how much farther a bigger effect reaches
    const double k = scales[z];
    // Bursts scale their speeds by this gentler factor: the largest effect has particles 3.5 times
    // as big but only about 1.9 times as fast.
    const double root_k = std::sqrt(k);
    // Leaves room for four parts per kind and three sizes per part, so keys do not collide: kind
    // 2, part 1, size 1 gives (2 * 4 + 1) * 3 + 1 = 28.
    auto key = [kind, z](int part) { return (static_cast<int>(kind) * 4 + part) * 3 + z; };
    auto emit = [&](int part, const ParticleType& made, Vec2 where, int count, const ParticleColors& colors) {
        const std::uint32_t slot = effect_type(key(part), made);
        spawn_count(effect_system(layer), where, slot, count, &colors);
    };
    auto emit_over = [&](int part, const ParticleType& made, const EmitRegion& region, int count,
                         const ParticleColors& colors) {
        const std::uint32_t slot = effect_type(key(part), made);
        spawn_over(effect_system(layer), region, slot, count, &colors);
    };
    const Color light = mix(color, colors::white, 0.6);
    const Color dark = mix(color, colors::black, 0.55);
    auto around = [&at](double r) {
        return EmitRegion{
            {at.x - r, at.y - r, at.x + r, at.y + r}, RegionShape::ellipse, Distribution::gaussian};
    };

    switch (kind) {
        case Effect::ring:
        case Effect::ellipse: {
            // A soft band that widens and fades, with a fainter echo inside it.
            const int life = 20 + 6 * z;
            // Turns a final radius in px into a size, where size 1 has a radius of 32: a small
            // ring heads for 48 / 32 = 1.5 and grows by (1.5 - 0.1) / 20 = 0.07 a step.
            const double end_size = (kind == Effect::ring ? 48 : 56) * k / (shape_px / 2);
            const Vec2 scale = kind == Effect::ring ? Vec2{1, 1} : Vec2{1, 0.5};
            ParticleType band{.shape = ParticleShape::ring,
                              .size = {0.1 * k, 0.1 * k, (end_size - 0.1 * k) / life},
                              .scale = scale,
                              .alpha = {1, 0.65, 0},
                              .life_min = life,
                              .life_max = life};
            emit(0, band, at, 1, color);
            ParticleType echo = band;
            // Grows more slowly over the same life, so a small echo gets to about 35 px while the
            // band nears 48.
            echo.size.increment *= 0.7;
            echo.alpha = {0.5, 0.3, 0};
            emit(1, echo, at, 1, light);
            break;
        }
        case Effect::flare: {
            const int life = 24 + 8 * z;
            const ParticleType flare{.shape = ParticleShape::flare,
                                     .size = {1.2 * k, 1.2 * k, 0.01 * k},
                                     .orientation = {0, 45, 1.5},
                                     .alpha = {0, 1, 0},
                                     .life_min = life,
                                     .life_max = life};
            emit(0, flare, at, 1, ParticleColors(light, color));
            break;
        }
        case Effect::sparkle: {
            // One bright spark and a few small ones around it, each twinkling on its own rhythm.
            const ParticleType main{.shape = ParticleShape::spark,
                                    .size = {0.7 * k, 0.8 * k, -0.01 * k, 0.25 * k},
                                    .orientation = {0, 90, 3},
                                    .alpha = {1, 1, 0},
                                    .life_min = 20 + 6 * z,
                                    .life_max = 24 + 8 * z};
            emit(0, main, at, 1, ParticleColors(colors::white, color));
            // The wide range of lives makes the small sparks go out one after another; each picks
            // its own place in the circle around the centre.
            const ParticleType small{.shape = ParticleShape::spark,
                                     .size = {0.2 * k, 0.4 * k, 0, 0.15 * k},
                                     .orientation = {0, 90, -2},
                                     .alpha = {0, 1, 0},
                                     .life_min = 12,
                                     .life_max = 30 + 4 * z};
            emit_over(1, small, around(25 * k), 3 + 2 * z, ParticleColors(light, color));
            break;
        }
        case Effect::explosion: {
            const ParticleType flash{.shape = ParticleShape::disk,
                                     .size = {0.8 * k, 0.8 * k, 0.08 * k},
                                     .alpha = {0.9, 0},
                                     .life_min = 8 + 2 * z,
                                     .life_max = 8 + 2 * z};
            emit(0, flash, at, 1, ParticleColors(colors::white, color));
            // The speed falls at every step, so a slow small puff stops after about 17 steps and
            // then only grows and fades.
            const ParticleType puff{.shape = ParticleShape::puff,
                                    .size = {0.35 * k, 0.6 * k, 0.012 * k},
                                    .orientation = {0, 360, 2},
                                    .speed = {1 * root_k, 3 * root_k, -0.06 * root_k},
                                    .direction = {0, 360},
                                    .alpha = {1, 0.8, 0},
                                    .life_min = 20 + 4 * z,
                                    .life_max = 34 + 6 * z};
            emit(1, puff, at, 10 + 7 * z, ParticleColors(colors::white, color, dark));
            break;
        }
        case Effect::firework: {
            const ParticleType flash{.shape = ParticleShape::flare,
                                     .size = {0.8 * k, 0.8 * k},
                                     .alpha = {1, 0},
                                     .life_min = 10,
                                     .life_max = 10};
            emit(0, flash, at, 1, ParticleColors(colors::white, color));
            // The gravity is the same for all sizes, unlike the speeds; over 40 steps it adds up
            // to 2.4 px per step.
            const ParticleType star{.shape = ParticleShape::spark,
                                    .size = {0.12 * root_k, 0.22 * root_k, 0, 0.06 * root_k},
                                    .orientation = {0, 90, 6},
                                    .speed = {2.5 * root_k, 6 * root_k, -0.09 * root_k},
                                    .direction = {0, 360},
                                    .gravity = 0.06,
                                    .alpha = {1, 1, 0},
                                    .life_min = 30 + 6 * z,
                                    .life_max = 50 + 8 * z};
            emit(1, star, at, 24 + 18 * z, ParticleColors(colors::white, color, color));
            break;
        }
        case Effect::smoke: {
            // The directions lie within 10 degrees of straight up, and a small wiggle makes the
            // puffs sway as they rise.
            const ParticleType puff{.shape = ParticleShape::puff,
                                    .size = {0.35 * k, 0.55 * k, 0.01 * k},
                                    .orientation = {0, 360, 0.5},
                                    .speed = {0.5, 1.2, -0.005},
                                    .direction = {80, 100, 0, 4},
                                    .alpha = {0.55, 0.35, 0},
                                    .life_min = 40 + 10 * z,
                                    .life_max = 70 + 14 * z};
            emit_over(0, puff, around(10 * k), 4 + 3 * z,
                      ParticleColors(color, mix(color, colors::gray, 0.5)));
            break;
        }
        case Effect::star: {
            const int life = 30 + 8 * z;
            // Shrinks from 0.9 to about 0.3 of the scale over its life. A five-tipped star looks
            // the same after 72 degrees, so starting angles up to there cover every position.
            const ParticleType star{.shape = ParticleShape::star,
                                    .size = {0.9 * k, 0.9 * k, -0.6 * k / life, 0.04 * k},
                                    .orientation = {0, 72, 4},
                                    .alpha = {1, 1, 0},
                                    .life_min = life,
                                    .life_max = life};
            emit(0, star, at, 1, ParticleColors(light, color));
            break;
        }
        case Effect::cloud: {
            const int life = 60 + 20 * z;
            const ParticleType cloud{.shape = ParticleShape::puff,
                                     .size = {2 * k, 2 * k, 0.004 * k},
                                     .scale = {1.3, 0.9},
                                     .orientation = {-10, 10, 0.1},
                                     .alpha = {0, 0.55, 0},
                                     .life_min = life,
                                     .life_max = life};
            emit(0, cloud, at, 1, color);
            break;
        }
        case Effect::rain:
        case Effect::snow: {
            // Falls over the whole view from just above it, wherever it is started.
            const Rect view = world_.view().rect();
            const bool rain = kind == Effect::rain;
            const double speed_min = rain ? 15 : 2;
            // Long enough for the slowest particle to cross the view and the margins around it;
            // the 0.95 allows for a slanting fall that goes down by less than its speed. For a
            // view 480 px high this gives 40 steps of rain or 295 of snow.
            const int life = static_cast<int>(std::ceil((view.height() + 80) / (speed_min * 0.95)));
            // Rain drifts to the right as it falls, by up to about 120 px over a fall of 560, so
            // its band starts farther out on the left to keep that side of the view wet.
            const EmitRegion top{
                {view.left - (rain ? 150 : 40), view.top - 40, view.right + 40, view.top - 20}};
            ParticleType made;
            int count = 0;
            if (rain) {
                made = {.shape = ParticleShape::line,
                        .size = {0.4 + 0.1 * z, 0.5 + 0.1 * z},
                        .scale = {1, 0.6},
                        .orientation_relative = true,
                        .speed = {15, 20},
                        .direction = {278, 282},
                        .alpha = 0.55};
                count = 2 + 3 * z;
            } else {
                made = {.shape = ParticleShape::disk,
                        .size = {0.06 * k, 0.11 * k},
                        .speed = {2, 3.5},
                        .direction = {260, 280, 0, 15},
                        .alpha = 0.9};
                // The negative entry is a chance: the small size makes one flake in every second
                // call on average.
                constexpr int per_call[3] = {-2, 1, 2};
                count = per_call[z];
            }
            // A type made earlier in the room may have been made for another view.
            const std::uint32_t slot = effect_type(key(0), made);
            // Patched on each call, since the cached type may carry the life of a view with
            // another height. Particles already falling keep the life they were born with.
            types_[slot].type.life_min = types_[slot].type.life_max = life;
            const ParticleColors tint(color);
            spawn_over(effect_system(layer), top, slot, count, &tint);
            break;
        }
    }
}

}  // namespace vexo
