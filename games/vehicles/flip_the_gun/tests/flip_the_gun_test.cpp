// Flip the gun in its room: the waves, the recoil, the title and the first press, holding and ammunition,
// the screen flashes, refills and coins, items that leave the screen, the fall out, the bot and a monkey.
#include <gtest/gtest.h>

#include <cstdint>

#include "games/vehicles/flip_the_gun/flip_the_gun.h"
#include "games/vehicles/flip_the_gun/objects.h"
#include "games/vehicles/flip_the_gun/placeables.h"
#include "games/vehicles/flip_the_gun/rules.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::flip_the_gun {
namespace {

using shell::contains;

constexpr Vec2 left_finger{200, 1150};
constexpr Vec2 right_finger{700, 1150};

TEST(FlipTheGunRules, TheWavesLayTheirItemsAsTheTableSays) {
    Rng rng(3);
    const auto one = wave_items(1, 0, rng);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].at, (Vec2{450, -56}));
    EXPECT_EQ(one[0].velocity, (Vec2{0, 10}));

    const auto four = wave_items(4, 0, rng);
    ASSERT_EQ(four.size(), 3u);
    EXPECT_EQ(four[0].at, (Vec2{-50, 1000}));
    EXPECT_EQ(four[0].velocity, (Vec2{5, -3}));  // rising, inward
    EXPECT_EQ(four[1].velocity, (Vec2{-5, -3}));
    EXPECT_EQ(four[2].kind, ItemKind::coin);

    const auto six = wave_items(6, 0, rng);
    ASSERT_EQ(six.size(), 2u);
    EXPECT_EQ(six[0].velocity, (Vec2{4, 0}));
    EXPECT_GE(six[0].at.y, 700);
    EXPECT_LE(six[1].at.y, 1240);
    EXPECT_EQ(six[1].at.x, 950);

    const auto nine = wave_items(9, 0, rng);
    ASSERT_EQ(nine.size(), 3u);
    EXPECT_EQ(nine[0].kind, ItemKind::coin);
    EXPECT_EQ(nine[2].at, (Vec2{600, -55}));

    // The title's and the late waves' pattern: two items over the screen's width from the controller's x.
    int refills = 0, items = 0;
    for (int i = 0; i < 300; ++i)
        for (const Spawn& s : wave_items(i % 2 ? 0 : 12, 0, rng)) {
            EXPECT_GE(s.at.x, 64);
            EXPECT_LE(s.at.x, 840);
            refills += s.kind == ItemKind::refill;
            ++items;
        }
    EXPECT_NEAR(refills / static_cast<double>(items), 1.0 / 3, 0.05);
}

TEST(FlipTheGunRules, AShotThrowsTheGunAlongItsFacing) {
    const Vec2 up = recoil({4, 3}, 90);
    EXPECT_NEAR(up.y, -std::sqrt(16.0 + 289.0), 1e-9);
    EXPECT_NEAR(up.x, 0, 1e-9);
    const Vec2 down = recoil({-4, -20}, 270);
    EXPECT_NEAR(down.y, 17.46, 0.01);
}

class FlipTheGunTest : public ::testing::Test, public shell::GameHarness {
protected:
    FlipTheGunTest() : GameHarness({add_rooms, tile, room_name}) {}
    obj_gun_flip& gun() { return the<obj_gun_flip>(); }
    FlipGunState& state() { return world().state<FlipGunState>(); }
};

TEST_F(FlipTheGunTest, TheTitleHoldsTheGunAndTheFirstPressBothStartsAndFires) {
    steps(100);
    EXPECT_EQ(gun().position(), (Vec2{450, 700}));
    EXPECT_EQ(gun().angle, 90);
    EXPECT_FALSE(world().exists<obj_coin_flip>());  // the spawner's items never reach the title
    EXPECT_FALSE(world().exists<obj_bullet_recarga>());
    EXPECT_TRUE(drew("FLIP THE GUN"));
    steps(1, {touch_down(left_finger)});
    EXPECT_EQ(gun().gravity, gun_gravity);
    EXPECT_TRUE(the<obj_control_flip_gun>().activar);
    EXPECT_EQ(world().count<obj_bullet_flip>(), 1);
    EXPECT_TRUE(gun().girarL);
    EXPECT_EQ(gun().angle, 96);      // turned before the shot
    EXPECT_LT(gun().vspeed(), -16);  // thrown up
    EXPECT_TRUE(state().white_cuadro);
    EXPECT_EQ(world().count<obj_efect_smoke_flip>(), 50);
    EXPECT_NEAR(state().municiones, full_ammo - hold_cost, 1e-9);
    steps(1, {touch_up(left_finger)});
    EXPECT_FALSE(state().white_cuadro);
    EXPECT_EQ(gun().hspeed(), -drift_speed);
    EXPECT_EQ(the<obj_control_flip_gun>().estados, 1);
    // The flags stay: it keeps turning after the release.
    steps(1);
    EXPECT_EQ(gun().angle, 108);
}

TEST_F(FlipTheGunTest, HoldingBurnsAmmunitionAndAnEmptyGunFlashesRedButFiresNothing) {
    steps(1, {touch_down(right_finger)});
    EXPECT_TRUE(gun().girarR);
    steps(40);
    EXPECT_NEAR(state().municiones, full_ammo - 41 * hold_cost, 1e-9);
    EXPECT_EQ(world().count<obj_bullet_flip>(), 1);  // holding fires once
    steps(1, {touch_up(right_finger)});
    state().municiones = 0.05;
    gun().y = 500;
    sounds();
    steps(1, {touch_down(right_finger)});
    EXPECT_EQ(world().count<obj_bullet_flip>(), 1);
    EXPECT_TRUE(state().red_cuadro);
    EXPECT_EQ(state().municiones, 0);
    EXPECT_TRUE(contains(sounds(), "snd_no_balas"));
    steps(1, {touch_up(right_finger)});
    EXPECT_FALSE(state().red_cuadro);
}

TEST_F(FlipTheGunTest, NoScreenFlashOutlastsItsFrame) {
    // A shot on the last of the ammunition, held on: the next step ends early, on the empty gun, and must
    // still clear the white flash.
    steps(1, {touch_down(right_finger)});
    steps(1, {touch_up(right_finger)});
    gun().y = 500;
    state().municiones = 0.15;
    steps(1, {touch_down(right_finger)});
    EXPECT_TRUE(state().white_cuadro);
    steps(1);
    EXPECT_EQ(state().municiones, 0);
    EXPECT_FALSE(state().white_cuadro);
    steps(1, {touch_up(right_finger)});
    // A red flash followed by a refill: the next step goes the armed way and must clear the red one.
    state().municiones = 0;
    steps(1, {touch_down(right_finger)});
    EXPECT_TRUE(state().red_cuadro);
    state().municiones = 5;
    steps(1, {touch_up(right_finger)});
    EXPECT_FALSE(state().red_cuadro);
}

TEST_F(FlipTheGunTest, RefillsTopUpToTwelveAndCoinsScore) {
    steps(1, {touch_down(right_finger)});
    steps(1, {touch_up(right_finger)});
    state().municiones = 11;
    world().create<obj_bullet_recarga>(gun().position());
    steps(1);
    EXPECT_FALSE(world().exists<obj_bullet_recarga>());
    EXPECT_TRUE(world().exists<obj_efect_bullet>());
    steps(1);
    EXPECT_EQ(state().municiones, full_ammo);
    world().create<obj_coin_flip>(gun().position());
    steps(1);
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(world().exists<obj_efect_coin_flip>());
    // An item swept by a refill flash goes without effect.
    auto& flash = world().create<obj_efect_bullet>({100, 300});
    world().create<obj_coin_flip>(flash.position()).set_velocity({});
    steps(1);
    EXPECT_FALSE(world().exists<obj_coin_flip>());
    EXPECT_EQ(score(), 1);
}

// The pistol is an L, the slide and the grip: a coin in the empty corner under the barrel, which the hull of
// the two takes in, is not caught; one on the slide or the grip is.
TEST_F(FlipTheGunTest, OnlyTheGunsPictureCatches) {
    steps(1, {touch_down(right_finger)});
    steps(1, {touch_up(right_finger)});
    const struct {
        Vec2 from_gun;  // px in the gun's own frame: x along the barrel toward the grip, y down
        bool caught;
    } cases[] = {{{-70, 55}, false}, {{-70, 0}, true}, {{80, 60}, true}, {{-160, 0}, false}};
    for (const auto& c : cases) {
        gun().set_position({450, 700});
        gun().set_velocity({});
        gun().gravity = 1e-9;  // in play, but still
        gun().girarL = gun().girarR = false;
        gun().angle = 90;
        world().destroy_all<obj_coin_flip>();
        auto& coin = world().create<obj_coin_flip>(gun().position() + rotated(c.from_gun, gun().angle));
        coin.set_velocity({});
        const double before = score();
        steps(1);
        EXPECT_EQ(score() - before, c.caught ? 1 : 0) << c.from_gun.x << "," << c.from_gun.y;
    }
}

// The side items of wave 4 rise out at the top and those of wave 6 cross at their height; an item removes
// itself only once it has passed the bottom.
TEST_F(FlipTheGunTest, SideItemsLeaveTheScreenAndOnlyThoseThatPassTheBottomAreRemoved) {
    steps(1, {touch_down(right_finger)});
    steps(1, {touch_up(right_finger)});
    world().first<obj_gun_flip>()->destroy();  // out of the way of the items, and no end of round
    const struct {
        Vec2 at, velocity;
        int steps;
        bool removed;
    } cases[] = {
        {{-50, 1000}, {5, -3}, 400, false},  // wave 4: above the screen by then, and kept
        {{-56, 720}, {4, 0}, 300, false},    // wave 6: past the right edge at y 720
        {{450, -56}, {0, 10}, 170, true},    // falling: past 1600
    };
    for (const auto& c : cases) {
        auto& coin = world().create<obj_coin_flip>(c.at);
        coin.set_velocity(c.velocity);
        const Ref<obj_coin_flip> ref(coin);
        steps(c.steps);
        EXPECT_NE(ref.alive(), c.removed) << c.at.x << "," << c.at.y;
        if (!ref.alive()) continue;
        EXPECT_FALSE(Rect::from_size({}, room_size).contains(ref->position()));
        EXPECT_EQ(ref->y == c.at.y, c.velocity.y == 0);
    }
}

TEST_F(FlipTheGunTest, TheGunFallingOutEndsTheRoundThroughThePanel) {
    steps(1, {touch_down(right_finger)});
    steps(1, {touch_up(right_finger)});
    for (int i = 0; i < 200 && !world().exists<shell::obj_ctr_botones>(); ++i) steps(1);
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_GT(gun().y, fall_out_y);
    EXPECT_TRUE(shell::shell(world()).game_over);
    steps(20);
    ASSERT_TRUE(panel_up());
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);  // ignored under the panel
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(gun().gravity, 0);
    steps(1, {touch_down(right_finger)});
    steps(1, {touch_up(right_finger)});
    for (int i = 0; i < 200 && !panel_up(); ++i) steps(1);
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(FlipTheGunTest, APlacedShakeDiesAwayAndPutsTheViewBack) {
    auto& shake = world().create<obj_shake_new>({0, 0});
    shake.tipo = shell::obj_shake::Axes::vertical;
    steps(1);
    EXPECT_EQ(world().view().shake.x, 0);
    EXPECT_LE(std::abs(world().view().shake.y), obj_shake_new::start_strength);
    steps(59);
    EXPECT_EQ(world().view().shake, (Vec2{}));
    EXPECT_FALSE(world().exists<obj_shake_new>());
}

TEST_F(FlipTheGunTest, TheBotCatchesFiveCoinsOnMostSeeds) {
    double strayed = 0;  // px between the flame and its place 148 px behind the gun
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        .limit = 8000,
        .mark =
            [&](int ran) {
                const auto* g = world().first<obj_gun_flip>();
                const auto* flame = world().first<obj_efect_llama>();
                if (g && flame && ran > 0)  // the room places it; it takes its place at the end of a step
                    strayed = std::max(
                        strayed, point_distance(flame->position(), g->position() - lengthdir(148, g->angle)));
                return score() >= 5;
            },
    });
    EXPECT_GE(reached, 8);
    EXPECT_LT(strayed, 1e-6);
}

TEST_F(FlipTheGunTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::flip_the_gun
