// Every game of the collection as a player meets it: opened from the launcher by touch, played by its bot,
// lost to its panel, restarted and left for the launcher again; and the same seed and input give the same
// frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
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

}  // namespace
}  // namespace vexo
