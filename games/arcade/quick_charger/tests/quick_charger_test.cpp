// Quick charger from the title to the panel: the judgement of a release, the charge, the targets, the hit's
// effects, the end of round, the bot and a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/quick_charger.h"
#include "games/arcade/common/coin_sube_charger.h"
#include "games/arcade/quick_charger/objects.h"
#include "games/arcade/quick_charger/quick_charger.h"
#include "games/arcade/quick_charger/rules.h"
#include "shell/effects/effects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"

namespace vexo::games::quick_charger {
namespace {

using Kind = InputEvent::Kind;

constexpr std::string_view room_name = "rm_quick_charger";
constexpr int tile = 10;
constexpr Vec2 finger{450, 1100};  // screen px

const InputEvent down{.kind = Kind::touch_down, .position = finger};
const InputEvent up{.kind = Kind::touch_up, .position = finger};

TEST(QuickChargerRules, AReleaseScoresWithinTenPixelsOrPastTheMarker) {
    const Vec2 marker{360, 602};  // its point is (360, 600)
    struct Case {
        double bar_top;
        bool hit;
    };
    const Case cases[] = {
        {609, true},    // 9 px below the point
        {610, false},   // 10 px below
        {700, false},   // far below
        {600, true},    // at the point
        {500, true},    // an overshoot: the point lies inside the bar
        {440.0, true},  // a full bar
    };
    for (const Case& c : cases) {
        const Rect bar{320, c.bar_top, 400, 800};
        EXPECT_EQ(is_hit(bar, marker), c.hit) << "bar top " << c.bar_top;
    }
}

class QuickChargerTest : public ::testing::Test {
protected:
    QuickChargerTest()
        : dir(std::filesystem::temp_directory_path() /
              ("vexo_quick_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        world = std::make_unique<World>(WorldConfig{.seed = 11, .save_directory = dir});
        shell::add_room(*world, {.name = "rSelect"});
        shell::add_room(*world, {.name = "rm_end_time"});
        add_rooms(*world);
        shell::shell(*world).juego = tile;
        world->start(room_name);
    }
    ~QuickChargerTest() override {
        world.reset();
        std::filesystem::remove_all(dir);
    }

    void steps(int n, const std::vector<InputEvent>& events = {}) {
        for (int i = 0; i < n; ++i) world->step(i == 0 ? events : std::vector<InputEvent>{});
    }
    /// Steps until a bar is there to charge.
    obj_bar_charger& wait_for_bar() {
        for (int i = 0; i < 200 && !live_bar(); ++i) world->step();
        obj_bar_charger* bar = live_bar();
        if (!bar) throw std::runtime_error("no bar came");
        return *bar;
    }
    obj_bar_charger* live_bar() {
        obj_bar_charger* found = nullptr;
        world->each<obj_bar_charger>([&](obj_bar_charger& b) {
            if (b.live()) found = &b;
        });
        return found;
    }
    template <class T>
    T& the() {
        T* found = world->first<T>();
        if (!found) throw std::runtime_error("missing from the room");
        return *found;
    }
    obj_barrita_punto& marker() { return the<obj_barrita_punto>(); }
    obj_control_quick& controller() { return the<obj_control_quick>(); }
    /// Puts the marker still at a height.
    void park_marker(double y) {
        marker().y = y;
        marker().yy = y;
    }
    double score() { return shell::shell(*world).score(); }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto n : world->audio().take_started()) out.emplace_back(n);
        return out;
    }
    static bool has(const std::vector<std::string>& list, std::string_view name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    bool drew(std::string_view text) {
        const auto& t = world->draw_list().texts;
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    void tap_button(int frame) {
        world->each<shell::obj_botone_menu>([&](shell::obj_botone_menu& b) {
            if (b.frame_index() == frame) tap_at = world->to_screen(b.position());
        });
        steps(1, {{.kind = Kind::touch_down, .position = tap_at}});
        steps(10, {{.kind = Kind::touch_up, .position = tap_at}});
    }

    std::filesystem::path dir;
    std::unique_ptr<World> world;
    Vec2 tap_at;
};

TEST_F(QuickChargerTest, TheFirstBarComesAfterSixtyStepsAndTheTitleWaitsForIt) {
    // Presses and releases before the first bar change nothing.
    steps(1, {down});
    steps(1, {up});
    steps(57);
    EXPECT_TRUE(controller().title_up());
    EXPECT_FALSE(world->exists<obj_bar_charger>());
    sounds();
    steps(1);
    ASSERT_TRUE(world->exists<obj_bar_charger>());
    EXPECT_EQ(world->step_count(), 60);
    EXPECT_TRUE(has(sounds(), "snd_barrita_quick"));
    const double yy = marker().yy;
    EXPECT_GE(yy, target_top);
    EXPECT_LE(yy, target_bottom);
    EXPECT_EQ(wait_for_bar().position(), bar_at);
    EXPECT_FALSE(drew("0%"));  // the title hides the numbers

    // The press that hides the title charges the bar too.
    steps(1, {down});
    EXPECT_FALSE(controller().title_up());
    EXPECT_EQ(wait_for_bar().charge(), 1);
    EXPECT_TRUE(has(sounds(), "snd_quick_charger"));
    EXPECT_TRUE(drew("1%"));
}

TEST_F(QuickChargerTest, AHeldBarStopsAtOneHundredAndOnePercentAndItsOvershootScores) {
    obj_bar_charger& bar = wait_for_bar();
    steps(150, {down});
    EXPECT_EQ(bar.charge(), 101);
    EXPECT_NEAR(bar.scale.y, 1.01, 1e-12);
    // The fill stands on y 800 and a full one reaches past the highest target.
    EXPECT_DOUBLE_EQ(bar.bbox().bottom, bar_at.y);
    bar.set_charge(full_charge);
    EXPECT_LT(bar.bbox().top, aim_point({bar_at.x, target_top}).y);
    bar.set_charge(101);
    EXPECT_TRUE(drew("101%"));
    sounds();
    steps(1, {up});
    EXPECT_EQ(score(), 1);
    const auto heard = sounds();
    EXPECT_TRUE(has(heard, "snd_quick_perdio"));
    EXPECT_TRUE(has(heard, "snd_charger_full"));
    EXPECT_FALSE(world->audio().is_playing(assets::quick_charger::snd_quick_perdio));
    EXPECT_EQ(world->count<obj_charger_particulas>(), 25);
    EXPECT_EQ(world->count<arcade::obj_coin_sube_charger>(), 1);
    EXPECT_EQ(world->count<shell::obj_fade_out>(), 1);
    // Made at the marker, the coin has risen once already.
    EXPECT_EQ(the<arcade::obj_coin_sube_charger>().position(), (marker().position() + Vec2{0, -3}));
    EXPECT_TRUE(bar.creacion);
    EXPECT_TRUE(bar.encoger);

    // The scored bar shrinks two hundredths a step, to just under nothing, and takes no further part: a hold
    // before the next bar fills nothing, a release scores nothing.
    steps(51);
    EXPECT_EQ(bar.charge(), -1);
    EXPECT_FALSE(bar.encoger);
    steps(1, {down});
    steps(10);
    EXPECT_EQ(bar.charge(), -1);
    steps(1, {up});
    EXPECT_EQ(score(), 1);
    EXPECT_FALSE(world->exists<shell::obj_ctr_botones>());
}

TEST_F(QuickChargerTest, TheNextTargetAndBarComeFortyStepsAfterAHit) {
    wait_for_bar();
    steps(120, {down});
    steps(1, {up});
    ASSERT_EQ(score(), 1);
    const std::int64_t hit_at = world->step_count();
    while (!live_bar() && world->step_count() < hit_at + 100) world->step();
    EXPECT_EQ(world->step_count() - hit_at, 40);
    EXPECT_EQ(world->count<obj_bar_charger>(), 2);
}

TEST_F(QuickChargerTest, ATopNinePixelsBelowTheMarkerScoresAndTenPixelsEndsTheRound) {
    struct Case {
        double below;  // px from the marker's point down to the bar's top
        bool scores;
    };
    for (const Case c : {Case{9, true}, Case{10, false}}) {
        world->restart_room();
        world->step();
        obj_bar_charger& bar = wait_for_bar();
        bar.set_charge(50);  // its top at y 620
        ASSERT_EQ(bar.bbox().top, 620);
        park_marker(620 - c.below + 2);
        const double before = score();
        steps(1, {down, up});  // a release judged at once, without a step of charging
        EXPECT_EQ(score() - before, c.scores ? 1 : 0) << c.below;
        steps(29);
        EXPECT_FALSE(world->exists<shell::obj_ctr_botones>()) << c.below;
        steps(1);
        EXPECT_EQ(world->exists<shell::obj_ctr_botones>(), !c.scores) << c.below;
        if (!c.scores) {
            EXPECT_TRUE(shell::shell(*world).game_over);
            EXPECT_EQ(shell::shell(*world).option_room, shell::PanelLayout::compact);
        }
    }
}

TEST_F(QuickChargerTest, AReleaseIsJudgedOnceSoAGlidingMarkerCannotTurnAMissIntoAPoint) {
    obj_bar_charger& bar = wait_for_bar();
    bar.set_charge(50);  // top at 620
    // The marker glides down to 700 and will cross the bar's top a few steps after the release.
    marker().y = 560;
    marker().yy = 700;
    marker().mover = true;
    steps(1, {down, up});
    EXPECT_TRUE(bar.missed);
    steps(45);
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(world->exists<obj_charger_particulas>());
    EXPECT_TRUE(world->exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::panel_up(*world));
}

TEST_F(QuickChargerTest, AQuickTapLosesThroughThePanelWhoseRestartAndBackWork) {
    wait_for_bar();
    steps(1, {down});
    steps(1, {up});
    EXPECT_TRUE(wait_for_bar().missed);
    EXPECT_FALSE(world->audio().is_playing(assets::quick_charger::snd_quick_charger));
    steps(50);
    ASSERT_TRUE(shell::panel_up(*world));
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(controller().depth, shell::depth_over_panel);
    EXPECT_TRUE(drew("0"));  // the end-of-round display's score

    // The back key is ignored while the panel is up.
    steps(1, {{.kind = Kind::key_down, .key = Key::backspace}});
    steps(1, {{.kind = Kind::key_up, .key = Key::backspace}});
    EXPECT_EQ(world->room_name(), room_name);

    tap_button(0);  // restart
    EXPECT_EQ(world->room_name(), room_name);
    EXPECT_FALSE(world->exists<shell::obj_ctr_botones>());
    EXPECT_FALSE(shell::shell(*world).game_over);
    EXPECT_TRUE(controller().title_up());
    EXPECT_FALSE(world->exists<obj_bar_charger>());

    wait_for_bar();
    steps(1, {down, up});
    steps(50);
    ASSERT_TRUE(shell::panel_up(*world));
    tap_button(1);  // back
    EXPECT_EQ(world->room_name(), "rSelect");
}

TEST_F(QuickChargerTest, TheBackKeyDuringPlayLeavesWithTheScoreCleared) {
    wait_for_bar();
    steps(120, {down});
    steps(1, {up});
    ASSERT_EQ(score(), 1);
    steps(1, {{.kind = Kind::key_down, .key = Key::backspace}});
    EXPECT_EQ(world->room_name(), "rSelect");
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(shell::shell(*world).mejor_score[tile], 1);  // the best was kept as it was reached
    EXPECT_FALSE(shell::shell(*world).best_score);
}

TEST_F(QuickChargerTest, EnterOnTheBarRestartsTheCollection) {
    wait_for_bar();
    steps(1, {{.kind = Kind::key_down, .key = Key::enter}});
    EXPECT_EQ(world->room_name(), "rSelect");  // the first room of this collection
}

TEST_F(QuickChargerTest, TheBotReachesTenHitsOnEverySeed) {
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        world->restart_room();
        world->step();
        shell::shell(*world).score() = 0;
        const auto bot = make_bot(*world, seed);
        for (int i = 0; i < 6000 && score() < 10 && !shell::panel_up(*world); ++i)
            world->step(bot->act(*world));
        EXPECT_GE(score(), 10) << "seed " << seed;
        EXPECT_FALSE(world->exists<shell::obj_ctr_botones>()) << "seed " << seed;
    }
}

TEST_F(QuickChargerTest, RandomTouchesFindNoCrash) {
    Rng rng(5);
    std::vector<bool> held(max_touches, false);
    for (int i = 0; i < 4000; ++i) {
        std::vector<InputEvent> events;
        if (world->room_name() != room_name) {
            world->goto_room(room_name);
        } else if (rng.chance(0.2)) {
            const int t = rng.integer(0, max_touches - 1);
            const Vec2 at{rng.real(0, 900), rng.real(0, 1600)};
            events.push_back({.kind = held[static_cast<std::size_t>(t)] ? Kind::touch_up : Kind::touch_down,
                              .touch = t,
                              .position = at});
            held[static_cast<std::size_t>(t)] = !held[static_cast<std::size_t>(t)];
        } else if (rng.chance(0.002)) {
            events.push_back({.kind = Kind::key_down, .key = Key::backspace});
            events.push_back({.kind = Kind::key_up, .key = Key::backspace});
        }
        world->step(events);
    }
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::quick_charger
