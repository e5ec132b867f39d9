#pragma once
// Particle systems of a room: particle types, systems drawn among the instances by depth, emitters with their
// bursts and streams, and the ready-made effects a game starts in one line. Everything here belongs to the
// current room and is cleared when it ends. All chance comes from the world's generator.

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/assets.h"
#include "runtime/color.h"
#include "runtime/draw.h"
#include "runtime/geometry.h"

namespace vexo {

class World;

// ---- Handles -----------------------------------------------------------------------------------------
// Each handle knows when its target is gone: every call with a stale handle does nothing.

struct ParticleTypeId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 for none
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ParticleTypeId&) const = default;
};

struct ParticleSystemId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ParticleSystemId&) const = default;
};

struct EmitterId {
    ParticleSystemId system;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const EmitterId&) const = default;
};

// ---- Particle types ----------------------------------------------------------------------------------

/// The shapes drawn without a picture. At size 1 each spans 64 px, except the pixel, which spans 4.
enum class ParticleShape : std::uint8_t { pixel, disk, square, line, star, ring, spark, flare, puff };

/// A value chosen at birth between min and max, then changed by `increment` each step. `wiggle` swings it
/// back and forth around that value, by up to that much, on a rhythm of each particle's own.
struct ParticleRange {
    double min = 0;
    double max = 0;
    double increment = 0;  // per step
    double wiggle = 0;
};

/// How a sprite particle's frame moves.
enum class SpriteFrames : std::uint8_t {
    still,     // keeps the frame it was born with
    animated,  // one frame per step, looping
    stretched  // the frames spread over the particle's life
};

/// The colour of a particle over its life: one, two or three colours in turn, or a single colour chosen at
/// birth between two (as a mix, or channel by channel).
struct ParticleColors {
    enum class Mode : std::uint8_t { over_life, mix, range };
    std::array<Color, 3> colors{colors::white, colors::white, colors::white};
    int count = 1;
    Mode mode = Mode::over_life;

    constexpr ParticleColors() = default;
    constexpr ParticleColors(Color one) : colors{one, one, one}, count(1) {}
    constexpr ParticleColors(Color start, Color end) : colors{start, end, end}, count(2) {}
    constexpr ParticleColors(Color start, Color middle, Color end) : colors{start, middle, end}, count(3) {}
    /// A mix of a and b by an even chance, fixed for the particle's life.
    static constexpr ParticleColors mix(Color a, Color b) {
        ParticleColors c(a, b);
        c.mode = Mode::mix;
        return c;
    }
    /// Each channel chosen evenly between those of lo and hi, fixed for the particle's life.
    static constexpr ParticleColors range(Color lo, Color hi) {
        ParticleColors c(lo, hi);
        c.mode = Mode::range;
        return c;
    }
};

/// The opacity of a particle over its life: one, two or three values in turn.
struct ParticleAlphas {
    std::array<double, 3> alphas{1, 1, 1};
    int count = 1;

    constexpr ParticleAlphas() = default;
    constexpr ParticleAlphas(double one) : alphas{one, one, one}, count(1) {}
    constexpr ParticleAlphas(double start, double end) : alphas{start, end, end}, count(2) {}
    constexpr ParticleAlphas(double start, double middle, double end)
        : alphas{start, middle, end}, count(3) {}
};

/// Particles that a particle makes at its own place: each step of its life, or once when it dies.
/// A negative count makes one with a chance of 1 in |count|.
struct ParticleSpawn {
    ParticleTypeId type;
    int count = 0;
};

/// A kind of particle: its look and its motion. Where a range is given, each particle picks its own value at
/// birth. A particle is drawn first where it is born and moves at each update after that, so one with a life
/// of n steps is drawn n times.
struct ParticleType {
    ParticleShape shape = ParticleShape::pixel;
    const SpriteDef* sprite = nullptr;  // drawn instead of the shape when set, tinted by the colour
    SpriteFrames frames = SpriteFrames::still;
    int frame = 0;              // the frame a still or animated particle starts on
    bool random_frame = false;  // start on a frame chosen evenly instead

    ParticleRange size{1, 1};  // times the shape's or the sprite's own size
    Vec2 scale{1, 1};
    ParticleRange orientation;          // degrees counter-clockwise
    bool orientation_relative = false;  // add the direction of motion to the orientation
    ParticleRange speed;                // px per step; never below 0
    ParticleRange direction{0, 0};      // degrees
    double gravity = 0;                 // px per step per step
    double gravity_direction = 270;     // degrees; 270 is down

    ParticleColors color;
    ParticleAlphas alpha;
    bool additive = false;
    int life_min = 100;  // steps
    int life_max = 100;

    ParticleSpawn each_step;
    ParticleSpawn on_death;
};

/// The colour at `t` of a life (0 at birth, 1 at death) for colours resolved at birth.
Color color_over_life(const std::array<Color, 3>& colors, int count, double t);
double alpha_over_life(const ParticleAlphas& alphas, double t);

// ---- Systems and emitters ----------------------------------------------------------------------------

struct ParticleSystemSettings {
    int depth = 0;                        // among the instances; lower draws later, in front
    bool automatic_update = true;         // moved in the end-step phase; otherwise by update()
    bool automatic_draw = true;           // drawn among the instances; otherwise by draw()
    bool end_with_last_particle = false;  // removed once its last particle has ended and no emitter streams
};

enum class RegionShape : std::uint8_t { rectangle, ellipse, diamond, line };
/// How births spread over a region: evenly, gathered to the centre, or pushed out to the edge.
enum class Distribution : std::uint8_t { linear, gaussian, inverse_gaussian };

/// Where an emitter makes its particles. A line runs from the rectangle's top-left to its bottom-right.
struct EmitRegion {
    Rect area;
    RegionShape shape = RegionShape::rectangle;
    Distribution distribution = Distribution::linear;
};

/// What a test or a rule can read of one live particle.
struct ParticleView {
    ParticleTypeId type;
    Vec2 position;
    double speed = 0;      // px per step
    double direction = 0;  // degrees
    double size = 0;       // with its wiggle
    double orientation = 0;
    Color color;
    double alpha = 1;
    int age = 0;  // steps lived
    int life = 0;
};

// ---- Ready-made effects ------------------------------------------------------------------------------

enum class Effect : std::uint8_t {
    ring,
    flare,
    sparkle,
    explosion,
    firework,
    smoke,
    star,
    cloud,
    ellipse,
    rain,
    snow
};
enum class EffectSize : std::uint8_t { small, medium, large };
enum class EffectLayer : std::uint8_t { above, beneath };
/// The depths of the two systems that hold the ready-made effects.
inline constexpr int effect_depth_above = -100'000;
inline constexpr int effect_depth_beneath = 100'000;

/// The size of the numeric form, in which 0 is small, 1 medium and 2 large: below 1 is small, 2 and above
/// is large.
EffectSize effect_size(double value);

// ---- The world's particles ---------------------------------------------------------------------------

class ParticleSystems {
public:
    explicit ParticleSystems(World& world);
    ParticleSystems(const ParticleSystems&) = delete;
    ParticleSystems& operator=(const ParticleSystems&) = delete;
    ~ParticleSystems();

    // Types. A change to a type shows in its living particles from the next step, except their colours and
    // the values chosen at birth.
    ParticleTypeId add_type(const ParticleType& type);
    /// The type to read or change, or null once removed.
    ParticleType* type(ParticleTypeId id);
    /// Removes the type and every particle of it.
    void remove_type(ParticleTypeId id);

    // Systems.
    ParticleSystemId add_system(const ParticleSystemSettings& settings = {});
    bool exists(ParticleSystemId id) const;
    void remove_system(ParticleSystemId id);
    void set_depth(ParticleSystemId id, int depth);
    /// Removes every particle of the system; its emitters stay.
    void clear_particles(ParticleSystemId id);
    int particle_count(ParticleSystemId id) const;
    /// Every live particle of every system.
    int particle_count() const;
    ParticleView particle(ParticleSystemId id, int index) const;
    /// Moves a system by one step: for systems without automatic update.
    void update(ParticleSystemId id);
    /// Draws a system: for systems without automatic drawing.
    void draw(ParticleSystemId id, Draw& pen) const;

    /// Makes `count` particles of a type at a point now (a negative count: one with a chance of 1 in
    /// |count|).
    void burst(ParticleSystemId system, Vec2 at, ParticleTypeId type, int count);
    /// The same with the colour of each given instead of the type's.
    void burst(ParticleSystemId system, Vec2 at, ParticleTypeId type, int count, Color color);

    // Emitters.
    EmitterId add_emitter(ParticleSystemId system, const EmitRegion& region = {});
    void remove_emitter(EmitterId id);
    void set_region(EmitterId id, const EmitRegion& region);
    /// Makes `count` particles over the emitter's region now.
    void burst(EmitterId id, ParticleTypeId type, int count);
    /// Makes `per_step` particles each step (a fraction adds one more with that chance; a negative number
    /// makes one with a chance of 1 in |per_step|). 0 stops the stream.
    void stream(EmitterId id, ParticleTypeId type, double per_step);

    /// Starts a ready-made effect at a point, in a colour, above or beneath the instances.
    void effect(Effect kind, Vec2 at, EffectSize size, Color color, EffectLayer layer = EffectLayer::above);

    // The world's side: the end-step phase, the drawing pass and the end of a room.
    void step();
    struct DrawnSystem {
        int depth;
        ParticleSystemId id;
    };
    /// The systems that the drawing pass places among the instances, oldest first.
    void drawn_systems(std::vector<DrawnSystem>& out) const;
    void clear();

private:
    struct Particle;
    struct Emitter;
    struct System;
    struct TypeSlot;

    System* find(ParticleSystemId id);
    const System* find(ParticleSystemId id) const;
    const ParticleType* find_type(std::uint32_t slot) const;
    Emitter* find(EmitterId id);
    /// Makes one particle; `colors`, when given, stands in for the type's.
    void spawn(System& system, Vec2 at, std::uint32_t type_slot, const ParticleColors* colors);
    void spawn_count(System& system, Vec2 at, std::uint32_t type_slot, int count,
                     const ParticleColors* colors);
    void spawn_over(System& system, const EmitRegion& region, std::uint32_t type_slot, int count,
                    const ParticleColors* colors);
    Vec2 region_point(const EmitRegion& region);
    void update_system(System& system);
    void draw_system(const System& system, Draw& pen) const;
    System& effect_system(EffectLayer layer);
    /// The effect's own type for a key, made from `made` the first time it is asked for in a room.
    std::uint32_t effect_type(int key, const ParticleType& made);

    World& world_;
    std::vector<TypeSlot> types_;
    std::vector<System> systems_;
    std::vector<ParticleTypeId> effect_types_;  // by a key of the effect, its part and its size
    ParticleSystemId effect_systems_[2];        // above, beneath
    mutable std::vector<Vertex> scratch_;  // the triangles being drawn, kept to spare an allocation per frame
};

}  // namespace vexo
