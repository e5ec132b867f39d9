// The shared effects' timings, the background palette, the celebration's emoji and the in-round buttons.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/effects/palette.h"
#include "shell/rooms.h"
#include "shell/round/celebration.h"
#include "shell/round/round.h"
#include "shell/state.h"
#include "shell/ui/top_buttons.h"

namespace vexo::shell {
namespace {

// The fixture holds a started world with a single room, so an instance created in a test runs from
// the next step. googletest builds a new fixture for each test, so the counts here begin without
// leftovers from another test.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        add_room(world, {.name = "rm_effects"});
        world.start();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    /// Steps until no instance of T is left; the number of steps, or -1 after `limit`.
    template <class T>
    int steps_until_gone(int limit) {
        // The step comes before the check and counting starts at 1, so the result includes the
        // step in which the last T went. If there was no T to begin with, the result is 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            world.step();
            if (!world.exists<T>()) return i;
        }
        return -1;
    }
    World world;
};

TEST_F(EffectsTest, FlashAndRingLastTheirSteps) {
    world.create<obj_fade_out>(0, 0);
    world.create<obj_fade_out>(0, 0);
    steps(10);
    EXPECT_EQ(world.count<obj_fade_out>(), 2) << "two flashes fade each by itself";
    // The flashes have already had 10 steps, so 10 more make a life of 20.
    EXPECT_EQ(steps_until_gone<obj_fade_out>(20), 10);

    world.create<obj_explosion_reverse>(100, 100);
    EXPECT_EQ(steps_until_gone<obj_explosion_reverse>(100), 60);

    // A Ref can be asked whether its instance still lives; a plain reference could not be used
    // once the instance was gone.
    const Ref<obj_fade_in> fade(world.create<obj_fade_in>(0, 0));
    steps(200);
    EXPECT_TRUE(fade.alive()) << "the white fade stays, invisible, until its room ends";
}

TEST_F(EffectsTest, CoinGrowsRisesAndFades) {
    auto& coin = world.create<obj_coin_sube>(450, 800);
    steps(17);
    EXPECT_LT(coin.scale.x, 1);
    EXPECT_DOUBLE_EQ(coin.alpha, 1);
    steps(1);
    EXPECT_DOUBLE_EQ(coin.scale.x, 1) << "18 steps of growth";
    // 18 steps at 8 px would put the coin at 656. The bound is 672, which leaves two steps of
    // slack for when the movement starts.
    EXPECT_LT(coin.y, 800 - 8 * 16) << "rising at 8 px per step";
    // The count starts once the growth is complete. The coin is destroyed in here, so the
    // reference above must not be used afterwards.
    const int fading = steps_until_gone<obj_coin_sube>(100);
    EXPECT_GE(fading, 19);
    EXPECT_LE(fading, 21) << "about 20 steps of fading";
}

TEST_F(EffectsTest, HoopSparkFadesOverAThousandSteps) {
    world.create<obj_spark_hoop_side>(450, 800);
    // The thousand steps are bracketed, not pinned: the spark must be there after 900 and gone by
    // 1100.
    steps(900);
    EXPECT_TRUE(world.exists<obj_spark_hoop_side>());
    EXPECT_NE(steps_until_gone<obj_spark_hoop_side>(200), -1);
}

TEST(Palette, WrapsFrom30To1AndRepeatsItsGreens) {
    EXPECT_EQ(next_palette_entry(30), 1);
    EXPECT_EQ(next_palette_entry(1), 2);
    EXPECT_EQ(palette_color(1), Color::rgb(240, 232, 205));
    EXPECT_EQ(palette_color(30), Color::rgb(249, 140, 182));
    // Entries 19 to 24 repeat 13 to 18, so 19 is compared with 13 and 24 with 18.
    for (int e = 19; e <= 24; ++e) EXPECT_EQ(palette_color(e), palette_color(e - 6));
}

TEST_F(EffectsTest, ACyclerOnEntry30ShowsEntry1FirstAndZChangesAtOnce) {
    auto& cycler = world.create<obj_control_colores>(0, 0);
    // The first step moves on from the entry given here, so entry 30 itself is not seen and the
    // 500 steps of entry 1 count from that step.
    cycler.cycler.start(30);
    steps(1);
    EXPECT_EQ(cycler.cycler.num_color, 1);
    EXPECT_EQ(world.background(), palette_color(1));
    steps(499);
    EXPECT_EQ(cycler.cycler.num_color, 1);
    steps(1);
    EXPECT_EQ(cycler.cycler.num_color, 2) << "every 500 steps";
    world.step({{.kind = InputEvent::Kind::key_down, .key = Key::z}});
    EXPECT_EQ(cycler.cycler.num_color, 3);
    // The step that carries the key release counts towards the wait: 1 + 48 steps leave entry 3 in
    // place, and the 50th brings entry 4.
    world.step({{.kind = InputEvent::Kind::key_up, .key = Key::z}});
    steps(48);
    EXPECT_EQ(cycler.cycler.num_color, 3);
    steps(1);
    EXPECT_EQ(cycler.cycler.num_color, 4) << "the next change 50 steps after the key";
}

TEST_F(EffectsTest, AnEmojiLeavesAStepAfterItsGeneratorAndWaitsBeforeRising) {
    auto& gen = world.create<obj_gen_emoji>(0, 0);
    EXPECT_FALSE(world.exists<obj_emoji_parriba>());
    steps(1);
    ASSERT_EQ(world.count<obj_emoji_parriba>(), 1);
    EXPECT_EQ(gen.segundos, 98);
    auto* first = world.first<obj_emoji_parriba>();
    ASSERT_NE(first, nullptr);
    auto& emoji = *first;
    // From here the emoji may be destroyed by any step, so later reads go through the Ref.
    const Ref<obj_emoji_parriba> ref(emoji);
    const double start_y = emoji.y;
    EXPECT_GT(start_y, world.room_height()) << "below the room's bottom edge";
    EXPECT_FALSE(emoji.salir);
    // The loop's limit of 660 steps lies above the longest wait of 600, so an emoji that does not
    // leave fails the checks below and does not hang the test.
    int waited = 0;
    while (ref && !ref->salir && waited < 11 * 60) steps(1), ++waited;
    EXPECT_GE(waited, 60);
    EXPECT_LE(waited, 10 * 60) << "it waits 1 to 10 whole seconds";
    // At 60 steps a second, whole seconds give 60, 120 and so on up to 600.
    EXPECT_EQ(waited % 60, 0);
    steps(5);
    ASSERT_TRUE(ref.alive());
    EXPECT_LT(ref->y, start_y) << "and then rises";
    steps(400);
    EXPECT_FALSE(ref.alive()) << "it has burst and gone";
    // At most 1 + 600 + 5 + 400 steps have passed, about 17 seconds, so a second emoji cannot be
    // due yet.
    EXPECT_EQ(world.count<obj_emoji_parriba>(), 0) << "the next emoji waits 98 seconds";
}

TEST_F(EffectsTest, PlainBurstsShowThreeInFour) {
    int shown = 0;
    constexpr int bursts = 85;  // fewer than a piece's 90 steps, so that no piece dies meanwhile
    for (int i = 0; i < bursts; ++i) {
        world.create<obj_control_confeti_no_physics>(0, 0);
        // Counted after the burst is created and before it steps, so a rise belongs to this burst.
        // A piece dying in the same step could hide new ones, hence the limit on bursts.
        const int before = world.count<obj_confeti_no_physics>();
        steps(1);
        if (world.count<obj_confeti_no_physics>() > before) ++shown;
    }
    // The choice is random, so the tolerance accepts 54 to 73 shown bursts out of 85.
    EXPECT_NEAR(shown / double(bursts), 0.75, 0.12);
    // More steps than a piece lives, so the bursts' pieces are gone and the next count times one
    // piece alone.
    steps(100);
    world.create<obj_confeti_no_physics>(450, 800);
    EXPECT_EQ(steps_until_gone<obj_confeti_no_physics>(100), 90) << "a plain piece lives 90 steps";
}

TEST(PlainBurst, StaysSoThatEnterRestartsTheCollection) {
    World world;
    add_room(world, {.name = "rm_first"});
    add_room(world, {.name = "rm_game"});
    // Starting in the second room makes the return to the first one visible.
    world.start("rm_game");
    const Ref<obj_control_confeti_no_physics> burst(world.create<obj_control_confeti_no_physics>(0, 0));
    for (int i = 0; i < 200; ++i) world.step();
    EXPECT_TRUE(burst.alive()) << "the burst outlives its pieces";
    world.step({{.kind = InputEvent::Kind::key_down, .key = Key::enter}});
    EXPECT_EQ(world.room_name(), "rm_first");
}

constexpr SpriteDef button_picture{
    .name = "spr_test_button", .bundle = "test", .size = {100, 100}, .origin = {50, 50}};

// Owner for the buttons under test. Drawing them also reports the press, so each draw overwrites
// the last result, and a test reads it right after the step.
class obj_test_round_ui final : public Instance {
public:
    void on_draw(Draw& pen) override { last = buttons.draw(pen, world().room_width() / 2); }
    TopButtons buttons{*this};
    TopButtons::Pressed last = TopButtons::Pressed::none;
};

TEST(TopButtons, RestartKeepsTheScoreAndMenuIsTheGames) {
    World world;
    add_room(world, {.name = "rm_buttons", .setup = [](World& w) { w.create<obj_test_round_ui>(0, 0); }});
    world.start();
    // Looked up anew on each call, because the restart replaces the owner and a kept reference
    // would dangle. It throws because googletest's ASSERT macros cannot be used in a function that
    // returns a value.
    auto ui = [&world]() -> obj_test_round_ui& {
        auto* found = world.first<obj_test_round_ui>();
        if (!found) throw std::runtime_error("no buttons' owner");
        return *found;
    };
    shell(world).juego = 3;
    shell(world).score() = 7;
    shell(world).best_score = true;
    world.step({{.kind = InputEvent::Kind::touch_down, .position = {50, 60}}});
    EXPECT_EQ(ui().last, TopButtons::Pressed::menu);
    world.step({{.kind = InputEvent::Kind::touch_up, .position = {50, 60}}});
    // Takes out the sounds of the menu press, so the list below holds the restart's alone.
    world.audio().take_started();
    const InstanceId before = ui().id();
    world.step({{.kind = InputEvent::Kind::touch_down, .position = {850, 60}}});
    std::vector<std::string> heard;
    for (auto n : world.audio().take_started()) heard.emplace_back(n);
    EXPECT_EQ(heard, std::vector<std::string>{"snd_pop_dd"});
    EXPECT_NE(ui().id(), before) << "the room started again";
    EXPECT_EQ(shell(world).score(), 7);
    EXPECT_TRUE(shell(world).best_score);
    // Presses elsewhere, or with the buttons off, do nothing.
    ui().buttons.habi_botons = false;
    // The finger is still down from the restart press, so it is lifted first to make the next
    // touch a new press.
    world.step({{.kind = InputEvent::Kind::touch_up, .position = {850, 60}}});
    world.step({{.kind = InputEvent::Kind::touch_down, .position = {850, 60}}});
    EXPECT_EQ(ui().last, TopButtons::Pressed::none);
}

}  // namespace
}  // namespace vexo::shell
