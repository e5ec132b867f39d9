// No stop ball from the title to the panel: the difficulty, the items, the laser's reflections, the stream
// and its return, the hits, the end of round by the bottom line and by the menu icon, the bot and a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "games/blocks/no_stop_ball/no_stop_ball.h"
#include "games/blocks/no_stop_ball/objects.h"
#include "games/blocks/no_stop_ball/rules.h"
#include "runtime/collision.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::no_stop_ball {
namespace {

TEST(NoStopBallRules, EachExtraBallRaisesTheDifficultyUpToItsCaps) {
    Difficulty d;
    EXPECT_EQ(d.shot_wait(), 6);
    EXPECT_EQ(d.stage(), 1);
    EXPECT_DOUBLE_EQ(d.row_period(), 206);
    for (int i = 0; i < 1000; ++i) d.raise();
    // The wait stops at the first value not above 1, and a shot always waits one step at least.
    EXPECT_LE(d.cad, 1);
    EXPECT_GT(d.cad, 0.79);
    EXPECT_EQ(d.shot_wait(), 1);
    EXPECT_GE(d.maxvida, 50);
    EXPECT_LT(d.maxvida, 50.2);
    EXPECT_EQ(d.stage(), 5);
    EXPECT_GE(d.downsp, 10);
    EXPECT_LT(d.downsp, 10.02);
    d.cad = 0.2;
    EXPECT_EQ(d.shot_wait(), 1);
}

TEST(NoStopBallRules, TheItemTableHasNoLaserWhileTheLaserRuns) {
    for (const bool laser : {false, true}) {
        std::array<int, 5> counts{};
        for (int pick = 0; pick < item_entries(laser); ++pick)
            ++counts[static_cast<int>(item_for(pick, laser))];
        EXPECT_EQ(counts, (std::array<int, 5>{17, 3, 2, 1, laser ? 0 : 3})) << laser;
    }
}

LaserWall box_wall(Rect r, double angle = 0) {
    return {.angle = angle,
            .contains = [r](Vec2 p) { return r.contains(p); },
            .box_contains = [r](Vec2 p) { return r.contains(p); },
            .position = r.centre()};
}

TEST(NoStopBallRules, TheLaserMirrorsOffUprightWallsAndItsReflectionsAreBounded) {
    EXPECT_DOUBLE_EQ(reflect(30, 0), 150);
    EXPECT_DOUBLE_EQ(reflect(200, 0), 340);
    EXPECT_DOUBLE_EQ(reflect(90, 0), 90);

    const std::vector<LaserWall> walls{box_wall({-64, 0, 0, 1280}), box_wall({720, 0, 784, 1280})};
    // Aimed up and to the right, it meets the right wall and comes back up and to the left.
    auto path = trace_laser({360, 1136}, 60, laser_length, walls);
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(path[0].spark.x, 720);
    EXPECT_GT(path[0].spark.x, 710);
    const Vec2 second = path[1].to - path[1].from;
    EXPECT_LT(second.x, 0);
    EXPECT_LT(second.y, 0);

    // A ray that starts inside a wall makes one piece and stops.
    path = trace_laser({740, 600}, 0, laser_length, walls);
    EXPECT_EQ(path.size(), 1u);
    // A ray nearly level between two close walls would bounce for ever; it stops after the bound.
    const std::vector<LaserWall> narrow{box_wall({-64, 0, 0, 1280}), box_wall({30, 0, 94, 1280})};
    path = trace_laser({15, 600}, 0.01, 1e9, narrow);
    EXPECT_EQ(path.size(), static_cast<std::size_t>(most_reflections + 1));
}

class NoStopBallTest : public ::testing::Test, public shell::GameHarness {
protected:
    NoStopBallTest() : GameHarness({add_rooms, tile, room_name}) {}

    ocanon_nostop& cannon() { return the<ocanon_nostop>(); }
    NoStopState& st() { return nostop(world()); }
    /// Room px to the screen px that the moves take.
    Vec2 screen(Vec2 room) { return world().to_screen(room); }
    /// Starts the round with a press outside the firing zone, and keeps the rows away.
    void start_without_rows() {
        tap(screen({360, 50}));
        world().destroy_all<ogencuadro_nostop>();
        world().destroy_all<ocuadro_nostop>();
        steps(1);
    }
    /// A block that stands at `at` once it has made its shift of half a column.
    ocuadro_nostop& block_at(Vec2 at, int vida, Item item = Item::none, int frame = 2) {
        auto& b = world().create<ocuadro_nostop>(at - Vec2{row_shift, 0});
        b.vida = vida;
        b.item = item;
        b.frame = frame;
        return b;
    }
};

TEST_F(NoStopBallTest, TheTitleWaitsAndThePressThatStartsAlsoFires) {
    steps(30);
    EXPECT_FALSE(world().exists<ogencuadro_nostop>());
    EXPECT_FALSE(world().exists<obala_nostop>());
    EXPECT_TRUE(the<owall_nostop>().play);
    EXPECT_DOUBLE_EQ(cannon().aim, 90);
    steps(1, {touch_down(screen({200, 700}))});
    EXPECT_FALSE(the<owall_nostop>().play);
    EXPECT_TRUE(cannon().empezar);
    EXPECT_EQ(world().count<ogencuadro_nostop>(), 1);
    EXPECT_EQ(world().count<obala_nostop>(), 1);
    EXPECT_EQ(cannon().bolas, magazine - 1);
    // The first row comes a step later, on the seven columns, each block shifted by half a column once.
    steps(3);
    world().each<ocuadro_nostop>([](ocuadro_nostop& b) {
        const double column = (b.x - row_shift) / column_pitch;
        EXPECT_NEAR(column, std::round(column), 1e-9);
        EXPECT_GE(b.bbox().left, 0);
        EXPECT_LE(b.bbox().right, 720);
    });
}

TEST_F(NoStopBallTest, TheMagazineEmptiesAndTheCannonTurnsWithoutFiring) {
    start_without_rows();
    steps(60, {touch_down(screen({360, 200}))});
    EXPECT_EQ(cannon().bolas, 0);
    EXPECT_EQ(world().count<obala_nostop>(), magazine);
    steps(1, {touch_move(screen({100, 600}))});
    EXPECT_NEAR(cannon().aim, point_direction(cannon().position(), {100, 600}), 0.5);
    EXPECT_EQ(world().count<obala_nostop>(), magazine);
}

TEST_F(NoStopBallTest, ABallFiredStraightUpTurnsAtTheCeilingAndComesHome) {
    start_without_rows();
    steps(1, {touch_down(screen({360, 500}))});
    steps(1, {touch_up(screen({360, 500}))});
    ASSERT_EQ(world().count<obala_nostop>(), 1);
    auto& ball = the<obala_nostop>();
    double highest = ball.y;
    int steps_run = 0;
    while (world().exists<obala_nostop>() && steps_run++ < 600) {
        highest = std::min(highest, ball.y);
        steps(1);
    }
    EXPECT_FALSE(world().exists<obala_nostop>());
    EXPECT_LE(highest, ceiling);
    EXPECT_GT(highest, ceiling - ball_speed - 1);
    EXPECT_EQ(cannon().bolas, magazine);
}

TEST_F(NoStopBallTest, BallsThatComeDownAnywhereRollHomeAndRefillTheMagazine) {
    start_without_rows();
    cannon().bolas = 0;
    for (const double x : {30.0, 200.0, 500.0, 690.0}) {
        auto& ball = world().create<obala_nostop>({x, 900});
        ball.motion_set(280, ball_speed);
    }
    steps(200);
    EXPECT_FALSE(world().exists<obala_nostop>());
    EXPECT_EQ(cannon().bolas, 4);
}

TEST_F(NoStopBallTest, BallsStayBetweenTheWallsAtFullSpeed) {
    start_without_rows();
    for (int a = 5; a < 180; a += 10) {
        auto& ball = world().create<obala_nostop>({360, 600});
        ball.motion_set(a, ball_speed);
    }
    for (int i = 0; i < 300; ++i) {
        steps(1);
        // A ball may dip into a wall for a step, never through it.
        world().each<obala_nostop>([](obala_nostop& b) {
            EXPECT_GT(b.x, -ball_speed);
            EXPECT_LT(b.x, 720 + ball_speed);
        });
    }
    world().each<obala_nostop>([](obala_nostop& b) {
        EXPECT_TRUE((Rect{0, 0, 720, 1280}.contains(b.position())));
    });
}

TEST_F(NoStopBallTest, AHitTakesAPointAndABigBallOnOnePointScoresTwoAndBreaksIt) {
    start_without_rows();
    auto& tough = block_at({360, 500}, 5);
    auto& ball = world().create<obala_nostop>({360, 620});
    ball.motion_set(90, ball_speed);
    steps(3);
    EXPECT_EQ(tough.vida, 4);
    EXPECT_EQ(score(), 1);
    EXPECT_GT(ball.vspeed(), 0);  // bounced back down
    EXPECT_TRUE(ball.recoger);

    auto& weak = block_at({150, 500}, 1, Item::extra_ball);
    const InstanceId weak_id = weak.id();
    auto& big = world().create<obala_nostop>({150, 620});
    big.make_big();
    big.motion_set(90, ball_speed);
    const int total = cannon().totalbolas;
    int n = 0;
    while (weak.vida > 0 && n++ < 10) steps(1);
    EXPECT_EQ(weak.vida, -1);
    EXPECT_EQ(score(), 3);
    EXPECT_TRUE(weak.desaparecer);
    EXPECT_GE(world().count<obj_particula_ball_nostop>(), 20);
    const int balls = world().count<obala_nostop>();
    steps(4);  // it shrinks away and gives its extra ball
    EXPECT_EQ(world().find(weak_id), nullptr);
    EXPECT_EQ(world().count<obala_nostop>(), balls + 1);
    EXPECT_EQ(cannon().totalbolas, total + 1);
    EXPECT_NEAR(st().difficulty.cad, 5.8, 1e-9);
    EXPECT_NEAR(st().difficulty.maxvida, 10.2, 1e-9);
}

TEST_F(NoStopBallTest, ABallMadeInsideABlockIsPushedOutAndHitsItOnce) {
    start_without_rows();
    auto& b = block_at({360, 500}, 9);
    auto& ball = world().create<obala_nostop>({370, 505});
    ball.motion_set(270, ball_speed);
    steps(6);
    EXPECT_EQ(b.vida, 8);
    EXPECT_FALSE(ball.bbox().overlaps(b.bbox()));
}

TEST_F(NoStopBallTest, APlacedMirrorTurnsTheLaserAndTheBallsLikeAWall) {
    start_without_rows();
    // A short mirror at 45 degrees straight above the cannon, as a room may stand one.
    auto& mirror = world().create<owall2_laser>({360, 600});
    mirror.scale = {0.5, 0.1};
    mirror.angle = 45;
    cannon().aim = 90;
    const std::vector<LaserSegment> path = cannon().laser_path();
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(path[0].spark.x, 360, 1e-6);
    EXPECT_GT(path[0].spark.y, 600);
    EXPECT_LT(path[0].spark.y, 700);
    // Mirrored at 2 x 45 + 180 - 90 = 180 degrees: on to the left wall, level.
    const Vec2 second = path[1].to - path[1].from;
    EXPECT_LT(second.x, -100);
    EXPECT_NEAR(second.y, 0, 1e-6);

    auto& ball = world().create<obala_nostop>({300, 600});
    ball.motion_set(0, ball_speed);
    steps(3);
    EXPECT_LT(ball.hspeed(), 0);
    EXPECT_TRUE(ball.recoger);
}

TEST_F(NoStopBallTest, AScreenFullOfBlocksDrawsEveryNumberInAFewBatches) {
    start_without_rows();
    for (int row = 0; row < 6; ++row)
        for (int k = 0; k < columns; ++k)
            block_at({k * column_pitch + 46, 250.0 + row * column_pitch}, 10 + row * columns + k,
                     k % 2 ? Item::star : Item::none, k % 3);
    steps(2);
    for (int v = 10; v < 10 + 6 * columns; ++v) EXPECT_TRUE(drew(std::to_string(v))) << v;
    const auto& batches = world().draw_list().batches;
    const auto calls =
        std::count_if(batches.begin(), batches.end(), [](const Batch& b) { return !b.vertices.empty(); });
    EXPECT_LE(calls, 24);
}

TEST_F(NoStopBallTest, ItemsGiveTheirPowersAndTheLaserTakesLaserItemsAway) {
    start_without_rows();
    auto& carrier = block_at({150, 400}, 9, Item::laser);
    // A broken block shrinks away in three steps and gives its item; the cannon starts a power a step later.
    auto& star = block_at({360, 400}, 1, Item::star);
    star.hit(1);
    steps(3);
    ASSERT_TRUE(world().exists<oestrella_nostop>());
    auto& laser = block_at({560, 400}, 1, Item::laser);
    laser.hit(1);
    steps(4);
    EXPECT_EQ(st().laseron, NoStopState::Power::running);
    EXPECT_EQ(carrier.item, Item::none);
    steps(60);
    EXPECT_EQ(st().puntos_stopball, 1);
    EXPECT_FALSE(world().exists<oestrella_nostop>());
    // The big ball runs five seconds, and a second item starts them again.
    block_at({360, 300}, 1, Item::big_ball).hit(1);
    steps(4);
    EXPECT_EQ(st().bolagrande, NoStopState::Power::running);
    steps(200);
    block_at({360, 300}, 1, Item::big_ball).hit(1);
    steps(200);
    EXPECT_EQ(st().bolagrande, NoStopState::Power::running);
    steps(110);
    EXPECT_EQ(st().bolagrande, NoStopState::Power::off);
    steps(30);  // the laser's ten seconds
    EXPECT_EQ(st().laseron, NoStopState::Power::off);
}

TEST_F(NoStopBallTest, BlocksGiveNothingWhenTheirRoomEnds) {
    start_without_rows();
    block_at({150, 400}, 3, Item::extra_ball, 1);
    block_at({360, 400}, 3, Item::star);
    world().restart_room();
    steps(1);
    EXPECT_FALSE(world().exists<obala_nostop>());
    EXPECT_FALSE(world().exists<oestrella_nostop>());
    EXPECT_DOUBLE_EQ(st().difficulty.cad, first_wait);
}

TEST_F(NoStopBallTest, BlocksOnTheBottomLineEndTheRoundFifteenStepsLaterOnce) {
    start_without_rows();
    block_at({150, 1080}, 3);
    block_at({560, 1080}, 3);
    steps(1);
    EXPECT_TRUE(drew("STAGE: 1"));
    steps(14);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    steps(1);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(cannon().muerto);
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::compact);
    EXPECT_FALSE(world().exists<ogencuadro_nostop>());
    steps(30);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(cannon().depth, shell::depth_over_panel);
    // The back key waits while the panel is up; restart and back work.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_TRUE(the<owall_nostop>().play);
    start_without_rows();
    block_at({360, 1080}, 3);
    steps(50);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(NoStopBallTest, TheBottomLineMakesTheTimeUpTestButTheMenuIconDoesNot) {
    start_without_rows();
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    block_at({360, 1080}, 3);
    steps(20);
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);

    reopen(3);
    start_without_rows();
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    block_at({360, 600}, 3, Item::star);
    block_at({150, 600}, 3, Item::extra_ball);
    const int total = cannon().totalbolas;
    steps(1, {touch_down(screen({680, 40}))});
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_FALSE(world().exists<ocuadro_nostop>());
    // The removed blocks gave what they held; the balls went with the rest.
    EXPECT_TRUE(world().exists<oestrella_nostop>());
    EXPECT_FALSE(world().exists<obala_nostop>());
    EXPECT_EQ(cannon().totalbolas, total + 2);
    EXPECT_TRUE(cannon().muerto);
    EXPECT_TRUE(shell::contains(sounds(), "snd_bubble"));
    steps(20);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_TRUE(panel_up());
}

TEST_F(NoStopBallTest, TheWaitBetweenShotsIsAtLeastOneStep) {
    start_without_rows();
    for (const double cad : {6.0, 1.0, 0.2, -1.0}) {
        world().destroy_all<obala_nostop>();
        cannon().bolas = 20;
        st().difficulty.cad = cad;
        const int expected = cad > 1 ? 2 : 12;  // in twelve steps: one ball a step at the fastest
        steps(12, {touch_down(screen({360, 300}))});
        steps(1, {touch_up(screen({360, 300}))});
        EXPECT_EQ(world().count<obala_nostop>(), expected) << cad;
        steps(10);
    }
}

TEST_F(NoStopBallTest, TheBackKeyDuringPlayLeavesWithTheScoreCleared) {
    start_without_rows();
    block_at({360, 500}, 5).hit(1);
    shell::add_points(world(), 1);
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(NoStopBallTest, TheBotReachesOneHundredPointsOnMostSeeds) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
        .limit = 60 * 240,
        .mark = [this](int) { return score() >= 100; },
    });
    EXPECT_GE(reached, 6);
}

TEST_F(NoStopBallTest, UntouchedBlocksReachTheLineAndEndTheRound) {
    steps(1, {touch_down(screen({360, 50}))});
    steps(1, {touch_up(screen({360, 50}))});
    steps(60 * 60);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(the<ocanon_nostop>().bolas, magazine);
    steps(1, {touch_down(screen({360, 50}))});
    steps(1, {touch_up(screen({360, 50}))});
    for (int i = 0; i < 60 * 60 && !panel_up(); ++i) steps(1);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(NoStopBallTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(5000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::no_stop_ball
