/*
 * Runs the start-up rooms one step at a time and checks room names, drawn texts, shared state and
 * save files after chosen steps. A test calls run() first, since the helpers use the world it
 * makes; a second run() keeps just the save folder and the test device. Input goes in as the
 * events of a step, and its effects are read from the Shell, the live objects or the draw list.
 * Time is counted in steps, so the two that a tap or key press takes belong to the timings.
 */
#include "shell/startup/startup.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include "shell/catalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "shell/effects/shake.h"
#include "shell/rooms.h"
#include "shell/startup/consent.h"
#include "shell/startup/saves.h"
#include "shell/state.h"

namespace vexo::shell {
namespace {

namespace fs = std::filesystem;

// The world gets a pointer to this device, so a test can flip online between two steps. millis()
// stays at 0, so the timings checked here come from counted steps.
class TestDevice final : public DevicePort {
public:
    bool online = true;
    std::vector<std::string> opened;

    bool network_up() const override { return online; }
    OsType os_type() const override { return OsType::linux_desktop; }
    std::string language() const override { return "en"; }
    std::int64_t millis() const override { return 0; }
    void open_url(std::string_view url) override { opened.emplace_back(url); }
    void quit() override {}
};

/// A collection of the start-up rooms and a bare launcher, with its saves in a fresh folder.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs that happen side by side out of each
        // other's saves.
        dir = fs::temp_directory_path() / ("vexo_startup_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
    }

    /// A new run of the collection on the same folder.
    World& run() {
        // Without this reset the new world would be built while the old one still lived, because
        // the assignment destroys the old one after make_unique has returned. Both would then
        // share one folder.
        world.reset();
        world = std::make_unique<World>(
            WorldConfig{.seed = 7, .save_directory = dir, .ports = {.device = &device}});
        add_startup_rooms(*world);
        if (!world->find_room(rSelect)) add_room(*world, RoomDef{.name = std::string(rSelect)});
        set_catalogue(*world, {.links = {.privacy_policy = "https://example.org/privacy"}});
        world->start();
        return *world;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world->step();
    }
    /// Runs until the splash has shown the consent and both shakes have settled.
    void past_splash() { steps(300); }
    // Down and up go into separate steps, so a tap moves the world on by two.
    void tap(Vec2 at) {
        world->step({{.kind = InputEvent::Kind::touch_down, .position = at}});
        world->step({{.kind = InputEvent::Kind::touch_up, .position = at}});
    }
    void key(Key k) {
        world->step({{.kind = InputEvent::Kind::key_down, .key = k}});
        world->step({{.kind = InputEvent::Kind::key_up, .key = k}});
    }
    // Compares whole texts as they stand in the draw list, '#' included, so CONFIRM does not match
    // UNCONFIRMED.
    bool drawn(std::string_view text) const {
        const auto& texts = world->draw_list().texts;
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Throws when there is no instance, which googletest reports as a failed test, instead of
    // following a null pointer.
    template <class T>
    T& only() const {
        T* found = world->first<T>();
        if (!found) throw std::logic_error("no instance of the class");
        return *found;
    }
    obj_load_vexo& load() const { return only<obj_load_vexo>(); }
    obj_brisko& logo() const { return only<obj_brisko>(); }

    fs::path dir;
    // Declared before world and so destroyed after it, because the world was given a pointer to
    // it.
    TestDevice device;
    std::unique_ptr<World> world;
};

TEST_F(StartupTest, FirstStartThroughConsentToTheLauncherAndASecondRunReadsItAllBack) {
    run();
    past_splash();
    // This reference belongs to the present world and must not be used after the next run().
    Shell& g = shell(*world);
    EXPECT_EQ(world->room_name(), rLoad);
    EXPECT_TRUE(std::all_of(g.mejor_score.begin(), g.mejor_score.end(), [](double b) { return b == 0; }));
    EXPECT_FALSE(g.politica_priv);
    EXPECT_TRUE(drawn("UNCONFIRMED"));
    EXPECT_TRUE(fs::exists(dir / "level_system.ini"));  // the first start writes the zero star marks

    tap(consent::band.centre());  // unticked: the band leads nowhere
    EXPECT_EQ(world->room_name(), rLoad);
    tap(consent::box.centre());
    EXPECT_TRUE(g.politica_priv);
    EXPECT_TRUE(drawn("TAP TO CONFIRM"));
    tap(consent::box.centre());  // and off again
    EXPECT_FALSE(g.politica_priv);
    tap(consent::box.centre());

    // score() is the running score of the game that juego selects, so the save has to lift the
    // best score of game 4 from 0 to 9. The second run reads that 9 back.
    g.juego = 4;
    g.score() = 9;
    scr_save_ini_vexo(*world);
    // The press is sent without its release, so that the started sounds are collected right after
    // the step that plays them.
    world->step({{.kind = InputEvent::Kind::touch_down, .position = consent::band.centre()}});
    const auto started = world->audio().take_started();
    EXPECT_NE(std::find(started.begin(), started.end(), "snd_pop_dd"), started.end());
    EXPECT_EQ(world->room_name(), rSelect);

    run();
    Shell& again = shell(*world);
    EXPECT_TRUE(again.politica_priv);  // ticked in advance
    EXPECT_EQ(again.mejor_score[4], 9);
    EXPECT_EQ(again.actual_score[4], 0);
    EXPECT_EQ(again.juego, 0);
    EXPECT_EQ(again.page, 0);
    past_splash();
    EXPECT_TRUE(drawn("TAP TO CONFIRM"));
    EXPECT_EQ(world->room_name(), rLoad);  // still waits for the band
    tap(consent::band.centre());
    EXPECT_EQ(world->room_name(), rSelect);
}

TEST_F(StartupTest, SplashSpringsShakesSlidesAndShowsTheTextsOnTime) {
    run();
    const auto shakes = [this] { return world->count<obj_shake_quendra>(); };
    EXPECT_DOUBLE_EQ(logo().scale.x, 0.4);
    EXPECT_EQ(logo().y, 1600 / 2 - 250);
    steps(24);
    EXPECT_EQ(shakes(), 0);
    EXPECT_TRUE(logo().poner);
    steps(1);  // step 25: the spring lands
    EXPECT_EQ(shakes(), 1);
    EXPECT_EQ(only<obj_shake_quendra>().shake, obj_brisko::landing_shake);  // made after the step ran
    EXPECT_DOUBLE_EQ(logo().scale.x, 0.7);
    EXPECT_FALSE(logo().poner);

    // Taps before the texts do nothing.
    steps(100);
    tap(consent::box.centre());
    EXPECT_FALSE(shell(*world).politica_priv);

    // 25 + 100 steps and the tap's two make 127, so 52 remain up to step 179.
    steps(179 - world->step_count());
    EXPECT_FALSE(logo().correr);
    steps(1);  // step 180: the slide begins
    EXPECT_TRUE(logo().correr);
    EXPECT_FALSE(load().mostrar);
    EXPECT_FALSE(drawn("-BRISKO-"));
    steps(1);  // step 181: the second shake and the texts
    EXPECT_TRUE(load().mostrar);
    EXPECT_EQ(shakes(), 1);  // the landing shake ended at step 100
    // Made by the timer, so it has stepped once already.
    EXPECT_DOUBLE_EQ(only<obj_shake_quendra>().shake,
                     obj_shake_quendra::default_strength * obj_shake_quendra::fade);
    EXPECT_TRUE(drawn("-BRISKO-"));
    EXPECT_TRUE(drawn("POWERED# BY # KORVAL! CHANNEL"));
    EXPECT_TRUE(drawn("UNCONFIRMED"));
    EXPECT_TRUE(drawn(consent::label));
    steps(30);
    EXPECT_NEAR(logo().y, 1600.0 / 2 - 450, 1e-6);
}

TEST_F(StartupTest, BackspaceDuringTheSplashStartsItOverWithTheScoresLoadedAgain) {
    run();
    steps(100);
    Shell& g = shell(*world);
    // These values are in memory only and would still be there below if the restart did not load
    // the file.
    g.mejor_score[2] = 50;  // not in the file
    g.actual_score[2] = 3;
    g.page = 5;
    key(Key::backspace);
    EXPECT_EQ(world->room_name(), rLoad);
    EXPECT_EQ(g.mejor_score[2], 0);
    EXPECT_EQ(g.actual_score[2], 0);
    EXPECT_EQ(g.page, 0);
    // The restart has to replace the loader, not add a second one.
    EXPECT_EQ(world->count<obj_load_vexo>(), 1);
    EXPECT_TRUE(logo().poner || logo().scale.x == 0.7);
    steps(178);  // 180 steps after entering again, counting the key's release step
    EXPECT_FALSE(load().mostrar);
    steps(2);
    EXPECT_TRUE(load().mostrar);
}

TEST_F(StartupTest, OfflineHidesTheConsentAtOnceAndNoTapGetsThrough) {
    run();
    past_splash();
    device.online = false;
    steps(1);
    EXPECT_TRUE(drawn("THERE IS NO INTERNET # AVAILABLE"));
    EXPECT_FALSE(drawn("UNCONFIRMED"));
    EXPECT_TRUE(drawn("POWERED# BY # KORVAL! CHANNEL"));
    tap(consent::box.centre());
    EXPECT_FALSE(shell(*world).politica_priv);
    device.online = true;
    steps(1);
    EXPECT_TRUE(drawn("UNCONFIRMED"));
    EXPECT_FALSE(drawn("THERE IS NO INTERNET # AVAILABLE"));
}

TEST_F(StartupTest, TheLinkOpensOnlyAWebPage) {
    run();
    past_splash();
    tap(consent::link_area.centre());
    ASSERT_EQ(device.opened.size(), 1u);
    EXPECT_EQ(device.opened[0], "https://example.org/privacy");
    // Among these are two schemes that are not for web pages, a blank inside an address and a line
    // break. Each is tapped in turn, and the count of opened pages has to stay at 1.
    for (const char* bad :
         {"", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "http://x\n;rm"}) {
        set_catalogue(*world, {.links = {.privacy_policy = bad}});
        tap(consent::link_area.centre());
    }
    EXPECT_EQ(device.opened.size(), 1u);
    EXPECT_TRUE(is_web_link("HTTP://example.org/"));
}

TEST_F(StartupTest, TestingKeysAndThePassThroughRoom) {
    run();
    steps(10);
    key(Key::up);
    EXPECT_EQ(shell(*world).actual_score[0], 1);
    key(Key::enter);
    EXPECT_EQ(world->room_name(), rLoad);
    EXPECT_EQ(shell(*world).actual_score[0], 0);  // the start-up ran again
    EXPECT_FALSE(load().mostrar);

    world->goto_room(room52);
    steps(1);
    EXPECT_EQ(world->room_name(), rSelect);  // the room after it in the order
}

TEST_F(StartupTest, PlaceableConsentCopyTicksItsOwnBoxAndItsBandLeadsNowhere) {
    run();
    world->goto_room(rSelect);
    steps(1);
    // The copy keeps its tick in its own click, so the Shell's consent stays off.
    auto& copy = world->create<obj_politica_privacy>(450, 300);
    tap(consent::box.centre());
    EXPECT_TRUE(copy.click);
    EXPECT_FALSE(shell(*world).politica_priv);
    EXPECT_TRUE(drawn("CONFIRM"));
    EXPECT_TRUE(drawn("WELCOME TO BRISKO"));
    tap(consent::band.centre());
    EXPECT_EQ(world->room_name(), rSelect);
    EXPECT_FALSE(fs::exists(dir / "tutoriales.ini"));
}

TEST_F(StartupTest, RandomTouchesKeysAndNetworkDropsLeaveItStanding) {
    run();
    Rng chance(11);
    for (int i = 0; i < 4000 && world->room_name() == rLoad; ++i) {
        std::vector<InputEvent> events;
        const Vec2 at{chance.real(0, 900), chance.real(1300, 1600)};
        events.push_back(
            {.kind = chance.chance(0.5) ? InputEvent::Kind::touch_down : InputEvent::Kind::touch_up,
             .touch = chance.integer(0, 3),
             .position = at});
        // At these odds 4000 steps bring about 8 backspaces, 8 enters and 40 changes of the
        // network.
        if (chance.chance(0.002))
            events.push_back({.kind = InputEvent::Kind::key_down, .key = Key::backspace});
        if (chance.chance(0.002)) events.push_back({.kind = InputEvent::Kind::key_down, .key = Key::enter});
        if (chance.chance(0.01)) device.online = !device.online;
        world->step(events);
        // The launcher has neither loader nor logo, so the count below would fail there.
        if (world->room_name() != rLoad) break;
        ASSERT_EQ(world->count<obj_load_vexo>() + world->count<obj_brisko>(), 2);
    }
    // Leaving is only ever by the ticked band, which stores the consent.
    if (world->room_name() == rSelect) {
        EXPECT_TRUE(read_consent(*world));
    }
}

TEST_F(StartupTest, ZoomTestObjectWidensAndNarrowsWithinItsLimits) {
    run();
    world->create<zoom_control_test>(0, 0);
    const auto wheel = [this](int notch, int times) {
        for (int i = 0; i < times; ++i) world->step({{.kind = InputEvent::Kind::wheel, .wheel = notch}});
    };
    // One notch widens the view by 20, and the height grows in the ratio 1600 : 900, by about
    // 35.6.
    wheel(-1, 1);
    EXPECT_DOUBLE_EQ(world->view().size.x, 920);
    EXPECT_NEAR(world->view().size.y, 1600 + 20 * 1600.0 / 900, 1e-9);
    // The limit is 900 * 1.25 = 1125, which steps of 20 from 900 do not meet exactly: 1120 is
    // still below it and 1140 is past it. The bounds therefore allow up to one step beyond the
    // limit.
    wheel(-1, 100);
    EXPECT_LE(world->view().size.x, 900 * 1.25 + 20);
    EXPECT_GE(world->view().size.x, 900 * 1.25);
    // On the way back from 1140, the first width at or below 225 is 220.
    wheel(1, 200);
    EXPECT_LE(world->view().size.x, 900 * 0.25);
    EXPECT_GE(world->view().size.x, 900 * 0.25 - 20);
}

TEST_F(StartupTest, ViewShakesDieAwayAndEndOnTime) {
    run();
    // The launcher is used because the splash makes shakes of its own.
    world->goto_room(rSelect);
    steps(1);
    scr_shake(*world, 2);
    steps(1);
    EXPECT_EQ(world->view().shake.x, 0);  // any type but 0 is vertical only
    EXPECT_NE(world->view().shake.y, 0);
    // After 1 + 58 steps the shake is still alive, and the 60th ends it.
    steps(58);
    EXPECT_EQ(world->count<obj_shake>(), 1);
    steps(1);
    EXPECT_EQ(world->count<obj_shake>(), 0);

    // Two shakes now run at once. The first lasts 60 steps and the other 75 (1 + 73 + 1), and once
    // both are gone the view has to be back at exactly zero.
    scr_shake(*world, 0);
    auto& q = world->create<obj_shake_quendra>(0, 0);
    q.shake = 30;
    steps(1);
    EXPECT_LE(std::abs(world->view().shake.x), 30);
    EXPECT_DOUBLE_EQ(q.shake, 27);
    steps(73);
    EXPECT_EQ(world->count<obj_shake_quendra>(), 1);
    steps(1);
    EXPECT_EQ(world->count<obj_shake_quendra>(), 0);
    EXPECT_EQ(world->view().shake, Vec2{});
    EXPECT_EQ(world->view().position, Vec2{});
}

}  // namespace
}  // namespace vexo::shell
