// Basketball king from the first throw to the panel: the throw follows its preview, the ring pays on every
// step of contact, the streak, the wind, the ends of the round, the bot, and random touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "games/ball/basketball_king/basketball_king.h"
#include "games/ball/basketball_king/objects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::basketball_king {
namespace {

/// The instance a test needs; a missing one fails the test loudly.
template <class T>
T& must(T* p) {
    if (!p) throw std::runtime_error("a needed instance is missing");
    return *p;
}

class KingTest : public ::testing::Test, public shell::GameHarness {
protected:
    KingTest() : GameHarness({add_rooms, tile, room_name}, 7) {}

    static InputEvent touch(InputEvent::Kind kind, Vec2 at) {
        return {.kind = kind, .touch = 0, .position = at};
    }
    obj_Ball_king& ball() { return the<obj_Ball_king>(); }
    obj_control_ball_king& controller() { return the<obj_control_ball_king>(); }
};

TEST_F(KingTest, TheBotReachesFiveBasketsOnMostSeeds) {
    int baskets = 0;
    bool was_traspaso = false;
    InstanceId ball_id;
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                               .limit = 60 * 120,
                               .mark =
                                   [&](int) {
                                       if (auto* b = world().first<obj_Ball_king>()) {
                                           if (b->id() != ball_id) ball_id = b->id(), was_traspaso = false;
                                           if (b->traspaso && !was_traspaso) ++baskets, was_traspaso = true;
                                       }
                                       return baskets >= 5;
                                   },
                               .start =
                                   [&](std::uint64_t seed) {
                                       reopen(seed);
                                       baskets = 0;
                                       was_traspaso = false;
                                       ball_id = {};
                                   },
                               .tell =
                                   [&] {
                                       return std::to_string(baskets) + " baskets, the room's wind code " +
                                              std::to_string(controller().activar);
                                   }});
    // Measured: 8 of the 12 rounds pass the mark. The bot throws only along arcs that no streak in sight
    // will touch; the streaks that come in after it looks still turn some throws.
    EXPECT_GE(reached, 8);
}

TEST_F(KingTest, AThrowFollowsItsDottedPreview) {
    const Vec2 finger{420, 1150};
    world().step({touch(InputEvent::Kind::touch_down, finger)});
    steps(3);
    obj_control_ball_king& c = controller();
    const Vec2 aim = must(c.aim.get()).position();
    EXPECT_EQ(aim, finger + aim_offset);
    const auto dots = preview_points(
        ball().position(), lengthdir(ball().distance_factor, point_direction(ball().position(), aim)), 40);
    world().step({touch(InputEvent::Kind::touch_up, finger)});
    ASSERT_TRUE(ball().lanzado);
    // The preview steps its fall after each dot, the world before each move: n steps in, they differ by n px.
    for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(ball().x, dots[std::size_t(n - 1)].x, 0.5);
        EXPECT_NEAR(ball().y, dots[std::size_t(n - 1)].y, n + 0.5);
        if (ball().y > 1400) break;
        steps(1);
    }
}

/// Puts the ball just above the ring, thrown, falling slowly through it.
void drop_into_ring(World& world, obj_Ball_king& ball) {
    const auto& ring = must(world.first<ball::obj_arosolo>());
    ball.lanzado = true;
    ball.body.set_active(true);
    ball.set_position(ring.position() + Vec2{14, -60});
    ball.body.set_velocity({0, 3});
}

TEST_F(KingTest, TheRingPaysOnEveryStepOfContactAndFiveInAStreak) {
    for (const int streak : {0, 2}) {
        SCOPED_TRACE(streak);
        reopen(7);
        steps(40);
        // Without the streak sensor and the power-up, only the ring pays.
        world().destroy_all<ball::obj_max_score_king>();
        world().destroy_all<obj_power_king>();
        king(world()).max_score = streak;
        const int dots = controller().puntosdibujar;
        drop_into_ring(world(), ball());
        steps(1);
        ASSERT_TRUE(ball().paso);
        for (int i = 0; i < 60 && ball().y < 1300; ++i) steps(1);
        const int contacts = dots - controller().puntosdibujar;
        EXPECT_GE(contacts, 2);  // one pass touches the ring on several steps
        EXPECT_EQ(score(), contacts * (streak >= 2 ? 5 : 1));
        EXPECT_TRUE(ball().traspaso);
        EXPECT_GE(king(world()).powerup, contacts);
    }
}

TEST_F(KingTest, AWallBreaksTheStreakAndTheHoopRemakesItsSensor) {
    steps(5);
    king(world()).max_score = 2;
    king(world()).num_balls = 2;
    ball().lanzado = true;
    ball().body.set_active(true);
    ball().set_position({40, 600});
    ball().body.set_velocity({-10, 0});
    steps(3);
    EXPECT_EQ(king(world()).max_score, -1);
    EXPECT_EQ(king(world()).num_balls, -1);
    EXPECT_FALSE(world().exists<ball::obj_max_score_king>());
    steps(95);
    EXPECT_TRUE(world().exists<ball::obj_max_score_king>());
}

TEST_F(KingTest, TheWindBlowsTenSecondsThenDropsOneCodeAndBlowsOn) {
    obj_control_ball_king& c = controller();
    c.activar = 2;
    for (int i = 0; i < 200 && !c.wind_over.running(); ++i) {
        king(world()).powerup = 4;  // 4 is one of the three values drawn each step
        steps(1);
    }
    ASSERT_EQ(king(world()).viento, 2);
    steps(40);
    EXPECT_GT(world().count<obj_viento_king>(), 0);
    world().each<obj_viento_king>([](obj_viento_king& v) { EXPECT_LT(v.body.velocity().x, 0); });
    steps(600);
    EXPECT_EQ(king(world()).viento, 1);  // to the right now, until the next trigger
    EXPECT_EQ(king(world()).powerup, 0);
    steps(60);
    world().each<obj_viento_king>([](obj_viento_king& v) { EXPECT_GT(v.body.velocity().x, 0); });
}

TEST_F(KingTest, PowerUpsRefillAddDotsOrPay) {
    for (int frame = 0; frame < 3; ++frame) {
        reopen(7);
        steps(31);
        obj_power_king& p = the<obj_power_king>();
        p.frame = frame;
        king(world()).bar_xscale = 0.5;
        drop_into_ring(world(), ball());
        ball().paso = false;
        ball().set_position(p.position());
        ball().body.set_velocity({});
        steps(1);
        EXPECT_FALSE(world().exists<obj_power_king>());
        if (frame == 0) {
            EXPECT_NEAR(king(world()).bar_xscale, 1, 0.01);
        } else if (frame == 1) {
            EXPECT_EQ(controller().puntosdibujar, first_preview_dots + 5);
        } else {
            EXPECT_EQ(score(), 1);
        }
    }
}

TEST_F(KingTest, DoingNothingLosesOnThePanelAndRestartAndBackWork) {
    int waited = 0;
    while (!panel_up() && waited < 3000) steps(1), ++waited;
    ASSERT_TRUE(panel_up());
    EXPECT_NEAR(waited, 1 / bar_drain + 15, 30);  // the bar runs dry in about 24 seconds
    EXPECT_TRUE(shell::shell(world()).game_over);

    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_FALSE(panel_up());
    EXPECT_FALSE(shell::shell(world()).game_over);
    EXPECT_NEAR(king(world()).bar_xscale, 1, 0.01);

    // A missed throw: the ball falls to the bottom, and back leads to the launcher.
    drop_into_ring(world(), ball());
    ball().set_position({850, 1400});
    steps(40);
    for (int i = 0; i < 30 && !panel_up(); ++i) steps(1);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(KingTest, RandomTouchesFindNoCrash) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        reopen(seed);
        monkey(3000, seed * 31);
    }
}

}  // namespace
}  // namespace vexo::games::basketball_king
