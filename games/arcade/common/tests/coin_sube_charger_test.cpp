// The arcade games' coin pop-up: how it grows, rises and fades.
#include <gtest/gtest.h>

#include "games/arcade/common/coin_sube_charger.h"

namespace vexo::games::arcade {
namespace {

TEST(CoinSubeCharger, GrowsToAboutHalfSizeRisesAndIsGoneAfterAHundredSteps) {
    World world;
    world.add_room({.name = "rm_test"});
    world.start();
    auto& coin = world.create<obj_coin_sube_charger>(100, 500);
    EXPECT_DOUBLE_EQ(coin.scale.x, 0.1);
    EXPECT_EQ(coin.frame_index(), 0);
    // The Ref tells whether the coin still exists; the plain reference must not be used once the
    // coin is destroyed.
    const Ref<obj_coin_sube_charger> ref(coin);
    // 0.1 + 13 * 0.03 = 0.49 is still below 0.5, so the 14th step grows it once more, to 0.52.
    for (int i = 0; i < 13; ++i) world.step();
    EXPECT_NEAR(coin.scale.x, 0.49, 1e-9);
    world.step();
    EXPECT_NEAR(coin.scale.x, 0.52, 1e-9);
    world.step();
    EXPECT_NEAR(coin.scale.x, 0.52, 1e-9);
    EXPECT_NEAR(coin.alpha, 1 - 15 * 0.01, 1e-9);
    EXPECT_NEAR(coin.y, 500 - 15 * 3, 1e-9);
    // These 85 steps bring the count to 100: the coin still exists then and is gone after step
    // 101.
    for (int i = 15; i < 100; ++i) world.step();
    EXPECT_TRUE(ref.get());
    world.step();
    EXPECT_FALSE(ref.get());
}

TEST(CoinSubeCharger, KeepsTheFrameAndScaleItsCreatorGives) {
    World world;
    world.add_room({.name = "rm_test"});
    world.start();
    auto& coin = world.create<obj_coin_sube_charger>(100, 500);
    coin.frame = 3;
    // 1.3 is already above 0.5, so the scale stays while the fade begins.
    coin.scale = {1.3, 1.3};
    world.step();
    EXPECT_EQ(coin.frame_index(), 3);
    EXPECT_DOUBLE_EQ(coin.scale.x, 1.3);
    EXPECT_NEAR(coin.alpha, 0.99, 1e-9);
}

}  // namespace
}  // namespace vexo::games::arcade
