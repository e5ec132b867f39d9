// The family's hoops, one builder for every row of the table: what each row builds, that the opening lets a
// ball through the ring and the chains, the kicks and their cooldowns, and the carriers' motions.
#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "games/ball/common/effects.h"
#include "games/ball/common/hoop.h"
#include "runtime/draw.h"
#include "runtime/physics.h"
#include "runtime/world.h"

namespace vexo::games::ball {
namespace {

/// A test ball of the family's size and weight.
class TestBall final : public HoopBall {
public:
    explicit TestBall(BallKind kind = BallKind::king, double radius = 32, bool sensor = false)
        : kind_(kind), radius_(radius), sensor_(sensor) {}
    BallKind ball_kind() const override { return kind_; }
    void on_create() override {
        const double r = radius_ * 0.01;
        body.create({.bullet = true});
        body.add_circle(
            radius_, {.density = 1.49 / (std::numbers::pi * r * r), .restitution = 0.5, .sensor = sensor_});
    }
    Body body{*this};
    int sensor_steps = 0;

private:
    BallKind kind_;
    double radius_;
    bool sensor_;
    Contact<obj_arosolo> ring_{*this, [this](obj_arosolo&) { ++sensor_steps; }};
    Contact<obj_cambio_bounce> bounce_{*this, [this](obj_cambio_bounce&) { ++sensor_steps; }};
    Contact<obj_cambio_bounce2> bounce2_{*this, [this](obj_cambio_bounce2&) { ++sensor_steps; }};
    Contact<obj_puntos_reverse> drop_{*this, [this](obj_puntos_reverse&) { ++sensor_steps; }};
};

class HoopTest : public ::testing::Test {
protected:
    void open() {
        world.add_room(
            {.name = "rm_hoops", .physics = PhysicsSettings{.metres_per_px = 0.01, .gravity = {0, 36}}});
        world.start("rm_hoops");
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) world.step();
    }
    /// Builds the row's hoop as its game does: through its carrier, or directly when it has none.
    Hoop& build(HoopKind kind, Vec2 carrier_at) {
        switch (kind) {
            case HoopKind::king:
                return *world.create<obj_soportearo>(carrier_at).aro.get();
            case HoopKind::bounce_right:
                return *world.create<obj_aro_soporte>(carrier_at).aro.get();
            case HoopKind::bounce_left:
                return *world.create<obj_aro_soporte2>(carrier_at).aro.get();
            case HoopKind::drop1:
                return *world.create<obj_aro_soporte_drop1>(carrier_at).aro.get();
            case HoopKind::drop2:
                return *world.create<obj_aro_soporte_drop2>(carrier_at).aro.get();
            case HoopKind::happy:
                return world.create<obj_canasta_happy>(carrier_at);
        }
        return world.create<obj_canasta_happy>(carrier_at);
    }
    World world;
};

constexpr HoopKind all_kinds[] = {HoopKind::king,  HoopKind::bounce_right, HoopKind::bounce_left,
                                  HoopKind::drop1, HoopKind::drop2,        HoopKind::happy};

TEST_F(HoopTest, EveryRowBuildsItsPiecesAtTheirOffsetsAndHangsItsNet) {
    open();
    for (HoopKind kind : all_kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const HoopRecipe& s = hoop_recipe(kind);
        const Vec2 carrier{450, 600};
        Hoop& hoop = build(kind, carrier);
        EXPECT_EQ(hoop.position(), carrier + s.from_carrier);
        EXPECT_TRUE(hoop.body.fixed_rotation());
        EXPECT_EQ(hoop.solido1->position(), hoop.position() + s.rims[0]);
        EXPECT_EQ(hoop.solido2->position(), hoop.position() + s.rims[1]);
        EXPECT_TRUE(hoop.solido1->body.bullet());
        for (int i = 0; i < s.sensor_count; ++i)
            EXPECT_EQ(hoop.sensors[std::size_t(i)]->position(),
                      hoop.position() + s.sensor_at[std::size_t(i)]);
        int links = 0;
        for (const auto& link : hoop.links) links += link ? 1 : 0;
        EXPECT_EQ(links, s.row_count * 4);
        // Top-left and an inner link of the bottom row.
        const Vec2 top_left = hoop.position() + Vec2{s.columns[0], s.rows[0]};
        EXPECT_EQ(hoop.links[0]->position(), top_left);
        const std::size_t last_inner = std::size_t((s.row_count - 1) * 4 + 1);
        const Vec2 inner =
            hoop.position() + Vec2{s.columns[1], s.rows[std::size_t(s.row_count - 1)] + s.inner_drop};
        EXPECT_EQ(hoop.links[last_inner]->position(), inner);

        run(90);
        // The carrier holds the hoop against gravity; the pins hold the rims in place; the net hangs.
        if (const Carrier* c = world.first<Carrier>()) {
            EXPECT_NEAR(hoop.x, c->x + s.from_carrier.x, 0.5);
            EXPECT_GT(hoop.y, c->y);  // sagging on its spring, not falling
            EXPECT_LT(hoop.y, c->y + 60);
        }
        EXPECT_NEAR(hoop.solido1->x - hoop.x, s.rims[0].x, 1.5);
        EXPECT_NEAR(hoop.solido2->y - hoop.y, s.rims[1].y, 1.5);
        EXPECT_GT(hoop.links[last_inner]->y, hoop.links[0]->y);
        world.restart_room();
        world.step();
    }
}

TEST_F(HoopTest, ANetDrawsAllItsStringsAndThenAllItsKnotsInTwoRuns) {
    open();
    const auto runs = [&](std::string_view sprite, bool flat_too) {
        world.step();
        int knot_runs = 0, string_runs = 0;
        std::size_t string_vertices = 0;
        const std::vector<Batch>& batches = world.draw_list().batches;
        for (std::size_t i = 0; i < batches.size(); ++i) {
            const Batch& b = batches[i];
            if (b.vertices.empty()) continue;
            if (b.sprite && b.sprite->name == sprite) ++knot_runs;
            // The flat run just before the knots holds the strings.
            const bool before_knots =
                i + 1 < batches.size() && batches[i + 1].sprite && batches[i + 1].sprite->name == sprite;
            if (!b.sprite && !b.font && before_knots) ++string_runs, string_vertices += b.vertices.size();
        }
        if (flat_too) {
            EXPECT_GT(string_vertices, 0u);
        }
        return std::pair{knot_runs, string_runs};
    };
    Hoop& king = build(HoopKind::king, {450, 600});
    EXPECT_EQ(runs("spr_eslabon", true), std::pair(1, 1));
    // With its first link hidden, the next one draws the net's strings; with every link hidden, none shows.
    king.links[0]->visible = false;
    EXPECT_EQ(runs("spr_eslabon", true), std::pair(1, 1));
    for (const auto& link : king.links) link->visible = false;
    EXPECT_EQ(runs("spr_eslabon", false), std::pair(0, 0));
    world.restart_room();
    world.step();
    // Basket happy's net draws once in the room's pass and once more over everything.
    build(HoopKind::happy, {450, 600});
    EXPECT_EQ(runs("spr_eslabon", true), std::pair(2, 2));
}

TEST_F(HoopTest, ABallDroppedIntoTheOpeningPassesTheSensorAndTheChains) {
    open();
    for (HoopKind kind :
         {HoopKind::king, HoopKind::bounce_right, HoopKind::bounce_left, HoopKind::drop1, HoopKind::drop2}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const HoopRecipe& s = hoop_recipe(kind);
        Hoop& hoop = build(kind, {450, 500});
        run(60);  // slid in and settled
        const double middle = hoop.x + (s.rims[0].x + s.rims[1].x) / 2;
        auto& ball = world.create<TestBall>(middle, hoop.y - 40);
        ball.body.set_velocity({0, 6});
        const double net_bottom = hoop.y + s.rows[3];
        bool through = false;
        for (int i = 0; i < 240 && !through; ++i) {
            world.step();
            through = ball.y > net_bottom + 40;
        }
        EXPECT_TRUE(through) << "the ball rests at " << ball.x << ", " << ball.y;
        EXPECT_GE(ball.sensor_steps, 1);
        world.restart_room();
        world.step();
    }
}

TEST_F(HoopTest, ALinkKicksOncePerCooldownAwayFromTheBallOrFixedForBallDrop) {
    open();
    struct Case {
        HoopKind kind;
        BallKind ball;
        int cooldown;
    };
    for (const Case c :
         {Case{HoopKind::king, BallKind::king, 30}, Case{HoopKind::drop1, BallKind::drop, 120}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Hoop& hoop = build(c.kind, {450, 500});
        run(40);
        NetLink& link = *hoop.links[0].get();
        // A ball that stays on the link for 241 steps: a large still sensor over the whole net, left of
        // the link's centre.
        auto& ball = world.create<TestBall>(link.x - 34, link.y, c.ball, 200.0, true);
        ball.body.set_type(BodyType::kinematic);
        // A kick starts the cooldown again.
        int kicks = 0;
        Vec2 first_push;
        std::int64_t left = link.cooldown_left();
        for (int i = 0; i < 241; ++i) {
            const Vec2 before = link.body.velocity();
            world.step();
            if (link.cooldown_left() > left) {
                ++kicks;
                if (kicks == 1) first_push = link.body.velocity() - before;
            }
            left = link.cooldown_left();
        }
        EXPECT_EQ(kicks, 240 / c.cooldown + 1);
        if (c.kind == HoopKind::drop1) {
            EXPECT_GT(first_push.x, 0);  // toward the lower right, whichever side the ball is on
            EXPECT_GT(first_push.y, 0);
        } else {
            EXPECT_GT(first_push.x, 0);  // away from the ball on its left
        }
        world.restart_room();
        world.step();
    }
}

TEST_F(HoopTest, ABounceSensorMeetsOnlyABallBetweenItsRims) {
    open();
    constexpr double bounce_ball = 28;  // px, the bounce hoops ball's radius
    constexpr double rim = 8;           // px, a rim's radius
    for (HoopKind kind : {HoopKind::bounce_right, HoopKind::bounce_left}) {
        const HoopRecipe& s = hoop_recipe(kind);
        Hoop& hoop = build(kind, {450, 600});
        run(60);
        struct Case {
            const char* where;
            double x;  // from the hoop
            bool meets;
        };
        for (const Case c : {Case{"wholly left of the left rim", s.rims[0].x - rim - bounce_ball, false},
                             Case{"wholly right of the right rim", s.rims[1].x + rim + bounce_ball, false},
                             Case{"between the rims", (s.rims[0].x + s.rims[1].x) / 2, true}}) {
            SCOPED_TRACE(std::string(c.where) + ", hoop " + std::to_string(static_cast<int>(kind)));
            // A ghost of the ball that falls straight down past the sensor, pushed by nothing.
            auto& ball = world.create<TestBall>(hoop.x + c.x, hoop.y + 30, BallKind::none, bounce_ball, true);
            ball.body.set_type(BodyType::kinematic);
            ball.body.set_velocity({0, 6});
            run(25);
            EXPECT_EQ(ball.sensor_steps > 0, c.meets);
            ball.destroy();
        }
        world.restart_room();
        world.step();
    }
}

TEST_F(HoopTest, AKickedNetFlapsAndANetSlidInSwingsAndBothHangStillWithinHalfASecond) {
    open();
    // The kicks of the games: away from a ball that touches the link, and ball drop's fixed one.
    struct Case {
        HoopKind kind;
        std::size_t link;
        BallKind ball;
    };
    for (const Case c :
         {Case{HoopKind::king, 1, BallKind::king}, Case{HoopKind::king, 12, BallKind::king},
          Case{HoopKind::bounce_right, 6, BallKind::bounce}, Case{HoopKind::drop1, 0, BallKind::drop},
          Case{HoopKind::drop2, 13, BallKind::drop}, Case{HoopKind::happy, 9, BallKind::happy}}) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + static_cast<int>(c.link));
        Hoop& hoop = build(c.kind, {450, 500});
        run(240);
        std::array<Vec2, 16> rest{};
        for (std::size_t i = 0; i < hoop.links.size(); ++i)
            if (const NetLink* l = hoop.links[i].get()) rest[i] = l->position() - hoop.position();
        NetLink& link = *hoop.links[c.link].get();
        // A ball touching the link from the upper left, as a ball sinking into the net does.
        const Vec2 ball = link.position() + Vec2{-25, -25};
        const LinkRecipe& kick = link.recipe();
        if (kick.fixed_kick)
            link.body.apply_impulse(link.position(), kick.fixed_impulse);
        else
            link.body.apply_impulse(ball, (link.position() - ball) / kick.divisor);
        double peak = 0;
        int settled = -1;
        for (int step = 1; step <= 120; ++step) {
            world.step();
            double off = 0, speed = 0;
            for (std::size_t i = 0; i < hoop.links.size(); ++i)
                if (const NetLink* l = hoop.links[i].get()) {
                    off = std::max(off, point_distance(l->position() - hoop.position(), rest[i]));
                    speed = std::max(speed, point_distance(l->body.velocity(), hoop.body.velocity()));
                }
            peak = std::max(peak, off);
            if (off < 2 && speed < 0.3) {
                if (settled < 0) settled = step;
            } else {
                settled = -1;
            }
        }
        EXPECT_GT(peak, 3);  // it flaps
        EXPECT_GT(settled, 0);
        EXPECT_LE(settled, 30);  // and hangs still again within half a second
        world.restart_room();
        world.step();
    }
    // A hoop that slides in stops dead; its net swings on and hangs still within about half a second.
    for (const HoopKind kind :
         {HoopKind::bounce_right, HoopKind::bounce_left, HoopKind::drop1, HoopKind::drop2}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const bool bounce = kind == HoopKind::bounce_right || kind == HoopKind::bounce_left;
        Hoop& hoop = build(kind, {450, 500});
        const int slide = bounce ? SlideCarrier::slide_steps : DropCarrier::slide_steps;
        std::vector<std::array<Vec2, 16>> offsets;
        for (int step = 0; step < slide + 240; ++step) {
            world.step();
            std::array<Vec2, 16>& at = offsets.emplace_back();
            for (std::size_t i = 0; i < hoop.links.size(); ++i)
                at[i] = hoop.links[i]->position() - hoop.position();
        }
        int last_off = 0;
        for (int step = 0; step < int(offsets.size()); ++step)
            for (std::size_t i = 0; i < 16; ++i)
                if (point_distance(offsets[std::size_t(step)][i], offsets.back()[i]) > 2) last_off = step + 1;
        EXPECT_LE(last_off - slide, 36);
        world.restart_room();
        world.step();
    }
}

TEST_F(HoopTest, NetsKickOnlyForTheirBallsAndBasketHappysOnlyWhileItsGameAllows) {
    open();
    Hoop& happy = build(HoopKind::happy, {450, 500});
    bool allowed = false;
    happy.may_kick = [&allowed] { return allowed; };
    NetLink& link = *happy.links[0].get();
    auto& ball = world.create<TestBall>(link.x - 30, link.y, BallKind::happy);
    ball.body.set_type(BodyType::kinematic);
    run(5);
    EXPECT_TRUE(link.impulso);
    allowed = true;
    run(2);
    EXPECT_FALSE(link.impulso);
    ball.destroy();

    Hoop& left = build(HoopKind::bounce_left, {450, 900});
    run(30);
    NetLink& left_link = *left.links[0].get();
    auto& king_ball = world.create<TestBall>(left_link.x - 30, left_link.y, BallKind::king);
    king_ball.body.set_type(BodyType::kinematic);
    run(5);
    EXPECT_TRUE(left_link.impulso);  // the left-hand bounce net reacts to the bounce ball only
}

TEST_F(HoopTest, BounceCarriersSlideInAndOutAndRemoveTheirOwnHoopAlone) {
    open();
    auto& right = world.create<obj_aro_soporte>(Vec2{1100, 600});
    // 22 moves of 10 px, made outside a step as a room makes it.
    run(SlideCarrier::slide_steps + 5);
    EXPECT_NEAR(right.x, 1100 - 220, 0.01);
    EXPECT_NEAR(right.aro->x, right.x - 122, 0.5);
    const double in_x = right.x;
    right.slide_out.start(1);
    run(SlideCarrier::slide_steps + 5);
    EXPECT_NEAR(right.x, in_x + 220, 0.5);
    right.remove_side.start(10);
    // A newer hoop of the same side, made after the removal was set, is not taken with the old one.
    auto& newer = world.create<obj_aro_soporte>(Vec2{1100, 900});
    const Ref<obj_aro_soporte> newer_ref(newer);
    const Ref<Hoop> newer_hoop = newer.aro;
    auto& left = world.create<obj_aro_soporte2>(Vec2{-200, 600});
    run(12);
    EXPECT_EQ(world.count<obj_aro_soporte>(), 1);
    EXPECT_TRUE(newer_ref);
    EXPECT_TRUE(newer_hoop);
    EXPECT_EQ(world.count<obj_aro_bounce>(), 1);
    EXPECT_EQ(world.count<obj_cambio_bounce>(), 1);
    EXPECT_EQ(world.count<obj_eslabon>(), 16);
    EXPECT_EQ(world.count<obj_solido_hoop_side1>(), 2);
    EXPECT_TRUE(left.alive());
    EXPECT_EQ(world.count<obj_eslabon2>(), 16);
}

TEST_F(HoopTest, CarriersMoveAsTheirGamesNeed) {
    open();
    auto& king = world.create<obj_soportearo>(Vec2{400, 400});
    run(200);
    EXPECT_NEAR(king.x, obj_soportearo::first_target.x, obj_soportearo::near_enough + 0.01);
    EXPECT_NEAR(king.y, obj_soportearo::first_target.y, obj_soportearo::near_enough + 0.01);
    king.new_target.start(1);
    run(2);
    EXPECT_TRUE(obj_soportearo::target_area.contains({king.xx, king.yy}));
    const Vec2 before = king.position();
    run(1);
    const double moved = point_distance(before, king.position());
    EXPECT_GE(moved, 3.99);
    EXPECT_LE(moved, 6.01);

    auto& drop = world.create<obj_aro_soporte_drop2>(Vec2{100, 1000});
    run(DropCarrier::slide_steps + 10);
    EXPECT_NEAR(drop.x, 100 + 135, 0.01);  // 27 moves of 5 px
}

TEST_F(HoopTest, EffectsEndOnTime) {
    open();
    auto& beam_made = world.create<obj_luces_policiales>(Vec2{100, 1200});
    Ref<obj_luces_policiales> beam_ref(beam_made);
    auto& beam = beam_made;
    run(9);
    EXPECT_NEAR(beam.angle, -36, 1e-9);  // clockwise until its turn, then back
    run(60);
    EXPECT_NEAR(beam.angle, -36 + 240, 1e-9);
    Ref<obj_cola_ball_king> dot(world.create<obj_cola_ball_king>(Vec2{300, 300}));
    int dot_steps = 0;
    while (dot && dot_steps < 100) world.step(), ++dot_steps;
    EXPECT_EQ(dot_steps, 15);
    run(240 - 69 - 15 - 1);
    EXPECT_TRUE(beam_ref);
    run(1);
    EXPECT_FALSE(beam_ref);  // after 4 seconds, whatever its angle
    Ref<obj_spark2> spark(world.create<obj_spark2>(Vec2{-100, -100}));
    world.step();
    EXPECT_FALSE(spark);  // outside the room: gone at once
    Ref<obj_spark_start_reverse> fading(world.create<obj_spark_start_reverse>(Vec2{300, 300}));
    int fade_steps = 0;
    while (fading && fade_steps < 100) world.step(), ++fade_steps;
    EXPECT_EQ(fade_steps, 21);
}

}  // namespace
}  // namespace vexo::games::ball
