/*
 * Checks the overlays that stand in for ads, the share sheet and message boxes, and the router
 * that divides touches between them and the game. The tests drive an overlay by hand: step() lets
 * time pass, handle() gives it touches, and take_events() hands over what it has posted and
 * empties its queue. Loading and playing are counted in steps, not in clock time, so the results
 * do not depend on the machine's speed. A request such as load_rewarded is therefore followed by
 * enough steps before its outcome is checked.
 */
#include "platform/standins.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vexo::platform {
namespace {

// Reducing the events to their types lets one comparison check their number and their order.
std::vector<std::string> types(const std::vector<AsyncEvent>& events) {
    std::vector<std::string> out;
    for (const AsyncEvent& e : events) out.push_back(e.type);
    return out;
}

InputEvent touch(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    return e;
}

/// A tap at a point: down and up there.
void tap(Overlay& overlay, Vec2 at) {
    // Both halves are needed at the same point: the share sheet, for one, chooses a button only if
    // press and release land on it.
    overlay.handle(touch(InputEvent::Kind::touch_down, at));
    overlay.handle(touch(InputEvent::Kind::touch_up, at));
}

/// Runs the overlay's steps and gathers what it posts.
template <class T>
void run(T& overlay, int steps, std::vector<AsyncEvent>& into) {
    for (int i = 0; i < steps; ++i) {
        overlay.step();
        // Events are added to those already gathered, so a test can call this several times and
        // compare the whole sequence at the end.
        for (AsyncEvent& e : overlay.take_events()) into.push_back(std::move(e));
    }
}

// Only network_up() matters to the test that uses it. The clock stands still at 0, yet the load
// there still comes to its end, because it is timed by steps.
struct OfflineDevice final : DevicePort {
    bool network_up() const override { return false; }
    OsType os_type() const override { return OsType::android; }
    std::string language() const override { return "en"; }
    std::int64_t millis() const override { return 0; }
    void open_url(std::string_view) override {}
    void quit() override {}
};

const Vec2 close_button = AdsStandIn::close_area.centre();

TEST(AdsStandInTest, ARewardedVideoWatchedToTheEndPostsTheRewardEventsInOrder) {
    AdsStandIn ads(true, nullptr);
    std::vector<AsyncEvent> events;
    ads.load_rewarded("rewarded-unit");
    EXPECT_FALSE(ads.rewarded_ready());
    run(ads, AdsStandIn::load_steps, events);
    EXPECT_TRUE(ads.rewarded_ready());
    ads.show_rewarded();
    EXPECT_TRUE(ads.visible());
    EXPECT_TRUE(ads.modal());
    run(ads, AdsStandIn::video_steps + 30, events);  // it waits to be closed once the reward is earned
    EXPECT_TRUE(ads.video_showing());
    tap(ads, close_button);
    // The tap itself posts the closing event. It is taken directly, because run() would first
    // advance the overlay by another step.
    for (AsyncEvent& e : ads.take_events()) events.push_back(std::move(e));
    EXPECT_FALSE(ads.visible());

    EXPECT_EQ(types(events), (std::vector<std::string>{"614", "613", "619", "616"}));
    for (const AsyncEvent& e : events) EXPECT_EQ(e.kind, AsyncEvent::Kind::ads);
    // The third event, "619", carries the reward; it is the one missing when a video is left
    // early.
    EXPECT_TRUE(events[2].rewarded);
    EXPECT_EQ(events[2].value, AdsStandIn::reward_amount);
    EXPECT_EQ(events[2].text, AdsStandIn::reward_currency);
    EXPECT_FALSE(ads.rewarded_ready()) << "a watched video must be loaded again";
}

TEST(AdsStandInTest, AVideoLeftEarlyPostsOnlyTheEarlyCloseAndNoReward) {
    AdsStandIn ads(true, nullptr);
    std::vector<AsyncEvent> events;
    ads.load_rewarded("rewarded-unit");
    run(ads, AdsStandIn::load_steps, events);
    ads.show_rewarded();
    run(ads, AdsStandIn::video_steps / 2, events);
    tap(ads, {450, 800});  // anywhere but the close button does nothing
    EXPECT_TRUE(ads.video_showing());
    tap(ads, close_button);
    // A whole video's length passes after the close, so a reward still being counted down would be
    // posted by now and spoil the comparison.
    run(ads, AdsStandIn::video_steps, events);
    EXPECT_EQ(types(events), (std::vector<std::string>{"614", "613", "616"}));
}

TEST(AdsStandInTest, AVideoAskedForWhileOneShowsIsCachedAfterItCloses) {
    AdsStandIn ads(true, nullptr);
    std::vector<AsyncEvent> events;
    ads.load_rewarded("rewarded-unit");
    run(ads, AdsStandIn::load_steps, events);
    ads.show_rewarded();
    ads.load_rewarded("reload-unit");
    // These steps would be enough for the second load as well, yet its "614" must come after the
    // "616" of the close. Steps that pass while a video shows do not advance a waiting load.
    run(ads, AdsStandIn::video_steps + AdsStandIn::load_steps, events);
    tap(ads, close_button);
    run(ads, AdsStandIn::load_steps, events);
    EXPECT_EQ(types(events), (std::vector<std::string>{"614", "613", "619", "616", "614"}));
    EXPECT_TRUE(ads.rewarded_ready());
}

TEST(AdsStandInTest, OnADesktopNoUnitIsSetUpAndNothingShows) {
    AdsStandIn ads(false, nullptr);
    std::vector<AsyncEvent> events;
    ads.init("app");
    ads.show_banner("banner-unit");
    ads.load_interstitial("interstitial-unit");
    ads.load_rewarded("rewarded-unit");
    // Three times the loading time, so that a load started by mistake would have ended.
    run(ads, AdsStandIn::load_steps * 3, events);
    ads.show_interstitial();
    ads.show_rewarded();
    EXPECT_FALSE(ads.visible());
    EXPECT_FALSE(ads.rewarded_ready());
    EXPECT_FALSE(ads.interstitial_ready());
    // Not even a failure is posted, unlike the load without a network, which answers with "615".
    // Code that waits for an answer to load_rewarded gets none here.
    EXPECT_TRUE(events.empty());
    DrawList list;
    Draw pen(list);
    ads.draw(pen);
    EXPECT_TRUE(list.batches.empty());
}

TEST(AdsStandInTest, BannerInterstitialAndAFailedLoad) {
    AdsStandIn ads(true, nullptr);
    std::vector<AsyncEvent> events;
    ads.show_banner("");
    EXPECT_FALSE(ads.banner_shown()) << "no unit, no banner";
    ads.show_banner("banner-unit");
    EXPECT_TRUE(ads.visible());
    // A banner is visible without being modal, so touches outside it still reach the game.
    EXPECT_FALSE(ads.modal());
    ads.hide_banner();
    EXPECT_FALSE(ads.visible());

    ads.show_interstitial();  // not loaded: nothing
    EXPECT_FALSE(ads.visible());
    ads.load_interstitial("interstitial-unit");
    run(ads, AdsStandIn::load_steps, events);
    ads.show_interstitial();
    EXPECT_TRUE(ads.interstitial_showing());
    tap(ads, close_button);
    EXPECT_TRUE(ads.interstitial_showing()) << "it cannot be closed at once";
    // The close button works only after these steps; the same tap had no effect before them.
    run(ads, AdsStandIn::interstitial_close_steps, events);
    tap(ads, close_button);
    EXPECT_FALSE(ads.visible());
    run(ads, AdsStandIn::load_steps, events);
    EXPECT_TRUE(ads.interstitial_ready()) << "the next one loads by itself";
    EXPECT_TRUE(events.empty());

    OfflineDevice offline;
    AdsStandIn unreachable(true, nullptr, &offline);
    unreachable.load_rewarded("rewarded-unit");
    run(unreachable, AdsStandIn::load_steps, events);
    ASSERT_EQ(types(events), std::vector<std::string>{"615"});
    EXPECT_EQ(events[0].error, AdsStandIn::network_error);
    EXPECT_FALSE(unreachable.rewarded_ready());
}

class ShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The actions write into the fixture instead of reaching a clipboard or a mail program.
        // Joining subject and body with "|" lets one comparison check both.
        sheet = std::make_unique<ShareSheet>(nullptr,
                                             ShareActions{[this](std::string_view t) { copied = t; },
                                                          [this](std::string_view s, std::string_view b) {
                                                              mailed = std::string(s) + "|" + std::string(b);
                                                          }});
    }
    std::unique_ptr<ShareSheet> sheet;
    std::string copied, mailed;
};

TEST_F(ShareSheetTest, EachButtonPostsItsTarget) {
    // Drawn text breaks its line at "#", but the copied and mailed message must keep the
    // character.
    const std::string message = "OMG! I'm fun playing in # Vexo. Can you beat my score?";
    const std::string link = "https://example.org/store/vexo";
    // Button index, then the type, value and status expected in the event. The last button
    // cancels, which still posts an event: an empty type, -1 and failed.
    const std::tuple<std::size_t, const char*, double, AsyncEvent::Status> cases[] = {
        {0, "Copy", ShareSheet::copy_target, AsyncEvent::Status::complete},
        {1, "Mail", ShareSheet::mail_target, AsyncEvent::Status::complete},
        {2, "", -1, AsyncEvent::Status::failed},
    };
    for (auto [button, name, target, status] : cases) {
        // Each choice closes the sheet, so it is opened again for every button.
        sheet->share(message, link, "");
        ASSERT_TRUE(sheet->visible());
        EXPECT_TRUE(sheet->modal());
        tap(*sheet, sheet->buttons()[button].area.centre());
        EXPECT_FALSE(sheet->visible());
        const auto events = sheet->take_events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, AsyncEvent::Kind::share);
        EXPECT_EQ(events[0].type, name);
        EXPECT_EQ(events[0].value, target);
        EXPECT_EQ(events[0].status, status);
    }
    // Checked after the loop, so this also shows that cancelling, the last round, left both texts
    // alone.
    EXPECT_EQ(copied, message + " " + link);
    EXPECT_EQ(mailed, "Vexo|" + message + " " + link);

    // A press on one button and a release on another chooses nothing.
    sheet->share(message, link, "");
    sheet->handle(touch(InputEvent::Kind::touch_down, sheet->buttons()[0].area.centre()));
    sheet->handle(touch(InputEvent::Kind::touch_up, sheet->buttons()[2].area.centre()));
    EXPECT_TRUE(sheet->visible());
    EXPECT_TRUE(sheet->take_events().empty());
}

TEST_F(ShareSheetTest, ShowsTheImageTheTextAndTheLink) {
    const auto dir = std::filesystem::temp_directory_path() / ("vexo_share_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The head of a 900 x 880 PNG is all the sheet reads to lay the picture out.
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                  'R',  0,   0,   3,   0x84, 0,    0,    3,    0x70, 8, 6, 0,  0,   0};
    // Binary mode matters, because the signature holds line-end bytes that a text stream may
    // translate on some platforms.
    std::ofstream(dir / "screenshot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(head), sizeof head);
    std::ofstream(dir / "not.png") << "plain text";

    sheet->share("OMG!", "https://example.org/store/vexo", (dir / "screenshot.png").string());
    ASSERT_NE(sheet->image(), nullptr);
    // Both sizes are big-endian in the head: 0, 0, 3, 0x84 is 3 x 256 + 132 = 900, and 0, 0, 3,
    // 0x70 is 3 x 256 + 112 = 880.
    EXPECT_EQ(sheet->image()->size, (Vec2{900, 880}));
    // The sprite's bundle and name, with ".png" added, must lead back to the file that was passed
    // in.
    EXPECT_EQ(std::filesystem::path(sheet->image()->bundle) / (std::string(sheet->image()->name) + ".png"),
              dir / "screenshot.png");
    DrawList list;
    Draw pen(list);
    sheet->draw(pen);
    EXPECT_NE(std::find(list.texts.begin(), list.texts.end(), "OMG!"), list.texts.end());
    EXPECT_NE(std::find(list.texts.begin(), list.texts.end(), "https://example.org/store/vexo"),
              list.texts.end());
    // Compared by address: the sheet has to draw with the very sprite that image() returns.
    EXPECT_TRUE(std::any_of(list.batches.begin(), list.batches.end(),
                            [&](const Batch& b) { return b.sprite == sheet->image(); }));

    // The sheet still holds the screenshot from before, so a file that is no PNG must clear the
    // image, not leave the old one. The ending of the name is not enough to make it a picture.
    sheet->share("OMG!", "", (dir / "not.png").string());
    EXPECT_EQ(sheet->image(), nullptr);
    sheet->share("OMG!", "", (dir / "missing.png").string());
    EXPECT_EQ(sheet->image(), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(MessageBoxStandInTest, BoxesAnswerInTurnWithTheirIds) {
    MessageBoxStandIn boxes(nullptr);
    EXPECT_FALSE(boxes.visible());
    // With both labels empty the box gets a single button, "OK". The second box waits until this
    // one is answered.
    const int first = boxes.show("Comprar", "", "");
    const int second = boxes.show("Leave?", "YES", "NO");
    EXPECT_NE(first, second);
    ASSERT_EQ(boxes.buttons().size(), 1u);
    EXPECT_EQ(boxes.buttons()[0].label, "OK");
    tap(boxes, {450, 200});  // beside the buttons: nothing
    EXPECT_TRUE(boxes.take_events().empty());
    tap(boxes, boxes.buttons()[0].area.centre());
    // The second box's buttons are there at once, without a step in between. The size is asserted
    // because the next line uses index 1.
    ASSERT_EQ(boxes.buttons().size(), 2u);
    tap(boxes, boxes.buttons()[1].area.centre());
    EXPECT_FALSE(boxes.visible());
    const auto events = boxes.take_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, AsyncEvent::Kind::message_box);
    EXPECT_EQ(events[0].id, first);
    EXPECT_EQ(events[0].type, "yes");
    EXPECT_EQ(events[1].id, second);
    EXPECT_EQ(events[1].type, "no");
    // The type is a fixed "yes" or "no", whatever the labels say; the label itself travels in the
    // text. The lone "OK" counts as "yes".
    EXPECT_EQ(events[1].text, "NO");
}

TEST(InputRouterTest, TapsGoToAModalOverlayOnly) {
    AdsStandIn ads(true, nullptr);
    MessageBoxStandIn boxes(nullptr);
    Overlay* overlays[] = {&ads, &boxes};
    InputRouter router;
    // Two taps, one in the middle of the screen and one at y = 1540, where the banner lies.
    const std::vector<InputEvent> taps = {
        touch(InputEvent::Kind::touch_down, {450, 800}), touch(InputEvent::Kind::touch_up, {450, 800}),
        touch(InputEvent::Kind::touch_down, {450, 1540}), touch(InputEvent::Kind::touch_up, {450, 1540})};
    // Nothing shows: the game has it all.
    EXPECT_EQ(router.route(overlays, taps).size(), 4u);
    // A banner keeps what lands on it.
    ads.show_banner("banner-unit");
    auto game = router.route(overlays, taps);
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0].position, (Vec2{450, 800}));
    // A modal box takes everything, even beside its buttons; the game's held touches are let go once.
    boxes.show("Comprar", "", "");
    // The four touches are swallowed and a single release_all takes their place, so the game is
    // not left holding a touch whose end it will never see.
    game = router.route(overlays, taps);
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0].kind, InputEvent::Kind::release_all);
    EXPECT_TRUE(router.route(overlays, taps).empty());
    const std::vector<InputEvent> ok = {touch(InputEvent::Kind::touch_down, boxes.buttons()[0].area.centre()),
                                        touch(InputEvent::Kind::touch_up, boxes.buttons()[0].area.centre())};
    // The release closes the box, but the box still keeps it, so the tap that answers a box does
    // not also act on the game.
    EXPECT_TRUE(router.route(overlays, ok).empty());
    EXPECT_EQ(boxes.take_events().size(), 1u);
    // With the box gone the banner alone is left, so again two of the four touches pass.
    EXPECT_EQ(router.route(overlays, taps).size(), 2u);
}

TEST(StandInDrawingTest, EveryScreenDrawsItsShapesAndTexts) {
    AdsStandIn ads(true, nullptr);
    std::vector<AsyncEvent> events;
    auto texts_of = [](const Overlay& o) {
        DrawList list;
        Draw pen(list);
        o.draw(pen);
        EXPECT_FALSE(list.batches.empty());
        for (const Batch& b : list.batches)
            for (const Vertex& v : b.vertices) {
                // The canvas is 900 x 1600. One px of slack leaves room for soft edges, which
                // reach half a px outside their shape.
                EXPECT_TRUE(v.x >= -1 && v.x <= 901 && v.y >= -1 && v.y <= 1601) << v.x << "," << v.y;
            }
        return list.texts;
    };
    ads.show_banner("banner-unit");
    EXPECT_EQ(texts_of(ads)[0], "AD");
    ads.load_rewarded("rewarded-unit");
    run(ads, AdsStandIn::load_steps, events);
    ads.show_rewarded();
    auto texts = texts_of(ads);
    // No step has run since the video was shown, so the countdown is still at its full value.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "REWARD IN 5 s"), texts.end());
    run(ads, AdsStandIn::video_steps, events);
    texts = texts_of(ads);
    // The video stays on screen after its last step, with the countdown replaced, until it is
    // closed.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "REWARD EARNED!"), texts.end());
    MessageBoxStandIn boxes(nullptr);
    boxes.show("Favorito", "", "");
    texts = texts_of(boxes);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Favorito"), texts.end());
}

}  // namespace
}  // namespace vexo::platform
