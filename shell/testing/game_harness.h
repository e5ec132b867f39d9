#pragma once
// What a game's tests share: a world that holds the game's rooms beside stand-ins for the launcher and the
// time-up room, with its saves in a scratch folder of its own, and the moves and looks its tests make. The
// moves go through the input, as a player's do; positions are screen px.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/bot.h"
#include "runtime/world.h"
#include "shell/round/panel.h"

namespace vexo::shell {

/// A game as its tests open it.
struct GameUnderTest {
    void (*add_rooms)(World&);
    int tile;                      // its launcher tile: the entry of the shell's tables it scores into
    std::string_view room;         // the room its tests start in
    DevicePort* device = nullptr;  // the phone it runs on; none by default
};

class GameHarness {
public:
    explicit GameHarness(GameUnderTest game, std::uint64_t seed = 11);
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;
    ~GameHarness();

    World& world() { return *world_; }
    /// A fresh world on another seed, started in the game's room; the saves' folder stays.
    void reopen(std::uint64_t seed);
    /// Runs the game on a phone from now on, as newly installed: a fresh world on the seed, no saves.
    void set_device(DevicePort* device, std::uint64_t seed = 11);
    /// Goes to a room as a room change does and runs its first step.
    void enter(std::string_view room);
    const std::filesystem::path& save_directory() const { return dir_; }

    // ---- Moves -------------------------------------------------------------------------------------
    /// Runs `n` steps; the events arrive before the first of them.
    void steps(int n, const std::vector<InputEvent>& first = {});
    /// Down on one step, up on the next.
    void tap(Vec2 at);
    /// Down on one step, up on the next.
    void key(Key key);
    /// Taps the panel's button of that role and runs the steps until the role is carried out.
    void tap_panel(obj_botone_menu::Role role);

    // ---- Looks -------------------------------------------------------------------------------------
    /// The oldest instance of T; a test that expects one fails plainly when there is none.
    template <class T>
    T& the() {
        if (T* found = world_->first<T>()) return *found;
        throw std::runtime_error("no such instance in " + std::string(world_->room_name()));
    }
    /// The running score and the stored best of the game's tile.
    double score();
    double best();
    bool panel_up();
    /// The names of the sounds started since the last call.
    std::vector<std::string> sounds();
    /// Whether the last frame drew this text.
    bool drew(std::string_view text) const;

    // ---- Plays -------------------------------------------------------------------------------------
    /// Steps with the bot's input until `done` holds (by default: the panel is up) or `limit` steps have run.
    /// The steps it ran.
    int play(Bot& bot, int limit, const std::function<bool()>& done = {});
    /// `steps` steps of the monkey's random touches, drags and back keys. A panel that has stood for two
    /// seconds gets a tap on its restart or back button, and whenever the game's rooms have been left for the
    /// launcher or the time-up room, the game is entered again.
    void monkey(int steps, std::uint64_t seed);

    /// A bot's trial over seeds. On each seed the game is opened afresh and a new bot plays it until the mark
    /// is reached, the round is over or `limit` steps have run.
    struct BotTrial {
        std::function<std::unique_ptr<Bot>(World&, std::uint64_t seed)> make_bot;
        std::vector<std::uint64_t> seeds;
        int limit;
        /// Whether the seed has reached the mark, asked before every step and once after the last with the
        /// steps run so far. It may count what it sees: it is asked once a step.
        std::function<bool(int ran)> mark;
        std::function<bool()> over = {};                // ends a seed short of the mark; by default the panel
        std::function<void(std::uint64_t)> start = {};  // readies a seed's world; by default reopen(seed)
        std::function<std::string()> tell = {};         // what a seed's line says beside its score
        std::function<void(std::uint64_t)> check = {};  // what must hold at the end of every seed
    };
    /// Runs a trial, printing a line a seed; the number of seeds that reached the mark.
    int trial(const BotTrial& trial);

private:
    void open(std::uint64_t seed);

    GameUnderTest game_;
    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
};

/// Whether a list of names holds one.
bool contains(const std::vector<std::string>& names, std::string_view name);

}  // namespace vexo::shell
