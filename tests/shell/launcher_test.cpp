// The launcher by touches: page swipes, tiles that open their rooms, the quit dialog and the share.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tiles.h"
#include "assets/shell_launcher.h"
#include "shell/ads/ads.h"
#include "shell/catalogue.h"
#include "shell/launcher/launcher.h"
#include "shell/launcher/placeables.h"
#include "shell/rooms.h"
#include "shell/state.h"

namespace vexo::shell {
namespace {

// Stands in for the device with fixed answers, and keeps the opened links and quit requests so
// that tests can check them.
struct RecordingDevice final : DevicePort {
    bool network_up() const override { return true; }
    OsType os_type() const override { return OsType::linux_desktop; }
    std::string language() const override { return "en"; }
    std::int64_t millis() const override { return 0; }
    void open_url(std::string_view url) override { opened.emplace_back(url); }
    void quit() override { ++quits; }
    std::vector<std::string> opened;
    int quits = 0;
};

struct RecordingScreen final : ScreenPort {
    bool save_screen(std::string_view file, std::optional<Rect> region) override {
        // The request is recorded even when the save is set to fail; works decides just the answer
        // given to the caller.
        saved.push_back({std::string(file), region});
        return works;
    }
    struct Saved {
        std::string file;
        std::optional<Rect> region;
    };
    std::vector<Saved> saved;
    bool works = true;
};

struct RecordingShare final : SharePort {
    void share(std::string_view text, std::string_view link, std::string_view image) override {
        // The views are copied into strings, as the text they point to need not outlive the call.
        shared.push_back({std::string(text), std::string(link), std::string(image)});
    }
    struct Shared {
        std::string text, link, image;
    };
    std::vector<Shared> shared;
};

/// A game's first room as the launcher sees it: a room that exists.
class TestGameRoom final : public Instance {};

constexpr std::string_view store_link = "https://example.org/store/other-game";
constexpr std::string_view collection_link = "https://example.org/store/vexo";

// Screen px of the four tiles of a page.
constexpr Vec2 top_left{237, 950}, top_right{662, 950}, bottom_left{237, 1370}, bottom_right{662, 1370};

// Fixture that drives the launcher through touches, one world step per event. The ports are plain
// recorders that belong to the fixture, so what they recorded stays when a test opens a second
// world.
class Launcher : public ::testing::Test {
public:
    /// A world with the launcher and, unless told otherwise, a small room behind every game tile.
    void open(int page = 0, bool with_game_rooms = true) {
        // Replaces any earlier world, so a test can call open again to start over with fresh
        // state.
        world.emplace(WorldConfig{.ports = {.device = &device, .share = &share, .screen = &screen}});
        add_tiles(*world, {.other_game_store = std::string(store_link),
                           .collection_store = std::string(collection_link)});
        add_launcher_room(*world);
        // The store tile has an empty first room and gets none here. Without these rooms, a tile's
        // pulse ends in an exception.
        if (with_game_rooms)
            for (const TileEntry& t : tile_table)
                if (!t.first_room.empty())
                    add_room(*world, {.name = std::string(t.first_room),
                                      .setup = [](World& w) { w.create<TestGameRoom>(0, 0); }});
        // Set before the start, because the launcher places its view by this page as it opens:
        // page 7 starts at x 6300.
        shell(*world).page = page;
        world->start(launcher_room);
        step();
    }

    void step(const std::vector<InputEvent>& events = {}) { world->step(events); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void down(Vec2 at) { step({{.kind = InputEvent::Kind::touch_down, .position = at}}); }
    void move(Vec2 at) { step({{.kind = InputEvent::Kind::touch_move, .position = at}}); }
    void up(Vec2 at) { step({{.kind = InputEvent::Kind::touch_up, .position = at}}); }
    // Press and release take a step each, so a tap costs two steps.
    void tap(Vec2 at) {
        down(at);
        up(at);
    }
    /// A drag by `dx` px in small moves, one a step, without letting go.
    void drag(Vec2 from, double dx) {
        down(from);
        const int moves = 20;
        // The share of the way is worked out afresh for each move, so the last one lands exactly
        // on the end: from x 800 by -700 goes 765, 730 and so on to 100. The caller must lift the
        // finger with up.
        for (int i = 1; i <= moves; ++i) move({from.x + dx * i / moves, from.y});
    }

    Shell& state() { return shell(*world); }
    std::string room() const { return std::string(world->room_name()); }
    // Finds a tile by its level, not by creation order. It returns a reference, so a missing tile
    // has no value to stand for it and ends the program.
    obj_level_vexo& tile(int level) {
        obj_level_vexo* found = nullptr;
        world->each<obj_level_vexo>([&](obj_level_vexo& t) {
            if (t.level == level) found = &t;
        });
        if (!found) std::abort();  // every level has its tile
        return *found;
    }
    bool any_pulsing() {
        bool pulsing = false;
        world->each<obj_level_vexo>([&](obj_level_vexo& t) { pulsing = pulsing || t.animacion; });
        return pulsing;
    }
    // Looks in the draw list of the latest step for an exact match, so text drawn on several lines
    // must be asked for line by line.
    bool drew(std::string_view text) const {
        for (const std::string& t : world->draw_list().texts)
            if (t == text) return true;
        return false;
    }

    RecordingDevice device;
    RecordingScreen screen;
    RecordingShare share;
    // Declared after the ports it holds pointers to. Members are destroyed in reverse order, so
    // the world goes first and the ports outlive it.
    std::optional<World> world;
};

TEST(TileTable, HoldsEveryTileWithItsFirstRoom) {
    // Listed in tile order, four to a page, since the index is also the tile's level. Inserting a
    // game in the middle shifts the levels after it. The last entry is empty because that tile
    // opens a store page instead of a room.
    constexpr std::array<std::string_view, tile_count> rooms{
        "rm_finger_ball",      "rm_init_zorbek",    "rm_basket_happy",   "rm_load_android",
        "rm_bounce_hoops",     "rm_touch_ball_fb",  "rm_init_blockdrop", "rm_Top_down_Car_police",
        "rm_dont_touch_spike", "rm_Flip_The_Gun",   "rm_quick_charger",  "rm_menu_hockey",
        "rm_rise_up",          "rm_pixel",          "rm_cerbatana",      "rm_basketball_king",
        "rm_spider",           "rm_fly_ball_color", "rm_orbit",          "rm_ball_drop",
        "rm_double_juggle",    "rm_DD_tank",        "rm_haa_haa",        "rm_init_snake_circle",
        "rm_soccer_star",      "rm_car_left",       "rm_chuta_hole",     "rm_nostopball",
        "rm_car_drift",        "rm_battle_aerial",  "rm_circle_lock",    ""};
    for (int i = 0; i < tile_count; ++i) {
        // Adds the tile's index to a failure message, which would otherwise not say which entry
        // differs.
        SCOPED_TRACE(i);
        EXPECT_EQ(tile_table[static_cast<std::size_t>(i)].first_room, rooms[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(tile_table[static_cast<std::size_t>(i)].name.empty());
    }
    EXPECT_EQ(tile_table[0].name, "FINGER BALL");
    EXPECT_EQ(tile_table[1].name, "ZORBEK");
    EXPECT_EQ(tile_table[2].name, "BASKET HAPPY");
    EXPECT_EQ(tile_table[3].name, "COWBOY DUEL");
}

TEST_F(Launcher, LaysOutEightPagesOfTwoByTwoTiles) {
    open();
    EXPECT_EQ(world->count<obj_level_vexo>(), tile_count);
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                // The level counts along a row, then down, then on to the next page. Page 1, upper
                // row, right column gives 0 + 1 + 4 = 5, centred at x 237 + 425 + 900 = 1562 and y
                // 950.
                const obj_level_vexo& t = tile(2 * j + i + 4 * k);
                EXPECT_EQ(t.position(), (Vec2{237.0 + 425 * i + 900 * k, 950.0 + 420 * j}));
                // The picture's frame is the level too, so the sprite's frames must keep the
                // table's order.
                EXPECT_EQ(t.frame_index(), t.level);
            }
    EXPECT_FALSE(state().game_over);
}

// The header's sky reaches both edges of the screen on every page, with the view at rest and while it eases
// between pages.
TEST_F(Launcher, TheHeaderSkyCoversTheScreenFromEdgeToEdge) {
    open(3);
    for (int i = 0; i < 40; ++i) {
        // The drag takes 21 steps of its own, and the finger stays down. The 30 checks that follow
        // cover the view while it eases and when it has settled.
        if (i == 10) drag({700, 900}, -300);
        step();
        // The bounds start inside out, so a step in which the sky is not drawn at all leaves them
        // at 1e9 and -1e9 and fails both checks.
        float x0 = 1e9F, x1 = -1e9F;
        for (const Batch& b : world->draw_list().batches)
            if (b.sprite == &assets::shell_launcher::spr_background_vexo)
                for (const Vertex& v : b.vertices) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        EXPECT_LE(x0, 0) << i;
        EXPECT_GE(x1, 900) << i;
    }
}

TEST_F(Launcher, ALongDragTurnsOnePageAndTheEdgesTurnNothing) {
    open();
    // 700 px is far more than a turn needs, since 60 px is enough in other tests. One held drag
    // must still not turn a second page.
    drag({800, 1000}, -700);
    EXPECT_EQ(state().page, 1);
    steps(60);  // still held, the view settles on page 1
    EXPECT_EQ(state().page, 1);
    up({100, 1000});
    steps(60);
    // The view eases towards the page, so it is compared with a tolerance of 1 px.
    EXPECT_NEAR(world->view().position.x, 900, 1);

    drag({800, 1000}, 400);  // back to page 0
    up({800, 1000});
    EXPECT_EQ(state().page, 0);
    steps(60);
    drag({200, 1000}, 400);  // nothing lies left of page 0
    EXPECT_EQ(state().page, 0);
    up({600, 1000});

    open(7);
    // The view is already on the last page after the single opening step; it does not ease there
    // from page 0.
    EXPECT_EQ(world->view().position.x, 6300);
    drag({800, 1000}, -400);
    EXPECT_EQ(state().page, 7);
}

TEST_F(Launcher, APressInTheTopBandStartsNoSwipe) {
    open();
    // The same drag at y 1000 turns the page in other tests, so the height alone makes the
    // difference here.
    drag({800, 300}, -400);
    EXPECT_EQ(state().page, 0);
}

TEST_F(Launcher, ATapOpensTheTilesRoomAfterItsPulse) {
    open();
    tap(bottom_left);  // basket happy
    // The release starts the pulse and notes the level at once, while the room and juego change
    // when the pulse ends.
    EXPECT_TRUE(tile(2).animacion);
    EXPECT_EQ(state().current_level, 2);
    // Stops one step short, so the next one shows that the room changes exactly on the last step
    // of the pulse.
    steps(obj_level_vexo::pulse_steps - 1);
    EXPECT_EQ(room(), launcher_room);
    steps(1);
    EXPECT_EQ(room(), "rm_basket_happy");
    EXPECT_EQ(state().juego, 2);
    EXPECT_TRUE(world->exists<TestGameRoom>());
}

TEST_F(Launcher, ReleasesThatOpenNothing) {
    struct Case {
        const char* what;
        std::function<void(Launcher&)> touches;
    };
    const std::vector<Case> cases{
        {"release while the view eases",
         [](Launcher& l) {
             // Each move is 3 px, so the full 60 px is reached with the twentieth. The release and
             // the tap then follow while the view has hardly moved.
             l.drag({800, 1000}, -60);  // turns on its last move
             l.up({740, 1000});
             l.tap(top_left);  // the view is still hundreds of px from page 1
         }},
        {"press on one tile, release on another",
         [](Launcher& l) {
             l.down(top_left);
             l.move(bottom_left);
             l.up(bottom_left);
         }},
        {"press held over a second",
         [](Launcher& l) {
             l.down(top_right);
             // One step more than the 60 that make a second.
             l.steps(61);
             l.up(top_right);
         }},
        {"tap under the video offer",
         [](Launcher& l) {
             l.world->create<obj_watch_video_pop>(0, 0);
             l.tap(top_right);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world, so a page turned or an offer left by one case does not reach
        // the next.
        open();
        // A value that no tile tapped here would set, so an unwanted opening shows as a change.
        const int juego = state().juego = 5;
        c.touches(*this);
        EXPECT_FALSE(any_pulsing());
        // The check right after the touches sees a pulse that began at once; these steps let a
        // late opening show up as well.
        steps(60);
        EXPECT_EQ(room(), launcher_room);
        EXPECT_EQ(state().juego, juego);
    }
}

TEST_F(Launcher, TheVideoOfferStopsSwipesAndTheChrome) {
    open();
    world->create<obj_watch_video_pop>(0, 0);
    step();
    // Taken with the offer on screen. Once it is gone the same page must draw more batches, which
    // shows that the chrome had been held back.
    const std::size_t drawn = world->draw_list().batches.size();
    drag({800, 1000}, -400);
    EXPECT_EQ(state().page, 0);
    world->destroy_all<obj_watch_video_pop>();
    // The draw list is rebuilt by a step, so destroying the offer does not change it until then.
    step();
    EXPECT_GT(world->draw_list().batches.size(), drawn);
}

TEST_F(Launcher, ATileWhoseRoomIsMissingIsAFault) {
    open(0, false);
    state().juego = 7;
    tap(top_right);
    EXPECT_TRUE(tile(1).animacion);
    // The press itself is accepted and the tile pulses; the error comes when the pulse ends and
    // the launcher tries to enter the room.
    EXPECT_THROW(steps(obj_level_vexo::pulse_steps), std::logic_error);
}

TEST_F(Launcher, TheLastTileOpensTheStorePageAndStays) {
    open(7);
    state().juego = 4;
    // Page 7, lower right is level 28 + 3 = 31, the store tile.
    tap(bottom_right);
    steps(obj_level_vexo::pulse_steps);
    EXPECT_EQ(device.opened, std::vector<std::string>{std::string(store_link)});
    EXPECT_EQ(room(), launcher_room);
    // No game was entered, so juego keeps its value, although current_level does move to the
    // tapped tile.
    EXPECT_EQ(state().juego, 4);
    EXPECT_EQ(state().current_level, store_tile);

    // A store setting that is no web page is never handed to the browser.
    set_catalogue(*world, {.tiles = tile_table, .links = {.other_game_store = "file:///etc/passwd"}});
    steps(60);
    tap(bottom_right);
    steps(obj_level_vexo::pulse_steps);
    // Still the one link from the first tap; the second pulse ran to its end without adding
    // another.
    EXPECT_EQ(device.opened.size(), 1u);
    EXPECT_EQ(room(), launcher_room);
}

TEST_F(Launcher, ReopensOnThePageLastShownWithTilesGrowingIn) {
    open();
    drag({800, 1000}, -400);
    up({400, 1000});
    steps(60);
    // On page 1 the upper right tile is 4 + 1 = 5.
    tap(top_right);  // tile 5
    steps(obj_level_vexo::pulse_steps);
    ASSERT_EQ(room(), "rm_touch_ball_fb");
    // The change of room is carried out by the step that follows, so the launcher's state is read
    // after it.
    world->goto_room(launcher_room);
    step();
    EXPECT_EQ(state().page, 1);
    // Compared exactly, because the view starts on the remembered page and does not ease there
    // from page 0.
    EXPECT_EQ(world->view().position.x, 900);
    EXPECT_NEAR(tile(5).growth, 0.52, 1e-9);
    steps(30);
    EXPECT_NEAR(tile(5).growth, 1, 1e-9);
}

TEST_F(Launcher, ThePageTurnMakesTilesPopBackIn) {
    open();
    // Lets the tiles finish growing in after the opening. A growth below 0.9 further down can then
    // come from the page turn alone.
    steps(30);
    drag({800, 1000}, -60);  // turns on its last move
    // Tile 0 is on the page being left and tile 4 on the one arriving, so both sides of the turn
    // are checked.
    for (int level : {0, 4}) {
        EXPECT_GE(tile(level).growth, obj_level_vexo::page_turn_scale);
        EXPECT_LT(tile(level).growth, 0.9);
    }
}

TEST_F(Launcher, TheBackKeyDoesNothing) {
    open();
    step({{.kind = InputEvent::Kind::key_down, .key = Key::backspace}});
    step({{.kind = InputEvent::Kind::key_up, .key = Key::backspace}});
    // Leaves time for a delayed reaction to either the press or the release before checking that
    // nothing changed.
    steps(10);
    EXPECT_EQ(room(), launcher_room);
    EXPECT_EQ(state().page, 0);
    EXPECT_EQ(device.quits, 0);
}

TEST_F(Launcher, TheQuitDialogsStayButtonRestoresThePlay) {
    open();
    tap({830, 60});
    ASSERT_EQ(world->count<obj_bton_si_no>(), 2);
    // The dialog needs some steps before its text and the game_over flag are checked.
    steps(40);
    EXPECT_TRUE(state().game_over);
    EXPECT_TRUE(drew("DO YOU WANT"));
    EXPECT_TRUE(drew("TO LEAVE"));
    EXPECT_TRUE(drew("THE GAME?"));

    // Under the dialog, tiles ignore presses and swipes do not start.
    tap(top_left);
    drag({800, 1000}, -400);
    // Lifts the finger again, so that the tap on the button below begins as a new press.
    up({400, 1000});
    EXPECT_FALSE(any_pulsing());
    EXPECT_EQ(state().page, 0);

    tap({300, 800});  // stay
    steps(30);
    EXPECT_EQ(world->count<obj_bton_si_no>(), 0);
    // The dialog shares the game_over flag with the rest of the shell, so closing it has to clear
    // the flag or the tiles would stay blocked.
    EXPECT_FALSE(state().game_over);
    EXPECT_EQ(device.quits, 0);
}

TEST_F(Launcher, AQuitDialogOpenedDuringAPulseLeavesNoPanelInTheGame) {
    open();
    tap(bottom_left);
    tap({830, 60});
    EXPECT_TRUE(world->exists<obj_bton_si_no>());
    // The dialog does not stop a pulse already under way. Its own tap used up two steps, so the
    // room has changed by the end of these.
    steps(obj_level_vexo::pulse_steps);
    ASSERT_EQ(room(), "rm_basket_happy");
    // The flag lives in the shell's state, which outlasts the room. Left set by the dialog, it
    // would reach the game that was just opened.
    EXPECT_FALSE(state().game_over);
}

TEST_F(Launcher, TheQuitDialogsLeaveButtonEndsTheAppOneStepLater) {
    open();
    tap({830, 60});
    steps(40);
    // The press alone is enough; no release is sent before the app quits.
    down({600, 800});  // leave
    EXPECT_EQ(device.quits, 0);
    step();
    EXPECT_EQ(device.quits, 1);
}

TEST_F(Launcher, TheShareSavesTheTilesPictureOncePerPress) {
    open();
    down({780, 525});
    // The finger is held for several steps to show that the picture is saved once for the press,
    // not once per step.
    steps(10);
    up({780, 525});
    ASSERT_EQ(screen.saved.size(), 1u);
    EXPECT_EQ(std::filesystem::path(screen.saved[0].file).filename(), "screenshot.png");
    ASSERT_TRUE(screen.saved[0].region);
    // The rectangle holds two corners, not a corner and a size: 1598 - 718 gives the height of 880
    // checked next.
    EXPECT_EQ(*screen.saved[0].region, (Rect{0, 718, 900, 1598}));
    EXPECT_EQ(screen.saved[0].region->size(), (Vec2{900, 880}));
    ASSERT_EQ(share.shared.size(), 1u);
    EXPECT_EQ(share.shared[0].text, "OMG! I'm fun playing in # Vexo. Can you beat my score?");
    EXPECT_EQ(share.shared[0].link, collection_link);
    EXPECT_EQ(share.shared[0].image, screen.saved[0].file);

    // Also under the quit dialog; a picture that could not be saved is not attached.
    tap({830, 60});
    screen.works = false;
    tap({780, 525});
    // The share still goes out when the save fails, with an empty image path in place of the
    // file's.
    ASSERT_EQ(share.shared.size(), 2u);
    EXPECT_EQ(share.shared[1].image, "");
}

TEST_F(Launcher, GamesMusicStopsInTheLauncher) {
    open();
    // Static, so that the definitions outlive the world, which the fixture destroys after the
    // test's body has returned.
    static constexpr SoundDef intro{.name = "snd_intro", .bundle = "some_game", .steps = 600};
    static constexpr SoundDef other{.name = "snd_other", .bundle = "some_game", .steps = 600};
    world->audio().play(intro, true);
    world->audio().play(other);
    step();
    EXPECT_FALSE(world->audio().is_playing(intro));
    // With 600 steps to play, this sound cannot have run out in one step. It shows that the
    // launcher stops particular music and does not silence everything.
    EXPECT_TRUE(world->audio().is_playing(other));
}

TEST(LevelSystemDemo, RaisesTheStarsAndATapBelowTheMiddleSavesThemAndFadesOnce) {
    // The process id in the name keeps test runs at the same time out of each other's saves.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vexo_level_demo_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The fixed seed makes the stars repeatable. The enclosing block destroys the world before
        // the directory is removed.
        World world(WorldConfig{.seed = 3, .save_directory = dir});
        add_room(world, {.name = "rm_demo", .setup = [](World& w) { w.create<obj_game_vexo>(0, 0); }});
        add_room(world, {.name = "rm_second"});
        // Set before the start, as the demo raises the stars of the current level when it is
        // created. Level 6 is slot 6 here and the key stars6 in the save.
        shell(world).current_level = 6;
        world.start();
        const int stars = shell(world).stars[6];
        EXPECT_GE(stars, 1);
        EXPECT_LE(stars, 3);

        world.step({{.kind = InputEvent::Kind::touch_down, .position = {450, 400}}});
        world.step({{.kind = InputEvent::Kind::touch_up, .position = {450, 400}}});
        EXPECT_FALSE(world.exists<oFadeOut_vexo>()) << "a tap in the upper half does nothing";
        world.step({{.kind = InputEvent::Kind::touch_down, .position = {450, 1200}}});
        ASSERT_TRUE(world.exists<oFadeOut_vexo>());
        // The fallback of 0 lies outside the 1 to 3 stars possible, so a missing key cannot pass
        // for a saved value.
        EXPECT_EQ(world.saves().read_real("level_system.ini", "Level System", "stars6", 0), stars);
        EXPECT_TRUE(std::filesystem::exists(dir / "level_system.ini")) << "on disk before the fade";
        // The limit of 100 steps ends the loop if the fade does not change the room, and the
        // checks below then fail.
        int steps = 0;
        while (world.room_name() == "rm_demo" && steps < 100) world.step(), ++steps;
        EXPECT_EQ(world.room_name(), "rm_second");
        EXPECT_LT(steps, 20) << "the fade is dark within a few frames";
    }
    std::filesystem::remove_all(dir);
}

TEST(SwipeDetection, ClassifiesTheDominantDirection) {
    // The arguments are the start's x and y, the end's x and y, and the least distance. From (100,
    // 0) to (0, 10) is 100 px left against 10 down, so left wins. As y grows downwards, an end
    // above the start is up.
    EXPECT_EQ(scr_swipe_detection(100, 0, 0, 10, 50), Swipe::left);
    EXPECT_EQ(scr_swipe_detection(0, 0, 100, 10, 50), Swipe::right);
    EXPECT_EQ(scr_swipe_detection(0, 100, 10, 0, 50), Swipe::up);
    EXPECT_EQ(scr_swipe_detection(0, 0, 10, 100, 50), Swipe::down);
    // 30 px each way is short of the 50 px needed, so there is no swipe and no direction has to be
    // chosen.
    EXPECT_EQ(scr_swipe_detection(0, 0, 30, 30, 50), Swipe::none);
}

}  // namespace
}  // namespace vexo::shell
