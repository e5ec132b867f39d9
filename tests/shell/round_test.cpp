// A round from play to the panel and out again: scoring, the best check, the panel's order and layout, the
// celebration, restart, back, the back key and the time-up room.
#include <gtest/gtest.h>
#include <unistd.h>

#include "shell/catalogue.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/world.h"
#include "shell/rooms.h"
#include "shell/round/celebration.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"
#include "shell/state.h"

namespace vexo::shell {
namespace {

// These styles sit at namespace scope because obj_test_controller takes its style as a reference
// template argument, which must name an object with static storage duration. Left at its defaults,
// a RoundStyle gives the full panel, and the celebration with horns after a new best.
constexpr RoundStyle full_style{};
constexpr RoundStyle compact_style{.panel = PanelLayout::compact, .celebration = Celebration::plain};

/// A test game's controller: it carries the round and draws through it.
template <const RoundStyle& Style>
class obj_test_controller final : public Instance {
public:
    void on_draw(Draw& pen) override {
        if (!round.draw(pen)) draws_of_play += 1;
    }
    // The round is bound to the controller that carries it and acts on that instance: once the end
    // display shows, the tests find the controller's own depth changed to depth_over_panel.
    Round round{*this, Style};
    int draws_of_play = 0;
};

// Stands in for the platform's share sheet and keeps each request in the order it came, so a test
// can check both the count and the contents.
struct ShareRecorder final : SharePort {
    void share(std::string_view text, std::string_view link, std::string_view image) override {
        // The arguments are views, so the text is copied into strings that stay valid after the
        // call, for checks made several steps later.
        shares.push_back({std::string(text), std::string(link), std::string(image)});
    }
    struct Sent {
        std::string text, link, image;
    };
    std::vector<Sent> shares;
};

class RoundTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so tests running at the same time
    // never share saves. Anything left under that name by an earlier run is deleted before the
    // world can read it as a stored best.
    RoundTest()
        : dir(std::filesystem::temp_directory_path() /
              ("vexo_round_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        world = std::make_unique<World>(
            WorldConfig{.seed = 7, .save_directory = dir, .ports = {.share = &share}});
        // The two ways out of a round, the launcher and the time-up room, are bare rooms here. The
        // tests check only that they are reached, and nothing in them changes the state
        // afterwards.
        add_room(*world, {.name = "rSelect"});
        add_room(*world, {.name = "rm_end_time"});
        add_room(*world, {.name = "rm_test",
                          .setup = [](World& w) { w.create<obj_test_controller<full_style>>(450, 1000); }});
        // This room is 720 by 1280, so its centre is (360, 640), against (450, 800) in the full
        // room. The panel is laid out around that centre.
        add_room(*world, {.name = "rm_test_compact", .size = {720, 1280}, .setup = [](World& w) {
                              w.create<obj_test_controller<compact_style>>(360, 900);
                          }});
        Shell& s = shell(*world);
        // Selects tile 4. That is why the tests read and write mejor_score[4] and the section
        // Juego4 of VEXO.ini.
        s.juego = 4;
        set_catalogue(*world, {.links = {.collection_store = "https://example.org/vexo"}});
    }
    ~RoundTest() override {
        // The world goes before its folder because closing it can still write unsaved settings to
        // disk.
        world.reset();
        std::filesystem::remove_all(dir);
    }

    Shell& state() { return shell(*world); }
    /// Enters a room as a room change does, running its first step.
    void open(std::string_view room) {
        // With no room yet the world has to be started. Later calls only request a change, which
        // the following step carries out, so both branches return with the room entered and its
        // controller made.
        if (world->room_name().empty()) {
            world->start(room);
        } else {
            world->goto_room(room);
            world->step();
        }
    }
    // Throws where an ASSERT would not compile, since gtest's fatal assertions need a function
    // returning void. The exception fails the test before a null controller is used.
    template <class C = obj_test_controller<full_style>>
    C& controller() {
        C* found = world->first<C>();
        if (!found) throw std::runtime_error("no controller in the room");
        return *found;
    }
    // The events go to the first step only; the others run without input, so one touch is not
    // repeated n times.
    void steps(int n, const std::vector<InputEvent>& events = {}) {
        for (int i = 0; i < n; ++i) world->step(i == 0 ? events : std::vector<InputEvent>{});
    }
    // Returns the sounds started since the last call and empties the list. A bare call to it
    // therefore discards earlier sounds, so that the next comparison holds only those of the
    // action under test.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto n : world->audio().take_started()) out.emplace_back(n);
        return out;
    }
    // Looks for a text equal to the whole string among those drawn in the latest step, so "3" does
    // not match "13".
    bool drew(std::string_view text) {
        const auto& t = world->draw_list().texts;
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // A tap costs two steps, one for the press and one for the release. Step counts that follow a
    // tap start after the release.
    void tap(Vec2 at) {
        world->step({{.kind = InputEvent::Kind::touch_down, .position = at}});
        world->step({{.kind = InputEvent::Kind::touch_up, .position = at}});
    }
    void key(Key k) {
        world->step({{.kind = InputEvent::Kind::key_down, .key = k}});
        world->step({{.kind = InputEvent::Kind::key_up, .key = k}});
    }

    std::filesystem::path dir;
    // Declared before the world, which holds a pointer to it, so it is destroyed after the world.
    ShareRecorder share;
    std::unique_ptr<World> world;
};

TEST_F(RoundTest, ALostRoundBringsThePanelInItsOrder) {
    struct Case {
        const char* room;
        const RoundStyle* style;
        PanelLayout layout;
        Vec2 view_centre;
        double buttons_dy, spacing, start_scale, resting_scale;
    };
    const Case cases[] = {
        {"rm_test", &full_style, PanelLayout::full, {450, 800}, 373, 200, 0.9, 0.95},
        {"rm_test_compact", &compact_style, PanelLayout::compact, {360, 640}, 225, 140, 0.65, 0.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        open(c.room);
        // A stored best of 10 keeps the 3 points from being a new best, so the end must play the
        // crash sound and the panel must show two different numbers.
        state().mejor_score[4] = 10;
        add_points(*world, 3);
        steps(1);
        sounds();
        EXPECT_EQ(end_round(*world, *c.style, {100, 100}), RoundEnd::panel_made);
        EXPECT_TRUE(state().game_over);
        EXPECT_EQ(state().option_room, c.layout);
        EXPECT_EQ(sounds(), std::vector<std::string>{"snd_explocion_car"});
        // Ending again is harmless: the call reports the panel that is already there, and the
        // count below stays at one.
        EXPECT_EQ(end_round(*world, *c.style, {}), RoundEnd::panel_was_up);
        EXPECT_EQ(world->count<obj_ctr_botones>(), 1);

        steps(14);
        EXPECT_FALSE(panel_up(*world)) << "the buttons come 15 steps after the panel";
        steps(1);
        ASSERT_EQ(world->count<obj_botone_menu>(), 3);
        std::vector<std::pair<int, Vec2>> buttons;
        // For the full panel the expected scale is 0.9 + 0.05 * 0.1 = 0.905. The compact buttons
        // start at their resting 0.65 and do not grow.
        world->each<obj_botone_menu>([&](obj_botone_menu& b) {
            buttons.push_back({b.frame_index(), b.position()});
            // Made in the timer phase, a button has eased once by the end of that step.
            EXPECT_NEAR(b.scale.x, c.start_scale + (c.resting_scale - c.start_scale) * 0.1, 1e-9);
        });
        // In the full room the row stands at y 800 + 373 = 1173 with buttons at x 650, 450 and
        // 250; in the compact one at y 640 + 225 = 865 with x 500, 360 and 220. Frame 1 goes back,
        // 0 restarts and 2 shares. The order of the list is compared too.
        const double y = c.view_centre.y + c.buttons_dy;
        EXPECT_EQ(buttons, (std::vector<std::pair<int, Vec2>>{{1, {c.view_centre.x + c.spacing, y}},
                                                              {0, {c.view_centre.x, y}},
                                                              {2, {c.view_centre.x - c.spacing, y}}}));
        EXPECT_TRUE(drew("3")) << "the display shows the round's score";
        EXPECT_TRUE(drew("10")) << "and the stored best";

        auto& panel = *world->first<obj_ctr_botones>();
        // With the 15 steps already run, the overlay is still below 0.85 after 47 steps and
        // reaches it on the 48th. The further 100 steps show that it stops there.
        steps(32);
        EXPECT_LT(panel.overlay(), 0.85);
        steps(1);
        EXPECT_DOUBLE_EQ(panel.overlay(), 0.85);
        steps(100);
        EXPECT_DOUBLE_EQ(panel.overlay(), 0.85);
        world->each<obj_botone_menu>(
            [&](obj_botone_menu& b) { EXPECT_NEAR(b.scale.x, c.resting_scale, 1e-3); });
        // Leaving by the panel clears the score and the panel, so the second layout starts from
        // zero and its 3 points again read as "3".
        back_from_panel(*world);
        steps(1);
    }
}

TEST_F(RoundTest, ANewBestIsStoredAtOnceAndCelebratedWithTheHornsOnce) {
    open("rm_test");
    state().mejor_score[4] = 2;
    add_points(*world, 5);
    // The best is checked as the world steps, not inside add_points, so one step must pass before
    // best_score and the file can be read. Both are set while the round is still being played.
    steps(1);
    EXPECT_TRUE(state().best_score);
    EXPECT_EQ(state().best(), 5);
    EXPECT_EQ(world->saves().read_real("VEXO.ini", "Juego4", "MS", 0), 5);
    sounds();

    controller().round.end();
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_new_record"});
    EXPECT_FALSE(controller().round.celebrating());
    // The end itself starts no celebration. The display appears with the buttons after 15 steps
    // and sets the timer going, which first fires one step later.
    steps(15);
    EXPECT_TRUE(drew("5"));
    EXPECT_TRUE(controller().round.celebrating()) << "the display starts the celebration's timer";
    EXPECT_EQ(controller().depth, depth_over_panel);
    steps(1);
    EXPECT_EQ(world->count<obj_gen_emoji>(), 5);
    // The firings fall on steps 16, 136 and 256 after the end, and these 300 steps stop at 316,
    // before the one due at 376. Three firings of five make 15.
    steps(300);
    EXPECT_EQ(world->count<obj_follow_corneta>(), 1);
    EXPECT_EQ(world->count<obj_control_confeti>(), 1);
    EXPECT_EQ(world->count<obj_corneta_vexo>(), 2);
    EXPECT_EQ(world->count<obj_gen_emoji>(), 15) << "five more at each firing, every 120 steps";
    // The confetti needs a physics world, at 0.01 metres to a pixel, so 100 pixels are one metre.
    ASSERT_NE(world->physics(), nullptr);
    EXPECT_DOUBLE_EQ(world->physics()->metres_per_px(), 0.01);
    EXPECT_GT(world->count<obj_confeti_vexo>(), 0);

    // The restart clears the marks for the next round.
    restart_from_panel(*world);
    steps(1);
    EXPECT_FALSE(state().best_score);
    EXPECT_EQ(state().score(), 0);
    EXPECT_FALSE(world->exists<obj_follow_corneta>());
}

TEST_F(RoundTest, ThePlainCelebrationFiresEvery90Or120Steps) {
    open("rm_test_compact");
    add_points(*world, 5);
    steps(1);
    auto& c = controller<obj_test_controller<compact_style>>();
    c.round.end();
    steps(16);
    EXPECT_EQ(world->count<obj_gen_emoji>(), 2);
    EXPECT_FALSE(world->exists<obj_follow_corneta>()) << "no horns in the plain kind";
    // Counts the steps from the first firing to the second. The limit of 200 ends the loop if no
    // second firing comes, and the check then fails with that count.
    int next = 0;
    while (world->count<obj_gen_emoji>() == 2 && next < 200) steps(1), ++next;
    EXPECT_TRUE(next == 90 || next == 120) << next;
    EXPECT_EQ(world->count<obj_gen_emoji>(), 4);
}

TEST_F(RoundTest, GameOverSetBeforeThePanelGivesTheCrashSoundAfterANewBest) {
    open("rm_test");
    add_points(*world, 5);
    steps(1);
    ASSERT_TRUE(state().best_score);
    sounds();
    // Marking the round over first changes only the sound: best_score is still true, yet end()
    // finds game_over already set and plays the crash.
    controller().round.mark_over();
    controller().round.end();
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_explocion_car"});
}

TEST_F(RoundTest, WithoutANewBestNothingCelebrates) {
    open("rm_test");
    state().mejor_score[4] = 50;
    add_points(*world, 5);
    steps(1);
    controller().round.end();
    // Long enough for the first firing and several repeats at 120 steps, so a celebration that
    // started late would be seen as well.
    steps(400);
    EXPECT_FALSE(controller().round.celebrating());
    EXPECT_FALSE(world->exists<obj_gen_emoji>());
    EXPECT_FALSE(world->exists<obj_follow_corneta>());
}

TEST_F(RoundTest, TheButtonsRestartGoBackAndShare) {
    open("rm_test");
    add_points(*world, 4);
    steps(1);
    controller().round.end();
    steps(16);
    ASSERT_TRUE(panel_up(*world));

    // Share (frame 2, left): the message and the link, no image; the panel stays.
    tap({250, 1173});
    // A button acts on the fifth step after its release, not at once; the restart below pins this
    // down with four steps and then one.
    steps(5);
    ASSERT_EQ(share.shares.size(), 1u);
    EXPECT_EQ(share.shares[0].text, "OMG! I'm fun playing in # Vexo. Can you beat my score?");
    EXPECT_EQ(share.shares[0].link, "https://example.org/vexo");
    EXPECT_EQ(share.shares[0].image, "");
    EXPECT_TRUE(panel_up(*world));

    // A press on one button released on another acts on the second.
    sounds();
    // The click sounds on the press, while the action is chosen by where the finger is lifted:
    // pressed on back at x 650, released on restart at x 450.
    world->step({{.kind = InputEvent::Kind::touch_down, .position = {650, 1173}}});
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_click_snake_circle"});
    world->step({{.kind = InputEvent::Kind::touch_move, .position = {450, 1173}}});
    world->step({{.kind = InputEvent::Kind::touch_up, .position = {450, 1173}}});
    steps(4);
    EXPECT_TRUE(world->exists<obj_ctr_botones>());
    steps(1);
    EXPECT_EQ(world->room_name(), "rm_test");
    EXPECT_FALSE(world->exists<obj_ctr_botones>()) << "restarted";
    EXPECT_EQ(state().score(), 0);
    EXPECT_FALSE(state().game_over);
    EXPECT_EQ(state().enable_ads, 4);

    // Back, with the ad-free time run out.
    add_points(*world, 2);
    steps(1);
    controller().round.end(controller().position(), TimeUpTest::skip);
    // Set only after the round has ended, because time that has run out earlier would normally
    // send the end to the time-up room. Here the panel must come up, so that its back button can
    // be seen to turn ran_out into off.
    state().reloj_activo = AdFree::ran_out;
    steps(16);
    tap({650, 1173});
    steps(5);
    EXPECT_EQ(world->room_name(), "rSelect");
    EXPECT_EQ(state().score(), 0);
    EXPECT_FALSE(state().best_score);
    EXPECT_FALSE(state().game_over);
    EXPECT_EQ(state().reloj_activo, AdFree::off);
    EXPECT_EQ(state().enable_ads, 3);
}

TEST_F(RoundTest, TheBackKeyLeavesDuringPlayAndIsIgnoredUnderThePanel) {
    open("rm_test");
    state().reloj_activo = AdFree::counting;
    add_points(*world, 3);
    steps(1);
    controller().round.end();
    steps(16);
    key(Key::backspace);
    EXPECT_EQ(world->room_name(), "rm_test") << "ignored while the buttons exist";

    // Leaving ends only an ad-free time that has run out. One still counting goes on counting in
    // the launcher.
    for (const AdFree before : {AdFree::counting, AdFree::ran_out}) {
        open("rm_test");
        state().reloj_activo = before;
        add_points(*world, 3);
        steps(1);
        key(Key::backspace);
        EXPECT_EQ(world->room_name(), "rSelect");
        EXPECT_EQ(state().score(), 0);
        EXPECT_FALSE(state().best_score);
        EXPECT_EQ(state().reloj_activo, before == AdFree::ran_out ? AdFree::off : AdFree::counting);
    }
}

TEST_F(RoundTest, BackKeyVariantsOfTheRule) {
    struct Case {
        BackKey rule;
        bool game_over, buttons;
        bool leaves;
    };
    const Case cases[] = {
        {BackKey::standard, true, false, true},
        {BackKey::standard, true, true, false},
        {BackKey::ignored_while_game_over, true, false, false},
        {BackKey::ignored_while_game_over, false, false, true},
        {BackKey::always, true, true, true},
    };
    for (const Case& c : cases) {
        open("rm_test");
        const RoundStyle style{.back_key = c.rule};
        if (c.game_over || c.buttons) {
            // The call sets game_over and makes the panel at once, but the buttons need 15 more
            // steps. Without those steps the case is a round that is over with no buttons yet,
            // where the standard rule still leaves.
            end_round(*world, style, {});
            if (c.buttons) steps(15);
            if (!c.game_over) state().game_over = false;
        }
        // The 5 is a marker: leaving clears it and a refused key keeps it. It must be checked
        // before the next step, because with the buttons up a step puts the running score back to
        // the panel's.
        state().score() = 5;
        EXPECT_EQ(answer_back_key(*world, style), c.leaves) << static_cast<int>(c.rule);
        EXPECT_EQ(state().score(), c.leaves ? 0 : 5);
        // Leaving only requests rSelect; this step performs the change.
        steps(1);
        EXPECT_EQ(world->room_name(), c.leaves ? "rSelect" : "rm_test");
    }
}

constexpr RoundStyle unmarked_style{.end_order = EndOrder::without_game_over};

// The touch ball's end: no game_over, the record sound after a new best, and still the display over the
// panel.
TEST_F(RoundTest, AnEndWithoutGameOverStillShowsTheDisplay) {
    add_room(*world, {.name = "rm_unmarked",
                      .setup = [](World& w) { w.create<obj_test_controller<unmarked_style>>(450, 1000); }});
    open("rm_unmarked");
    add_points(*world, 8);
    steps(1);
    sounds();
    auto& c = controller<obj_test_controller<unmarked_style>>();
    // The display must not depend on game_over, which stays false here; showing_end() tells that
    // the end is up.
    c.round.end();
    EXPECT_FALSE(state().game_over);
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_new_record"});
    steps(15);
    EXPECT_TRUE(c.round.showing_end());
    EXPECT_EQ(c.depth, depth_over_panel);
    EXPECT_TRUE(c.round.celebrating());
}

TEST_F(RoundTest, ThePlaceableTotalEndsTheRoundOnTheCompactPanel) {
    open("rm_test");
    // Placing this object is itself the end of the round. It brings the compact layout even though
    // the room's controller has the full style.
    place_informacion_del_juego_total(*world, {450, 800});
    EXPECT_TRUE(state().game_over);
    EXPECT_EQ(state().option_room, PanelLayout::compact);
    EXPECT_EQ(world->count<obj_ctr_botones>(), 1);
}

TEST_F(RoundTest, RanOutTimeEndsOnTheTimeUpRoom) {
    open("rm_test");
    state().reloj_activo = AdFree::ran_out;
    // The time is tested before anything else of the end becomes visible: no panel is made,
    // game_over stays false, and the room changes on the next step.
    EXPECT_EQ(controller().round.end(), RoundEnd::time_up);
    steps(1);
    EXPECT_EQ(world->room_name(), "rm_end_time");
    EXPECT_FALSE(world->exists<obj_ctr_botones>());
    EXPECT_FALSE(state().game_over);
}

// Mended: a room always starts with game_over 0, whatever left it at 1.
TEST_F(RoundTest, EveryRoomStartsWithoutGameOver) {
    open("rm_test");
    state().game_over = true;  // as a menu icon's panel or the launcher's quit dialog leaves it
    // Both ways into a room are covered, a restart of the same one here and a change to another
    // below.
    world->restart_room();     // as an in-round restart does
    steps(1);
    EXPECT_FALSE(state().game_over);
    state().game_over = true;
    world->goto_room("rm_test_compact");
    steps(1);
    EXPECT_FALSE(state().game_over);
}

// Mended: once the buttons exist the running score stands still, so the panel shows what is stored.
TEST_F(RoundTest, NothingScoresBehindThePanel) {
    open("rm_test");
    add_points(*world, 6);
    steps(1);
    controller().round.end();
    steps(15);
    ASSERT_TRUE(panel_up(*world));
    // Two guards are tested. add_points does nothing at once, while a direct write lasts until the
    // next step, which brings 9 back to 6 before the best check can store it.
    add_points(*world, 1);
    EXPECT_EQ(state().score(), 6);
    state().score() += 3;  // a game writing the table straight away
    steps(1);
    EXPECT_EQ(state().score(), 6);
    EXPECT_EQ(state().best(), 6);
}

// Mended: a record set in the last step is kept on the way to the time-up room or the launcher.
TEST_F(RoundTest, ARecordOfTheLastStepIsKeptOnEveryWayOut) {
    open("rm_test");
    state().reloj_activo = AdFree::ran_out;
    // Without a step in between, the usual check has not seen these points, so end() has to store
    // the best itself before it turns to the time-up room.
    add_points(*world, 9);  // no frame has been drawn since
    controller().round.end();
    EXPECT_EQ(state().best(), 9);
    EXPECT_EQ(world->saves().read_real("VEXO.ini", "Juego4", "MS", 0), 9);

    open("rm_test");
    state().reloj_activo = AdFree::off;
    // Without this the 9 points would still be there, and the 12 would make 21.
    state().score() = 0;  // the time-up notice clears it on its way out
    add_points(*world, 12);
    // leave() must store the best before it clears the running score, or the 12 points would be
    // lost.
    controller().round.leave();
    EXPECT_EQ(state().best(), 12);
    EXPECT_EQ(world->saves().read_real("VEXO.ini", "Juego4", "MS", 0), 12);
}

// The score and the best fit the card's boxes at every length a round reaches, in both layouts, and a
// long number keeps the middle of the line a short one stands on.
TEST_F(RoundTest, ANumberOfAnyLengthStaysInsideItsBox) {
    struct Extent {
        double width = 0, middle_x = 0, middle_y = 0;
    };
    // The glyphs of the display's font above and below the card's middle: the score and the best.
    auto measure = [&](bool score) {
        // The bounds start inverted, so the first vertex replaces them. The canvas is 1600 high in
        // both layouts, so 800 splits the score above from the best below.
        float x0 = 1e9F, x1 = -1e9F, y0 = 1e9F, y1 = -1e9F;
        for (const Batch& b : world->draw_list().batches)
            if (b.font == &fnt_marcadore_best())
                for (const Vertex& v : b.vertices)
                    if ((v.y < 800) == score) {
                        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
                        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
                    }
        return Extent{x1 - x0, (x0 + x1) / 2, (y0 + y1) / 2};
    };
    for (const auto& [room, layout] :
         {std::pair{"rm_test", PanelLayout::full}, std::pair{"rm_test_compact", PanelLayout::compact}}) {
        // Box widths are in room units but vertices are in a canvas 900 wide, so compact widths
        // are multiplied by 900 / 720 = 1.25.
        const double canvas = layout == PanelLayout::full ? 1 : 900.0 / 720;
        const ScoreBoxes boxes = score_boxes(layout);
        Extent short_score, short_best;
        // 7 has to come first, since its extents are the reference for the longer numbers. The
        // last value adds a decimal point and two decimals to the line.
        for (const double value : {7.0, 22299.0, 222999.0, 98765432.0, 12345.25}) {
            // The room is opened anew for each value, because a panel left up would hold the score
            // at the previous one.
            open(room);
            state().score() = value;
            // An equal score is not a new best, so nothing celebrates over the card, and both
            // boxes get a number of the same length.
            state().mejor_score[4] = value;
            if (layout == PanelLayout::full)
                controller().round.end();
            else
                controller<obj_test_controller<compact_style>>().round.end();
            steps(16);
            ASSERT_TRUE(panel_up(*world));
            const Extent score = measure(true), best = measure(false);
            EXPECT_LE(score.width, boxes.score * canvas + 1) << room << " " << value;
            EXPECT_LE(best.width, boxes.best * canvas + 1) << room << " " << value;
            if (value == 7) short_score = score, short_best = best;
            // The middle may move by 2 pixels vertically and, for the score, 8 horizontally, as
            // glyphs differ in shape and width.
            EXPECT_NEAR(score.middle_y, short_score.middle_y, 2) << room << " " << value;
            EXPECT_NEAR(best.middle_y, short_best.middle_y, 2) << room << " " << value;
            EXPECT_NEAR(score.middle_x, short_score.middle_x, 8) << room << " " << value;
        }
    }
}

TEST(ScoreText, WholeNumbersHaveNoDecimals) {
    EXPECT_EQ(score_text(27), "27");
    EXPECT_EQ(score_text(0), "0");
    EXPECT_EQ(score_text(3.25), "3.25");
    // With the flag set the decimals are cut off, not rounded: 3.75 gives 3, where rounding would
    // give 4.
    EXPECT_EQ(score_text(3.75, true), "3");
}

}  // namespace
}  // namespace vexo::shell
