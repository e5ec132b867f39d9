// Blowgun from the title to the panel: the kinds and the swing's axis, the title's buttons, firing, hits on
// both kinds of target, the life bonus, the miss, the paths, the bot and a monkey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "assets/blowgun.h"
#include "assets/shell_common.h"
#include "games/arcade/blowgun/blowgun.h"
#include "games/arcade/blowgun/objects.h"
#include "games/arcade/blowgun/rules.h"
#include "games/arcade/common/plus1_bird2.h"
#include "shell/catalogue.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"
#include "shell/testing/phone.h"

namespace vexo::games::blowgun {
namespace {

using shell::contains;

constexpr Vec2 play_press{360, 1100};  // room px, in the play region; this room's view is the room
constexpr Vec2 credits_press{70, 65};

TEST(BlowgunRules, KindsScoreAndTheAxisTurnsOnlyAtSomeScores) {
    for (const auto& [kind, points] : {std::pair{0, 1}, {9, 1}, {10, 10}, {11, 5}, {12, 1}})
        EXPECT_EQ(points_of(kind), points) << kind;
    for (const auto& [score, axis] : {std::pair{0.0, 0.0},
                                      {2.0, 160.0},
                                      {3.0, 0.0},
                                      {4.0, 20.0},
                                      {6.0, 220.0},
                                      {8.0, 310.0},
                                      {10.0, 170.0},
                                      {12.0, 10.0},
                                      {14.0, 0.0}})
        EXPECT_EQ(swing_axis(score), axis) << score;
    // One corpse picture per kind.
    EXPECT_EQ(assets::blowgun::spr_muertos.frames, kinds);
}

TEST(BlowgunRules, BothPathsAreClosedAndCrossTheDartsLineTwiceALap) {
    for (const Path& path : {Path(first_path), Path(second_path)}) {
        EXPECT_TRUE(path.closed());
        int crossings = 0;
        for (int i = 0; i < 1000; ++i) {
            const double a = path.point_at(i / 1000.0).x - centre_x,
                         b = path.point_at((i + 1) / 1000.0).x - centre_x;
            crossings += (a < 0) != (b < 0);
        }
        EXPECT_EQ(crossings, 2);
    }
}

class BlowgunTest : public ::testing::Test, public shell::GameHarness {
protected:
    BlowgunTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_controler_cerbatana& controller() { return the<obj_controler_cerbatana>(); }
    obj_pencil& dart() { return the<obj_pencil>(); }
    Target& target() { return the<Target>(); }
    void press(Vec2 at) { tap(world().to_screen(at)); }
    /// Leaves the title with the first dart, and waits until the first target is hit.
    void start() {
        press(play_press);
        steps(20);
    }
    /// Puts the target in play of a kind right on the resting dart's way.
    Target& on_the_line(int kind, double y = dart_at.y - 100) {
        Target& t = target();
        t.temp = kind;
        t.valor = points_of(kind);
        if (auto* s = dynamic_cast<obj_animales*>(&t)) {
            s->xx = centre_x;
            s->yy = y;
            s->amplitude = 0;
        }
        t.set_position({centre_x, y});
        return t;
    }
    int count_sounds(const std::vector<std::string>& heard, std::string_view name) {
        int n = 0;
        for (const auto& s : heard) n += s == name;
        return n;
    }
};

TEST_F(BlowgunTest, TheTitleSwingsNarrowlyAndThePlayPressFiresInTheSameStep) {
    auto& first = dynamic_cast<obj_animales&>(target());
    EXPECT_EQ(first.amplitude, title_amplitude);
    EXPECT_EQ(first.increment, title_increment);
    steps(60);
    EXPECT_NEAR(first.x, centre_x, title_amplitude + 1e-9);
    EXPECT_EQ(controller().estado, obj_controler_cerbatana::Estado::title);
    EXPECT_TRUE(dart().at_rest());

    // A press outside both buttons does nothing while none was recorded.
    press({400, 200});
    EXPECT_EQ(controller().estado, obj_controler_cerbatana::Estado::title);
    // The credits button records its press and shrinks the play button for good.
    press(credits_press);
    EXPECT_EQ(controller().boton, obj_controler_cerbatana::Boton::credits);
    EXPECT_EQ(controller().play_scale, 0.8);
    EXPECT_EQ(controller().estado, obj_controler_cerbatana::Estado::title);

    steps(1, {touch_down(world().to_screen(play_press))});
    EXPECT_EQ(controller().estado, obj_controler_cerbatana::Estado::play);
    EXPECT_EQ(dart().vspeed(), dart_speed);
    EXPECT_EQ(dart().y, dart_at.y + dart_speed);
    EXPECT_EQ(the<obj_player>().frame_index(), 1);
    steps(1, {touch_up(world().to_screen(play_press))});
    EXPECT_EQ(the<obj_player>().frame_index(), 0);
    // A press while it flies fires no second dart.
    press(play_press);
    EXPECT_EQ(world().count<obj_pencil>(), 1);
}

TEST_F(BlowgunTest, TheLogoSlidesInFromMinusEightyToThreeHundredTwentyFiveInTenFrames) {
    // Where the last frame drew the logo's origin, room px (the view is the room): the middle of its picture,
    // moved back by the pulsing, tilted offset of the origin below the picture's middle.
    auto logo_y = [this]() -> double {
        const auto& logo = assets::blowgun::spr_logo;
        for (const Batch& b : world().draw_list().batches) {
            if (b.sprite != &logo || b.vertices.empty()) continue;
            double sum = 0;
            for (const Vertex& v : b.vertices) sum += v.y;
            const double middle =
                sum / static_cast<double>(b.vertices.size()) / (canvas_size.y / room_size.y);
            const double t = 0.05 * shell::shell(world()).v_time;
            const double pulse = 1 + 0.05 * std::sin(t), tilt = 3 * std::sin(t) * std::numbers::pi / 180;
            return middle + (logo.origin.y - logo.size.y / 2) * pulse * std::cos(tilt);
        }
        return NAN;
    };
    controller().movimiento = 0;
    steps(1);
    EXPECT_NEAR(logo_y(), -80, 0.5);
    steps(8);
    EXPECT_NEAR(logo_y(), 280, 0.5);
    steps(1);
    EXPECT_NEAR(logo_y(), 325, 0.5);
    steps(5);
    EXPECT_NEAR(logo_y(), 325, 0.5);
}

TEST_F(BlowgunTest, ASineHitScoresBringsACorpseAPlusOneAFreshDartAndTheNextTarget) {
    start();
    for (const auto& [kind, coins] : {std::pair{3, 1}, {10, 2}, {11, 2}}) {
        ASSERT_TRUE(world().exists<obj_animales>());
        shell::shell(world()).score() = 1;  // keeps the axis flat
        on_the_line(kind);
        const Vec2 at = target().position();
        world().destroy_all<arcade::obj_plus1_bird2>();
        world().destroy_all<obj_animales_muerte>();
        sounds();
        steps(1, {touch_down(world().to_screen(play_press))});
        steps(1, {touch_up(world().to_screen(play_press))});
        for (int i = 0; i < 3 && world().count<obj_animales_muerte>() == 0; ++i) steps(1);
        ASSERT_EQ(world().count<obj_animales_muerte>(), 1) << kind;
        EXPECT_EQ(score(), 1 + points_of(kind)) << kind;
        EXPECT_EQ(count_sounds(sounds(), "snd_coin"), coins) << kind;
        ASSERT_EQ(world().count<arcade::obj_plus1_bird2>(), 1);
        EXPECT_NEAR(the<arcade::obj_plus1_bird2>().y, at.y - 100 - 15, 30);
        EXPECT_TRUE(dart().at_rest());
        EXPECT_EQ(dart().position(), dart_at);
        EXPECT_EQ(world().count<Target>(), 1);
        // A path target came instead: take it away for the next case.
        if (world().exists<obj_path_animal>()) {
            world().destroy_all<obj_path_animal>();
            world().create<obj_animales>(Vec2{centre_x, 600});
        }
    }
}

TEST_F(BlowgunTest, APathHitPopsWithoutAPlusOne) {
    start();
    world().destroy_all<Target>();
    world().create<obj_path_animal>(path_start);
    steps(1);
    EXPECT_EQ(world().count<Target>(), 1);  // the sine target goes where a path target runs
    on_the_line(4);
    world().destroy_all<arcade::obj_plus1_bird2>();
    sounds();
    steps(1, {touch_down(world().to_screen(play_press))});
    steps(3, {touch_up(world().to_screen(play_press))});
    EXPECT_EQ(score(), 2);
    EXPECT_TRUE(contains(sounds(), "snd_explode"));
    EXPECT_FALSE(world().exists<arcade::obj_plus1_bird2>());
}

TEST_F(BlowgunTest, TheTurtleBringsOneLifeBonusWhichParksAndCatchesExactlyOneMiss) {
    start();
    on_the_line(bonus_kind, 600);  // high enough that the growing bonus clears the resting dart
    sounds();
    steps(1, {touch_down(world().to_screen(play_press))});
    steps(12, {touch_up(world().to_screen(play_press))});
    ASSERT_EQ(world().count<obj_vida_up>(), 1);
    EXPECT_TRUE(contains(sounds(), "snd_vida_up"));
    EXPECT_FALSE(world().audio().is_playing(assets::shell_common::snd_coin));
    // While it lives, no sine target is of its kind.
    for (int i = 0; i < 60; ++i)
        EXPECT_NE(world().create<obj_animales>(Vec2{centre_x, 600}).temp, bonus_kind);
    world().destroy_all<Target>();
    auto& away = world().create<obj_animales>(Vec2{60, 600});
    away.amplitude = 0;
    auto& bonus = the<obj_vida_up>();
    steps(200);
    EXPECT_EQ(bonus.aumento, obj_vida_up::Aumento::parked);
    EXPECT_EQ(bonus.position(), bonus_home);
    EXPECT_DOUBLE_EQ(bonus.scale.x, 1);

    // The first miss is caught.
    sounds();
    press(play_press);
    steps(30);
    EXPECT_TRUE(contains(sounds(), "snd_explode"));
    EXPECT_TRUE(bonus.tocado);
    EXPECT_TRUE(dart().at_rest());
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    steps(45);
    EXPECT_FALSE(world().exists<obj_vida_up>());  // gone 45 steps after the catch

    // The second ends the round, once, 30 steps after the dart has left the room.
    press(play_press);
    int left_at = -1;
    for (int i = 0; i < 60 && left_at < 0; ++i) {
        steps(1);
        if (dart().bbox().bottom < 0) left_at = static_cast<int>(world().step_count());
    }
    ASSERT_GE(left_at, 0);
    EXPECT_FALSE(world().exists<Target>());
    steps(29);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    steps(1);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::compact);
}

TEST_F(BlowgunTest, ASineTargetSwingsAlongTheScoresAxis) {
    start();
    world().destroy_all<Target>();
    shell::shell(world()).score() = 2;
    auto& swing = world().create<obj_animales>(Vec2{centre_x, 700});
    steps(7);
    const Vec2 off = swing.position() - Vec2{swing.xx, swing.yy};
    EXPECT_GT(off.length(), 20);
    EXPECT_NEAR(std::atan2(-off.y, off.x) * 180 / std::numbers::pi, 160, 1e-6);
    EXPECT_EQ(swing.amplitude, swing_amplitude);
}

TEST_F(BlowgunTest, AMissLosesThroughThePanelWhoseRestartAndBackWork) {
    start();
    world().destroy_all<Target>();
    world().create<obj_animales>(Vec2{60, 600}).amplitude = 0;
    sounds();
    press(play_press);
    steps(70);
    EXPECT_TRUE(contains(sounds(), "snd_muerte"));
    ASSERT_TRUE(panel_up());
    key(Key::backspace);  // ignored while the panel is up
    EXPECT_EQ(world().room_name(), room_name);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(controller().estado, obj_controler_cerbatana::Estado::title);
    EXPECT_EQ(score(), 0);

    // Once more, and back to the launcher from the panel.
    start();
    world().destroy_all<Target>();
    world().create<obj_animales>(Vec2{60, 600}).amplitude = 0;
    press(play_press);
    steps(70);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);

    // The back key during play.
    enter(room_name);
    start();

    shell::shell(world()).score() = 3;
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(BlowgunTest, TheStoreButtonSwellsAtAPressAndEasesBack) {
    auto& button = world().create<obj_atras>(Vec2{620, 1200});
    press({620, 1200});
    EXPECT_LT(button.scale.x, 1.5);
    EXPECT_GT(button.scale.x, 1.4);
    steps(120);
    EXPECT_NEAR(button.scale.x, 1, 1e-3);
    EXPECT_GE(button.scale.x, 1);
}

struct WithPhone {
    shell::Phone phone;
};

class BlowgunPagesTest : public ::testing::Test, private WithPhone, public shell::GameHarness {
protected:
    BlowgunPagesTest() : GameHarness({add_rooms, tile, room_name, &phone}) {
        shell::set_catalogue(world(), {.links = {.other_game_store = "https://store.example.org/other",
                                                 .music_credit = "https://music.example.org/credits"}});
    }
    void press(Vec2 at) { tap(world().to_screen(at)); }
    const std::vector<std::string>& opened() const { return phone.opened; }
};

TEST_F(BlowgunPagesTest, TheCreditsButtonOpensItsPageAlsoFromJustOutsideItAndTheStoreButtonItsOwn) {
    const std::string credits = "https://music.example.org/credits";
    press({credits_region.left + 2, credits_press.y});
    EXPECT_EQ(opened(), std::vector<std::string>{credits});
    // 20 px left of the region, 22 px from the recorded press: the credits act again.
    press({credits_region.left - 20, credits_press.y});
    EXPECT_EQ(opened(), (std::vector<std::string>{credits, credits}));
    // Far from it, outside both regions: nothing.
    press({400, 200});
    EXPECT_EQ(opened().size(), 2u);
    EXPECT_EQ(the<obj_controler_cerbatana>().estado, obj_controler_cerbatana::Estado::title);

    world().create<obj_atras>(Vec2{620, 1200});
    press({620, 1200});
    EXPECT_EQ(opened().back(), "https://store.example.org/other");
}

TEST_F(BlowgunTest, TheBotReachesFifteenPointsOnMostSeeds) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        .limit = 8000,
        .mark = [this](int) { return score() >= 15; },
        .over = [this] { return world().exists<shell::obj_ctr_botones>(); },
    });
    EXPECT_GE(reached, 8);
}

TEST_F(BlowgunTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::blowgun
