// Air hockey: the rink's outline, the paddle's move and the computer's modes as rules; the menu and its stage
// carousel, the serve, goals, the end of a match, the side-wall re-serve, two players' touches, the computer,
// the bot and a monkey in the rooms.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "games/blocks/air_hockey/air_hockey.h"
#include "games/blocks/air_hockey/objects.h"
#include "games/blocks/air_hockey/placeables.h"
#include "games/blocks/air_hockey/rules.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::air_hockey {
namespace {

using shell::contains;

// The outline is checked as exact coordinates. A mouth of 255 in a width of 720 leaves (720 - 255)
// / 2 = 232.5 on each side, so the end walls stop at x 232.5 and 487.5. The insets of 14 put the
// side walls at x 14 and 706 and the end walls at y 114 and 1166.
TEST(AirHockeyRules, TheRinkHasSixWallsAndTwoMouthsOfTwoHundredAndFiftyFivePixels) {
    const LineList walls = scr_create_wall_hockey(0, 100, 720, 1180, 14, 14, 255);
    const LineList expected{{{14, 100}, {14, 1180}},    {{706, 100}, {706, 1180}},
                            {{0, 114}, {232.5, 114}},   {{720, 114}, {487.5, 114}},
                            {{0, 1166}, {232.5, 1166}}, {{720, 1166}, {487.5, 1166}}};
    EXPECT_EQ(walls, expected);
    EXPECT_EQ(scr_line_count(walls), 6);
    // The mouths lie on the outer edges, y 100 and 1180, which is 14 px behind the end walls, and
    // span the same 232.5 to 487.5 gap.
    const LineList mouths = mouth_lines(0, 100, 720, 1180, 255);
    const LineList expected_mouths{{{232.5, 100}, {487.5, 100}}, {{232.5, 1180}, {487.5, 1180}}};
    EXPECT_EQ(mouths, expected_mouths);
}

TEST(AirHockeyRules, APaddleCoversTheWholeDistanceUnlessCapped) {
    struct Case {
        Vec2 target;
        double cap;
        Vec2 velocity;
    };
    // A negative cap means no limit. In the second row the distance is 500, so a cap of 20 scales
    // the vector by 20 / 500 = 0.04 and gives (12, 16). The last row has length 0 and must still
    // give (0, 0) instead of the NaN that dividing by that length would produce.
    const Case cases[] = {
        {{300, 400}, -1, {300, 400}},  // no cap: one step
        {{300, 400}, 20, {12, 16}},    // capped along the direction
        {{3, 4}, 20, {3, 4}},          // nearer than the cap
        {{0, 0}, 20, {0, 0}},          // there already
    };
    for (const Case& c : cases) {
        const Vec2 v = pad_velocity({0, 0}, c.target, c.cap);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-9);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-9);
    }
}

TEST(AirHockeyRules, TheComputerGuardsChasesOrRetreats) {
    struct Case {
        bool in_range;
        double since_hit;
        AiMode mode, chosen;
    };
    // Range is decided first: with the puck away even a chase becomes a guard. In range, the 800
    // ms limit is strict, so 800 still retreats and 801 chases. Within the rest time a chase goes
    // on, while a guard turns into a retreat.
    const Case cases[] = {
        {false, 5000, AiMode::chase, AiMode::guard},    // the puck is away
        {true, 801, AiMode::retreat, AiMode::chase},    // the rest after a hit is over
        {true, 800, AiMode::retreat, AiMode::retreat},  // not yet
        {true, 100, AiMode::chase, AiMode::chase},      // still chasing
        {true, 100, AiMode::guard, AiMode::retreat},    // back within 800 ms of a hit
    };
    for (const Case& c : cases) EXPECT_EQ(choose_mode(c.in_range, c.since_hit, c.mode), c.chosen);
}

class AirHockeyTest : public ::testing::Test, public shell::GameHarness {
protected:
    AirHockeyTest() : GameHarness({add_rooms, tile, room_name}) {}

    /// Taps at a room point of a 720 x 1280 room.
    void tap_room(Vec2 at) { tap(world().to_screen(at)); }
    /// Enters a stage in a mode and runs until the first serve.
    o_game_hockey& start_match(int mode = 0, std::string_view stage = rm_glow_stage) {
        enter(rm_menu_hockey);
        // Written after the menu is entered, because the menu sets the mode back to 0 and would
        // undo an earlier write.
        globals(world()).game_mode = mode;
        enter(stage);
        // Entering the stage already runs one step, so spawn_delay - 1 more land exactly on the
        // step of the first serve.
        steps(spawn_delay - 1);
        return the<o_game_hockey>();
    }
    // The controller is looked up again on each call, so the result follows a room restart. The
    // room must hold a controller, and `pad` may be used just while paddles exist.
    o_input_hockey& p1() { return *the<o_game_hockey>().input_p1.get(); }
    o_input_hockey& p2() { return *the<o_game_hockey>().input_p2.get(); }
    o_puck_hockey& puck() { return the<o_puck_hockey>(); }
    /// Teleports the puck and lets it move on at a velocity (px per step).
    void send_puck(Vec2 at, Vec2 velocity) {
        puck().set_position(at);
        puck().body.set_velocity(velocity);
    }
    void goal_on_top() {
        // At 40 px a step the puck goes from y 20 to about -20, over the top edge, within one
        // step.
        send_puck({360, 20}, {0, -40});
        steps(2);  // seen by the controller once it has moved
    }
    void goal_on_bottom() {
        send_puck({360, 1260}, {0, 40});
        steps(2);
    }
    /// After a goal: the pause, the new paddles and puck.
    void await_serve() { steps(goal_pause + respawn_delay + 1); }
};

TEST_F(AirHockeyTest, TheMenuButtonsChooseTheModeAndAReleaseBesideThemDoesNothing) {
    enter(rm_menu_hockey);
    int labelled = 0;
    world().each<o_button_hockey>([&](o_button_hockey& b) {
        EXPECT_EQ(b.text, b.two_players() ? "Player vs Player" : "Player vs CPU");
        ++labelled;
    });
    // Proves that the loop above visited both buttons; with none in the room its checks would pass
    // without running.
    EXPECT_EQ(labelled, 2);
    EXPECT_EQ(globals(world()).point_limit, 3);

    // Pressed and released beside it, a button only springs back.
    const Vec2 two{360, 800};
    steps(1, {touch_down(world().to_screen(two))});
    EXPECT_DOUBLE_EQ(world().last<o_button_hockey>()->scale.x, 1.45);  // 1.5, eased once
    // The finger leaves the button before it lifts, so the release lands at y 1230, outside it.
    steps(1, {touch_move(world().to_screen({360, 1230}))});
    steps(1, {touch_up(world().to_screen({360, 1230}))});
    EXPECT_EQ(world().room_name(), rm_menu_hockey);
    EXPECT_EQ(world().last<o_button_hockey>()->frame_index(), 0);

    tap_room(two);
    EXPECT_EQ(world().room_name(), rm_glow_stage);
    EXPECT_EQ(globals(world()).game_mode, 1);
    // The mode is 1 at this point, so the check after this entry shows a real reset.
    enter(rm_menu_hockey);
    EXPECT_EQ(globals(world()).game_mode, 0);  // the handler resets it
    tap_room({360, 640});
    EXPECT_EQ(world().room_name(), rm_glow_stage);
    EXPECT_EQ(globals(world()).game_mode, 0);
}

TEST_F(AirHockeyTest, TheCarouselWrapsBothWaysAndReachesEveryStage) {
    enter(rm_menu_hockey);
    auto frame = [this] { return the<obj_publi_hockey>().frame_index(); };
    // Aims at the middle of the bounding box, so the tap hits wherever the sprite's origin lies.
    auto tap_on = [this](Instance& i) { tap(world().to_screen(i.bbox().centre())); };
    // The carousel starts at frame 0 and has four frames: the fourth tap wraps from 3 to 0, and in
    // the next loop the first tap backwards wraps from 0 to 3.
    for (const int want : {1, 2, 3, 0}) {
        tap_on(the<obj_next_hockey>());
        EXPECT_EQ(frame(), want);
    }
    for (const int want : {3, 2, 1, 0}) {
        tap_on(the<obj_previus_hockey>());
        EXPECT_EQ(frame(), want);
    }
    EXPECT_TRUE(contains(sounds(), "snd_button"));
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        // A fresh menu starts at frame 0 again, so the number of taps on next equals the stage's
        // index; for stage 2, two taps and then the button that opens stages[2].
        enter(rm_menu_hockey);
        for (std::size_t i = 0; i < stage; ++i) tap_on(the<obj_next_hockey>());
        tap_on(the<obj_change_room_hockey>());
        EXPECT_EQ(world().room_name(), stages[stage]);
        EXPECT_EQ(world().count<LightBar>(), 4) << stages[stage];
        EXPECT_TRUE(world().exists<o_main_hockey>());
    }
}

TEST_F(AirHockeyTest, TheServeComesAfterSixtyStepsAndThePaddlesWaitTwentyToMove) {
    enter(rm_glow_stage);  // its first step
    // With a delay of 60, the entry counts as step 1 and these 58 bring it to 59, the last step
    // without a puck.
    steps(spawn_delay - 2);
    EXPECT_FALSE(world().exists<o_puck_hockey>());
    sounds();
    steps(1);
    ASSERT_TRUE(world().exists<o_puck_hockey>());
    EXPECT_NEAR(puck().x, 360, 1e-3);
    EXPECT_NEAR(puck().y, 640, 1e-3);
    EXPECT_TRUE(contains(sounds(), "snd_inicio_bola"));
    EXPECT_EQ(world().count<o_paddle_hockey>(), 2);
    EXPECT_FALSE(p1().ai);
    EXPECT_TRUE(p2().ai);
    // The floating-point 1280.0 matters: 1280 / 6 in integers is 213, which misses the expected
    // 213.33 by far more than the tolerance.
    EXPECT_NEAR(p1().pad->y, 1280.0 * 5 / 6, 1e-3);
    EXPECT_NEAR(p2().pad->y, 1280.0 / 6, 1e-3);
    // The start may be up to 5 px off the centre, so the movement checks below measure from the
    // paddle's actual position.
    EXPECT_LE(std::abs(p1().pad->x - 360), 5);
    EXPECT_EQ(p1().pad->frame_index(), 0);
    EXPECT_EQ(p2().pad->frame_index(), 1);

    // A key held on a fading paddle does nothing; once it has faded in, 20 px a step.
    const Vec2 start = p1().pad->position();
    steps(10, {key_down(Key::left)});
    EXPECT_NEAR(p1().pad->x, start.x, 1e-3);
    // The key stays held from the step that pressed it. These bring the total to 22 steps, past
    // the fade of 20, and the paddle has gone further than a single 20 px move.
    steps(12);
    const double moving = p1().pad->x;
    EXPECT_LT(moving, start.x - 20);
    steps(1);
    EXPECT_NEAR(p1().pad->x, moving - 20, 0.01);
    steps(1, {key_up(Key::left)});
}

TEST_F(AirHockeyTest, GoalsScoreForTheBottomAndTakeLivesForTheTop) {
    start_match();
    sounds();
    goal_on_top();
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(p1().points, 1);
    EXPECT_TRUE(contains(sounds(), "snd_goal"));
    EXPECT_TRUE(world().exists<shell::obj_fade_out>());
    EXPECT_DOUBLE_EQ(the<o_goal_title_hockey>().angle, 0);  // upright
    EXPECT_FALSE(world().exists<o_puck_hockey>());
    // The old paddles last through goal_pause - 1 steps, vanish on the next one, and are replaced
    // together with the puck one step later.
    steps(goal_pause - 1);
    EXPECT_EQ(world().count<o_paddle_hockey>(), 2);
    steps(1);
    EXPECT_EQ(world().count<o_paddle_hockey>(), 0);
    steps(1);
    EXPECT_EQ(world().count<o_paddle_hockey>(), 2);
    EXPECT_TRUE(world().exists<o_puck_hockey>());

    steps(1);
    goal_on_bottom();
    // The score counts goals of the bottom player, so a goal against that side leaves it at 1 and
    // takes one of the three lives in m_puntos.
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(p2().points, 1);
    EXPECT_EQ(the<o_game_hockey>().m_puntos, 2);
    EXPECT_DOUBLE_EQ(world().last<o_goal_title_hockey>()->angle, 180);  // read from the top
}

TEST_F(AirHockeyTest, OnlyTheTopSidesThirdGoalEndsTheMatchOnTheCompactPanel) {
    start_match();
    // Seven goals are well over the point limit of 3, yet play goes on, since the limit applies to
    // the top side's goals.
    for (int i = 0; i < 7; ++i) {
        goal_on_top();
        await_serve();
    }
    EXPECT_EQ(score(), 7);
    for (int i = 0; i < 2; ++i) {
        goal_on_bottom();
        await_serve();
    }
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    // No serve is awaited here: the third goal ends the match within the two steps the helper
    // runs.
    goal_on_bottom();
    EXPECT_TRUE(the<o_game_hockey>().game_over);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::compact);
    EXPECT_EQ(world().count<o_paddle_hockey>(), 0);
    steps(60);
    EXPECT_FALSE(world().exists<o_puck_hockey>());  // no serve after the end
    EXPECT_TRUE(panel_up());
    EXPECT_TRUE(drew("7"));

    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), rm_glow_stage);
    EXPECT_EQ(score(), 0);
    // The restart builds a new controller, so the lives are back at 3 and the score at 0.
    EXPECT_EQ(the<o_game_hockey>().m_puntos, 3);
}

TEST_F(AirHockeyTest, WhenTheAdFreeTimeRanOutTheThirdGoalLeadsToTheTimeUpRoom) {
    start_match();
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    for (int i = 0; i < 2; ++i) {
        goal_on_bottom();
        await_serve();
    }
    // The room changes within the helper's two steps, in place of the panel that ends a match
    // otherwise.
    goal_on_bottom();
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
}

TEST_F(AirHockeyTest, APuckOutOverASideWallIsServedAgainWithoutAGoal) {
    start_match();
    // The puck is placed beyond the left edge at mid-height, away from both mouths, and keeps
    // moving outward.
    send_puck({-50, 500}, {-10, 0});
    steps(1);
    EXPECT_FALSE(world().exists<o_puck_hockey>());
    EXPECT_EQ(p1().points + p2().points, 0);
    EXPECT_EQ(world().count<o_paddle_hockey>(), 2);  // the paddles stay
    // The paddles were not removed, so the new puck is there after goal_pause steps, without the
    // extra step a goal needs to replace them.
    steps(goal_pause);
    ASSERT_TRUE(world().exists<o_puck_hockey>());
    EXPECT_NEAR(puck().x, 360, 1e-3);
    EXPECT_NEAR(puck().y, 640, 1e-3);
}

TEST_F(AirHockeyTest, ThePuckPassesTheMouthsAndThePaddlesDoNot) {
    // Two-player mode keeps the computer from moving the top paddle, and the 20 steps below let
    // the paddles fade in so that they can move.
    start_match(1);
    steps(20);
    // The bottom paddle, driven hard at its mouth, stops at the rink; the puck goes through.
    world().each<o_paddle_hockey>([](o_paddle_hockey& p) { p.body.set_velocity({0, 0}); });
    const Vec2 finger = world().to_screen({360, 1100});
    steps(1, {touch_down(finger)});
    steps(20, {touch_move(world().to_screen({360, 1279}))});
    EXPECT_LT(p1().pad->y, 1180 - 40);
    // At 30 px a step the puck passes 1150 and 1180 and gets to about 1210 in three steps, beyond
    // the edge at 1180 that held the paddle back.
    send_puck({360, 1120}, {0, 30});
    steps(3);
    EXPECT_EQ(p2().points, 1);
    steps(1, {touch_up(finger)});
}

TEST_F(AirHockeyTest, TwoPlayersEachCaptureTheirOwnTouchAtOnce) {
    start_match(1);
    EXPECT_FALSE(p2().ai);
    steps(20);
    const Vec2 top = world().to_screen({200, 300}), bottom = world().to_screen({500, 1000});
    // A touch belongs to the half it starts in: touch 0 at y 300 goes to the top player and touch
    // 1 at y 1000 to the bottom one. `device` holds the touch's index, or -1 when there is none.
    steps(1, {touch_down(top, 0), touch_down(bottom, 1)});
    EXPECT_EQ(p2().device, 0);
    EXPECT_EQ(p1().device, 1);
    // Neither paddle is capped here, so both reach their finger's own position within the two
    // steps, whatever their offset was at the press.
    steps(2, {touch_move(world().to_screen({150, 250}), 0), touch_move(world().to_screen({550, 1050}), 1)});
    EXPECT_NEAR(p2().pad->x, 150, 1);
    EXPECT_NEAR(p2().pad->y, 250, 1);
    EXPECT_NEAR(p1().pad->x, 550, 1);
    EXPECT_NEAR(p1().pad->y, 1050, 1);
    // A finger that wanders into the other half keeps its capture; the paddle stays in its own half.
    steps(3, {touch_move(world().to_screen({360, 1100}), 0)});
    EXPECT_EQ(p2().device, 0);
    // The finger is at y 1100, but the paddle stops at the middle line, 640, with 1 px of
    // tolerance.
    EXPECT_LE(p2().pad->y, 640 + 1);
    steps(1, {touch_up(world().to_screen({360, 1100}), 0), touch_up(bottom, 1)});
    EXPECT_EQ(p2().device, -1);
    EXPECT_EQ(p1().device, -1);
}

TEST_F(AirHockeyTest, TheComputerChasesAtOnceThenRetreatsAfterAHitAndGuardsWhenThePuckIsAway) {
    start_match();
    steps(21);
    EXPECT_EQ(p2().mode, AiMode::chase);  // the served puck lies on its half's edge
    bool retreated = false;
    // Stops at the first retreat, since the mode can change again on later steps; 200 steps bound
    // the wait.
    for (int i = 0; i < 200 && !retreated; ++i) {
        steps(1);
        retreated = p2().mode == AiMode::retreat;
    }
    EXPECT_TRUE(retreated);
    EXPECT_GT(p2().ai_hit_time, 0);
    send_puck({200, 1000}, {0, 0});
    steps(1);
    EXPECT_EQ(p2().mode, AiMode::guard);
    // On guard the paddle aims at the puck's x on its own starting row, 1280 / 6.
    EXPECT_EQ(p2().targ, (Vec2{200, 1280.0 / 6}));
    steps(60);
    EXPECT_NEAR(p2().pad->x, 200, 2);
    EXPECT_LE(p2().pad->y, 640);
}

TEST_F(AirHockeyTest, TheSnowShowersRiseOrFallToTheirSoundsAndTheTapSignEndsThem) {
    o_game_hockey& game = start_match();
    steps(600);
    EXPECT_FALSE(game.snowing());  // nothing in the match starts them
    sounds();
    ParticleSystems& ps = world().particles();
    const int before = ps.particle_count();
    game.snow_win.start(1);
    steps(60);
    EXPECT_TRUE(game.snowing());
    EXPECT_TRUE(contains(sounds(), "snd_gano"));
    EXPECT_GT(ps.particle_count(), before + 100);
    // The win shower's flakes come up from below the rink, the loss shower's down from above it.
    auto flakes_in_half = [&](bool lower) {
        // Counts just the snow's own system, so other effects do not distort the result. A flake
        // at exactly y 640 belongs to the upper half.
        const ParticleSystemId sys = game.snow_system();
        int seen = 0;
        for (int i = 0; i < ps.particle_count(sys); ++i) {
            const ParticleView p = ps.particle(sys, i);
            if ((p.position.y > 640) == lower) ++seen;
        }
        return seen;
    };
    EXPECT_GT(flakes_in_half(true), 100);
    // After 60 steps the rising flakes have not yet crossed the middle, which makes the empty
    // upper half proof of their direction.
    EXPECT_EQ(flakes_in_half(false), 0);
    game.snow_loss.start(1);
    steps(60);
    EXPECT_TRUE(contains(sounds(), "snd_perdio"));
    EXPECT_TRUE(game.snowing());
    EXPECT_GT(flakes_in_half(false), 100);
    // The tap sign clears the rink and, on a release of the first touch, ends the shower.
    world().create<obj_tap_continue>(360.0, 900.0);
    EXPECT_FALSE(world().exists<o_puck_hockey>());
    EXPECT_FALSE(world().exists<o_paddle_hockey>());
    tap_room({360, 900});
    EXPECT_FALSE(game.snowing());
}

TEST_F(AirHockeyTest, TheBotScoresAgainstTheComputerOnMostSeeds) {
    const int scored = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
        .limit = 20000,
        .mark = [this](int) { return score() >= 1; },
    });
    EXPECT_GE(scored, 6);
}

TEST_F(AirHockeyTest, APlayerWhoStaysInACornerLosesThroughThePanelAndGoesBack) {
    start_match();
    steps(20);
    const Vec2 corner = world().to_screen({80, 1120});
    steps(1, {touch_down(world().to_screen(p1().pad->position()))});
    steps(1, {touch_move(corner)});
    for (int i = 0; i < 20000 && !panel_up(); ++i) {
        // Replacing the paddles after a goal drops the capture, so the finger must lift, press on
        // the new paddle and drag it to the corner again. Existence is tested first because `pad`
        // is read inside and there are no paddles during part of the pause.
        if (world().exists<o_paddle_hockey>() && p1().device < 0) {
            steps(1, {touch_up(corner)});
            steps(1, {touch_down(world().to_screen(p1().pad->position()))});
            steps(1, {touch_move(corner)});
        }
        steps(1);
    }
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(p2().points, 3);
    EXPECT_EQ(score(), 0);
    // The finger is still down from the loop and has to lift before the panel can be tapped.
    steps(1, {touch_up(corner)});
    key(Key::backspace);  // ignored while the panel is up
    EXPECT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::restart);
    ASSERT_EQ(world().room_name(), rm_glow_stage);
    EXPECT_FALSE(panel_up());
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(the<o_game_hockey>().m_puntos, 3);
    steps(spawn_delay);
    EXPECT_TRUE(world().exists<o_puck_hockey>());  // a fresh match serves again
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(AirHockeyTest, TheBackKeyLeavesTheMenuAndTheStagesForTheLauncher) {
    for (const std::string_view room : {rm_menu_hockey, rm_foot_2_hockey}) {
        enter(room);
        // 70 steps pass the serve at 60, so in the stage the key is tried during play and not just
        // before it.
        steps(70);
        key(Key::backspace);
        EXPECT_EQ(world().room_name(), shell::room_names::launcher) << room;
    }
}

TEST_F(AirHockeyTest, RandomTouchesFindNoCrash) {
    // Fixed seeds make a failing run repeatable; the test passes by getting through all the steps.
    for (const std::uint64_t seed : {5, 6}) monkey(6000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::air_hockey
