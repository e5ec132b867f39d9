// Rise up from the title to the panel and the win screen: the turret's aim, every stage's wave, the drag,
// the clocks, the balloon's end, the menu icon, the power-up and its turret, the win, the bot and a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "games/arcade/rise_up/objects.h"
#include "games/arcade/rise_up/rise_up.h"
#include "games/arcade/rise_up/rules.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::rise_up {
namespace {

TEST(RiseUpRules, TheTurretFacesTheFingerMirroredAndTurnsTenDegreesAStep) {
    // A finger straight below makes it face up; to the right, right; above, down.
    struct Case {
        double finger_direction;  // degrees counter-clockwise
        Vec2 faces;
    };
    for (const Case c : {Case{270, {0, -1}}, Case{0, {1, 0}}, Case{90, {0, 1}}}) {
        // The rotation starts equal to the finger's direction, so turn_toward finds no difference
        // and leaves it: for 270 the remainder is 540 mod 360 = 180, and 180 - 180 is 0. What is
        // checked is then the mirrored facing alone.
        double r = c.finger_direction;
        const Vec2 f = facing(turn_toward(r, c.finger_direction));
        EXPECT_NEAR(f.x, c.faces.x, 1e-9) << c.finger_direction;
        EXPECT_NEAR(f.y, c.faces.y, 1e-9) << c.finger_direction;
    }
    // 0 - 90 + 540 = 450 leaves 90, which is 90 short of 180; the clamp cuts that to -10, and 0 +
    // 10 = 10. The next case is within the limit, so it arrives exactly.
    EXPECT_DOUBLE_EQ(turn_toward(0, 90), 10);
    EXPECT_DOUBLE_EQ(turn_toward(0, 5), 5);
    EXPECT_DOUBLE_EQ(turn_toward(10, 350), 0);  // the shorter way round
    // The result is not brought back under 360: a rotation may grow past a full turn, and only
    // differences matter.
    EXPECT_DOUBLE_EQ(turn_toward(350, 20), 360);
    // Wound round the other way past -540 (it faces 120), it still turns toward 0, not away.
    EXPECT_DOUBLE_EQ(turn_toward(-600, 0), -610);
    // Here -535 leaves -175, raised to 185, so the turn is 5 and ends on -1080, three whole turns
    // below 0.
    EXPECT_DOUBLE_EQ(turn_toward(-1075, 0), -1080);
    EXPECT_EQ(stage_begins(1), 1000);
    EXPECT_EQ(stage_begins(2), 2200);
    // 1000 + 1200 * 19, the first stage being shorter than the others.
    EXPECT_EQ(stage_begins(20), 23800);
    EXPECT_EQ(pyramid(8, 0), (Vec2{457 - 37 * 7, -448 + 64 * 7}));
    EXPECT_EQ(finish_spike(0), finish_spike(15));  // the first five places hold two
    // Piece 7 is column 2, row 1: 300 + 140 across and -150 + 70 down.
    EXPECT_EQ(grid(7), (Vec2{440, -80}));
}

class RiseUpTest : public ::testing::Test, public shell::GameHarness {
protected:
    RiseUpTest() : GameHarness({add_rooms, tile, room_name}) {}
    obj_proteccion_rise& shield() { return the<obj_proteccion_rise>(); }
    // Null before the first drag and after the balloon is lost, so it returns a pointer that tests
    // can check.
    obj_control_rise* controller() { return world().first<obj_control_rise>(); }
    /// Presses at a screen point and keeps the finger there.
    void hold(Vec2 at) { steps(1, {touch_down(at)}); }
    // Leaves the finger down on the shield. The press makes the controller, and the extra step
    // lets its one-step clocks fire, so the first wave is already falling on return; tests that
    // want an empty room call clear_obstacles next.
    void start_play() {
        hold(shield_start);
        world().step();
        ASSERT_NE(controller(), nullptr);
    }
    void clear_obstacles() { world().destroy_all<Obstacle>(); }
};

TEST_F(RiseUpTest, EveryStagesWaveFallsWithoutFault) {
    // The delay is what drop_stage_wave returns: steps to the next wave, or -1 for none.
    struct Wave {
        int stage;
        int delay;
    };
    const Wave waves[] = {{0, 200}, {1, 200},  {2, 200}, {3, 30},   {4, 200}, {5, 200},  {6, 5},   {7, 15},
                          {8, 30},  {9, 30},   {10, 30}, {11, 8},   {12, 10}, {13, 200}, {14, 30}, {15, 200},
                          {16, 60}, {17, 200}, {18, 15}, {19, 150}, {20, -1}, {21, -1}};
    for (const Wave w : waves) {
        // Each stage gets a fresh room and its own fixed seed, so a failure repeats and no earlier
        // wave disturbs the count.
        reopen(static_cast<std::uint64_t>(w.stage) + 1);
        world().step();
        // Taken after one step, so that what the room makes on opening is not counted as part of
        // the wave.
        const int before = world().instance_count();
        EXPECT_EQ(drop_stage_wave(world(), w.stage), w.delay) << w.stage;
        const int made = world().instance_count() - before;
        // Stage 20 drops the finish spikes; past it there is nothing left to drop.
        if (w.stage <= 20) {
            EXPECT_GT(made, 0) << w.stage;
        } else {
            EXPECT_EQ(made, 0);
        }
        // Lets the pieces fall and collide for a while, to bring out faults that making them would
        // not.
        for (int i = 0; i < 240; ++i) world().step();
    }
}

TEST_F(RiseUpTest, WavesMakeWhatTheirStagesSay) {
    world().step();
    drop_stage_wave(world(), 4);
    EXPECT_EQ(world().count<obj_line_rise>(), 40);
    EXPECT_EQ(world().count<obj_power_rise>(), 1);
    // No step runs between these waves, so nothing has moved or left yet and the counts are exact.
    drop_stage_wave(world(), 17);
    EXPECT_EQ(world().count<obj_small_cuadros_lados>(), 12);
    EXPECT_EQ(world().count<obj_block_honey>(), 15);
    drop_stage_wave(world(), 20);
    EXPECT_EQ(world().count<obj_spike_rise_finish>(), 20);
    // Nothing catches the spikes here.
    world().destroy_all<obj_proteccion_rise>();
    // While a turret is up no power-up falls.
    world().destroy_all<obj_power_rise>();
    // The power-ups of the earlier waves are gone by now, so one found after stage 10's wave could
    // only be its own.
    world().create<obj_shooter_rise>(turret_at);
    drop_stage_wave(world(), 10);
    EXPECT_FALSE(world().exists<obj_power_rise>());
    // The twelve side squares of stage 17 push one another apart; once wholly outside the room they go, and
    // what falls below 1650 goes too, but the finish spikes stay.
    for (int i = 0; i < 1500; ++i) world().step();
    // 1500 steps are enough for the slow, strongly damped pieces to get out of the room too.
    EXPECT_FALSE(world().exists<obj_small_cuadros_lados>());
    EXPECT_FALSE(world().exists<obj_line_rise>());
    EXPECT_EQ(world().count<obj_spike_rise_finish>(), 20);
}

TEST_F(RiseUpTest, TheFirstDragStartsPlayAndTheClocks) {
    // Without a touch the title stays up, and no controller exists to run the clocks.
    steps(3);
    EXPECT_TRUE(drew("PROTECT"));
    EXPECT_EQ(controller(), nullptr);
    hold(shield_start);
    EXPECT_FALSE(the<obj_player_globo>().start);
    ASSERT_NE(controller(), nullptr);  // made in the step of the first drag
    EXPECT_EQ(score(), 0);
    world().step();
    EXPECT_EQ(score(), 1);  // one step after it
    EXPECT_TRUE(world().exists<obj_circle_rise>());
    // The first point came at step 1 and the next is due score_every = 60 steps later: 59 steps
    // change nothing, and the one after scores.
    for (int i = 0; i < 59; ++i) world().step();
    EXPECT_EQ(score(), 1);
    world().step();
    EXPECT_EQ(score(), 2);
    EXPECT_EQ(controller()->estados, 0);
    // 61 steps have passed since the controller was made, so 938 more reach step 999, the last of
    // stage 0. The next step begins stage 1.
    for (int i = 0; i < 1000 - 61 - 1; ++i) world().step();
    EXPECT_EQ(controller()->estados, 0);
    world().step();
    EXPECT_EQ(controller()->estados, 1);
    EXPECT_TRUE(drew("STAGE"));
    EXPECT_TRUE(drew("SCORE"));
    // The key raises the stage at once, without waiting for the clock.
    key(Key::up);
    EXPECT_EQ(controller()->estados, 2);
}

TEST_F(RiseUpTest, ADragMovesTheShieldByTheFingersMotionWithinTheRoom) {
    world().step();
    const Vec2 start = shield().position();
    // Pressing far away must not make the shield jump to the finger; only later motion counts.
    hold({100, 300});  // far from the shield
    steps(2);
    EXPECT_NEAR(shield().x, start.x, 1);
    EXPECT_NEAR(shield().y, start.y, 1);
    // The finger goes 50 right and 50 up, and the shield must do the same from where it stood.
    steps(3, {touch_move({150, 250})});
    EXPECT_NEAR(shield().x, start.x + 50, 1);
    EXPECT_NEAR(shield().y, start.y - 50, 1);
    // Dragged past the corner it keeps 15 px inside the room.
    steps(30, {touch_move({-600, -1500})});
    // The finger has moved by (-700, -1800) in all, which would carry the shield from (450, 1080)
    // to (-250, -720); both coordinates stop at the margin instead.
    EXPECT_NEAR(shield().x, shield_margin, 1);
    EXPECT_NEAR(shield().y, shield_margin, 1);
    // Let go, it stays.
    steps(1, {touch_up({-600, -1500})});
    steps(30);
    EXPECT_NEAR(shield().x, shield_margin, 1);
}

TEST_F(RiseUpTest, AnObstacleOnTheBalloonEndsTheRoundAndNothingStartsAgain) {
    start_play();
    clear_obstacles();
    const Vec2 balloon = the<obj_player_globo>().position();
    // Placed just above the balloon in a cleared room, so this circle is what strikes it.
    world().create<obj_circle_rise>(balloon + Vec2{0, -70});
    // Ends as soon as the balloon is gone, with 60 steps as the limit if the hit never comes.
    for (int i = 0; i < 60 && world().exists<obj_player_globo>(); ++i) world().step();
    EXPECT_FALSE(world().exists<obj_player_globo>());
    ASSERT_TRUE(world().exists<obj_explosion_rise>());
    EXPECT_DOUBLE_EQ(the<obj_explosion_rise>().scale.x, 2);
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_EQ(controller(), nullptr);
    EXPECT_TRUE(shell::shell(world()).game_over);
    // Lifting the finger and pressing again is what began play before. After a loss it must
    // neither bring a controller back nor add to the score.
    const double reached = score();
    steps(1, {touch_up(shield_start)});
    hold(shield_start);
    steps(100);
    EXPECT_EQ(controller(), nullptr);
    EXPECT_EQ(score(), reached);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::full);
    steps(1, {touch_up(shield_start)});
    // The panel's restart opens the same room with the score at 0 and a new balloon.
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(world().exists<obj_player_globo>());
}

TEST_F(RiseUpTest, AHitWithTheAdFreeTimeRunOutGoesToTheTimeUpRoom) {
    start_play();
    clear_obstacles();
    // The same hit as in the test above, but with this state set it leads to another room and
    // game_over stays false.
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    world().create<obj_circle_rise>(the<obj_player_globo>().position() + Vec2{0, -70});
    steps(30);
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
    EXPECT_FALSE(shell::shell(world()).game_over);
}

TEST_F(RiseUpTest, TheMenuIconEndsTheRoundWithTheBalloonIntactAndTheWavesGoOn) {
    start_play();
    // The finger must be lifted first, or the touch on the icon would not be a new press.
    steps(1, {touch_up(shield_start)});
    steps(5);
    EXPECT_TRUE(world().exists<obj_fake_proteccion>());
    hold({450, 60});
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_TRUE(world().exists<obj_player_globo>());
    ASSERT_NE(controller(), nullptr);
    clear_obstacles();
    // Stage 0 drops a wave every 200 steps, so 205 steps on a cleared room are sure to include one
    // if the wave clock still runs.
    steps(205);
    EXPECT_TRUE(world().exists<Obstacle>());  // a new wave fell behind the panel
}

TEST_F(RiseUpTest, ThePowerUpBringsATurretThatFiresAndLastsTwentyFiveSeconds) {
    start_play();
    clear_obstacles();
    // Laid right on the shield, so they meet within the next two steps.
    world().create<obj_power_rise>(shield().position());
    world().step();
    world().step();
    EXPECT_FALSE(world().exists<obj_power_rise>());
    ASSERT_TRUE(world().exists<obj_shooter_rise>());
    // A Ref reads as null once its object is destroyed, so the loop below can watch for the
    // turret's end.
    const Ref<obj_shooter_rise> turret(the<obj_shooter_rise>());
    EXPECT_EQ(turret->position(), turret_at);
    int bullets = 0;
    // One shot every 3 steps makes 8 in 24. Obstacles are cleared each step because a bullet that
    // hits one is destroyed and would spoil the count.
    for (int i = 0; i < 24; ++i) {
        clear_obstacles();
        world().step();
        bullets = std::max(bullets, world().count<obj_bullet_rise>());
    }
    EXPECT_GE(bullets, 7);
    EXPECT_LE(bullets, 8);
    // A bullet that meets an obstacle bursts with it.
    auto& bullet = *world().last<obj_bullet_rise>();
    world().create<obj_small_cuadros>(bullet.position());
    world().step();
    EXPECT_TRUE(world().exists<obj_explosion_rise>());
    // What falls onto the turret itself is smashed, without a bullet.
    world().destroy_all<obj_explosion_rise>();
    // Held by Ref so that this very square is checked, whatever other obstacles are about.
    const Ref<obj_small_cuadros> on_it(world().create<obj_small_cuadros>(turret->position()));
    world().step();
    EXPECT_FALSE(on_it.get());
    EXPECT_FALSE(world().exists<obj_explosion_rise>());
    // Steps the turret has already lived: 24 in the loop above, one for each of the two hits, and
    // one of the two that brought it.
    int lived = 27;
    // The cap makes a turret that never runs out fail the check below and not hang the test.
    while (turret.get() && lived < 2000) {
        clear_obstacles();
        world().step();
        ++lived;
    }
    // The first second is counted off after one step and the other 24 take 60 steps each, 1441 in
    // all.
    EXPECT_NEAR(lived, 1 + 24 * 60, 2);
    EXPECT_TRUE(world().exists<obj_proteccion_rise>());
}

TEST_F(RiseUpTest, AFinishSpikeCaughtWinsAndTheRestartKeepsTheScore) {
    start_play();
    clear_obstacles();
    // Lets the score rise, so that keeping it can be told from a reset to 0.
    steps(120);
    const double reached = score();
    // Put up before the win so that it is still running afterwards and later expires on the win
    // screen.
    world().create<obj_shooter_rise>(turret_at);
    // Touches the shield from the start, so the catch takes no more than the two steps below.
    world().create<obj_spike_rise_finish>(shield().position());
    world().step();
    world().step();
    EXPECT_FALSE(world().exists<obj_proteccion_rise>());
    EXPECT_FALSE(world().exists<obj_spike_rise_finish>());
    EXPECT_TRUE(world().state<RiseState>().won);
    steps(120);
    EXPECT_EQ(score(), reached);  // the score clock stopped
    EXPECT_TRUE(drew("YOU WON!!"));
    EXPECT_TRUE(drew("RESTART GAME"));
    // The turret runs out after the win and brings no shield: the win screen stays.
    for (int i = 0; i < 25 * 60 + 10; ++i) {
        clear_obstacles();
        world().step();
    }
    EXPECT_FALSE(world().exists<obj_shooter_rise>());
    EXPECT_FALSE(world().exists<obj_proteccion_rise>());
    EXPECT_TRUE(drew("YOU WON!!"));
    // start_play left the finger down; it must come up so that the tap is a fresh press. The point
    // tapped is the restart picture's own.
    steps(1, {touch_up(shield_start)});
    tap({450, 1125});
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_TRUE(world().exists<obj_proteccion_rise>());
    // This restart stays within the round: a new shield, the old score and no panel.
    EXPECT_EQ(score(), reached);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
}

TEST_F(RiseUpTest, AFinishSpikeOnTheBalloonEndsTheRound) {
    start_play();
    steps(1, {touch_up(shield_start)});
    // Moved only after the finger is up, and well out of the spike's way, so the spike reaches the
    // balloon.
    shield().set_position({100, 300});
    clear_obstacles();
    world().create<obj_spike_rise_finish>(the<obj_player_globo>().position() + Vec2{0, -90});
    // Short of the 200 steps to the next wave, so no other obstacle can end the round.
    steps(40);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
}

TEST_F(RiseUpTest, TheBotReachesStageTwo) {
    int most = 0;
    auto stage = [this] {
        const auto* c = world().first<obj_control_rise>();
        // Without a controller the stage reads as -1, so a lost or unstarted round never passes
        // for stage 2.
        return c ? c->estados : -1;
    };
    // Counts the seeds whose mark came true within the limit, 2200 + 200 steps; the bot may fail
    // on two of the six.
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6},
                               .limit = stage_begins(2) + 200,
                               .mark =
                                   [&](int) {
                                       most = std::max(most, world().instance_count());
                                       return stage() >= 2;
                                   },
                               .start =
                                   [&](std::uint64_t seed) {
                                       reopen(seed);
                                       // Reset for each seed, since the highest count is checked
                                       // round by round.
                                       most = 0;
                                   },
                               .tell =
                                   [&] {
                                       return "stage " + std::to_string(stage()) + ", at most " +
                                              std::to_string(most) + " instances";
                                   },
                               .check =
                                   [&](std::uint64_t seed) {
                                       // A bound on how many instances are alive at once; it would
                                       // be passed if fallen pieces piled up outside the room.
                                       EXPECT_LT(most, 400) << seed;  // what falls out of the room goes
                                   }});
    EXPECT_GE(reached, 4);
}

TEST_F(RiseUpTest, ThroughTheBotsRoundsTheBalloonStaysOnItsSupport) {
    // Obstacles knock the balloon about, but its pin to the support holds.
    double farthest = 0;
    // The count it returns is not used: mark is false throughout, so no round stops early for
    // success and the distance is sampled as long as possible.
    trial(
        {.make_bot = make_bot,
         .seeds = {1, 2, 3, 4},
         .limit = stage_begins(2),
         .mark =
             [&](int) {
                 const auto* support = world().first<obj_soporte_globo>();
                 const auto* balloon = world().first<obj_player_globo>();
                 // A hit destroys the balloon, so steps without it are left out.
                 if (support && balloon)
                     farthest = std::max(farthest, point_distance(support->position(), balloon->position()));
                 return false;
             },
         .tell = [&] { return "the balloon at most " + std::to_string(farthest) + " px off its support"; }});
    EXPECT_LT(farthest, 4);
}

TEST_F(RiseUpTest, PoorPlayLosesThroughThePanelAndBackLeaves) {
    // The shield parked in a corner while the waves fall.
    const auto lose = [this] {
        hold(shield_start);
        // Moving by (-350, 420) takes the shield from (450, 1080) to (100, 1500), below and well
        // to the side of the balloon.
        steps(3, {touch_move({100, 1500})});
        steps(1, {touch_up({100, 1500})});
        for (int i = 0; i < 3000 && !panel_up(); ++i) world().step();
        // A failed ASSERT in the lambda returns from the lambda only; the test itself goes on and
        // reports whatever follows.
        ASSERT_TRUE(panel_up());
    };
    lose();
    EXPECT_GT(score(), 0);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_EQ(score(), 0);  // the panel's restart clears what the win screen's keeps
    // After the restart the room waits on its title again, with no controller until a drag.
    EXPECT_FALSE(world().exists<obj_control_rise>());
    EXPECT_TRUE(the<obj_player_globo>().start);
    // Losing a second time shows that the restarted room can be played through like the first.
    lose();
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(RiseUpTest, RandomTouchesFindNoCrash) {
    // Fixed seeds, so a crash can be brought about again.
    for (const std::uint64_t seed : {5, 6}) monkey(3000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::rise_up
