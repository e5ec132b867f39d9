/*
 * Keeps one game running in a world of its own and moves it on step by step, with scripted
 * touches, a bot or random input. The constructor, reopen and set_device all end in open, which
 * replaces the world, so a reference taken from the old one must not be used after them. The save
 * folder belongs to the harness and outlasts each world; only set_device and the constructor empty
 * it.
 */
#include "shell/testing/game_harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "runtime/monkey.h"
#include "runtime/rng.h"
#include "shell/rooms.h"
#include "shell/round/round.h"
#include "shell/state.h"

namespace vexo::shell {

namespace {

/// A folder no other harness uses, in this process or another.
std::filesystem::path scratch_folder(std::string_view room) {
    // The process id keeps processes apart and this count keeps harnesses within one apart: the
    // third made in process 41 gets a name ending in _41_2.
    static int made = 0;
    return std::filesystem::temp_directory_path() /
           ("vexo_" + std::string(room) + "_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
}

}  // namespace

GameHarness::GameHarness(GameUnderTest game, std::uint64_t seed)
    : game_(game), dir_(scratch_folder(game.room)) {
    // Process ids come round again, so a run that was killed may have left a folder of this name
    // with its saves.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    open(seed);
}

GameHarness::~GameHarness() {
    world_.reset();  // its saves reach the disk first
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void GameHarness::open(std::uint64_t seed) {
    // Assigning alone would build the new world while the old one still lived, before the old
    // saves were on the disk.
    world_.reset();
    world_ = std::make_unique<World>(
        WorldConfig{.seed = seed, .save_directory = dir_, .ports = {.device = game_.device}});
    add_room(*world_, {.name = std::string(room_names::launcher)});
    add_room(*world_, {.name = std::string(room_names::time_up)});
    game_.add_rooms(*world_);
    // Set before the start because score() and best() index by it; left at 0, the game would count
    // into tile 0.
    shell(*world_).juego = game_.tile;
    world_->start(game_.room);
}

void GameHarness::reopen(std::uint64_t seed) { open(seed); }

void GameHarness::set_device(DevicePort* device, std::uint64_t seed) {
    game_.device = device;
    // Were the old world left for open to destroy, it would write its saves into the folder just
    // emptied.
    world_.reset();  // its saves reach the disk, and go
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    open(seed);
}

void GameHarness::enter(std::string_view room) {
    world_->goto_room(room);
    world_->step();
}

void GameHarness::steps(int n, const std::vector<InputEvent>& first) {
    for (int i = 0; i < n; ++i) world_->step(i == 0 ? first : std::vector<InputEvent>{});
}

void GameHarness::tap(Vec2 at) {
    world_->step({touch_down(at)});
    world_->step({touch_up(at)});
}

void GameHarness::key(Key k) {
    world_->step({key_down(k)});
    world_->step({key_up(k)});
}

void GameHarness::tap_panel(obj_botone_menu::Role role) {
    const obj_botone_menu* button = nullptr;
    world_->each<obj_botone_menu>([&](const obj_botone_menu& b) {
        if (b.role() == role) button = &b;
    });
    if (!button) throw std::runtime_error("the panel shows no such button");
    // Touches are in screen px, and the place is read before stepping because the button may not
    // outlive the tap.
    const Vec2 at = world_->to_screen(button->position());
    world_->step({touch_down(at)});
    steps(obj_botone_menu::act_delay + 1, {touch_up(at)});
}

double GameHarness::score() { return shell(*world_).score(); }
double GameHarness::best() { return shell(*world_).best(); }
bool GameHarness::panel_up() { return shell::panel_up(*world_); }

std::vector<std::string> GameHarness::sounds() {
    std::vector<std::string> names;
    for (std::string_view name : world_->audio().take_started()) names.emplace_back(name);
    return names;
}

bool GameHarness::drew(std::string_view text) const {
    const auto& texts = world_->draw_list().texts;
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int GameHarness::play(Bot& bot, int limit, const std::function<bool()>& done) {
    int n = 0;
    // The test comes before each step, so a condition that already holds gives 0. A done that is
    // passed in replaces the panel test.
    for (; n < limit && !(done ? done() : panel_up()); ++n) world_->step(bot.act(*world_));
    return n;
}

int GameHarness::trial(const BotTrial& trial) {
    int reached = 0;
    for (const std::uint64_t seed : trial.seeds) {
        if (trial.start)
            trial.start(seed);
        else
            reopen(seed);
        const std::unique_ptr<Bot> bot = trial.make_bot(*world_, seed);
        int ran = 0;
        bool hit = false;
        for (;; ++ran) {
            // Asked ahead of the limit and the panel, so a mark reached by the last step still
            // counts: a limit of 100 allows 101 looks.
            hit = trial.mark(ran);
            if (hit || ran >= trial.limit || (trial.over ? trial.over() : panel_up())) break;
            world_->step(bot->act(*world_));
        }
        if (hit) ++reached;
        std::printf("%s, seed %llu: %s, %g points%s%s in %d steps\n", std::string(game_.room).c_str(),
                    static_cast<unsigned long long>(seed), hit ? "reached" : "missed", score(),
                    trial.tell ? ", " : "", trial.tell ? trial.tell().c_str() : "", ran);
        if (trial.check) trial.check(seed);
    }
    return reached;
}

void GameHarness::monkey(int steps, std::uint64_t seed) {
    // A panel's buttons are small: random touches seldom find them, and the back key waits behind them.
    constexpr int panel_patience = 120;  // steps of a panel before one of its buttons is tapped
    Monkey monkey(seed);
    // A generator apart from the monkey's, derived from the same seed so that a run can be
    // repeated.
    Rng choice(seed ^ 0x70616e656cull);
    int panel_steps = 0;
    for (int i = 0; i < steps; ++i) {
        const std::string_view room = world_->room_name();
        if (room == room_names::launcher || room == room_names::time_up) {
            monkey.forget();
            world_->goto_room(game_.room);
            world_->step({{.kind = InputEvent::Kind::release_all}});
            continue;
        }
        panel_steps = panel_up() ? panel_steps + 1 : 0;
        // True on the 121st panel step in a row. The tap runs several world steps but uses up one
        // turn of the loop.
        if (panel_steps > panel_patience) {
            monkey.forget();
            world_->step({{.kind = InputEvent::Kind::release_all}});
            tap_panel(choice.chance(0.75) ? obj_botone_menu::Role::restart : obj_botone_menu::Role::back);
            panel_steps = 0;
            continue;
        }
        world_->step(monkey.next());
    }
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace vexo::shell
