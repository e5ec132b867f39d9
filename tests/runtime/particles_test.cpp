// Particle types, systems, emitters and ready-made effects: counts, lifetimes, colours over life, systems
// that end with their last particle, determinism, and where systems draw among the instances.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/particles.h"
#include "runtime/world.h"

namespace vexo {
namespace {

// Serves as the default colour of Block and as a burst colour, so that particles and vertices can
// be recognised by it later.
constexpr Color marker = Color::rgb(1, 2, 3);

/// A world in a plain room, stepped through the real step.
struct Fixture {
    World world;
    // The setup runs as part of room "r", so what it creates lives and ends with that room. Room
    // "s" is there only to be gone to, which ends "r".
    explicit Fixture(std::uint64_t seed = 1, std::function<void(World&)> setup = {}) : world({.seed = seed}) {
        world.add_room({.name = "r", .setup = std::move(setup)});
        world.add_room({.name = "s"});
        world.start();
    }
    ParticleSystems& ps() { return world.particles(); }
    // Steps the whole world, so particles are both updated and drawn. After a burst, n steps leave
    // a particle at age n - 1, because the first one shows it as made.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
};

// A life of 5 means five drawn steps, at ages 0 to 4. The sixth step removes the particles, while
// the system stays because it wasn't asked to end with them.
TEST(Particles, BurstsGiveTheirCountAndLiveTheirLife) {
    Fixture f;
    const ParticleTypeId type = f.ps().add_type({.life_min = 5, .life_max = 5});
    const ParticleSystemId sys = f.ps().add_system();
    f.ps().burst(sys, {10, 10}, type, 7);
    EXPECT_EQ(f.ps().particle_count(sys), 7);
    // Drawn five times: in the step of its birth, unmoved, and in the four after.
    for (int age = 0; age < 5; ++age) {
        f.steps(1);
        ASSERT_EQ(f.ps().particle_count(sys), 7) << "age " << age;
        EXPECT_EQ(f.ps().particle(sys, 0).age, age);
    }
    f.steps(1);
    EXPECT_EQ(f.ps().particle_count(sys), 0);
    EXPECT_TRUE(f.ps().exists(sys));
}

// The world's ten steps must leave the particle untouched; only update() ages it. With a life of
// 3, the four updates give age 0, 1, 2 and then removal.
TEST(Particles, ASystemWithoutAutomaticUpdateMovesOnlyWhenAsked) {
    Fixture f;
    const ParticleTypeId type = f.ps().add_type({.speed = {1, 1}, .life_min = 3, .life_max = 3});
    const ParticleSystemId sys = f.ps().add_system({.automatic_update = false});
    f.ps().burst(sys, {}, type, 1);
    f.steps(10);
    EXPECT_EQ(f.ps().particle(sys, 0).age, 0);
    f.ps().update(sys);  // the first update leaves a newborn where it was made
    f.ps().update(sys);
    EXPECT_EQ(f.ps().particle(sys, 0).age, 1);
    EXPECT_NEAR(f.ps().particle(sys, 0).position.x, 1, 1e-9);
    f.ps().update(sys);
    f.ps().update(sys);
    EXPECT_EQ(f.ps().particle_count(sys), 0);
}

TEST(Particles, LifeIsChosenBetweenItsBounds) {
    Fixture f;
    const ParticleTypeId type = f.ps().add_type({.life_min = 3, .life_max = 6});
    const ParticleSystemId sys = f.ps().add_system();
    // Life is drawn at birth, so it can be read without a step. Both bounds are included: with
    // four possible lives and 400 draws, missing one end by chance is practically impossible.
    f.ps().burst(sys, {}, type, 400);
    int shortest = 100, longest = 0;
    for (int i = 0; i < 400; ++i) {
        shortest = std::min(shortest, f.ps().particle(sys, i).life);
        longest = std::max(longest, f.ps().particle(sys, i).life);
    }
    EXPECT_EQ(shortest, 3);
    EXPECT_EQ(longest, 6);
}

// A positive rate is a number of particles per step, and its fraction is met on average. A
// negative rate -n makes one particle with a chance of 1 in n: -4 gives 0.25 per step, and -1
// gives one in each step.
TEST(Particles, StreamRatesWholeFractionalAndChance) {
    struct Case {
        double per_step;
        double expected_per_step;
    };
    for (const Case c : {Case{3, 3}, Case{0.5, 0.5}, Case{2.25, 2.25}, Case{-4, 0.25}, Case{-1, 1}}) {
        Fixture f(7);
        // Each particle lives one step, so each step's count is that step's births.
        const ParticleTypeId type = f.ps().add_type({.life_min = 1, .life_max = 1});
        const ParticleSystemId sys = f.ps().add_system();
        const EmitterId e = f.ps().add_emitter(sys, {{0, 0, 100, 100}});
        f.ps().stream(e, type, c.per_step);
        constexpr int steps = 4000;
        int born = 0;
        for (int i = 0; i < steps; ++i) {
            f.steps(1);
            born += f.ps().particle_count(sys);
        }
        const double rate = static_cast<double>(born) / steps;
        // Positive whole rates involve no chance, so the total must be exact: 3 per step over 4000
        // steps is 12000. For the others 0.04 is ample; at a chance of 0.25 the measured rate
        // strays by about 0.007.
        if (c.per_step == std::floor(c.per_step) && c.per_step > 0)
            EXPECT_EQ(born, steps * static_cast<int>(c.per_step)) << c.per_step;
        else
            EXPECT_NEAR(rate, c.expected_per_step, 0.04) << c.per_step;
    }
}

TEST(Particles, StoppingARemovedOrZeroStreamMakesNoMore) {
    Fixture f;
    const ParticleTypeId type = f.ps().add_type({.life_min = 1, .life_max = 1});
    const ParticleSystemId sys = f.ps().add_system();
    const EmitterId e = f.ps().add_emitter(sys, {{0, 0, 10, 10}});
    f.ps().stream(e, type, 2);
    f.steps(1);
    EXPECT_EQ(f.ps().particle_count(sys), 2);
    // A rate of 0 stops the stream. The two particles from the step before have a life of 1, so
    // they are gone as well and the count falls to 0.
    f.ps().stream(e, type, 0);
    f.steps(1);
    EXPECT_EQ(f.ps().particle_count(sys), 0);
    // The emitter is removed before the stream has had a step, so not even one birth may happen.
    f.ps().stream(e, type, 2);
    f.ps().remove_emitter(e);
    f.steps(1);
    EXPECT_EQ(f.ps().particle_count(sys), 0);
    // A stale emitter handle does nothing, also once its slot is reused.
    const EmitterId again = f.ps().add_emitter(sys, {{0, 0, 10, 10}});
    // The old handle is used while a live emitter feeds the same system. If it reached that
    // emitter, five particles would appear.
    f.ps().stream(e, type, 5);
    f.steps(1);
    EXPECT_EQ(f.ps().particle_count(sys), 0);
    // Handles must differ even when the place is taken again, or the old one would pass for the
    // new.
    EXPECT_NE(again, e);
}

TEST(Particles, DeathAndStepSpawnsMakeTheOtherTypeWhereTheParticleIs) {
    Fixture f;
    ParticleSystems& ps = f.ps();
    // Ember must exist first, because shell names it by id. It has no speed and outlives the test,
    // so each ember marks the spot where it was made.
    const ParticleTypeId ember = ps.add_type({.life_min = 50, .life_max = 50});
    const ParticleTypeId shell = ps.add_type({.speed = {2, 2},
                                              .direction = {0, 0},
                                              .life_min = 3,
                                              .life_max = 3,
                                              .each_step = {ember, 1},
                                              .on_death = {ember, 4}});
    const ParticleSystemId sys = ps.add_system();
    ps.burst(sys, {100, 50}, shell, 1);
    // The shell is at x = 100 after the first step, 102 after the second and 104 after the third.
    // The newborn step makes no ember, so there are two embers and the shell itself.
    f.steps(3);  // drawn where it was made, then two moves of 2 px, an ember after each
    ASSERT_EQ(ps.particle_count(sys), 3);
    EXPECT_EQ(ps.particle(sys, 0).type, shell);
    EXPECT_EQ(ps.particle(sys, 0).position, (Vec2{104, 50}));
    EXPECT_EQ(ps.particle(sys, 1).position, (Vec2{102, 50}));
    EXPECT_EQ(ps.particle(sys, 2).position, (Vec2{104, 50}));
    f.steps(1);  // the shell dies where it stands and leaves four
    // The two embers from the moves plus four from the death make 6. The shell doesn't move again
    // before dying, so the four lie at 104 and not 106.
    ASSERT_EQ(ps.particle_count(sys), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ps.particle(sys, i).type, ember);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(ps.particle(sys, i).position, (Vec2{104, 50}));
}

TEST(Particles, MotionFollowsSpeedDirectionIncrementsAndGravity) {
    Fixture f;
    ParticleSystems& ps = f.ps();
    const ParticleSystemId sys = ps.add_system();
    // 3 px per step upward, slowing by 1 and never reversing.
    const ParticleTypeId slowing =
        ps.add_type({.speed = {3, 3, -1}, .direction = {90, 90}, .life_min = 20, .life_max = 20});
    // Still at first, pulled down by 0.5 px per step per step.
    const ParticleTypeId falling = ps.add_type({.gravity = 0.5, .life_min = 20, .life_max = 20});
    // Growing and turning.
    const ParticleTypeId growing =
        ps.add_type({.size = {1, 1, 0.25}, .orientation = {10, 10, 5}, .life_min = 20, .life_max = 20});
    ps.burst(sys, {0, 0}, slowing, 1);
    ps.burst(sys, {0, 0}, falling, 1);
    ps.burst(sys, {0, 0}, growing, 1);
    f.steps(6);  // the first drawing, then five updates
    // The particle moves with its present speed and is slowed afterwards, so the five updates move
    // it by 3, 2, 1, 0 and 0. Slowing first would give only 3 in all. Direction 90 points up,
    // which is negative y.
    EXPECT_NEAR(ps.particle(sys, 0).position.y, -(3 + 2 + 1), 1e-9);
    // Five decrements from 3 would reach -2; the speed stops at 0 so that the particle doesn't
    // turn back.
    EXPECT_EQ(ps.particle(sys, 0).speed, 0);
    // Gravity, unlike the speed increment, counts before the move: the first update already falls
    // by 0.5, and five give 7.5.
    EXPECT_NEAR(ps.particle(sys, 1).position.y, 0.5 + 1 + 1.5 + 2 + 2.5, 1e-9);
    EXPECT_NEAR(ps.particle(sys, 1).direction, 270, 1e-9);
    // Five increments for six steps: the step that first shows the particle changes neither size
    // nor orientation.
    EXPECT_NEAR(ps.particle(sys, 2).size, 1 + 5 * 0.25, 1e-9);
    EXPECT_NEAR(ps.particle(sys, 2).orientation, 10 + 5 * 5, 1e-9);
}

TEST(Particles, ColourAndAlphaOverLife) {
    // color_over_life takes all three colours and a count of how many are in use, so the unused
    // ones must have no effect. With three, the middle one is reached at t = 0.5: t = 0.25 lies
    // halfway between the first two, giving (100, 50, 0).
    const std::array<Color, 3> three{Color::rgb(0, 0, 0), Color::rgb(200, 100, 0), Color::rgb(200, 100, 100)};
    struct Case {
        int count;
        double t;
        Color color;
    };
    for (const Case c : {Case{1, 0.7, Color::rgb(0, 0, 0)}, Case{2, 0, Color::rgb(0, 0, 0)},
                         Case{2, 0.5, Color::rgb(100, 50, 0)}, Case{2, 1, Color::rgb(200, 100, 0)},
                         Case{3, 0.25, Color::rgb(100, 50, 0)}, Case{3, 0.5, Color::rgb(200, 100, 0)},
                         Case{3, 0.75, Color::rgb(200, 100, 50)}, Case{3, 1, Color::rgb(200, 100, 100)}})
        EXPECT_EQ(color_over_life(three, c.count, c.t), c.color) << c.count << " at " << c.t;

    // Alphas follow the same rule as colours. One value stays constant, two blend across the whole
    // life, and three meet the middle at half: {0.9, 1, 0} at 0.75 is halfway from 1 to 0, so 0.5.
    struct AlphaCase {
        ParticleAlphas alphas;
        double t;
        double alpha;
    };
    for (const AlphaCase c :
         {AlphaCase{0.4, 0.9, 0.4}, AlphaCase{{1, 0.5}, 0.5, 0.75}, AlphaCase{{0, 1, 0}, 0.25, 0.5},
          AlphaCase{{0, 1, 0}, 0.5, 1}, AlphaCase{{0.9, 1, 0}, 0.75, 0.5}})
        EXPECT_DOUBLE_EQ(alpha_over_life(c.alphas, c.t), c.alpha) << c.t;

    // A live particle shows the colour of its age.
    Fixture f;
    // After three steps the age is 2 of a life of 4, so t = 0.5: the middle colour, and an alpha
    // halfway from 1 to 0.
    const ParticleTypeId type = f.ps().add_type(
        {.color = {three[0], three[1], three[2]}, .alpha = {1, 0}, .life_min = 4, .life_max = 4});
    const ParticleSystemId sys = f.ps().add_system();
    f.ps().burst(sys, {}, type, 1);
    f.steps(3);
    EXPECT_EQ(f.ps().particle(sys, 0).age, 2);
    EXPECT_EQ(f.ps().particle(sys, 0).color, three[1]);
    EXPECT_DOUBLE_EQ(f.ps().particle(sys, 0).alpha, 0.5);
    // The colour given to a burst replaces the type's.
    f.ps().burst(sys, {}, type, 1, marker);
    // The first particle is still alive at index 0, and new ones are added behind it.
    EXPECT_EQ(f.ps().particle(sys, 1).color, marker);
}

// A mix draws one fraction for all channels and so stays on the line between the two colours. The
// range is held only to the bounds of each channel.
TEST(Particles, MixAndRangeColoursStayBetweenTheirEnds) {
    Fixture f;
    const ParticleSystemId sys = f.ps().add_system();
    const Color lo = Color::rgb(10, 200, 50), hi = Color::rgb(90, 100, 50);
    f.ps().burst(sys, {}, f.ps().add_type({.color = ParticleColors::mix(lo, hi)}), 50);
    f.ps().burst(sys, {}, f.ps().add_type({.color = ParticleColors::range(lo, hi)}), 50);
    bool varied = false;
    for (int i = 0; i < 100; ++i) {
        const Color c = f.ps().particle(sys, i).color;
        // Red rises from lo to hi while green falls, so neither end has to be the smaller one in
        // every channel. Blue is equal at both ends and must stay at 50.
        EXPECT_TRUE(c.r >= 10 && c.r <= 90 && c.g >= 100 && c.g <= 200 && c.b == 50);
        // The first 50 particles come from the mix. Both terms recover its fraction; rounding each
        // channel to a whole number can part them by about 0.011, which 0.02 allows.
        if (i < 50) {
            EXPECT_NEAR((c.r - 10) / 80.0, (200 - c.g) / 100.0, 0.02);  // a mix moves all channels together
        }
        varied |= c != f.ps().particle(sys, 0).color;
    }
    EXPECT_TRUE(varied);
}

TEST(Particles, ASystemThatEndsWithItsLastParticleRemovesItself) {
    Fixture f;
    ParticleSystems& ps = f.ps();
    const ParticleTypeId type = ps.add_type({.life_min = 3, .life_max = 3});
    const ParticleSystemId ending = ps.add_system({.end_with_last_particle = true});
    const ParticleSystemId keeping = ps.add_system();
    const ParticleSystemId streaming = ps.add_system({.end_with_last_particle = true});
    const EmitterId e = ps.add_emitter(streaming, {{0, 0, 1, 1}});
    // Being empty isn't enough to end a system: it must have held a particle before. Otherwise it
    // would vanish between its creation and its first burst.
    f.steps(3);
    EXPECT_TRUE(ps.exists(ending)) << "a system not yet used stays";
    ps.burst(ending, {}, type, 2);
    ps.burst(keeping, {}, type, 2);
    ps.stream(e, type, 1);
    f.steps(3);
    EXPECT_TRUE(ps.exists(ending));
    // With a life of 3 the particles are drawn for three steps; the fourth removes them and, in
    // the same step, the system.
    f.steps(1);
    EXPECT_FALSE(ps.exists(ending));
    EXPECT_TRUE(ps.exists(keeping));
    EXPECT_TRUE(ps.exists(streaming)) << "an emitter still streams into it";
    // Its handle is stale: nothing done with it shows.
    ps.burst(ending, {}, type, 5);
    EXPECT_EQ(ps.particle_count(ending), 0);
    // The youngest particle was born in the step just run and has age 0. Two more steps bring it
    // to age 2, and the third removes it and then the system, since nothing streams into it any
    // more.
    ps.stream(e, type, 0);
    f.steps(2);
    EXPECT_TRUE(ps.exists(streaming));
    f.steps(1);
    EXPECT_FALSE(ps.exists(streaming));
    // A new system may take the old slot; the stale handle does not reach it.
    const ParticleSystemId next = ps.add_system();
    ps.burst(next, {}, type, 1);
    EXPECT_EQ(ps.particle_count(ending), 0);
    EXPECT_EQ(ps.particle_count(next), 1);
}

TEST(Particles, RemovingATypeRemovesItsParticlesAndTheRoomsEndClearsAll) {
    Fixture f;
    ParticleSystems& ps = f.ps();
    const ParticleTypeId a = ps.add_type({.life_min = 50, .life_max = 50});
    const ParticleTypeId b = ps.add_type({.life_min = 50, .life_max = 50});
    const ParticleSystemId sys = ps.add_system();
    ps.burst(sys, {}, a, 3);
    ps.burst(sys, {}, b, 2);
    // Live particles of the type go at once, without waiting for a step, so no particle is left
    // pointing to a type that is gone.
    ps.remove_type(a);
    EXPECT_EQ(ps.type(a), nullptr);
    ASSERT_EQ(ps.particle_count(sys), 2);
    EXPECT_EQ(ps.particle(sys, 0).type, b);
    f.steps(1);
    // A burst of a removed type makes nothing, so the count stays at the two particles of type b.
    ps.burst(sys, {}, a, 3);
    EXPECT_EQ(ps.particle_count(sys), 2);
    // Makes the effect's own systems and types in the old room. Were they remembered past its end,
    // the same call in the new room would work with stale handles.
    ps.effect(Effect::ring, {100, 100}, EffectSize::large, colors::white);
    f.world.goto_room("s");
    f.steps(1);
    EXPECT_FALSE(ps.exists(sys));
    EXPECT_EQ(ps.type(b), nullptr);
    // Without an argument the count runs over all systems, including those made for effects.
    EXPECT_EQ(ps.particle_count(), 0);
    // Effects make their own systems and types again in the new room.
    ps.effect(Effect::ring, {100, 100}, EffectSize::large, colors::white);
    EXPECT_EQ(ps.particle_count(), 2);
    // Handles kept from the old room do not reach what the new room makes in the same places.
    const ParticleSystemId fresh = ps.add_system();
    const ParticleTypeId fresh_type = ps.add_type({});
    // Stale system and stale type are tried separately, each with a valid partner, so that neither
    // can hide behind the other. The last burst uses two valid handles and shows that the counts
    // of 0 were not due to the new ones.
    ps.burst(sys, {}, fresh_type, 4);
    ps.burst(fresh, {}, a, 4);
    ps.burst(fresh, {}, b, 4);
    EXPECT_EQ(ps.particle_count(fresh), 0);
    ps.burst(fresh, {}, fresh_type, 1);
    EXPECT_EQ(ps.particle_count(fresh), 1);
}

TEST(Particles, RegionsKeepTheirShapeAndDistributionsTheirSpread) {
    struct Case {
        RegionShape shape;
        Distribution distribution;
    };
    // The centre is (200, 250) and the half-sizes are 100 and 50. The u and v below use these
    // numbers to bring each position to the range -1 to 1, where the shapes have simple bounds.
    const Rect area{100, 200, 300, 300};
    // The enum values are used as indices, so linear, gaussian and inverse_gaussian must stay 0, 1
    // and 2.
    double spread[3] = {};  // mean distance from the centre, in half-sizes, by distribution
    for (RegionShape shape :
         {RegionShape::rectangle, RegionShape::ellipse, RegionShape::diamond, RegionShape::line}) {
        for (Distribution d :
             {Distribution::linear, Distribution::gaussian, Distribution::inverse_gaussian}) {
            Fixture f(3);
            const ParticleSystemId sys = f.ps().add_system();
            const EmitterId e = f.ps().add_emitter(sys, {area, shape, d});
            // The positions are read right after the burst, before any step could move the
            // particles.
            f.ps().burst(e, f.ps().add_type({}), 2000);
            double sum = 0;
            for (int i = 0; i < 2000; ++i) {
                const Vec2 p = f.ps().particle(sys, i).position;
                const double u = (p.x - 200) / 100, v = (p.y - 250) / 50;
                ASSERT_TRUE(area.contains(p));
                if (shape == RegionShape::ellipse) {
                    ASSERT_LE(u * u + v * v, 1 + 1e-9);
                } else if (shape == RegionShape::diamond) {
                    ASSERT_LE(std::abs(u) + std::abs(v), 1 + 1e-9);
                } else if (shape == RegionShape::line) {
                    // The line is the diagonal from the top left corner to the bottom right one,
                    // where u equals v.
                    ASSERT_NEAR(u, v, 1e-9);
                }
                sum += std::abs(u);
            }
            // Only the rectangle is measured: the ellipse and diamond cut off corners, which would
            // shift the mean of |u| for reasons other than the distribution.
            if (shape == RegionShape::rectangle) spread[static_cast<int>(d)] = sum / 2000;
        }
    }
    // An even spread over -1 to 1 has a mean distance of 0.5. The gaussian gathers near the centre
    // and falls below that, and the inverse one gathers near the edges and rises above it.
    EXPECT_NEAR(spread[0], 0.5, 0.03);
    EXPECT_LT(spread[1], 0.3);
    EXPECT_GT(spread[2], 0.7);
}

/// Draws a flat square of its own colour at its depth.
class Block final : public Instance {
public:
    explicit Block(Color c = marker) : color(c) {}
    void on_draw(Draw& d) override { d.rect({x - 5, y - 5, x + 5, y + 5}, color); }
    Color color;
};

/// Whether a vertex could show colour c at its own opacity: vertices keep their colour premultiplied, so
/// each channel may lie anywhere its opacity's rounding allows. A clear one shows no colour.
bool shows(const Vertex& v, Color c) {
    const int a = v.paint.a;
    // Undoes the premultiplying by asking which stored values are possible when the true opacity
    // was rounded to a. For channel 200 and a = 128 that is 100 or 101; at a = 255 only 200 itself
    // fits.
    auto fits = [a](int shown, int channel) {
        const auto lo = static_cast<int>(std::floor(channel * (a - 0.5) / 255 + 0.5));
        const auto hi = static_cast<int>(std::floor(channel * (a + 0.5) / 255 + 0.5));
        return shown >= lo && shown <= hi;
    };
    return a > 0 && fits(v.paint.r, c.r) && fits(v.paint.g, c.g) && fits(v.paint.b, c.b);
}

/// Where in the draw list the first vertex of a colour lies, or -1.
int first_vertex_of(const DrawList& list, Color c) {
    // Counts on through all batches, so two results can be compared: the larger index is drawn
    // later and lies on top.
    int i = 0;
    for (const Batch& b : list.batches)
        for (const Vertex& v : b.vertices) {
            if (shows(v, c)) return i;
            ++i;
        }
    return -1;
}

// Greater depth is drawn earlier, so the system at 10 comes before the block at 0 and the one at
// -10 after it.
TEST(Particles, SystemsDrawAmongTheInstancesByDepth) {
    const Color above_color = Color::rgb(0, 250, 0), below_color = Color::rgb(250, 0, 0);
    Fixture f;
    f.world.create<Block>(450, 800).depth = 0;
    ParticleSystems& ps = f.ps();
    const ParticleTypeId square =
        ps.add_type({.shape = ParticleShape::square, .life_min = 10, .life_max = 10});
    const ParticleSystemId above = ps.add_system({.depth = -10});
    const ParticleSystemId below = ps.add_system({.depth = 10});
    // Its depth would put it on top of everything, so if it were drawn its colour would be in the
    // list.
    const ParticleSystemId hidden = ps.add_system({.depth = -20, .automatic_draw = false});
    ps.burst(above, {450, 800}, square, 3, above_color);
    ps.burst(below, {450, 800}, square, 3, below_color);
    ps.burst(hidden, {450, 800}, square, 3, Color::rgb(7, 7, 7));
    f.steps(1);
    const DrawList& list = f.world.draw_list();
    const int block = first_vertex_of(list, marker);
    // A colour that isn't found gives -1, which would let the comparisons below pass for nothing.
    // The same goes for below_color, which is checked for presence before its order.
    ASSERT_GE(block, 0);
    EXPECT_GT(first_vertex_of(list, above_color), block);
    EXPECT_GE(first_vertex_of(list, below_color), 0);
    EXPECT_LT(first_vertex_of(list, below_color), block);
    EXPECT_EQ(first_vertex_of(list, Color::rgb(7, 7, 7)), -1);
    // A new depth takes effect on the next frame.
    ps.set_depth(below, -30);
    f.steps(1);
    EXPECT_GT(first_vertex_of(f.world.draw_list(), below_color),
              first_vertex_of(f.world.draw_list(), marker));

    // Ready-made effects go above or beneath every instance of ordinary depth.
    Fixture g;
    const Color front = Color::rgb(4, 5, 6), back = Color::rgb(7, 8, 9);
    // The blocks at -5000 and 5000 stand for the outermost ordinary depths; the effect layers must
    // lie beyond both.
    g.world.create<Block>(450, 800, front).depth = -5000;
    g.world.create<Block>(450, 800, back).depth = 5000;
    g.ps().effect(Effect::cloud, {450, 800}, EffectSize::medium, above_color, EffectLayer::above);
    g.ps().effect(Effect::cloud, {450, 800}, EffectSize::medium, below_color, EffectLayer::beneath);
    g.steps(3);
    const DrawList& glist = g.world.draw_list();
    EXPECT_LT(first_vertex_of(glist, below_color), first_vertex_of(glist, back));
    EXPECT_GT(first_vertex_of(glist, above_color), first_vertex_of(glist, front));
    EXPECT_GT(first_vertex_of(glist, front), first_vertex_of(glist, back));
}

// Four frames side by side make each a quarter of the texture's width, so frame n starts at u = n
// / 4.
constexpr SpriteDef flakes{.name = "flakes", .bundle = "test", .frames = 4, .size = {8, 8}, .origin = {4, 4}};

TEST(Particles, SpriteParticlesShowTheirFrame) {
    struct Case {
        SpriteFrames frames;
        int start;
        int life;
        int age;
        int shown;
    };
    // A still particle keeps its start frame. An animated one moves on a frame per step and wraps
    // round: start 1 at age 5 is 6, which is frame 2 of 4. A stretched one spreads the frames over
    // its life: age 7 of 8 gives 7 * 4 / 8 = 3.5, so frame 3.
    for (const Case c : {Case{SpriteFrames::still, 2, 10, 3, 2}, Case{SpriteFrames::animated, 1, 10, 2, 3},
                         Case{SpriteFrames::animated, 1, 10, 5, 2}, Case{SpriteFrames::stretched, 0, 8, 4, 2},
                         Case{SpriteFrames::stretched, 0, 8, 7, 3}}) {
        Fixture f;
        const ParticleTypeId type = f.ps().add_type({.sprite = &flakes,
                                                     .frames = c.frames,
                                                     .frame = c.start,
                                                     .life_min = c.life,
                                                     .life_max = c.life});
        f.ps().burst(f.ps().add_system(), {450, 800}, type, 1, marker);
        // One step more than the age, since the first step draws the particle at age 0.
        f.steps(c.age + 1);
        const DrawList& list = f.world.draw_list();
        ASSERT_EQ(list.batches.size(), 1u);
        EXPECT_EQ(list.batches[0].sprite, &flakes);
        EXPECT_EQ(list.batches[0].vertices[0].color(), marker);
        EXPECT_FLOAT_EQ(list.batches[0].vertices[0].u, c.shown / 4.0f)
            << static_cast<int>(c.frames) << " age " << c.age;
    }
    // A random frame covers every frame of the sprite.
    Fixture f;
    const ParticleSystemId sys = f.ps().add_system();
    f.ps().burst(sys, {450, 800}, f.ps().add_type({.sprite = &flakes, .random_frame = true}), 200);
    f.steps(1);
    bool seen[4] = {};
    const std::vector<Vertex>& vertices = f.world.draw_list().batches[0].vertices;
    // Each particle is two triangles, six vertices, so stepping by 6 visits the first vertex of
    // each one. There u is the left edge of its frame, and u * 4 + 0.5 turns it back into the
    // frame number.
    ASSERT_EQ(vertices.size(), 200u * 6);
    for (std::size_t q = 0; q < vertices.size(); q += 6)
        seen[static_cast<int>(vertices[q].u * 4 + 0.5f)] = true;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

/// Starts every kind of effect and streams from an emitter, in a room of its own.
void busy_room(World& w) {
    ParticleSystems& ps = w.particles();
    // Nearly every property has a spread or a wiggle, so that the random numbers reach size,
    // speed, direction, colour and life. A change in the order of the draws then alters the
    // frames.
    const ParticleTypeId t = ps.add_type({.shape = ParticleShape::disk,
                                          .size = {0.2, 0.5, -0.01, 0.1},
                                          .speed = {1, 3, 0, 0.5},
                                          .direction = {0, 360, 1, 3},
                                          .color = ParticleColors::mix(colors::sun, colors::coral),
                                          .alpha = {1, 0},
                                          .life_min = 10,
                                          .life_max = 40});
    const EmitterId e =
        ps.add_emitter(ps.add_system(), {{300, 300, 600, 600}, RegionShape::ellipse, Distribution::gaussian});
    ps.stream(e, t, 2.5);
    // Effect::snow closes the loop, here and in the last test, so an effect declared after it
    // wouldn't be reached. The remainders of k vary size and layer between the kinds.
    for (int k = 0; k <= static_cast<int>(Effect::snow); ++k)
        ps.effect(static_cast<Effect>(k), {100.0 + 60 * k, 700}, static_cast<EffectSize>(k % 3), colors::sky,
                  k % 2 ? EffectLayer::above : EffectLayer::beneath);
}

TEST(Particles, TheSameSeedGivesTheSameFrames) {
    // Each run builds its own world, so nothing carries over from one to the next but the seed.
    auto run = [](std::uint64_t seed) {
        Fixture f(seed, busy_room);
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < 40; ++i) {
            f.steps(1);
            hashes.push_back(f.world.draw_list().hash());
        }
        return hashes;
    };
    // The hashes are kept per frame, so a difference that later evens out still fails. The second
    // check makes sure the hash depends on the seed at all; a constant one would pass the first.
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

TEST(Particles, EveryEffectShowsAndEndsByItself) {
    for (int k = 0; k <= static_cast<int>(Effect::snow); ++k) {
        for (EffectSize size : {EffectSize::small, EffectSize::medium, EffectSize::large}) {
            Fixture f;
            // Repeated calls in the same place must neither fail nor leave anything behind when
            // the effect is over.
            for (int call = 0; call < 4; ++call)
                f.ps().effect(static_cast<Effect>(k), {450, 800}, size, colors::coral);
            EXPECT_GT(f.ps().particle_count(), 0) << k;
            // Rain and snow start above the view and fall into it.
            bool drawn = false;
            // Stops at the first frame that shows a vertex, and allows 30 steps for the effects
            // that begin out of view.
            for (int i = 0; i < 30 && !drawn; ++i) {
                f.steps(1);
                for (const Batch& b : f.world.draw_list().batches) drawn |= !b.vertices.empty();
            }
            EXPECT_TRUE(drawn) << k;
            // 2000 steps is far more than an effect may last, so any particle left over means one
            // that keeps feeding itself.
            f.steps(2000);
            EXPECT_EQ(f.ps().particle_count(), 0) << k;
        }
    }
    // The number is cut at 1 and 2: 0.9 is still small, 1 is already medium, and from 2 upwards,
    // 10 included, it is large.
    EXPECT_EQ(effect_size(0), EffectSize::small);
    EXPECT_EQ(effect_size(0.9), EffectSize::small);
    EXPECT_EQ(effect_size(1), EffectSize::medium);
    EXPECT_EQ(effect_size(2), EffectSize::large);
    EXPECT_EQ(effect_size(10), EffectSize::large);
}

}  // namespace
}  // namespace vexo
