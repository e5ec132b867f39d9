// The adverts: banner by room, the full-screen advert every few panels, rewarded videos and the ad-free
// clock, the time-up room, the offline notice, the placeholder band, the video offer and the shares.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/collection.h"
#include "assets/shell_ads.h"
#include "assets/shell_launcher.h"
#include "shell/ads/ads.h"
#include "shell/ads/settings.h"
#include "shell/ads/share.h"
#include "shell/catalogue.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"
#include "shell/state.h"

namespace vexo::shell {

// The launcher's room, declared here: its header and the panel's both name the launcher room.
void add_launcher_room(World& world);

namespace {

namespace art = assets::shell_ads;
using assets::shell_launcher::spr_restart_vexo;

// Stands in for the advert service and writes down what the shell asks of it. hide_banner adds
// nothing to calls, so the last entry can still be a "show banner" after the banner has gone; the
// flag holds the present state.
struct RecordingAds final : AdsPort {
    std::vector<std::string> calls;
    bool banner = false;
    std::vector<std::int64_t> interstitials;  // the world's step of each show
    std::vector<std::string> rewarded_loads;
    int rewarded_shows = 0;
    // Must be set before an interstitial is shown, because show_interstitial reads the step count
    // through it. The AdsTest constructor does so; the desktop recorder leaves it null, as no
    // advert is shown there.
    const World* world = nullptr;

    void init(std::string_view id) override { calls.push_back("init " + std::string(id)); }
    void set_test_devices(std::string_view ids) override {
        calls.push_back("test devices " + std::string(ids));
    }
    void init_banner(std::string_view unit, int kind) override {
        calls.push_back("init banner " + std::string(unit) + " kind " + std::to_string(kind));
    }
    void show_banner(std::string_view unit) override {
        calls.push_back("show banner " + std::string(unit));
        banner = true;
    }
    void hide_banner() override { banner = false; }
    void load_interstitial(std::string_view unit) override {
        calls.push_back("load interstitial " + std::string(unit));
    }
    // With adverts reported as ready at all times, the moment of a show depends on the shell's own
    // counting alone.
    bool interstitial_ready() const override { return true; }
    void show_interstitial() override { interstitials.push_back(world->step_count()); }
    void load_rewarded(std::string_view unit) override {
        calls.push_back("load rewarded " + std::string(unit));
        rewarded_loads.emplace_back(unit);
    }
    // Being ready here is not enough for the video button: it stays grey until a "614" result has
    // been posted.
    bool rewarded_ready() const override { return true; }
    void show_rewarded() override { ++rewarded_shows; }
};

// The tests change online and os to play an outage or another platform. millis stays at 0, so the
// periods measured in these tests come from counted steps and not from the device's time.
struct TestDevice final : DevicePort {
    bool online = true;
    OsType os = OsType::android;
    bool network_up() const override { return online; }
    OsType os_type() const override { return os; }
    std::string language() const override { return "en"; }
    std::int64_t millis() const override { return 0; }
    void open_url(std::string_view) override {}
    void quit() override {}
};

struct RecordingScreen final : ScreenPort {
    struct Save {
        std::string file;
        std::optional<Rect> region;
    };
    std::vector<Save> saves;
    // An absent region means the whole screen. A real file is written, because the share button's
    // space key deletes it from disk and the test looks for it there.
    bool save_screen(std::string_view file, std::optional<Rect> region) override {
        saves.push_back({std::string(file), region});
        std::ofstream(std::string(file)) << "png";
        return true;
    }
};

struct RecordingShare final : SharePort {
    struct Shared {
        std::string text, link, image;
    };
    std::vector<Shared> shares;
    void share(std::string_view text, std::string_view link, std::string_view image) override {
        // The views are copied into strings, since they need not outlive the call while the tests
        // read them later.
        shares.push_back({std::string(text), std::string(link), std::string(image)});
    }
};

/// A room's own object: counts its steps and the touches it is given.
class RoomLife final : public Instance {
public:
    int steps = 0, presses = 0;
    void on_step() override { ++steps; }
    void on_press_anywhere(int) override { ++presses; }
};

// Added first, so it is the room that start() enters and that a restart of the whole collection
// returns to.
constexpr std::string_view start_room = "rLoad";
constexpr std::string_view banner_room = "rm_pixel";     // shows the banner and the band
constexpr std::string_view plain_room = "rm_card_test";  // keeps both as they are
constexpr std::string_view launcher =
    room_names::launcher;  // the real one: removes the banner, hides the band

InputEvent touch(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    return e;
}

// The result's number travels as text in type. The other fields keep their defaults, so a "619"
// made here completes a video without any reward.
AsyncEvent ad_result(std::string type) {
    AsyncEvent e;
    e.kind = AsyncEvent::Kind::ads;
    e.type = std::move(type);
    return e;
}

// The result that buys ad-free time: it needs the rewarded flag on top of the type. The text
// arrives in the manager as rewardCurrency.
AsyncEvent completed_video(double reward = 1) {
    AsyncEvent e = ad_result("619");
    e.rewarded = true;
    e.value = reward;
    e.text = "ad-free time";
    return e;
}

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        // The directory's name holds the process id and the test's name, so tests running side by
        // side do not share saves.
        std::filesystem::create_directories(saves);
        ads.world = &world;
        // Set before any room starts, because the ad manager hands these units to the port when it
        // is made in the launcher.
        ad_units(world) = {.app_id = "app",
                           .banner = "banner-unit",
                           .interstitial = "interstitial-unit",
                           .rewarded = "rewarded-unit",
                           .rewarded_reload = "reload-unit",
                           .test_devices = "phone-1,phone-2"};
        add_room(world, {.name = std::string(start_room)});
        add_launcher_room(world);
        add_room(world,
                 {.name = std::string(banner_room), .setup = [](World& w) { w.create<RoomLife>(0, 0); }},
                 {Banner::show, Band::shown});
        add_room(world,
                 {.name = std::string(plain_room), .setup = [](World& w) { w.create<RoomLife>(0, 0); }});
        add_ads_rooms(world);
        world.start();
    }

    // The events go into the first step only; the others get none, so a key or touch is delivered
    // once however large n is.
    void steps(int n, const std::vector<InputEvent>& events = {}) {
        for (int i = 0; i < n; ++i) world.step(i == 0 ? events : std::vector<InputEvent>{});
    }
    // The step run here is already the new room's first, with its first frame drawn. Tests that
    // count frames or steps start from there.
    void enter(std::string_view room) {
        world.goto_room(room);
        world.step();
    }
    /// The first visit to the launcher, until the ad manager and the video button are made.
    void first_launcher_visit() {
        enter(launcher);
        steps(30);
        ASSERT_TRUE(world.exists<o_game>());
    }
    // Takes two steps, one for the press and one for the release, which callers that count steps
    // have to include.
    void tap(Vec2 at) {
        world.step({touch(InputEvent::Kind::touch_down, at)});
        world.step({touch(InputEvent::Kind::touch_up, at)});
    }
    // Looks in the last frame only and compares whole texts, so a part of a drawn text does not
    // match.
    bool drew(std::string_view text) const {
        const auto& texts = world.draw_list().texts;
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    /// The texture corners of each drawing of a sprite in the last frame, one per drawing.
    std::vector<Vec2> drawings_of(const SpriteDef& sprite) const {
        std::vector<Vec2> uvs;
        // One drawing is six vertices, two triangles, so every sixth vertex starts a new one. Its
        // texture corner tells which frame of the sprite was drawn, and the number of corners
        // tells how often.
        for (const Batch& b : world.draw_list().batches)
            if (b.sprite == &sprite)
                for (std::size_t i = 0; i < b.vertices.size(); i += 6) uvs.push_back(b.vertices[i].uv());
        return uvs;
    }
    Shell& globals() { return shell(world); }
    // Dereferences without a check, as does clock(); call them once first_launcher_visit has seen
    // the objects made.
    o_game& manager() { return *world.first<o_game>(); }
    obj_time_rewards& clock() { return *world.first<obj_time_rewards>(); }
    // Uses the clock's own formatting, so the result can be compared with the drawn text as it is.
    std::string clock_reading() {
        const Shell& s = globals();
        return obj_time_rewards::clock_text(s.hours, s.minutes, s.seconds);
    }
    /// Steps until the clock reads `reading`, at most `limit` steps.
    void run_clock_to(std::string_view reading, int limit = 400 * 60) {
        // The default limit is 400 seconds of 60 steps, 24,000 steps, which is more than the
        // longest period of 5:20, or 19,200 steps. A clock that stands still therefore fails the
        // check below instead of hanging the test.
        for (int i = 0; i < limit && clock_reading() != reading; ++i) world.step();
        ASSERT_EQ(clock_reading(), reading);
    }

    ~AdsTest() override { std::filesystem::remove_all(saves); }

    // The round's best check writes its save here.
    const std::filesystem::path saves = std::filesystem::temp_directory_path() /
                                        ("vexo_ads_test_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RecordingAds ads;
    TestDevice device;
    RecordingScreen screen;
    RecordingShare sheet;
    // Declared last because it is given the save directory and the addresses of the ports above.
    // Members are destroyed in reverse, so the ports also outlive the world.
    World world{WorldConfig{.save_directory = saves,
                            .ports = {.device = &device, .ads = &ads, .share = &sheet, .screen = &screen}}};
};

// ---- The ad manager ------------------------------------------------------------------------------

TEST_F(AdsTest, SetsUpTheAdUnitsOnlyOnAndroidAndRegistersTestDevicesEverywhere) {
    first_launcher_visit();
    // The whole list is compared, so the order counts too: test devices are registered before the
    // service is initialised, and the units are loaded after it.
    EXPECT_EQ(ads.calls,
              (std::vector<std::string>{"test devices phone-1,phone-2", "init app",
                                        "load interstitial interstitial-unit",
                                        "init banner banner-unit kind 6", "load rewarded rewarded-unit"}));
    EXPECT_EQ(globals().enable_ads, 5);

    RecordingAds desktop_ads;
    TestDevice desktop;
    // Must be changed before the launcher starts, since the manager chooses by platform when it is
    // made.
    desktop.os = OsType::linux_desktop;
    World other{WorldConfig{.ports = {.device = &desktop, .ads = &desktop_ads}}};
    // This room has the launcher's name and none of its contents. The ad manager appears all the
    // same, so it hangs on the room's name.
    add_room(other, {.name = std::string(launcher)});
    other.start();
    // The same wait as in first_launcher_visit: one step for entering and 30 more.
    for (int i = 0; i < 31; ++i) other.step();
    ASSERT_TRUE(other.exists<o_game>());
    EXPECT_EQ(desktop_ads.calls, (std::vector<std::string>{"test devices "}));
}

TEST_F(AdsTest, FullScreenAdvertSixtyStepsAfterTheFifthPanelThenEveryFourth) {
    first_launcher_visit();
    enter(banner_room);
    std::vector<int> advert_panels;
    for (int panel = 1; panel <= 13; ++panel) {
        ASSERT_EQ(end_round(world, RoundStyle{}, {450, 800}), RoundEnd::panel_made);
        // With the count at 100 when the panel is made, the manager sees it in step 101 and shows
        // the advert in step 161. The 80 steps below run to 180 and so take it in.
        const std::int64_t seen_at = world.step_count() + 1;  // the ad manager looks on its next step
        // Comparing the size before and after tells whether this very panel brought an advert.
        const std::size_t before = ads.interstitials.size();
        steps(80);
        if (ads.interstitials.size() > before) {
            advert_panels.push_back(panel);
            EXPECT_EQ(ads.interstitials.back() - seen_at, 60) << "panel " << panel;
            EXPECT_EQ(globals().enable_ads, 5);
        }
        // The panel's restart button.
        tap({450, 800 + 373});
        // Gives the panel time to go after its restart button. The next round must not end while a
        // panel is still up.
        steps(6);
        ASSERT_FALSE(world.exists<obj_ctr_botones>());
    }
    // The first advert comes at panel 5, then one after every four: 5 + 4 = 9 and 9 + 4 = 13.
    EXPECT_EQ(advert_panels, (std::vector<int>{5, 9, 13}));
    // From the first advert on, the rewarded video is reloaded with the second unit every 60 steps.
    EXPECT_EQ(ads.rewarded_loads.front(), "rewarded-unit");
    // Panels 6 to 13 are eight stretches of 80 steps: 640 / 60 gives 10 reloads in whole numbers.
    // The steps for taps and for the rest of panel 5 can only add to that, so this is a lower
    // bound.
    EXPECT_GE(std::count(ads.rewarded_loads.begin(), ads.rewarded_loads.end(), "reload-unit"), 8 * 80 / 60);
}

TEST_F(AdsTest, TheComingAdvertIconAnimatesWhileTheNextPanelBringsAnAdvert) {
    first_launcher_visit();
    enter(banner_room);
    // Two is one too early: the icon belongs to a count of 1, when the next panel brings the
    // advert.
    globals().enable_ads = 2;
    steps(2);
    EXPECT_TRUE(drawings_of(art::spr_ads_is_coming).empty());

    globals().enable_ads = 1;
    world.step();
    const std::vector<Vec2> first = drawings_of(art::spr_ads_is_coming);
    ASSERT_EQ(first.size(), 1u);
    steps(20);  // a frame every 20 drawn frames
    ASSERT_EQ(drawings_of(art::spr_ads_is_coming).size(), 1u);
    // Another corner in the texture means another frame. The number of drawings alone would not
    // show that the icon moves.
    EXPECT_NE(drawings_of(art::spr_ads_is_coming)[0].x, first[0].x);

    // With the panel up, the icon stands still on its second frame.
    world.create<obj_ctr_botones>(0, 0);
    world.step();
    const std::vector<Vec2> still = drawings_of(art::spr_ads_is_coming);
    // The same 20 steps that changed the frame above must now change nothing.
    steps(20);
    EXPECT_EQ(drawings_of(art::spr_ads_is_coming), still);
}

// The icon's place over a room is where the games keep a top-left button (centred near (64, 64) on the
// screen): it stays off that button's middle, animated or still, so that both read.
TEST_F(AdsTest, TheIconOverARoomLeavesTheMiddleOfATopLeftButtonClear) {
    first_launcher_visit();
    enter(banner_room);
    globals().enable_ads = 1;
    // Given as left, top, right and bottom. The icon's centre is near (95, 90), so it stays clear
    // as long as it reaches less than 29 to the left or less than 24 up.
    const Rect button_middle{32, 32, 66, 66};
    // The moving icon is measured first and the still one second; the panel made for the second
    // pass stays up.
    for (const bool panel : {false, true}) {
        if (panel) world.create<obj_ctr_botones>(0, 0);
        world.step();
        // The box starts inside out, so any vertex replaces the limits. If the icon is not drawn,
        // x0 stays above x1 and the check marked "drawn" fails.
        float x0 = 1e9F, y0 = 1e9F, x1 = -1e9F, y1 = -1e9F;
        for (const Batch& b : world.draw_list().batches)
            if (b.sprite == &art::spr_ads_is_coming)
                for (const Vertex& v : b.vertices) {
                    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
                    x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
                }
        ASSERT_LT(x0, x1) << "drawn";
        EXPECT_NEAR((x0 + x1) / 2, 95, 1) << "at its place";
        EXPECT_NEAR((y0 + y1) / 2, 90, 1);
        EXPECT_FALSE((Rect{x0, y0, x1, y1}).overlaps(button_middle)) << panel;
    }
}

TEST_F(AdsTest, BannerByRoomGoesInTheLauncherAndComesBackInEachVisitToABannerRoom) {
    first_launcher_visit();
    EXPECT_FALSE(ads.banner);
    enter(banner_room);
    world.step();
    EXPECT_TRUE(ads.banner);
    EXPECT_EQ(ads.calls.back(), "show banner banner-unit");
    enter(plain_room);
    steps(3);
    EXPECT_TRUE(ads.banner) << "a room of neither list keeps it";
    enter(launcher);
    world.step();
    EXPECT_FALSE(ads.banner);
    // The same room that kept the banner before now keeps it away: it leaves things as the
    // previous room set them, in both directions.
    enter(plain_room);
    steps(3);
    EXPECT_FALSE(ads.banner);
    // A second visit must ask for the banner again, because the launcher has hidden it in the
    // meantime.
    enter(banner_room);
    world.step();
    EXPECT_TRUE(ads.banner);
}

TEST_F(AdsTest, ResultTypesSetTheResultAndUnlistedOnesChangeNothing) {
    first_launcher_visit();
    struct Case {
        std::string type;
        std::string result;
        int error;
    };
    // The failed load stands in the middle on purpose of the order: the result after it has to set
    // the error back to -1.
    const std::array<Case, 6> cases{{{"613", "Did Display Video", -1},
                                     {"614", "Did Cache Video", -1},
                                     {"615", "Did Fail To Load Video", 7},
                                     {"616", "Did End Video", -1},
                                     {"617", "Did Click Video", -1},
                                     {"619", "Did Complete Rewarded Video", -1}}};
    for (const Case& c : cases) {
        AsyncEvent e = ad_result(c.type);
        // Every event carries the error 7, but only "615" may take it over. For the others the
        // manager must report -1.
        e.error = 7;
        world.post_async(e);
        world.step();
        EXPECT_EQ(manager().result, c.result) << c.type;
        EXPECT_EQ(manager().error, c.error) << c.type;
    }
    // The completed video above carried no reward.
    EXPECT_EQ(manager().reward, 0);
    EXPECT_EQ(globals().reloj_activo, AdFree::off);

    // Sets a known result first, so that any change made by the events below would show.
    world.post_async(ad_result("614"));
    world.step();
    // Near misses, among them a listed number with a digit, a letter or a sign added. The match
    // must be on the whole text; reading only the leading number would accept "614x".
    for (const std::string type : {"618", "612", "6140", "", "614x", "-614"}) {
        AsyncEvent e = ad_result(type);
        e.error = 9;
        e.rewarded = true;
        e.value = 5;
        world.post_async(e);
    }
    // Type and reward are those of a completed video and only the kind differs. The manager must
    // look at the kind before the type.
    AsyncEvent not_an_advert = completed_video();
    not_an_advert.kind = AsyncEvent::Kind::share;
    world.post_async(not_an_advert);
    world.step();
    EXPECT_EQ(manager().result, "Did Cache Video");
    EXPECT_EQ(manager().error, -1);
    EXPECT_EQ(manager().reward, 0);
    EXPECT_FALSE(manager().rewarded);
}

TEST_F(AdsTest, ARewardHoldsEnableAdsAtThreeWithNoBannerAndNoAdvert) {
    first_launcher_visit();
    world.create<obj_watch_video_pop>(0, 0);
    world.post_async(completed_video());
    world.step();
    EXPECT_EQ(globals().reloj_activo, AdFree::counting);
    EXPECT_FALSE(world.exists<obj_watch_video_pop>()) << "the reward closes the offer";
    EXPECT_EQ(manager().rewardCurrency, "ad-free time");

    enter(banner_room);
    // A count of 1 with a panel up would bring an advert after 60 steps. The 120 steps below give
    // it twice that time, and the running reward puts the count back to 3.
    globals().enable_ads = 1;
    world.create<obj_ctr_botones>(0, 0);
    steps(120);
    EXPECT_EQ(globals().enable_ads, 3);
    EXPECT_FALSE(ads.banner);
    EXPECT_TRUE(ads.interstitials.empty());
}

TEST_F(AdsTest, EnterRestartsTheWholeCollectionWithoutTheAdObjects) {
    first_launcher_visit();
    // The ad manager and the clock outlast room changes, so their absence afterwards shows a full
    // restart and not just a move to the first room.
    world.step({InputEvent{.kind = InputEvent::Kind::key_down, .key = Key::enter}});
    EXPECT_EQ(world.room_name(), start_room);
    EXPECT_FALSE(world.exists<o_game>());
    EXPECT_FALSE(world.exists<obj_time_rewards>());
}

// ---- The reward clock ----------------------------------------------------------------------------

TEST_F(AdsTest, AVideoInTheLauncherBuysFiveTwentyWithTheWarningInTheLastThreeSeconds) {
    first_launcher_visit();
    EXPECT_EQ(world.count<obj_time_rewards>(), 1);
    EXPECT_EQ(world.count<o_game>(), 1);
    world.post_async(completed_video());
    steps(2);  // the clock draws before the ad manager grants the reward
    EXPECT_TRUE(drew("00:05:20"));

    // Second by second to the end: the warning sounds at 3, 2 and 1 and is stopped at 0:00:00.
    run_clock_to("00:00:04");
    std::vector<std::string> warned;
    std::string last;
    while (globals().reloj_activo == AdFree::counting) {
        world.step();
        // The warning plays through many steps of one second. Comparing with the last stored
        // reading keeps one entry per second.
        if (world.audio().is_playing(art::snd_time_up_lock) && clock_reading() != last)
            warned.push_back(last = clock_reading());
        if (clock_reading() == "00:00:00") {
            EXPECT_FALSE(world.audio().is_playing(art::snd_time_up_lock));
        }
        // The period takes about 19,200 steps, so this bound ends the loop if the clock never
        // leaves its counting state.
        ASSERT_LT(world.step_count(), 30'000);
    }
    EXPECT_EQ(warned, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01"}));
    EXPECT_EQ(globals().reloj_activo, AdFree::off) << "in the launcher the period simply ends";
    EXPECT_EQ(manager().reward, 0);
    world.step();
    EXPECT_FALSE(drew("00:05:00"));
}

// The warning is the clock's own sound: it is cut off on every frame whose seconds read 0 (at 0:04:00 as at
// 0:05:00 between periods), while a game's sound of the same name, baked in the game's own folder, plays on.
TEST_F(AdsTest, TheClockStopsItsWarningWheneverTheSecondsReadZero) {
    first_launcher_visit();
    enter(plain_room);
    // Shares the name of the clock's warning but not its bundle. Stopping by name alone would
    // silence both.
    const SoundDef games_own{.name = "snd_time_up_lock", .bundle = "a_game", .steps = 600};
    for (const int minutes : {4, 5}) {
        // The time is set by hand and no period is running, so the stop has to work while the
        // clock is idle too.
        globals().minutes = minutes;
        globals().seconds = 0;
        world.audio().play(art::snd_time_up_lock);
        world.audio().play(games_own);
        steps(2);
        EXPECT_FALSE(world.audio().is_playing(art::snd_time_up_lock)) << minutes;
        EXPECT_TRUE(world.audio().is_playing(games_own)) << minutes;
        // Ends the game's sound, so that the next pass starts without one left over from this
        // pass.
        world.audio().stop(games_own);
    }
    globals().minutes = 4;
    globals().seconds = 1;
    world.audio().play(art::snd_time_up_lock);
    world.step();
    EXPECT_TRUE(world.audio().is_playing(art::snd_time_up_lock)) << "left alone when the seconds are not 0";
}

TEST_F(AdsTest, TimeRunningOutInAGameEndsTheNextRoundOnTheTimeUpScreen) {
    first_launcher_visit();
    world.post_async(completed_video());
    world.step();
    enter(banner_room);
    const std::int64_t started = world.step_count();
    // Allows 330 seconds, or 19,800 steps, a little more than the 321 seconds expected below.
    for (int i = 0; i < 330 * 60 && globals().reloj_activo == AdFree::counting; ++i) world.step();
    EXPECT_EQ(globals().reloj_activo, AdFree::ran_out);
    // The period is 320 seconds from 5:20 down to zero, and one more second passes before it
    // counts as run out. The tolerance is one second of 60 steps.
    EXPECT_NEAR(static_cast<double>(world.step_count() - started), 321 * 60, 60);
    EXPECT_EQ(world.room_name(), banner_room) << "the round goes on by its own rules";

    // The round's end goes to the time-up room, whose count runs 3, 2, 1, 0 and then returns.
    globals().juego = 13;
    // Score and best-score mark are set so that their clearing on the way back to the launcher can
    // be seen.
    globals().score() = 42;
    globals().best_score = true;
    const std::int64_t entered = world.step_count();  // the room starts before the next step
    // The same call returns panel_made in an ordinary round. After the time has run out it changes
    // the room instead, and no panel appears.
    EXPECT_EQ(end_round(world, RoundStyle{}, {450, 800}), RoundEnd::time_up);
    world.step();
    ASSERT_EQ(world.room_name(), room_names::time_up);
    std::vector<int> counts;
    while (world.room_name() == room_names::time_up) {
        const obj_msg_ads* notice = world.first<obj_msg_ads>();
        ASSERT_NE(notice, nullptr);
        // The count stands for many steps, so only a change is stored.
        if (counts.empty() || counts.back() != notice->conteo) counts.push_back(notice->conteo);
        world.step();
        // The whole notice takes 210 steps, so 400 is reached only if the count gets stuck.
        ASSERT_LT(world.step_count() - entered, 400);
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(world.step_count() - entered, 210);
    EXPECT_EQ(world.room_name(), launcher);
    EXPECT_EQ(globals().score(), 0);
    EXPECT_FALSE(globals().best_score);
    EXPECT_EQ(globals().reloj_activo, AdFree::off);

    // A second video buys five minutes.
    world.post_async(completed_video());
    // The first period of the run was 5:20; this one starts at 5:00. The second step is needed
    // because the clock draws before the reward is granted.
    steps(2);
    EXPECT_EQ(globals().reloj_activo, AdFree::counting);
    EXPECT_TRUE(drew("00:05:00"));
}

TEST_F(AdsTest, TheTimeUpNoticeDrawsItsTextsOverTheView) {
    // Enters straight from the start room, so the notice must draw without a period having run out
    // before.
    enter(room_names::time_up);
    steps(40);
    EXPECT_TRUE(drew("THE GAME WILL BE RESTARTED"));
    EXPECT_TRUE(drew("ENABLE ADS"));
    EXPECT_TRUE(drew("3"));
    // By now the darkening has reached its final value, which is why the tolerance can be so
    // narrow.
    EXPECT_NEAR(world.first<obj_msg_ads>()->overlay_alpha, 0.85, 1e-9);
}

TEST_F(AdsTest, TheOfflineNoticeCoversEveryRoomWhileTheRoomRunsOn) {
    first_launcher_visit();
    enter(banner_room);
    world.step();
    ASSERT_TRUE(ads.banner);
    device.online = false;
    // Covers rooms with different advert rules, the start room and the time-up room, because the
    // notice belongs to the clock and not to any room.
    for (std::string_view room : {banner_room, plain_room, launcher, room_names::time_up, start_room}) {
        enter(room);
        steps(2);
        EXPECT_TRUE(drew("THERE IS NO INTERNET # AVAILABLE")) << room;
        // The clock changes its depth for the time of the outage and goes back to 0 once the
        // network returns.
        EXPECT_EQ(clock().depth, -9000) << room;
        EXPECT_FALSE(ads.banner) << room;
    }
    enter(plain_room);
    // Fetched after entering, since each visit makes a new RoomLife. The pointer holds as long as
    // the room is not left.
    RoomLife* life = world.first<RoomLife>();
    ASSERT_NE(life, nullptr);
    const int before = life->steps;
    tap({450, 800});
    EXPECT_EQ(life->steps, before + 2);
    // The press reaches the room's object through the notice, which covers the room but does not
    // swallow touches.
    EXPECT_EQ(life->presses, 1);

    device.online = true;
    steps(2);
    EXPECT_FALSE(drew("THERE IS NO INTERNET # AVAILABLE"));
    EXPECT_EQ(clock().depth, 0);
}

TEST_F(AdsTest, ThePlaceholderBandShowsInBandRoomsFromTheirSecondFrameWhileNoAdFreeTimeRuns) {
    first_launcher_visit();
    EXPECT_FALSE(drew("HERE IS ADS"));
    enter(banner_room);
    EXPECT_FALSE(drew("HERE IS ADS")) << "the launcher's setting still holds on the first frame";
    world.step();
    EXPECT_TRUE(drew("HERE IS ADS"));
    enter(plain_room);
    EXPECT_TRUE(drew("HERE IS ADS")) << "a room of neither list keeps it";
    // Written straight into the shared state, without a video, so the running period alone must
    // hide the band.
    globals().reloj_activo = AdFree::counting;
    world.step();
    EXPECT_FALSE(drew("HERE IS ADS"));
}

// ---- The video button and the offer --------------------------------------------------------------

TEST_F(AdsTest, TheVideoButtonOffersAVideoOnlyWhileOneIsCached) {
    first_launcher_visit();
    const Vec2 button{100, 500};
    tap(button);
    EXPECT_FALSE(world.exists<obj_watch_video_pop>()) << "no video cached: the button is grey";

    world.post_async(ad_result("614"));
    world.step();
    tap(button);
    ASSERT_TRUE(world.exists<obj_watch_video_pop>());
    EXPECT_FALSE(drawings_of(art::spr_salir_game_vexo).empty());
    EXPECT_TRUE(drew("WATCH TO VIDEO"));
    EXPECT_TRUE(drew("5 MINUTES"));

    tap(obj_watch_video_pop::watch_area.centre());
    // The video starts with the press itself. The offer stays a while longer and is then removed,
    // which the next steps check.
    EXPECT_EQ(ads.rewarded_shows, 1);
    steps(30);
    EXPECT_FALSE(world.exists<obj_watch_video_pop>()) << "the offer goes 30 steps after the watch press";

    // While the ad-free time runs the button does nothing.
    globals().reloj_activo = AdFree::counting;
    tap(button);
    EXPECT_FALSE(world.exists<obj_watch_video_pop>());
}

// The button is made once and never removed: its ready chime sounds once in the run, however often the
// player comes back to the launcher, and outside the launcher it neither shows nor answers.
TEST_F(AdsTest, TheVideoButtonIsMadeOnceAndChimesOnceInItsLife) {
    first_launcher_visit();
    world.post_async(ad_result("614"));
    int chimes = 0;
    // The started sounds are taken after each single step, so a chime is counted in the step in
    // which it is reported. The comparison adds 1 for a match and 0 otherwise.
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.step();
            for (std::string_view name : world.audio().take_started()) chimes += name == "snd_notificacion_1";
        }
    };
    run(60);
    // A button made anew with each launcher visit would chime up to four times and could leave
    // several copies; both counts are checked.
    for (int visit = 0; visit < 3; ++visit) {
        enter(banner_room);
        run(10);
        EXPECT_EQ(world.count<obj_var_globales>(), 1);
        EXPECT_TRUE(drawings_of(spr_restart_vexo).empty()) << "no video button over a game";
        tap({100, 500});
        EXPECT_FALSE(world.exists<obj_watch_video_pop>());
        enter(launcher);
        run(60);
        EXPECT_EQ(world.count<obj_var_globales>(), 1);
        EXPECT_EQ(world.count<o_game>(), 1);
        EXPECT_FALSE(drawings_of(spr_restart_vexo).empty());
    }
    EXPECT_EQ(chimes, 1);
    tap({100, 500});
    // The cached video from the start of the test is still offered after three trips, so the
    // button keeps its state between rooms.
    EXPECT_TRUE(world.exists<obj_watch_video_pop>()) << "and in the launcher it still offers the video";
}

TEST_F(AdsTest, TheOffersKeysAndCloseButton) {
    first_launcher_visit();
    // The key opens the offer although no video has been reported as cached, unlike a tap on the
    // button.
    world.step({InputEvent{.kind = InputEvent::Kind::key_down, .key = Key::w}});
    obj_watch_video_pop* offer = world.first<obj_watch_video_pop>();
    ASSERT_NE(offer, nullptr);
    // The key is released in the first of these steps, so holding it plays no part in the
    // darkening.
    steps(20, {InputEvent{.kind = InputEvent::Kind::key_up, .key = Key::w}});
    const double dark = offer->alpha_backdrop;
    EXPECT_NEAR(dark, 21 * 0.02, 1e-9);  // drawn on the step that made it and 20 more
    // The comparison below is a strict one, so with F held the backdrop must have grown lighter,
    // not just stopped.
    world.step({InputEvent{.kind = InputEvent::Kind::key_down, .key = Key::f}});
    steps(5);
    EXPECT_LT(offer->alpha_backdrop, dark) << "F held stops the darkening";
    // Releasing F and pressing Ctrl arrive in one step. Ctrl removes the offer at once, without
    // the wait that follows the close button.
    world.step({InputEvent{.kind = InputEvent::Kind::key_up, .key = Key::f},
                InputEvent{.kind = InputEvent::Kind::key_down, .key = Key::ctrl}});
    EXPECT_FALSE(world.exists<obj_watch_video_pop>());

    world.step({InputEvent{.kind = InputEvent::Kind::key_up, .key = Key::ctrl},
                InputEvent{.kind = InputEvent::Kind::key_down, .key = Key::w}});
    tap(obj_watch_video_pop::close_area.centre());
    ASSERT_TRUE(world.exists<obj_watch_video_pop>());
    // Closing goes in two stages: the tap sets this mark while the offer is still there, and the
    // object goes within the next 30 steps.
    EXPECT_TRUE(world.first<obj_watch_video_pop>()->cerrar);
    steps(30);
    EXPECT_FALSE(world.exists<obj_watch_video_pop>());
    EXPECT_EQ(ads.rewarded_shows, 0);
}

TEST_F(AdsTest, TestingKeysStartTheClockAndShowTheTimeUpNotice) {
    first_launcher_visit();
    // Starts the period without any advert result, as a video would.
    world.step({InputEvent{.kind = InputEvent::Kind::key_down, .key = Key::p}});
    EXPECT_EQ(globals().reloj_activo, AdFree::counting);
    world.step({InputEvent{.kind = InputEvent::Kind::key_up, .key = Key::p},
                InputEvent{.kind = InputEvent::Kind::key_down, .key = Key::y}});
    EXPECT_TRUE(world.exists<obj_msg_ads>());
}

TEST_F(AdsTest, TheLaunchersQuitDialogHidesTheAdvertDrawings) {
    first_launcher_visit();
    // With a period running, the clock is drawn in the launcher, so there is something for the
    // dialog to hide.
    globals().reloj_activo = AdFree::counting;
    steps(2);
    EXPECT_TRUE(drew(clock_reading()));
    EXPECT_FALSE(drawings_of(art::spr_mostrar_ads).empty());
    tap({850, 60});  // the quit button
    steps(2);
    // Looked up by its class name as text, because the class itself is not used here. Without this
    // check the two below could pass with no dialog open.
    ASSERT_FALSE(world.find_by_class_name("obj_bton_si_no").empty());
    EXPECT_FALSE(drew(clock_reading()));
    EXPECT_TRUE(drawings_of(art::spr_mostrar_ads).empty());
}

// ---- Each room's advert rules --------------------------------------------------------------------

// The banner and band lists as the collection gives them. Each room that exists must declare them.
constexpr std::array banner_removed{
    "rSelect",    "rm_Top_down_Car_police", "rm_finger_ball",  "rm_menu_hockey",
    "rm_rise_up", "rm_chuta_hole",          "rm_battle_aerial"};
constexpr std::array banner_shown{
    "rm_spider",        "rm_basketball_king", "rm_DD_tank",      "rm_orbit",         "rm_fly_ball_color",
    "rm_Flip_The_Gun",  "rm_nostopball",      "rm_haa_haa",      "rm_double_juggle", "rm_pixel",
    "rm_quick_charger", "rm_Zorbek",          "rm_bounce_hoops", "rm_vaquero2P",     "rm_dont_touch_spike",
    "rm_soccer_star",   "rm_circle_lock",     "rm_ball_drop",    "rm_car_drift",     "rm_basket_happy"};
// Beyond the seven rooms that remove the banner, the last five here hide the band and leave the
// banner as it was.
constexpr std::array band_hidden{
    "rSelect",          "rm_Top_down_Car_police", "rm_finger_ball",   "rm_menu_hockey",
    "rm_rise_up",       "rm_chuta_hole",          "rm_battle_aerial", "rm_menu_blockdrop",
    "rm_block_no_time", "rm_block_time",          "rm_load_android",  "rm_menu_vaquero"};
// Holds all twenty rooms of banner_shown and three more, rm_menu_snake_circle, rm_snake_circle and
// rm_cerbatana, which show the band but say nothing about the banner.
constexpr std::array band_shown{
    "rm_soccer_star",       "rm_haa_haa",        "rm_basketball_king", "rm_quick_charger",
    "rm_dont_touch_spike",  "rm_fly_ball_color", "rm_spider",          "rm_Flip_The_Gun",
    "rm_double_juggle",     "rm_orbit",          "rm_bounce_hoops",    "rm_pixel",
    "rm_DD_tank",           "rm_ball_drop",      "rm_nostopball",      "rm_Zorbek",
    "rm_menu_snake_circle", "rm_snake_circle",   "rm_circle_lock",     "rm_car_drift",
    "rm_vaquero2P",         "rm_cerbatana",      "rm_basket_happy"};

// The lists differ in length, so the size is deduced. Each entry is compared with the string view
// by its characters, not by its address.
template <std::size_t N>
bool listed(const std::array<const char*, N>& list, std::string_view room) {
    return std::find(list.begin(), list.end(), room) != list.end();
}

RoomAds expected_rules(std::string_view room) {
    // A room in no list keeps the default rules. Banner and band are looked up apart:
    // rm_snake_circle gets Band::shown with the default banner.
    RoomAds rules;
    if (listed(banner_removed, room)) rules.banner = Banner::remove;
    if (listed(banner_shown, room)) rules.banner = Banner::show;
    if (listed(band_hidden, room)) rules.band = Band::hidden;
    if (listed(band_shown, room)) rules.band = Band::shown;
    return rules;
}

/// Every room of the collection that exists, each with its own declaration.
void add_known_rooms(World& world) {
    add_collection(world);
    // Adds the launcher and the time-up room only if the collection has not brought them, so that
    // neither is added twice.
    if (!world.find_room(room_names::launcher)) add_launcher_room(world);
    if (!world.find_room(room_names::time_up)) add_ads_rooms(world);
}

TEST(RoomAdsTest, EveryRoomDeclaresTheBannerAndBandOfTheLists) {
    // The lengths are pinned so that an entry lost from a list is noticed even if no room of that
    // name exists.
    EXPECT_EQ(banner_removed.size(), 7u);
    EXPECT_EQ(banner_shown.size(), 20u);
    World world;
    add_known_rooms(world);
    ASSERT_TRUE(world.find_room(room_names::launcher));
    // The rooms are read from their declarations; the world is never started, so no room's setup
    // runs.
    for (const RoomDef& room : world.rooms()) {
        const RoomAds declared = room_ads(world, room.name);
        const RoomAds expected = expected_rules(room.name);
        EXPECT_EQ(declared.banner, expected.banner) << room.name;
        EXPECT_EQ(declared.band, expected.band) << room.name;
    }
}

// ---- Sharing -------------------------------------------------------------------------------------

class ShareTest : public ::testing::Test {
protected:
    ShareTest() {
        std::filesystem::create_directories(directory);
        Catalogue with_links;
        // The two links differ on purpose of the tests: the panel and the launcher must use the
        // first, the whole-screen button the second.
        with_links.links.collection_store = "https://example.org/store/vexo";
        with_links.links.second_share_link = "https://example.org/vexo";
        set_catalogue(world, std::move(with_links));
        world.add_room({.name = "r"});
        world.start();
    }
    ~ShareTest() override { std::filesystem::remove_all(directory); }

    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("vexo_share_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RecordingScreen screen;
    RecordingShare sheet;
    World world{WorldConfig{.save_directory = directory, .ports = {.share = &sheet, .screen = &screen}}};
};

TEST_F(ShareTest, ThePanelSharesTheMessageAndLinkWithNoImage) {
    share_score(world);
    ASSERT_EQ(sheet.shares.size(), 1u);
    EXPECT_EQ(sheet.shares[0].text, "OMG! I'm fun playing in # Vexo. Can you beat my score?");
    EXPECT_EQ(sheet.shares[0].link, "https://example.org/store/vexo");
    EXPECT_EQ(sheet.shares[0].image, "");
    // Sharing a score must not take a screenshot at all, besides attaching none.
    EXPECT_TRUE(screen.saves.empty());
}

TEST_F(ShareTest, TheLauncherAttachesItsPartOfTheScreenOverwritingTheLastScreenshot) {
    share_launcher(world);
    // The second call must reuse the same file name, so two saves are recorded but one file
    // remains.
    share_launcher(world);
    const std::string file = (directory / "screenshot.png").string();
    ASSERT_EQ(screen.saves.size(), 2u);
    for (const auto& save : screen.saves) {
        EXPECT_EQ(save.file, file);
        ASSERT_TRUE(save.region.has_value());
        // The corners are left, top, right and bottom: a part 900 wide and 1598 - 718 = 880 high.
        EXPECT_EQ(*save.region, (Rect{0, 718, 900, 1598}));
    }
    ASSERT_EQ(sheet.shares.size(), 2u);
    EXPECT_EQ(sheet.shares[1].image, file);
    EXPECT_EQ(sheet.shares[1].link, "https://example.org/store/vexo");
}

TEST_F(ShareTest, TheWholeScreenShareButtonAndItsSpaceKey) {
    auto& button = world.create<obj_share>(450, 800);
    // The touch is not released, so the share has to happen on the press.
    world.step({touch(InputEvent::Kind::touch_down, {450, 800})});
    ASSERT_EQ(sheet.shares.size(), 1u);
    EXPECT_FALSE(screen.saves[0].region.has_value());
    EXPECT_EQ(sheet.shares[0].link, "https://example.org/vexo");
    EXPECT_TRUE(std::filesystem::exists(directory / "screenshot.png"));
    world.step({InputEvent{.kind = InputEvent::Kind::key_down, .key = Key::space}});
    EXPECT_FALSE(std::filesystem::exists(directory / "screenshot.png"));
    // Space is released and pressed again in one step, because a key still held would not count as
    // a new press. The file is already deleted by now.
    world.step(
        {InputEvent{.kind = InputEvent::Kind::key_up, .key = Key::space},
         InputEvent{.kind = InputEvent::Kind::key_down, .key = Key::space}});  // and with none, nothing
    EXPECT_TRUE(button.alive());
}

TEST_F(ShareTest, TheShareWatcherNamesTheChosenTarget) {
    auto& watcher = world.create<obj_controller_share>(0, 0);
    struct Case {
        double number;
        std::string text, name;
    };
    // Most numbers stand for a fixed name. With 4 and 5 the text sent along becomes the name, and
    // 7 ends as "unknown activity".
    for (const Case& c : {Case{0, "", "Facebook"}, Case{1, "", "Twitter"}, Case{3, "", "Messages"},
                          Case{4, "Mail", "Mail"}, Case{10, "", "Flickr"}, Case{11, "", "Vimeo"},
                          Case{5, "Copy", "Copy"}, Case{7, "", "unknown activity"}}) {
        AsyncEvent e;
        e.kind = AsyncEvent::Kind::share;
        e.value = c.number;
        e.type = c.text;
        world.post_async(e);
        world.step();
        EXPECT_EQ(watcher.target, c.name) << c.number;
    }
    AsyncEvent cancelled;
    cancelled.kind = AsyncEvent::Kind::share;
    cancelled.status = AsyncEvent::Status::failed;
    // Zero named a target in the first case above, so the status must be looked at before the
    // number.
    cancelled.value = 0;
    world.post_async(cancelled);
    world.step();
    EXPECT_EQ(watcher.target, "unknown activity") << "a cancelled share names nothing";
}

}  // namespace
}  // namespace vexo::shell
