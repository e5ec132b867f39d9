// Every game of the collection as a player meets it: opened from the launcher by touch, played by its bot,
// lost to its panel, restarted and left for the launcher again; the same seed and input give the same
// frames; and a round left alone after its first press ends in time and earns nothing more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/collection.h"
#include "app/road.h"
#include "runtime/monkey.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"
#include "shell/state.h"
#include "shell/testing/phone.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

constexpr int bot_steps = 1200;      // twenty seconds of the bot's play
constexpr int losing_steps = 30000;  // the longest that poor play may take to lose

/// A run of the whole collection from its first start, on a save folder of its own.
class CollectionRun {
public:
    CollectionRun(int tile, std::uint64_t seed)
        : dir_(fs::temp_directory_path() / ("vexo_tour_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(tile) + "_" + std::to_string(seed))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        world_ = std::make_unique<World>(
            WorldConfig{.seed = seed, .save_directory = dir_, .ports = {.device = &phone_}});
        add_collection(*world_);
        world_->start();
    }
    ~CollectionRun() {
        world_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    World& world() { return *world_; }
    road::StepFn step() {
        return [this](const std::vector<InputEvent>& events) {
            world_->step(events);
            frames.push_back(world_->draw_list().hash());
        };
    }
    bool in_game(int tile) {
        const std::string_view room = world_->room_name();
        return shell::shell(*world_).juego == tile && room != shell::room_names::launcher &&
               room != shell::room_names::time_up && room != "rLoad";
    }

    std::vector<std::uint64_t> frames;  // the hash of every frame drawn

private:
    fs::path dir_;
    shell::Phone phone_;
    std::unique_ptr<World> world_;
};

/// Random touches, never the back key, until the panel comes up.
bool lose(CollectionRun& run, int tile, std::uint64_t seed) {
    Monkey monkey(seed);
    const road::StepFn step = run.step();
    for (int i = 0; i < losing_steps && run.in_game(tile); ++i) {
        if (shell::panel_up(run.world())) return true;
        std::vector<InputEvent> events = monkey.next();
        std::erase_if(events, [](const InputEvent& e) { return e.key == Key::backspace; });
        step(events);
    }
    return shell::panel_up(run.world());
}

/// Taps the panel's button of that role, and lets the room change follow.
void tap_panel(CollectionRun& run, shell::obj_botone_menu::Role role) {
    const road::StepFn step = run.step();
    step({InputEvent{.kind = InputEvent::Kind::release_all}});
    road::wait(step, 20);  // the buttons come after the panel
    Vec2 at;
    run.world().each<shell::obj_botone_menu>([&](shell::obj_botone_menu& b) {
        if (b.role() == role) at = run.world().to_screen(b.position());
    });
    road::tap(step, at);
    road::wait(step, 10);
}

class Tour : public ::testing::TestWithParam<int> {};

TEST_P(Tour, OpenedByTouchPlayedLostRestartedAndLeft) {
    const int tile = GetParam();
    CollectionRun run(tile, 3);
    const road::StepFn step = run.step();
    ASSERT_EQ(road::open_tile(run.world(), tile, step), "");
    ASSERT_TRUE(run.in_game(tile));

    auto bot = make_bot(tile, run.world(), 3);
    ASSERT_TRUE(bot);
    for (int i = 0; i < bot_steps && run.in_game(tile) && !shell::panel_up(run.world()); ++i)
        step(bot->act(run.world()));
    ASSERT_TRUE(run.in_game(tile)) << "the bot left the game for " << run.world().room_name();

    ASSERT_TRUE(lose(run, tile, 5)) << "no panel in " << run.world().room_name();
    tap_panel(run, shell::obj_botone_menu::Role::restart);
    EXPECT_TRUE(run.in_game(tile));
    EXPECT_FALSE(shell::panel_up(run.world()));
    EXPECT_EQ(shell::shell(run.world()).score(), 0);

    ASSERT_TRUE(lose(run, tile, 6)) << "no panel after the restart in " << run.world().room_name();
    tap_panel(run, shell::obj_botone_menu::Role::back);
    EXPECT_EQ(run.world().room_name(), shell::room_names::launcher);
}

TEST_P(Tour, TheSameSeedAndInputGiveTheSameFrames) {
    const int tile = GetParam();
    std::vector<std::uint64_t> first;
    for (int pass = 0; pass < 2; ++pass) {
        CollectionRun run(tile, 9);
        const road::StepFn step = run.step();
        ASSERT_EQ(road::open_tile(run.world(), tile, step), "");
        auto bot = make_bot(tile, run.world(), 9);
        for (int i = 0; i < 600; ++i) step(bot->act(run.world()));
        Monkey monkey(9);
        for (int i = 0; i < 600; ++i) step(monkey.next());
        if (pass == 0) {
            first = run.frames;
            continue;
        }
        ASSERT_EQ(run.frames.size(), first.size());
        const auto differ = std::mismatch(first.begin(), first.end(), run.frames.begin());
        EXPECT_EQ(differ.first, first.end()) << "frame " << (differ.first - first.begin()) << " differs";
    }
}

INSTANTIATE_TEST_SUITE_P(Games, Tour, ::testing::ValuesIn(game_tiles()),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "tile" + std::to_string(param.param);
                         });

// ---- Left alone ------------------------------------------------------------------------------------------

/// A press of the player who starts a round and then does nothing more: a screen point, tapped (down on one
/// step, up on the next) so many steps after the one before it, or after the game's room was made.
struct Press {
    int after;
    Vec2 at;
};

/// How a game left alone after its first presses ends its round, and within what time a player would accept.
struct Idle {
    int tile;
    std::vector<Press> presses;
    int limit_s;               // the round ends within this many seconds after the last press; 0: never
    std::string_view own_end;  // a text that the game's own end shows (its title again); empty: the panel
    std::string_view why;      // why the round ends so, and why the limit is fair
};

// Most games start on a tap anywhere; the menus get the one-player choice. A limit stands above the end
// measured on this seed (in brackets), and below what a waiting player would sit through.
const std::vector<Idle> idle_table = {
    {0,
     {{60, {450, 1200}}},
     30,
     "",
     "the ball cannot rest on a still paddle; the trampoline's lives run out (5 s)"},
    {1, {{60, {450, 1500}}, {60, {700, 1200}}}, 120, "", "the life bar drains (57 s)"},
    {2, {{60, {450, 800}}}, 30, "", "a thrown ball falls past the still hoop (4 s)"},
    {3,
     {{60, {250, 1180}}, {260, {450, 1500}}, {100, {200, 1180}}},
     150,
     "",
     "the computer wins three rounds; the next round and READY start by themselves"},
    {4, {{60, {450, 800}}}, 30, "", "the life bar empties (6 s)"},
    {5, {{60, {450, 1050}}}, 30, "", "the kicked ball falls below y 1700 (2 s)"},
    {6, {{60, {450, 1150}}, {60, {450, 800}}}, 60, "", "the timed board's time bar runs out (34 s)"},
    {7, {{60, {450, 800}}}, 30, "", "the police take the lives of the car (6 s)"},
    {8, {{60, {450, 800}}}, 30, "", "the bird falls onto the floor spikes (2 s)"},
    {9, {{60, {450, 800}}}, 30, "", "the gun falls out of the bottom (2 s)"},
    {10, {{120, {450, 800}}}, 30, "", "a tap's nearly empty bar misses the marker (1 s)"},
    {11, {{60, {450, 800}}}, 60, "", "the computer scores three goals (24 s)"},
    {12, {{60, {450, 800}}}, 120, "", "an obstacle of the waves reaches the balloon (52 s)"},
    {13, {{60, {450, 800}}}, 30, "", "the block that never stops meets a barrier (1 s)"},
    {14, {{300, {450, 1400}}}, 0, "", "only a dart that leaves the room ends the round, and none flies"},
    {15, {{60, {450, 800}}}, 60, "", "the time bar runs out (26 s)"},
    {16, {{400, {450, 800}}}, 30, "", "the falling spider meets a floor column (1 s)"},
    {17, {{60, {450, 800}}}, 30, "", "the ball falls across the band's bottom line (1 s)"},
    {18, {{60, {450, 800}}}, 30, "", "a bullet of the turret meets the player (1 s)"},
    {19, {{60, {450, 800}}}, 30, "", "three balls fall past the still paddle (12 s)"},
    {20, {{60, {450, 800}}}, 30, "", "a ball reaches the floor (8 s)"},
    {21, {{60, {450, 800}}}, 360, "", "the clock counts 700 down at two a second (350 s)"},
    {22, {{60, {450, 800}}}, 30, "", "the TIME bar empties (13 s)"},
    {23, {{60, {450, 800}}}, 30, "", "the snake loses its last ball on the blocks (3 s)"},
    {24, {{60, {450, 800}}}, 30, "", "a ball gets past (3 s)"},
    {25, {{60, {450, 800}}}, 30, "", "the car meets a track wall (4 s)"},
    {26, {{60, {440, 1400}}}, 30, "", "the ball, let go unflicked, comes to rest off the hole (1 s)"},
    {27, {{60, {450, 800}}}, 60, "", "a block reaches the bottom line (36 s)"},
    {28, {{60, {450, 800}}}, 30, "", "the fuel runs out (9 s)"},
    {29, {{60, {450, 800}}}, 60, "", "a missile destroys the plane (19 s)"},
    {30,
     {{120, {450, 800}}},
     60,
     "THE POINT",
     "the life runs out and the room starts again at its title (21 s)"},
};

void PrintTo(const Idle& game, std::ostream* out) { *out << "tile " << game.tile << " (" << game.why << ")"; }

class LeftAlone : public ::testing::TestWithParam<Idle> {};

TEST_P(LeftAlone, TheRoundEndsInTimeAndTheScoreStops) {
    const Idle& game = GetParam();
    CollectionRun run(game.tile, 3);
    const road::StepFn step = run.step();
    ASSERT_EQ(road::open_tile(run.world(), game.tile, step), "");
    for (const Press& press : game.presses) {
        road::wait(step, press.after);
        road::tap(step, press.at);
    }
    auto ended = [&] {
        if (shell::panel_up(run.world())) return true;
        const auto& texts = run.world().draw_list().texts;
        return !game.own_end.empty() && std::find(texts.begin(), texts.end(), game.own_end) != texts.end();
    };
    const int limit = 60 * (game.limit_s > 0 ? game.limit_s : 300);
    int waited = 0;
    for (; waited < limit && !ended() && run.in_game(game.tile); ++waited) step({});
    ASSERT_TRUE(run.in_game(game.tile)) << "left alone, it left for " << run.world().room_name();
    std::cout << "tile " << game.tile << ": " << (ended() ? "ended" : "still going") << " after "
              << waited / 60.0 << " s, score " << shell::shell(run.world()).score() << '\n';
    if (game.limit_s > 0)
        EXPECT_TRUE(ended()) << "no end within " << game.limit_s << " s: " << game.why;
    else
        EXPECT_FALSE(ended()) << "ended, though " << game.why;

    // Nothing earns points any more: behind the panel, in the restarted room, or in a round that waits.
    const double score = shell::shell(run.world()).score();
    road::wait(step, 1200);
    EXPECT_EQ(shell::shell(run.world()).score(), score);
}

INSTANTIATE_TEST_SUITE_P(Games, LeftAlone, ::testing::ValuesIn(idle_table),
                         [](const ::testing::TestParamInfo<Idle>& param) {
                             return "tile" + std::to_string(param.param.tile);
                         });

}  // namespace
}  // namespace vexo
