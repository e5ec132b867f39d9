// Finger ball's rules, its play room, its shop and its cooldown button.
#include <gtest/gtest.h>

#include "games/ball/finger_ball/finger_ball.h"
#include "games/ball/finger_ball/objects.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::finger_ball {
namespace {

class FingerBallTest : public ::testing::Test, public shell::GameHarness {
protected:
    FingerBallTest() : GameHarness({add_rooms, tile, room_name}) {}
};

TEST_F(FingerBallTest, Bot) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        reopen(seed);
        auto bot = make_bot(world(), seed);
        const int ran = play(*bot, 60 * 60);
        std::printf("seed %d: %g points, purse %g, %d steps\n", int(seed), score(), finger(world()).coins,
                    ran);
    }
}

}  // namespace
}  // namespace vexo::games::finger_ball
