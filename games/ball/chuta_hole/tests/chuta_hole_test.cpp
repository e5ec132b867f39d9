// Chuta hole from the title to the panel: the points of a shot, the grab and the flick, the drop at the line,
// resting on and off the hole, leaving the table, the trail's end, the panel, the bot and a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "games/ball/chuta_hole/chuta_hole.h"
#include "games/ball/chuta_hole/objects.h"
#include "games/ball/chuta_hole/rules.h"
#include "runtime/particles.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::chuta_hole {
namespace {

// Checks the scoring and rolling formulas by themselves, then plays the room through a harness
// that feeds touches and advances steps. The fixture offers two shortcuts: grab holds the served
// ball by a touch, and rest_at places a ball as if its flick had just ended, leaving the judgement
// to the next step. Waits are mostly written in terms of the rules' timers, so changing those
// timers affects the step counts here. The last tests let the bot and random touches play.
TEST(ChutaHoleRules, AShotPaysByItsDistanceFromTheCentre) {
    struct Case {
        double d;
        int points;
        bool scores;
    };
    // The pairs straddle the rounding: 10 px gives 4.54, so 5, and 11 px gives 4.49, so 4; 97 px
    // gives 0.51, so 1, and 98 px gives 0.46, so 0.
    const Case cases[] = {{0, 5, true},  {10, 5, true},  {11, 4, true},    {54, 3, true},   {97, 1, true},
                          {98, 0, true}, {100, 0, true}, {107.9, 0, true}, {108, 0, false}, {300, -9, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(scores(c.d), c.scores) << c.d;
        // Points count only within the scoring reach, so the -9 at 300 px is never compared.
        if (c.scores) {
            EXPECT_EQ(shot_points(c.d), c.points) << c.d;
        }
    }
}

TEST(ChutaHoleRules, AFlickedBallAlwaysComesToRestAndRollsWithTheFlick) {
    const Vec2 from = serve_at;
    double last = 0;
    for (const double v : {2.0, 5.0, 10.0, 20.0}) {
        // Flicked up the table, against the lean. At 20 px per step the expected roll is 760 px,
        // give or take 120.
        const double rolled = point_distance(from, rest_point(from, {0, -v}));
        EXPECT_GT(rolled, last) << v;
        EXPECT_NEAR(rolled, 40 * (v - stop_speed), 6 * v) << v;
        last = rolled;
    }
}

class ChutaHoleTest : public ::testing::Test, public shell::GameHarness {
protected:
    ChutaHoleTest() : GameHarness({add_rooms, tile, room_name}) {}

    // Fetch the ball anew after stepping: settle destroys it and serves another, so a kept
    // reference can outlive its ball.
    obj_bolita& ball() {
        obj_bolita* b = world().last<obj_bolita>();
        if (!b) throw std::runtime_error("no ball");
        return *b;
    }
    obj_hole_meter& hole() { return the<obj_hole_meter>(); }
    Vec2 screen(Vec2 room) { return world().to_screen(room); }
    /// Puts the ball at rest, flicked, `d` px right of the hole's centre.
    void rest_at(double d) {
        obj_bolita& b = ball();
        // Without this flag the stop rule would not apply, and a ball off the hole would never
        // start its settle timer.
        b.launched = true;
        b.set_position(hole().position() + Vec2{d, 0});
        b.body.set_velocity({});
    }
    void grab() {
        // Growth from 10 to 100 by 9 takes ten steps; twelve leave a margin.
        steps(12);  // the served ball has grown
        steps(1, {touch_down(screen(ball().position()))});
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(ball().held);
    }
};

TEST_F(ChutaHoleTest, AGrabbedBallHangsOnTheFingerAndAFlickLaunchesIt) {
    grab();
    EXPECT_FALSE(the<obj_control_hole>().title);
    ASSERT_TRUE(world().exists<obj_ancla>());
    const Vec2 at = screen(ball().position());
    steps(1, {touch_move(at + Vec2{0, -5})});
    // The anchor has reached the first move's point, so the flick is the remaining 30 px. Taken as
    // room px, that is 30 / 1.5 = 20 px per step, well beyond the 10 checked below.
    steps(1, {touch_up(at + Vec2{0, -35})});
    EXPECT_TRUE(ball().launched);
    EXPECT_FALSE(ball().held);
    EXPECT_FALSE(world().exists<obj_ancla>());
    EXPECT_LT(ball().body.velocity().y, -10);
}

TEST_F(ChutaHoleTest, ABallDraggedAboveTheLineDropsWithItsAnchorAndComesBack) {
    grab();
    Vec2 at = screen(ball().position());
    for (int i = 0; i < 20 && ball().held; ++i) {
        at.y -= 12;
        steps(1, {touch_move(at)});
    }
    EXPECT_FALSE(ball().held);
    EXPECT_FALSE(ball().launched);
    EXPECT_FALSE(world().exists<obj_ancla>()) << "the anchor goes with its pin";
    EXPECT_LT(ball().y, launch_line + 30);
    // Whatever the finger does now, the ball comes back below the line to be grabbed again.
    for (int i = 0; i < 30; ++i) steps(1, {touch_move(at + Vec2{0, -20.0 * i})});
    steps(1, {touch_up(at)});
    // The release came after the hold broke, so it must not count as a flick.
    EXPECT_FALSE(ball().launched);
    int back = 0;
    while (ball().y <= launch_line + ball_radius && back < 1200) steps(1), ++back;
    // The loop gives up at 1200 steps instead of hanging, and this tells giving up from arriving.
    EXPECT_LT(back, 1200);
    steps(1, {touch_down(screen(ball().position()))});
    EXPECT_TRUE(ball().held);
}

TEST_F(ChutaHoleTest, ASlowFlickStopsDead) {
    grab();
    const Vec2 at = screen(ball().position());
    // An impulse of about 1 starts the ball near 0.67 px per step, already under the stop speed of
    // 1.
    steps(1, {touch_up(at + Vec2{0, -1})});
    ASSERT_TRUE(ball().launched);
    steps(1);
    const Vec2 stopped_at = ball().position();
    // Fewer than settle_steps, so the same ball is still there to be measured.
    steps(20);
    EXPECT_LT(point_distance(ball().position(), stopped_at), 1) << "only the table's lean creeps it";
}

TEST_F(ChutaHoleTest, ABallRestingOnTheCentrePaysFiveAndTheNextComes) {
    steps(1);
    // A Ref turns false once its ball is destroyed, which is how the replacement shows below.
    const Ref<obj_bolita> first(ball());
    rest_at(0);
    // One step is enough: the sinking and the scoring happen in the same on_step.
    steps(1);
    EXPECT_EQ(score(), 5);
    EXPECT_TRUE(first->sunk);
    EXPECT_TRUE(world().exists<obj_spark_hole>());
    EXPECT_EQ(world().count<shell::obj_fade_in>(), 1);
    steps(5);
    EXPECT_EQ(world().count<shell::obj_fade_in>(), 1) << "one flash a ball";
    const Vec2 before = hole().position();
    // That makes 36 steps since the shot: past the ball's 30, short of the hole's 60. The new ball
    // is there while the hole has yet to move.
    steps(settle_steps);
    EXPECT_FALSE(first) << "replaced";
    EXPECT_LT(point_distance(ball().position(), serve_at), 3);
    EXPECT_FALSE(panel_up());
    EXPECT_EQ(hole().position(), before);
    steps(hole_move_steps - settle_steps + 2);
    EXPECT_NE(hole().position(), before) << "the hole glides on";
}

TEST_F(ChutaHoleTest, TheEdgeOfTheDiscDecidesWhetherTheRoundGoesOn) {
    struct Case {
        double d;  // px from the hole's centre
        bool goes_on;
    };
    // Both distances pay 0 points, so only contact with the disc, which ends at 104 px, separates
    // them.
    for (const Case c : {Case{100, true}, Case{106, false}}) {
        // The score outlives a room restart, so each case has to clear it.
        shell::shell(world()).score() = 0;
        world().restart_room();
        steps(1);
        rest_at(c.d);
        steps(settle_steps + 2);
        EXPECT_EQ(score(), 0) << c.d;
        EXPECT_EQ(world().exists<shell::obj_ctr_botones>(), !c.goes_on) << c.d;
    }
    // Reads what the last case left behind, the ball at 106 px that ended the round.
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::compact);
}

TEST_F(ChutaHoleTest, ABallRestingOffTheHoleLosesThroughThePanelWhoseRestartAndBackWork) {
    steps(1);
    // From the hole's start at x 360 this is x 660, still clear of the right rail at 702.
    rest_at(300);
    steps(settle_steps + 2);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_FALSE(world().exists<obj_bolita>()) << "the new ball goes at once while the panel is up";
    steps(30);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(the<obj_control_hole>().depth, shell::depth_over_panel);
    // With the panel up the back key stays in the room, unlike during play.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::restart);
    // A title showing again means a new controller, hence a rebuilt room.
    EXPECT_TRUE(the<obj_control_hole>().title);
    steps(1);
    rest_at(300);
    // Covers both waits used above, 32 steps to settle and 30 for the panel.
    steps(70);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(ChutaHoleTest, LeavingTheTableRestartsTheRoomAndKeepsTheScore) {
    steps(1);
    shell::add_points(world(), 7);
    // The tap clears the title, so finding it set again proves the restart.
    tap(screen({100, 100}));
    ball().set_position({-200, 600});
    steps(2);
    EXPECT_TRUE(the<obj_control_hole>().title);
    EXPECT_EQ(score(), 7);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
}

TEST_F(ChutaHoleTest, ABallsTrailEndsWithItsLastParticle) {
    steps(5);
    const ParticleSystemId trail = ball().trail_system();
    EXPECT_GT(world().particles().particle_count(trail), 0);
    ball().destroy();
    steps(1);
    EXPECT_TRUE(world().particles().exists(trail)) << "its last flames still burn";
    // A flame lives at most 30 steps, so 31 outlast the youngest.
    steps(31);
    EXPECT_FALSE(world().particles().exists(trail));
}

TEST_F(ChutaHoleTest, TheBallsLargeRingShowsWhenItsTimerRuns) {
    // The trail's own particles are taken out, leaving those of effects such as the rings.
    const auto effect_particles = [&] {
        return world().particles().particle_count() -
               world().particles().particle_count(ball().trail_system());
    };
    reopen(1);
    steps(11);
    const int without = effect_particles();
    // Same seed and the same 11 steps as the first run, so the large ring is the only difference.
    reopen(1);
    steps(10);
    ball().big_ring.start(1);
    steps(1);
    EXPECT_GT(effect_particles(), without);
}

TEST_F(ChutaHoleTest, TheBackKeyLeavesDuringPlay) {
    steps(2);
    shell::add_points(world(), 3);
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    // Leaving for the launcher clears the score, whereas leaving the table keeps it.
    EXPECT_EQ(score(), 0);
}

TEST_F(ChutaHoleTest, TheBotMakesThreeScoringShotsInARowOnMostSeeds) {
    int shots = 0;
    InstanceId counted;
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
                               .limit = 6000,
                               .mark =
                                   [&](int) {
                                       obj_bolita* b = world().last<obj_bolita>();
                                       // A ball stays scored and sunk for many steps; remembering
                                       // its id counts it once.
                                       if (b && b->scored && b->sunk && b->id() != counted)
                                           ++shots, counted = b->id();
                                       return shots >= 3;
                                   },
                               .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
                               .start =
                                   [&](std::uint64_t seed) {
                                       reopen(seed);
                                       shots = 0;
                                       counted = {};
                                   },
                               .tell = [&] { return std::to_string(shots) + " scoring shots"; }});
    // Two of the eight seeds may fall short, as the bot errs on purpose in strength and aim.
    EXPECT_GE(reached, 6);
}

TEST_F(ChutaHoleTest, ThroughTheBotsShotsAHeldBallHangsOnTheFinger) {
    // While held, the ball's pin sits on the anchor, which follows the finger: the ball's centre stays
    // within its own radius of it, even through the quick pull of a flick.
    double farthest = 0;
    int held = 0;
    trial({.make_bot = make_bot,
           .seeds = {1, 2, 3, 4},
           .limit = 3000,
           .mark =
               [&](int) {
                   const obj_bolita* b = world().last<obj_bolita>();
                   const obj_ancla* a = world().first<obj_ancla>();
                   if (b && a && b->held) {
                       ++held;
                       farthest = std::max(farthest, point_distance(b->position(), a->position()));
                   }
                   // Never reports success, so each seed plays on until the panel or the step
                   // limit.
                   return false;
               },
           .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
           .tell = [&] { return "the ball at most " + std::to_string(farthest) + " px from the finger"; }});
    // Without enough samples farthest could stay 0 and the next check would pass having measured
    // nothing.
    EXPECT_GT(held, 20);
    EXPECT_LT(farthest, ball_radius + 2);
}

TEST_F(ChutaHoleTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    // Reaching this line is the whole result; nothing about the game's state is checked.
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::chuta_hole
