// Snake circle from the init room to the panel: the palette, the field's rows and walls, the snake's climb,
// hits, meals and body, the end of round, the buttons and the sound flag kept between runs, the bot and a
// monkey.
#include <gtest/gtest.h>
#include <algorithm>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "games/blocks/snake_circle/objects.h"
#include "games/blocks/snake_circle/rules.h"
#include "games/blocks/snake_circle/snake_circle.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::snake_circle {
namespace {

using shell::contains;

TEST(SnakeCircleRules, ThePaletteRunsFromCyanThroughLimeToRed) {
    struct Case {
        int value;
        Color color;
    };
    const Case cases[] = {{0, Color::rgb(45, 255, 254)},  {24, Color::rgb(131, 255, 45)},
                          {25, Color::rgb(131, 255, 45)}, {37, Color::rgb(191, 154, 44)},
                          {50, Color::rgb(255, 44, 43)},  {80, Color::rgb(255, 44, 43)}};
    for (const Case& c : cases) EXPECT_EQ(palette(c.value), c.color) << c.value;
    EXPECT_EQ(wall_kinds(1), 0);
    EXPECT_EQ(wall_kinds(2), 1);
    EXPECT_EQ(wall_kinds(3), 2);
    EXPECT_EQ(wall_kinds(5), 3);
}

class SnakeCircleTest : public ::testing::Test, public shell::GameHarness {
protected:
    SnakeCircleTest() : GameHarness({add_rooms, tile, rm_init_snake_circle}) {}

    o_player_snake_circle& snake() { return the<o_player_snake_circle>(); }
    SnakeState& st() { return snake_state(world()); }
    /// From the title into the play room.
    void play_room() {
        steps(2);
        ASSERT_EQ(world().room_name(), rm_menu_snake_circle);
        steps(1, {touch_down({450, 900})});
        steps(1, {touch_up({450, 900})});
        ASSERT_EQ(world().room_name(), rm_snake_circle);
    }
    static constexpr double first_row_y() { return 140; }
    /// Clears the field, so that the snake climbs alone.
    void clear_field() {
        world().destroy_all<o_object_snake_circle>();
        the<o_controler_snake_circle>().next_row_y = -100000;  // rows come far away
    }
};

TEST_F(SnakeCircleTest, TheInitRoomPassesToTheTitleAndAHoldEntersPlay) {
    steps(1);
    EXPECT_EQ(world().room_name(), rm_menu_snake_circle);
    EXPECT_DOUBLE_EQ(st().wormSpeed, 8);
    steps(30);
    EXPECT_EQ(world().room_name(), rm_menu_snake_circle);
    sounds();
    steps(1, {touch_down({450, 900})});
    EXPECT_TRUE(contains(sounds(), "snd_click_snake_circle"));
    EXPECT_EQ(world().room_name(), rm_snake_circle);
    EXPECT_DOUBLE_EQ(st().wormSpeed, first_speed);
    EXPECT_EQ(snake().balls(), first_balls);
    // The first row: a block of value 1 to 3 in every column.
    int first_row = 0;
    world().each<o_block_snake_circle>([&](o_block_snake_circle& b) {
        if (b.y != first_row_y()) return;
        ++first_row;
        EXPECT_GE(b.my_value, 1);
        EXPECT_LE(b.my_value, 3);
    });
    EXPECT_EQ(first_row, columns);
}

TEST_F(SnakeCircleTest, TheFirstRowHasItsBlocksAndNoWalls) {
    // Walls beside a block hang half a row below it: those of the first row would stand in the snake's way
    // before it has met anything.
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        reopen(seed);
        play_room();
        int low = 0;
        for (Instance* inst : world().instances()) {
            if (!dynamic_cast<o_wall1_snake_circle*>(inst) && !dynamic_cast<o_wall2_snake_circle*>(inst) &&
                !dynamic_cast<o_wall3_snake_circle*>(inst))
                continue;
            if (inst->y > first_row_y() - row_pitch) ++low;
        }
        EXPECT_EQ(low, 0) << "seed " << seed;
    }
}

TEST_F(SnakeCircleTest, WithoutADragTheHeadClimbsStraightAndADragMovesItSideways) {
    play_room();
    clear_field();
    const Vec2 start = snake().head()->position();
    steps(1);
    EXPECT_NEAR(snake().head()->x, start.x, 1e-9);
    // A climb of ws px in unit sub-steps, as many as ws rounded up (ws has gained a little on each).
    EXPECT_NEAR(snake().head()->y, start.y - std::ceil(st().wormSpeed), 1e-3);
    // A drag of 20 screen px (16 room px) moves the head 24 px sideways, in unit sub-steps along (24, -ws).
    steps(1, {touch_down({450, 1000})});
    const Vec2 before = snake().head()->position();
    steps(1, {touch_move({470, 1000})});
    EXPECT_NEAR(snake().head()->x - before.x, 24, 1);
    // It never passes the view's side edges minus 24 px.
    for (int i = 0; i < 30; ++i) steps(1, {touch_move({470.0 + 30 * (i + 1), 1000})});
    EXPECT_LE(snake().head()->x, 720 - edge_margin + 1e-9);
    // The body follows 48 px apart along the trail.
    const auto& body = snake().snake;
    for (std::size_t i = 1; i < body.size(); ++i)
        EXPECT_NEAR((body[i]->position() - body[i - 1]->position()).length(), ball_spacing, 0.5);
}

TEST_F(SnakeCircleTest, ABlockTakesOneBallAStepAndScoresOneForEach) {
    play_room();
    clear_field();
    auto& head = *snake().head();
    auto& block = world().create<o_block_snake_circle>(Vec2{head.x, head.y - 120});
    block.set_value(3);
    const InstanceId id = block.id();
    const double view_top = world().view().position.y;
    int step_of_first_hit = -1;
    for (int i = 0; i < 200 && world().find(id); ++i) {
        const int before = snake().balls();
        steps(1);
        EXPECT_GE(snake().balls(), before - 1);
        if (step_of_first_hit < 0 && snake().balls() < before) {
            step_of_first_hit = i;
            EXPECT_NEAR(world().view().position.y, view_top + 10, first_speed * 20);
        }
    }
    EXPECT_EQ(score(), 3);
    EXPECT_EQ(snake().balls(), first_balls - 3);
    steps(1);
    EXPECT_EQ(world().find(id), nullptr);  // it burst
    EXPECT_TRUE(world().exists<o_block_part_snake_circle>());
    EXPECT_LT(st().wormSpeed, first_speed + 0.1);
}

TEST_F(SnakeCircleTest, APickupAddsItsBallsWhetherMetAheadOrFromTheSide) {
    play_room();
    clear_field();
    auto& head = *snake().head();
    auto& ahead = world().create<o_new_ball_snake_circle>(Vec2{head.x, head.y - 100});
    ahead.my_value = 5;
    const InstanceId id = ahead.id();
    steps(20);
    EXPECT_EQ(snake().balls(), first_balls + 5);
    EXPECT_EQ(world().find(id), nullptr);
    // From the side: a pickup beside the head, met by a drag into it.
    auto& side = world().create<o_new_ball_snake_circle>(Vec2{snake().head()->x + 46, snake().head()->y - 4});
    side.my_value = 2;
    steps(1, {touch_down({450, 1000})});
    steps(3, {touch_move({470, 1000})});
    EXPECT_EQ(snake().balls(), first_balls + 7);
}

TEST_F(SnakeCircleTest, AWallEndUnderTheHeadMakesItSlideOff) {
    play_room();
    clear_field();
    auto& head = *snake().head();
    auto& wall = world().create<o_wall1_snake_circle>(Vec2{head.x - 3, head.y - 200});
    const double x0 = head.x;
    steps(40);
    EXPECT_GT(snake().head()->x, x0);  // off the wall's right side, away from its line
    EXPECT_LT(snake().head()->y, wall.y);
    EXPECT_EQ(snake().balls(), first_balls);
}

TEST_F(SnakeCircleTest, TheFieldGrowsAheadAndEveryKindIsClearedBelowTheView) {
    play_room();
    steps(1, {touch_down({450, 1000})});
    for (int i = 0; i < 3000 && world().exists<o_player_snake_circle>(); ++i) {
        // Steer into whichever column is clear, so that the snake climbs a long way.
        steps(1, {touch_move({450.0 + 200 * std::sin(i * 0.02), 1000})});
        snake().snake.size() < 30
            ? (void)world().create<o_new_ball_snake_circle>(snake().head()->position() + Vec2{0, -30})
            : (void)0;
        // Nothing of the field, walls of every kind included, outlives its fall far below the view.
        const double bottom = world().view().position.y + world().view().size.y + below_view + 40;
        for (Instance* inst : world().instances())
            if (dynamic_cast<o_object_snake_circle*>(inst)) {
                ASSERT_LT(inst->y, bottom) << inst->class_name();
            }
        ASSERT_LT(world().count<o_block_snake_circle>(), most_blocks + columns + 3);
    }
    EXPECT_LT(world().view().position.y, -3000);  // it climbed
    int walls = world().count<o_wall1_snake_circle>() + world().count<o_wall2_snake_circle>() +
                world().count<o_wall3_snake_circle>();
    EXPECT_LT(walls, 120);
}

TEST_F(SnakeCircleTest, AFieldOfBlocksAndWallsWritesEveryNumberInAFewBatches) {
    play_room();
    clear_field();
    // Three rows of blocks with walls of all three lengths hung between them, as the rows make them.
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < columns; ++c) {
            const Vec2 at{column_x(c), world().view().position.y + 300 + row * row_pitch};
            world().create<o_block_snake_circle>(at).set_value(11 + row * columns + c);
            const Vec2 wall_at = at + Vec2{row_pitch / 2, row_pitch / 2};
            if (c == 1) world().create<o_wall1_snake_circle>(wall_at);
            if (c == 2) world().create<o_wall2_snake_circle>(wall_at);
            if (c == 3) world().create<o_wall3_snake_circle>(wall_at);
        }
    steps(1);
    for (int v = 11; v < 11 + 3 * columns; ++v) EXPECT_TRUE(drew(std::to_string(v))) << v;
    const auto& batches = world().draw_list().batches;
    const auto calls =
        std::count_if(batches.begin(), batches.end(), [](const Batch& b) { return !b.vertices.empty(); });
    // A batch for each run of blocks and each run of walls between them; block by block it was over 45.
    EXPECT_LE(calls, 30);
}

TEST_F(SnakeCircleTest, TheLastBallLostEndsTheRoundOnTheCompactPanelOnceItsSplintersAreGone) {
    play_room();
    clear_field();
    auto& head = *snake().head();
    world().create<o_block_snake_circle>(Vec2{head.x, head.y - 120}).set_value(40);
    for (int i = 0; i < 600 && !world().exists<shell::obj_ctr_botones>(); ++i) steps(1);
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_FALSE(world().exists<o_player_snake_circle>());
    EXPECT_FALSE(world().exists<o_ball_part_snake_circle>());
    EXPECT_EQ(score(), first_balls);
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::compact);
    steps(30);
    ASSERT_TRUE(panel_up());
    // The game's buttons are covered by the panel: a tap where the back button was leaves the room as it is.
    tap(world().to_screen(world().view().position + Vec2{62, 62}));
    EXPECT_EQ(world().room_name(), rm_snake_circle);
    // The back key acts while the panel is up.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(SnakeCircleTest, APlacedEndControllerHidesTheScoreAndHoldsTheEnd) {
    play_room();
    clear_field();
    shell::add_points(world(), 12);
    steps(1);
    EXPECT_TRUE(drew("12"));
    auto& waiting = world().create<o_go_controler_snake_circle>(Vec2{0, 0});
    auto& head = *snake().head();
    world().create<o_block_snake_circle>(Vec2{head.x, head.y - 120}).set_value(40);
    steps(400);
    EXPECT_FALSE(drew("19"));
    EXPECT_FALSE(world().exists<o_player_snake_circle>());
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    waiting.destroy();
    steps(1);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
}

TEST_F(SnakeCircleTest, TheTimeUpTestIsMadeAtTheEnd) {
    play_room();
    clear_field();
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    auto& head = *snake().head();
    world().create<o_block_snake_circle>(Vec2{head.x, head.y - 120}).set_value(40);
    for (int i = 0; i < 600 && world().room_name() == rm_snake_circle; ++i) steps(1);
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
}

TEST_F(SnakeCircleTest, TheSoundSwitchSilencesTheGameAndIsKeptBetweenRuns) {
    play_room();
    clear_field();
    steps(1);
    const Vec2 sound_button = world().to_screen(world().view().position + Vec2{170, 62});
    tap(sound_button);
    EXPECT_FALSE(st().sound);
    // The game's own sounds are silent now; a pickup eaten makes none.
    auto& head = *snake().head();
    world().create<o_new_ball_snake_circle>(Vec2{head.x, head.y - 60});
    sounds();
    steps(15);
    EXPECT_FALSE(contains(sounds(), "snd_pickup_snake_circle"));
    // A new run of the collection finds it off.
    world().saves().flush_all();
    reopen(4);
    steps(2);
    EXPECT_FALSE(st().sound);
    steps(1, {touch_down({450, 900})});
    steps(1, {touch_up({450, 900})});
    steps(1);
    tap(world().to_screen(world().view().position + Vec2{170, 62}));
    EXPECT_TRUE(st().sound);
}

TEST_F(SnakeCircleTest, TheBackButtonGoesToTheTitle) {
    play_room();
    steps(1);
    tap(world().to_screen(world().view().position + Vec2{62, 62}));
    EXPECT_EQ(world().room_name(), rm_menu_snake_circle);
}

TEST_F(SnakeCircleTest, TheBotReachesFortyPointsOnMostSeeds) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
        .limit = 60 * 240,
        .mark = [this](int) { return score() >= 40; },
    });
    EXPECT_GE(reached, 6);
}

TEST_F(SnakeCircleTest, AnUnsteeredSnakeLosesThroughThePanelAndItsRestart) {
    play_room();
    for (int i = 0; i < 60 * 60 && !panel_up(); ++i) steps(1);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), rm_snake_circle);
    EXPECT_EQ(snake().balls(), first_balls);
    EXPECT_EQ(score(), 0);
}

TEST_F(SnakeCircleTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(5000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::snake_circle
