// Dont touch spike from the title to the panel: the flight, the bounces and what they score, the walls'
// rebuilds and their sliding spikes, the coin, the deadly spikes and the dead bird's fall, the bot and a
// monkey.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "games/arcade/common/plus1_bird2.h"
#include "games/arcade/dont_touch_spike/dont_touch_spike.h"
#include "games/arcade/dont_touch_spike/objects.h"
#include "games/arcade/dont_touch_spike/rules.h"
#include "shell/effects/effects.h"
#include "shell/effects/palette.h"
#include "shell/effects/shake.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::dont_touch_spike {
namespace {

using shell::contains;

constexpr Vec2 finger{450, 1300};  // screen px

// The scores stand on both sides of each threshold, such as 9 and 10, so a limit moved by one
// point fails.
TEST(DontTouchSpikeRules, TheHigherTheScoreTheMoreSpikesAWallKeeps) {
    struct Case {
        double score;
        int kept;
    };
    for (const Case c :
         {Case{0, 4}, {9, 4}, {10, 6}, {14, 6}, {15, 7}, {19, 7}, {20, 8}, {29, 8}, {30, 9}, {99, 9}})
        EXPECT_EQ(wall_spikes - scr_quitar_spikes(c.score), c.kept) << c.score;
}

// GoogleTest makes a new fixture for each test, so scores, destroyed objects and the shared state
// do not carry over from one to the next.
class DontTouchSpikeTest : public ::testing::Test, public shell::GameHarness {
protected:
    DontTouchSpikeTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_player_bird_spike& bird() { return the<obj_player_bird_spike>(); }
    obj_control_bird_spike2& controller() { return the<obj_control_bird_spike2>(); }
    /// Starts the flight and keeps the bird level from then on.
    void fly_level() {
        steps(1, {touch_down(finger)});
        steps(1, {touch_up(finger)});
        // With gravity and climb both zero only the 6 px per step sideways remain, so the bird
        // crosses from wall to wall without meeting the floor or ceiling spikes.
        bird().gravity = 0;
        bird().set_vspeed(0);
    }
    /// Steps until the bird's way changes; the steps it took.
    int until_turn() {
        const double before = bird().hspeed();
        // The cap is several crossings long. A bird that never turns gives -1, which fails the
        // callers that check the count, instead of hanging the test.
        for (int i = 1; i < 400; ++i) {
            steps(1);
            if (bird().hspeed() != before) return i;
        }
        return -1;
    }
    template <class T>
    int count() {
        return world().count<T>();
    }
};

TEST_F(DontTouchSpikeTest, TheTitleWaitsAndTheFirstPressSetsTheBirdFlying) {
    // Eleven steps are one frame_period, so the title's picture goes from 0 to 1 and, after eleven
    // more, back to 0.
    steps(11);
    EXPECT_EQ(bird().imagen_numero, 1);
    steps(11);
    EXPECT_EQ(bird().imagen_numero, 0);
    EXPECT_EQ(bird().position(), bird_at);
    EXPECT_TRUE(drew("TAP#TO JUMP"));
    EXPECT_EQ(count<obj_spike_left2>() + count<obj_spike_right2>(), 0);

    sounds();
    steps(1, {touch_down(finger)});
    EXPECT_TRUE(contains(sounds(), "snd_jump"));
    EXPECT_EQ(bird().hspeed(), flight_speed);
    // Gravity already acts in the step of the press: -17 + 0.9 leaves -16.1.
    EXPECT_NEAR(bird().vspeed(), jump_speed + bird_gravity, 1e-9);
    EXPECT_TRUE(bird().mover);
    EXPECT_EQ(count<obj_smoke_bird2>(), 1);
    steps(1, {touch_up(finger)});
    EXPECT_EQ(bird().imagen_numero, 2);
    // The first puff came with the press, and smoke_period is 5, so a second one is out by now.
    // The six steps after these make eleven since the release, one frame_period, and the picture
    // leaves frame 2.
    steps(5);
    EXPECT_EQ(count<obj_smoke_bird2>(), 2);
    steps(6);
    EXPECT_EQ(bird().imagen_numero, 0);
    EXPECT_TRUE(drew("0"));
}

TEST_F(DontTouchSpikeTest, EachBounceScoresOnceAndTheFirstTwoMeetBareWalls) {
    fly_level();
    world().destroy_all<obj_control_bird_spike2>();  // no rebuilds: the walls stay bare
    sounds();
    EXPECT_GT(until_turn(), 0);
    EXPECT_EQ(score(), 1);
    EXPECT_TRUE(contains(sounds(), "snd_flip"));
    // The shape does not turn with the picture, so the bird leaves the wall and each wall scores once.
    int visits = 1;
    for (; visits < 12; ++visits) {
        const int took = until_turn();
        // A bird that kept touching the wall would turn again within a few steps. More than 100
        // steps between turns show that it crossed the room each time.
        ASSERT_GT(took, 100) << visits;
        EXPECT_EQ(score(), visits + 1);
    }
    // The box stays centred on x after turns both ways, so its reach is the same towards either
    // wall.
    const Rect box = bird().bbox();
    EXPECT_NEAR(box.left + box.right, 2 * bird().x, 1e-9);
}

TEST_F(DontTouchSpikeTest, AWallIsRebuiltASecondAfterTheBounceAndItsSpikesSlideWithTheFlight) {
    fly_level();
    until_turn();  // off the right wall
    ASSERT_LT(bird().hspeed(), 0);
    // One step short of rebuild_delay the wall must still be bare; the sixtieth step fills it.
    steps(59);
    EXPECT_EQ(count<obj_spike_right2>(), 0);
    steps(1);
    EXPECT_EQ(count<obj_spike_right2>(), 4);  // at a score of 1
    world().each<obj_spike_right2>([](obj_spike_right2& s) {
        // A new spike has not slid yet in the step that makes it, so it still stands at 731.
        EXPECT_EQ(s.x, right_column);
        // A spike at y 252 gives (252 - 124) / 64 = 2; a height between two slots would give a
        // fraction.
        const double slot = (s.y - first_slot_y) / slot_pitch;
        EXPECT_EQ(slot, std::round(slot));
    });
    int filled = 0;
    // The slots' references must agree with the spikes in the world: one taken away may not stay
    // alive in its slot.
    for (const auto& r : state(world()).spike_der) filled += r.alive();
    EXPECT_EQ(filled, 4);
    // The bird flies away from them: they pull back to 739 and stay.
    steps(4);
    world().each<obj_spike_right2>([](obj_spike_right2& s) { EXPECT_EQ(s.x, 739); });

    // Off the left wall: a coin, no left spikes yet; the right spikes come out, a move every third step.
    until_turn();
    ASSERT_GT(bird().hspeed(), 0);
    EXPECT_EQ(count<obj_spike_left2>(), 0);
    ASSERT_EQ(count<obj_coin_bird2>(), 1);
    const Vec2 coin = the<obj_coin_bird2>().position();
    EXPECT_GE(coin.x, coin_left);
    EXPECT_LE(coin.x, coin_right);
    EXPECT_GE(coin.y, coin_top);
    EXPECT_LE(coin.y, coin_bottom);
    // Eighteen steps hold six slides of 8 px: 739 - 48 = 691, which is past out_right, so the
    // spikes stop there.
    steps(18);
    world().each<obj_spike_right2>([](obj_spike_right2& s) { EXPECT_EQ(s.x, 691); });
    // This makes 78 steps since the left bounce, past the 60 of the left wall's rebuild but short
    // of a full crossing, so the bird has not yet met the right wall's spikes.
    steps(60);
    EXPECT_EQ(count<obj_spike_left2>(), 4);
    steps(2);
    // The bird flies right, so the new left spikes have made their one slide back, from -39 to
    // -47.
    world().each<obj_spike_left2>([](obj_spike_left2& s) { EXPECT_EQ(s.x, -47); });
}

TEST_F(DontTouchSpikeTest, ARebuildKeepsTheScoresShareOfFourteenSpikes) {
    world().destroy_all<obj_player_bird_spike>();  // no bounces to re-arm the rebuild
    // Each pass rebuilds the same wall, so the counts of 6 and 9 also show that the spikes of the
    // pass before are gone.
    for (const auto& [points, kept] : {std::pair{0, 4}, {12, 6}, {35, 9}}) {
        shell::shell(world()).score() = points;
        controller().rebuild_left_later();
        steps(rebuild_delay);
        EXPECT_EQ(count<obj_spike_left2>(), kept) << points;
        int filled = 0;
        for (const auto& r : state(world()).spike_izq) filled += r.alive();
        EXPECT_EQ(filled, kept);
    }
}

TEST_F(DontTouchSpikeTest, ACoinPlaysAndPopsAPlusOneButScoresNothing) {
    fly_level();
    // Only 8 px from the bird, the coin is touched within the next step.
    world().create<obj_coin_bird2>(bird().position() + Vec2{8, 0});
    sounds();
    steps(1);
    EXPECT_FALSE(world().exists<obj_coin_bird2>());
    EXPECT_TRUE(contains(sounds(), "snd_coin"));
    // The coin shows its plus one but leaves the score alone; points come from the walls.
    EXPECT_EQ(score(), 0);
    ASSERT_EQ(count<arcade::obj_plus1_bird2>(), 1);
}

TEST_F(DontTouchSpikeTest, TheFloorAndCeilingSpikesSpanTheWidth) {
    for (const Rect box : {the<obj_spike_floor2>().bbox(), the<obj_spike_techo2>().bbox()}) {
        EXPECT_LE(box.left, 0);
        EXPECT_GE(box.right, room_size.x);
    }
}

TEST_F(DontTouchSpikeTest, ASpikeKillsTheBirdWhichBouncesOnceOnTheFloorAndEndsTheRoundOnceGone) {
    steps(1, {touch_down(finger)});
    steps(1, {touch_up(finger)});
    sounds();
    // No more taps: it falls on the floor's spikes.
    while (world().exists<obj_player_bird_spike>() && world().step_count() < 200) steps(1);
    ASSERT_TRUE(world().exists<obj_player_bird_death>());
    EXPECT_TRUE(contains(sounds(), "snd_muerte"));
    EXPECT_TRUE(world().exists<shell::obj_shake>());
    EXPECT_TRUE(world().exists<shell::obj_fade_out>());
    auto& dead = the<obj_player_bird_death>();
    EXPECT_GT(dead.vspeed(), 0);
    // The dead bird keeps the flight's way and speed, still to the right as it fell before
    // reaching a wall.
    EXPECT_EQ(dead.hspeed(), flight_speed);
    int ups = 0;
    double last_v = dead.vspeed();
    const double angle = dead.angle;
    while (!world().exists<shell::obj_ctr_botones>() && world().step_count() < 600) {
        steps(1);
        if (!world().exists<obj_player_bird_death>()) break;
        // Only a change from falling to rising counts, so bounces off the side walls, which turn
        // the sideways speed, do not add to it.
        if (last_v > 0 && the<obj_player_bird_death>().vspeed() < 0) ++ups;
        last_v = the<obj_player_bird_death>().vspeed();
    }
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(state(world()).bounce);
    EXPECT_NE(dead.angle, angle);
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::compact);
    // The end of the round clears the spikes, walls and floor away from under the panel.
    EXPECT_FALSE(world().exists<Spike>());
    EXPECT_FALSE(world().exists<obj_block_bird2>());
    EXPECT_FALSE(world().exists<obj_floor_bird2>());
    steps(20);
    EXPECT_TRUE(panel_up());
    // While the panel is up, the back key must not leave the room.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_FALSE(bird().mover);
    // The restart sets the room up again, so what the end of the round cleared away is back.
    EXPECT_TRUE(world().exists<obj_spike_floor2>());

    // Once more, and back to the launcher.
    steps(1, {touch_down(finger)});
    // With no further tap, 300 steps are enough for the fall, the death and the panel.
    steps(300, {touch_up(finger)});
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(DontTouchSpikeTest, TheDeadBirdTurnsAtAWallAndBouncesOnTheFloorAlsoRightBesideAWall) {
    auto& at_wall = world().create<obj_player_bird_death>(Vec2{600, 500});
    at_wall.set_velocity({flight_speed, 0});
    // From x 600 the face at 716 is less than 20 steps away. The way back is at full speed: a side
    // wall takes nothing off.
    steps(30);
    EXPECT_EQ(at_wall.hspeed(), -flight_speed);
    at_wall.destroy();

    // Rubbing along the left wall as it leaves it, it falls on the floor.
    auto& beside = world().create<obj_player_bird_death>(Vec2{20, 1030});
    beside.set_velocity({1, 12});
    steps(1);
    // Touching the wall must leave the fall as it is; the next check makes sure that the bird
    // really overlaps the wall meanwhile.
    ASSERT_GT(beside.vspeed(), 0);
    ASSERT_TRUE(beside.overlaps(*world().first<obj_block_bird2>()));
    for (int i = 0; i < 10 && beside.vspeed() > 0; ++i) steps(1);
    // The floor gives back four fifths of the speed: 12 px per step down becomes 9.6 up.
    EXPECT_DOUBLE_EQ(beside.vspeed(), -12 * 0.8);
    EXPECT_TRUE(state(world()).bounce);
}

TEST_F(DontTouchSpikeTest, TheBackgroundChangesAfterASecondAndThenEveryTenSeconds) {
    // The first entry is random, so the expected colours are worked out from it with the palette's
    // own step.
    const int start = controller().num_color;
    const Color before = world().background();
    steps(first_color_change - 1);
    EXPECT_EQ(world().background(), before);
    steps(1);
    const int first = shell::next_palette_entry(start);
    EXPECT_EQ(controller().num_color, first);
    EXPECT_EQ(world().background(), shell::palette_color(first));
    steps(color_period);
    EXPECT_EQ(controller().num_color, shell::next_palette_entry(first));
}

TEST_F(DontTouchSpikeTest, TheBackKeyLeavesAndEnterRestartsTheRoom) {
    fly_level();
    steps(1, {key_down(Key::enter)});
    steps(1, {key_up(Key::enter)});
    EXPECT_FALSE(bird().mover);
    shell::shell(world()).score() = 4;
    // The score was set to 4 just before, so the 0 read in the launcher shows that leaving clears
    // it.
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(DontTouchSpikeTest, TheBotReachesFifteenPointsOnMostSeeds) {
    // To reach 15 the bot must pass walls of four spikes and, from 10 points on, of six. Rebuilds
    // are random, so two of the ten seeds may fall short.
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        .limit = 12000,
        .mark = [this](int) { return score() >= 15; },
        .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
    });
    EXPECT_GE(reached, 8);
}

TEST_F(DontTouchSpikeTest, RandomTouchesFindNoCrash) {
    // There is nothing to compare at the end: the test passes if both runs come through.
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::dont_touch_spike
