// The collection's whole road by touches, as a player meets it on a new phone: the consent, a swipe and a
// tile, a lost round, a new best, restart and back, a rewarded video whose ad-free time runs out during a
// round, and a second run that finds the consent and the best again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/collection.h"
#include "shell/ads/ads.h"
#include "shell/catalogue.h"
#include "shell/rooms.h"
#include "shell/round/celebration.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"
#include "shell/startup/consent.h"
#include "shell/startup/startup.h"
#include "shell/state.h"
#include "shell/testing/phone.h"

namespace vexo::shell {
namespace {

namespace fs = std::filesystem;
using Kind = InputEvent::Kind;

constexpr int tile = 5;                                 // on page 1, top right
constexpr std::string_view game_room = "rm_road_game";  // the room the test hands that tile
constexpr Vec2 tile_on_screen{662, 950};

constexpr Vec2 score_spot{450, 400};  // a tap in the upper half scores
constexpr Vec2 lose_spot{450, 700};   // a tap lower down loses the round
constexpr Vec2 restart_button{450, 800 + 373};
constexpr Vec2 back_button{450 + 200, 800 + 373};
constexpr Vec2 video_button{90, 510};
constexpr Vec2 watch_button{265, 1100};

/// The test game's controller: a tap high up scores a point, a tap lower down loses the round.
class obj_road_game final : public Instance {
public:
    void on_press_anywhere(int touch) override {
        if (world().touch_position(touch).y < 600)
            round.add_points(1);
        else if (world().touch_position(touch).y < 900)
            round.end();
    }
    void on_draw(Draw& pen) override { round.draw(pen); }
    Round round{*this, RoundStyle{}};
};

/// An ad network on a phone: a rewarded video is cached a second after it is asked for, and watching it
/// grants its reward.
struct PhoneAds final : AdsPort {
    void init(std::string_view) override {}
    void set_test_devices(std::string_view) override {}
    void init_banner(std::string_view, int) override {}
    void show_banner(std::string_view) override {}
    void hide_banner() override {}
    void load_interstitial(std::string_view) override {}
    bool interstitial_ready() const override { return false; }
    void show_interstitial() override {}
    void load_rewarded(std::string_view) override { caching = 60; }
    bool rewarded_ready() const override { return caching == 0; }
    void show_rewarded() override {
        ++videos;
        world->post_async({.kind = AsyncEvent::Kind::ads,
                           .type = "619",
                           .text = "ad-free time",
                           .value = 1,
                           .rewarded = true});
    }
    /// Once a step, as the network's results come in.
    void step() {
        if (caching > 0 && --caching == 0) world->post_async({.kind = AsyncEvent::Kind::ads, .type = "614"});
    }

    World* world = nullptr;
    int caching = -1;  // steps until the video is cached; -1 when none is asked for
    int videos = 0;
};

class Road : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vexo_road_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
    }

    /// A run of the collection on the save folder, with the test game's room behind the tile.
    void run() {
        world.reset();
        world = std::make_unique<World>(
            WorldConfig{.seed = 11, .save_directory = dir, .ports = {.device = &phone, .ads = &ads}});
        ads.world = world.get();
        add_collection(*world);
        add_room(*world, {.name = std::string(game_room),
                          .setup = [](World& w) { w.create<obj_road_game>(450, 800); }});
        Catalogue tiles = catalogue(*world);
        tiles.tiles[static_cast<std::size_t>(tile)].first_room = game_room;
        set_catalogue(*world, std::move(tiles));
        world->start(rLoad);
    }

    void step(const std::vector<InputEvent>& events = {}) {
        ads.step();
        world->step(events);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void tap(Vec2 at) {
        step({{.kind = Kind::touch_down, .position = at}});
        step({{.kind = Kind::touch_up, .position = at}});
    }
    /// Steps until the room is `name`, at most `limit` steps.
    void until_room(std::string_view name, int limit) {
        for (int i = 0; i < limit && world->room_name() != name; ++i) step();
        ASSERT_EQ(world->room_name(), name);
    }
    bool drew(std::string_view text) const {
        const auto& texts = world->draw_list().texts;
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void forget_sounds() { world->audio().take_started(); }
    bool sounded(std::string_view sound) {
        const auto started = world->audio().take_started();
        return std::find(started.begin(), started.end(), sound) != started.end();
    }
    Shell& g() { return shell(*world); }
    double score() { return g().actual_score[tile]; }
    double best() { return g().mejor_score[tile]; }

    fs::path dir;
    Phone phone;
    PhoneAds ads;
    std::unique_ptr<World> world;
};

TEST_F(Road, FromAFirstStartThroughEveryScreenAndBackInASecondRun) {
    // A first start: the splash, then the consent with an unticked box.
    run();
    steps(200);
    ASSERT_EQ(world->room_name(), rLoad);
    EXPECT_TRUE(drew("UNCONFIRMED"));
    tap(consent::band.centre());
    EXPECT_EQ(world->room_name(), rLoad) << "an unticked box leads nowhere";
    tap(consent::box.centre());
    EXPECT_TRUE(drew("TAP TO CONFIRM"));
    tap(consent::band.centre());
    ASSERT_EQ(world->room_name(), rSelect);
    EXPECT_TRUE(fs::exists(dir / "tutoriales.ini"));

    // One swipe to the left turns to page 1; its top-right tile opens the game after its pulse.
    steps(40);
    step({{.kind = Kind::touch_down, .position = {700, 1000}}});
    for (int k = 1; k <= 6; ++k) step({{.kind = Kind::touch_move, .position = {700 - 500.0 * k / 6, 1000}}});
    step({{.kind = Kind::touch_up, .position = {200, 1000}}});
    EXPECT_EQ(g().page, 1);
    steps(45);
    tap(tile_on_screen);
    until_room(game_room, 60);
    EXPECT_EQ(g().juego, tile);

    // A round lost without a point: the panel with the crash sound and no celebration.
    forget_sounds();
    tap(lose_spot);
    EXPECT_TRUE(g().game_over);
    EXPECT_TRUE(sounded("snd_explocion_car"));
    steps(20);
    ASSERT_TRUE(panel_up(*world));
    EXPECT_FALSE(g().best_score);
    EXPECT_FALSE(world->exists<obj_gen_emoji>());

    // Restart, three points and a loss: a new best, stored at once and celebrated.
    tap(restart_button);
    steps(10);
    ASSERT_EQ(world->room_name(), game_room);
    EXPECT_FALSE(g().game_over);
    EXPECT_EQ(g().enable_ads, 4);
    for (int i = 0; i < 3; ++i) tap(score_spot);
    EXPECT_EQ(score(), 3);
    EXPECT_EQ(best(), 3);
    EXPECT_TRUE(g().best_score);
    forget_sounds();
    tap(lose_spot);
    EXPECT_TRUE(sounded("snd_new_record"));
    steps(40);
    ASSERT_TRUE(panel_up(*world));
    EXPECT_TRUE(drew("3"));
    EXPECT_TRUE(world->exists<obj_follow_corneta>());
    EXPECT_EQ(world->count<obj_corneta_vexo>(), 2);
    EXPECT_GT(world->count<obj_gen_emoji>(), 0);

    // Back to the launcher, on the page it showed.
    tap(back_button);
    until_room(rSelect, 10);
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(g().best_score);
    EXPECT_EQ(g().enable_ads, 3);
    EXPECT_EQ(g().page, 1);

    // The video button offers the cached video; watching it buys 5:20 without adverts.
    steps(60);
    ASSERT_EQ(ads.caching, 0) << "the ad manager asked for a rewarded video";
    tap(video_button);
    ASSERT_TRUE(world->exists<obj_watch_video_pop>());
    steps(20);
    tap(watch_button);
    steps(2);
    EXPECT_EQ(ads.videos, 1);
    EXPECT_EQ(g().reloj_activo, AdFree::counting);
    EXPECT_FALSE(world->exists<obj_watch_video_pop>());
    EXPECT_TRUE(drew("00:05:20") || drew("00:05:19"));

    // The time runs out during a round: the round goes on, and its end leads to the time-up room and on to
    // the launcher with the running score cleared.
    steps(60);
    tap(tile_on_screen);
    until_room(game_room, 60);
    tap(score_spot);
    for (int i = 0; i < 330 * 60 && g().reloj_activo == AdFree::counting; ++i) step();
    ASSERT_EQ(g().reloj_activo, AdFree::ran_out);
    ASSERT_EQ(world->room_name(), game_room);
    EXPECT_EQ(score(), 1);
    tap(lose_spot);
    ASSERT_EQ(world->room_name(), room_names::time_up);
    EXPECT_FALSE(world->exists<obj_ctr_botones>());
    steps(2);
    EXPECT_TRUE(drew("THE GAME WILL BE RESTARTED"));
    until_room(rSelect, 220);
    EXPECT_EQ(g().reloj_activo, AdFree::off);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(best(), 3);

    // A second run on the same folder: the box is ticked in advance and the best is kept.
    run();
    EXPECT_TRUE(g().politica_priv);
    EXPECT_EQ(best(), 3);
    EXPECT_EQ(score(), 0);
    steps(200);
    EXPECT_TRUE(drew("TAP TO CONFIRM"));
    EXPECT_EQ(world->room_name(), rLoad) << "the band must still be tapped";
    tap(consent::band.centre());
    EXPECT_EQ(world->room_name(), rSelect);
}

}  // namespace
}  // namespace vexo::shell
