// Battle aerial in its room: turning and firing rules, the score by presses and seconds, damage and wrecks,
// the shield, the screen regions, the end of round with the view on the panel, the bot and a monkey.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "games/vehicles/battle_aerial/battle_aerial.h"
#include "games/vehicles/battle_aerial/objects.h"
#include "games/vehicles/battle_aerial/rules.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::battle_aerial {
namespace {

using shell::contains;
using shell::shell;

constexpr Vec2 sky{450, 500};  // screen px, away from the regions

TEST(BattleAerialRules, TurningTowardAHeadingTakesTheShortWay) {
    struct Case {
        double angle, target, step, result;
    };
    const Case cases[] = {
        {10, 20, 3, 13},    {10, 11, 3, 11}, {20, 10, 3, 17}, {10, 350, 3, 7},  // across 0: toward -10
        {350, 10, 3, 353},                                                      // across 360: toward 370
        {2, 358, 3, -1},                                                        // toward -2, not wrapped
        {2, 358, 5, -2},     // within the step: the target, one turn nearer
        {-30, 300, 1, -31},  // a heading below 0 keeps going
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(angle_approach(c.angle, c.target, c.step), c.result)
            << c.angle << " to " << c.target;
}

TEST(BattleAerialRules, EveryHeadingShowsAFrameAndTheBlindSpotHoldsFire) {
    EXPECT_EQ(frame_for_heading(0, 8), 0);
    EXPECT_EQ(frame_for_heading(359, 8), 7);
    EXPECT_EQ(frame_for_heading(-10, 8), 7);
    EXPECT_EQ(frame_for_heading(-370, 8), 7);
    EXPECT_EQ(frame_for_heading(400, 8), 0);
    EXPECT_TRUE(enemy_fires(500, 90, 100));
    EXPECT_FALSE(enemy_fires(600, 90, 100));
    EXPECT_FALSE(enemy_fires(300, 350, 10));  // aimed across 0/360
    EXPECT_EQ(turned(358, 5), 363 - 360);
    EXPECT_EQ(turned(2, -5), 357);
}

class BattleAerialTest : public ::testing::Test, public shell::GameHarness {
protected:
    BattleAerialTest() : GameHarness({add_rooms, tile, room_name}) {}
    objPlane& plane() { return the<objPlane>(); }
    /// Past the title, with no enemy about.
    void start_play() {
        tap(sky);
        clear_enemies();
    }
    void clear_enemies() {
        world().each<objEnemy>([](objEnemy& e) { e.destroy(); });
        world().destroy_all<objEnemyBullet>();
        world().destroy_all<objEffect>();
    }
};

TEST_F(BattleAerialTest, PressesAndSecondsScore) {
    for (int i = 0; i < 5; ++i) tap(sky);
    steps(1);
    EXPECT_EQ(score(), 5);
    steps(58);
    EXPECT_EQ(score(), 5);
    steps(1);
    EXPECT_EQ(score(), 6);  // 60 steps after the last press's point
}

TEST_F(BattleAerialTest, TwoShotsDestroyAnEnemyPlaneWhichDropsAPickup) {
    start_play();
    auto& enemy = world().create<objEnemyPlane>(plane().position() + Vec2{300, 0});
    enemy.set_velocity({});
    enemy.gravity = 0;
    const Ref<objEnemyPlane> target(enemy);
    for (int shot = 1; shot <= 2; ++shot) {
        ASSERT_TRUE(target.alive());
        auto& b = world().create<objBullet>(target->position());
        b.set_velocity({});
        steps(1);
    }
    EXPECT_FALSE(target.alive());
    EXPECT_EQ(world().count<obj_help_plane>() + world().count<obj_protect_plane>(), 1);
    EXPECT_TRUE(world().exists<shell::obj_explosion_reverse>());
    EXPECT_TRUE(world().exists<obj_air_plane>());  // the player's wash stays
}

TEST_F(BattleAerialTest, AMissileThatFinishesThePlaneLeavesNoBlastSoundAndOneDebrisPiece) {
    start_play();
    plane().hp = 40;
    world().destroy_all<objPiece>();
    auto& missile = world().create<obj_misile_plane>(plane().position());
    missile.set_velocity({});
    sounds();
    steps(1);
    EXPECT_FALSE(world().exists<objPlane>());
    EXPECT_FALSE(world().exists<obj_air_plane>());
    const auto heard = sounds();
    EXPECT_FALSE(contains(heard, "snd_explosion_plane_1") || contains(heard, "snd_explosion_plane_2"));
    EXPECT_EQ(world().count<objPiece>(), 1);
    // The missile's own wreck: its smoke and blast pictures, each gone at its animation's end.
    EXPECT_GT(world().count<objEffect>(), 20);
    steps(400);
    EXPECT_FALSE(world().exists<objEffect>());
}

TEST_F(BattleAerialTest, AShieldComesToThePlaneAndStopsShotsAndMissiles) {
    start_play();
    world().create<obj_protect_plane>(plane().position());
    steps(1);
    EXPECT_TRUE(world().state<BattleAerialState>().poder);
    auto& far = world().create<obj_protect_plane>(plane().position() + Vec2{700, 900});
    steps(1);
    EXPECT_LT(point_distance(far.position(), plane().position()), 12);
    clear_enemies();
    const double hp = plane().hp;
    auto& shot = world().create<objEnemyBullet>(plane().position());
    shot.set_velocity({});
    const Ref<objEnemyBullet> shot_ref(shot);
    auto& missile = world().create<obj_misile_plane>(plane().position());
    missile.set_velocity({});
    const Ref<obj_misile_plane> missile_ref(missile);
    steps(1);
    EXPECT_FALSE(shot_ref.alive());
    EXPECT_FALSE(missile_ref.alive());
    EXPECT_EQ(plane().hp, hp);  // both touched the plane too, in the same step
}

// A shielded plane flying at its top speed meets missiles and shots head on, from the side and from behind:
// the shield stands where the plane was at the end of the last step, and still nothing gets through it.
TEST_F(BattleAerialTest, NothingGetsThroughTheShieldAtAnyClosingSpeed) {
    for (const double course : {0.0, 90.0, 280.0}) {
        for (const double from : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0}) {
            for (const bool missile : {true, false}) {
                reopen(7);
                start_play();
                world().create<obj_protect_plane>(plane().position());
                steps(1);
                ASSERT_TRUE(world().state<BattleAerialState>().poder);
                plane().gravity = 0;
                plane().friction = 0;
                plane().set_velocity(lengthdir(entity_max_speed, course));
                // Aimed at where the plane will be ten steps on.
                const double speed = missile ? 10 : 20;
                const Vec2 meet = plane().position() + plane().velocity() * 10;
                const Vec2 at = meet + lengthdir(speed * 10, from);
                const Vec2 at_speed = lengthdir(speed, from + 180);
                Ref<Instance> threat;
                if (missile) {
                    auto& m = world().create<obj_misile_plane>(at);
                    m.angle = from + 180;
                    m.set_velocity(at_speed);
                    threat = Ref<Instance>(m);
                } else {
                    auto& b = world().create<objEnemyBullet>(at);
                    b.set_velocity(at_speed);
                    threat = Ref<Instance>(b);
                }
                for (int i = 0; i < 20 && threat.alive(); ++i) steps(1);
                EXPECT_FALSE(threat.alive()) << course << " " << from;
                ASSERT_TRUE(world().exists<objPlane>()) << course << " " << from;
                EXPECT_EQ(plane().hp, max_hp)
                    << (missile ? "missile" : "shot") << " on course " << course << " from " << from;
            }
        }
    }
}

TEST_F(BattleAerialTest, ATrailPuffLastsUntilItHasFadedWhateverItsSize) {
    start_play();
    world().destroy_all<objTrail>();
    auto& small = world().create<objTrail>(plane().position());
    small.scale = {2, 2};
    auto& large = world().create<objTrail>(plane().position());
    large.scale = {5, 5};
    const Ref<objTrail> a(small), b(large);
    steps(124);
    ASSERT_TRUE(a.alive() && b.alive());
    EXPECT_NEAR(a->scale.x, 2 - 124 * 0.008 / 0.3, 1e-9);  // through nothing, and mirrored
    EXPECT_NEAR(b->alpha, 1 - 124 * 0.008, 1e-9);
    steps(2);
    EXPECT_FALSE(a.alive() || b.alive());
}

TEST_F(BattleAerialTest, AnEnemyAimedAcrossTheZeroLineHoldsItsFire) {
    start_play();
    // The player lies at 350 degrees from the enemy, which heads at 10.
    auto& enemy = world().create<objEnemyPlane>(plane().position() - lengthdir(300, 350));
    enemy.angle = 10;
    enemy.boosting = false;
    steps(1);
    EXPECT_FALSE(world().exists<objEnemyBullet>());
}

TEST_F(BattleAerialTest, TheRegionsActAsKeysOnlyInThisRoom) {
    const Vec2 thrust = Vec2{520, 1170} * screen_to_canvas;
    steps(1, {touch_down(thrust)});
    EXPECT_TRUE(world().input().key_held(Key::up));
    steps(1, {touch_up(thrust)});
    key(Key::backspace);
    ASSERT_EQ(world().room_name(), shell::room_names::launcher);
    steps(1, {touch_down(thrust)});
    EXPECT_FALSE(world().input().key_held(Key::up));
}

TEST_F(BattleAerialTest, TheRoundEndsNinetyStepsAfterThePlaneAndTheViewGoesToThePanel) {
    start_play();
    plane().take_damage = 200;
    steps(1);
    ASSERT_FALSE(world().exists<objPlane>());
    steps(90);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    steps(1);
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_EQ(shell(world()).option_room, shell::PanelLayout::compact);
    EXPECT_EQ(world().view().centre(), the<shell::obj_ctr_botones>().position());
    steps(20);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(world().view().centre(), the<shell::obj_ctr_botones>().position());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_TRUE(world().exists<objPlane>());
    EXPECT_FALSE(world().state<BattleAerialState>().poder);
    plane().take_damage = 200;
    steps(110);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

// Left alone after the first press, the plane sinks and the enemies bring it down: the panel comes on
// every seed within a minute.
TEST_F(BattleAerialTest, APlaneLeftAloneIsShotDown) {
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        reopen(seed);
        tap(sky);
        int ran = 0;
        while (ran < 3600 && !panel_up()) steps(1), ++ran;
        EXPECT_TRUE(panel_up()) << "seed " << seed;
    }
}

TEST_F(BattleAerialTest, TheBotShootsDownTwoEnemyPlanesOnMostSeeds) {
    std::set<std::uint64_t> drops;  // each downed enemy plane drops one pickup
    // What stands on the plane goes with it: its propeller wash 45 px ahead, its muzzle flashes and, once
    // one has been touched, its shields.
    double strayed = 0;
    std::set<std::uint64_t> shields;  // those seen at the last look
    const auto hold_together = [&](int ran) {
        const objPlane* p = world().first<objPlane>();
        if (!p || ran == 0) return;  // the room places the wash, which takes its place at the end of a step
        world().each<obj_air_plane>([&](obj_air_plane& wash) {
            strayed =
                std::max(strayed, point_distance(wash.position(), p->position() + lengthdir(45, p->angle)));
        });
        world().each<objPlaneFire>([&](objPlaneFire& f) {
            if (const objEntity* by = f.parent.get())
                strayed = std::max(strayed, point_distance(f.position(), by->position()));
        });
        // A shield dropped during the last step joins the plane at the end of this one.
        std::set<std::uint64_t> now;
        world().each<obj_protect_plane>([&](obj_protect_plane& s) {
            const std::uint64_t key = s.id().slot * 1000003ull + s.id().generation;
            now.insert(key);
            if (world().state<BattleAerialState>().poder && shields.contains(key))
                strayed = std::max(strayed, point_distance(s.position(), p->position()));
        });
        shields = now;
    };
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                               .limit = 9000,
                               .mark =
                                   [&](int ran) {
                                       hold_together(ran);
                                       world().each<obj_help_plane>([&](obj_help_plane& p) {
                                           drops.insert(p.id().slot * 1000003ull + p.id().generation);
                                       });
                                       world().each<obj_protect_plane>([&](obj_protect_plane& p) {
                                           drops.insert(p.id().slot * 1000003ull + p.id().generation);
                                       });
                                       return drops.size() >= 2;
                                   },
                               .start =
                                   [&](std::uint64_t seed) {
                                       reopen(seed);
                                       drops.clear();
                                   },
                               .tell = [&] { return std::to_string(drops.size()) + " planes"; }});
    EXPECT_GE(reached, 8);
    EXPECT_LT(strayed, 1e-6);
}

TEST_F(BattleAerialTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::battle_aerial
