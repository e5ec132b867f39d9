// The arcade games' plus-one pop-up: how it grows and rises, and that it goes once out of sight.
#include <gtest/gtest.h>

#include "games/arcade/common/plus1_bird2.h"

namespace vexo::games::arcade {
namespace {

TEST(Plus1Bird2, GrowsToFullSizeRisesFifteenAStepAndIsGoneOnceAboveTheView) {
    World world;
    world.add_room({.name = "rm_test", .size = {720, 1280}});
    world.start();
    auto& plus = world.create<obj_plus1_bird2>(360, 600);
    const Ref<obj_plus1_bird2> ref(plus);
    EXPECT_DOUBLE_EQ(plus.scale.x, 0.1);
    EXPECT_EQ(plus.frame_index(), 0);
    for (int i = 0; i < 9; ++i) world.step();
    EXPECT_NEAR(plus.scale.x, 1, 1e-9);
    world.step();
    EXPECT_NEAR(plus.scale.x, 1, 1e-9);
    EXPECT_NEAR(plus.y, 600 - 10 * 15, 1e-9);
    // It stays as long as any of it shows, and goes on the step after it has wholly left.
    while (ref.get() && plus.bbox().bottom >= 0) world.step();
    ASSERT_TRUE(ref.get() == nullptr || plus.bbox().bottom < 0);
    world.step();
    EXPECT_FALSE(ref.get());
}

}  // namespace
}  // namespace vexo::games::arcade
