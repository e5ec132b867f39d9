/*
 * Drives a world from lines of text and answers in JSON. run_driver feeds each input line to
 * Driver::run, which splits it and hands it to command; most of the work then ends in timed_step,
 * the one place here that steps the world. Touches and keys are not delivered at once but wait in
 * held_input_ for the next step, whichever command causes it. The step timings are cleared before
 * each command, so an answer's times describe that command alone.
 */
#include "tools/drive/driver.h"

#include <time.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vexo::drive {

namespace {

using Json = nlohmann::ordered_json;

/// A command that cannot be carried out; its text becomes the answer's "error".
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Mixed into the seed so that the monkey's choices differ from the world's own sequence.
constexpr std::uint64_t monkey_salt = 0x6d6f6e6b65792121ull;

// Indent -1 keeps the answer on one line, as the one-answer-a-line protocol needs. Invalid UTF-8
// is replaced instead of throwing: error texts quote the caller's words, and a throw while
// reporting an error would escape run().
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The words are views into the line, so they are valid only as long as its text is. Runs of blanks
// count as one separator: "step  5 " gives "step" and "5".
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave start at the end of the line; without this test they would add an
        // empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

// Both limits are allowed. Callers narrow the result to int, so the range they pass must fit one.
long long whole_number(std::string_view word, long long lo, long long hi, std::string_view what) {
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses "5x", of which from_chars would read just the 5. A number too large
    // for long long comes back as an error code, not as a wrapped value.
    if (error != std::errc() || end != word.data() + word.size() || value < lo || value > hi)
        throw CommandError(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                           std::to_string(hi) + ", not " + quoted(word));
    return value;
}

double real_number(std::string_view word, std::string_view what) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars accepts "inf" and "nan", so finiteness needs a test of its own.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw CommandError(std::string(what) + " must be a number, not " + quoted(word));
    return value;
}

// The count includes the command's own name: "step N" is 2.
void expect_words(const std::vector<std::string_view>& words, std::size_t count, std::string_view usage) {
    if (words.size() != count) throw CommandError("usage: " + std::string(usage));
}

/// A whole value as a JSON integer, any other as a real.
Json number(double value) {
    // Below 9e15, which is under 2^53, a double holds whole numbers exactly, so the cast loses
    // nothing: 3.0 is written as 3, while 2.5 stays a real.
    if (std::trunc(value) == value && std::abs(value) < 9e15) return static_cast<std::int64_t>(value);
    return value;
}

/// Microseconds, to a tenth.
double micros(std::chrono::nanoseconds t) {
    // Rounds in units of 100 ns, then divides by ten: 12,345 ns becomes 123 and then 12.3.
    return std::round(static_cast<double>(t.count()) / 100.0) / 10.0;
}

// Must stay within int, to which the step counts are cast.
constexpr int max_steps = 100'000'000;  // per command

/// This thread's CPU time: unlike the wall clock, it leaves out the time that other programs on a busy
/// machine take, though also the time spent waiting for the disk.
std::chrono::nanoseconds thread_cpu_time() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace

// Gives false when there is no renderer as well as when rendering fails.
bool RenderedScreen::save_screen(std::string_view file, std::optional<Rect> region) {
    return render_ && render_(world_.draw_list(), std::filesystem::path(file), region);
}

// screen_ is handed world_ while world_ is handed the address of screen_, so one of them receives
// the other before it is built and must do no more than keep the reference while being
// constructed.
Driver::Driver(const DriverOptions& options, const AddRooms& add_rooms, DriverHooks hooks, RenderToPng render)
    : options_(options),
      hooks_(std::move(hooks)),
      render_(std::move(render)),
      device_(options.android ? OsType::android : OsType::linux_desktop, options.language),
      screen_(render_, world_),
      world_(WorldConfig{.seed = options.seed, .ports = Ports{.device = &device_, .screen = &screen_}}),
      monkey_(options.seed ^ monkey_salt) {
    // The rooms have to be in place before start(), which runs here so that even the first command
    // finds a started world.
    if (add_rooms) add_rooms(world_);
    world_.start();
}

// A blank line gets no answer at all, and any std::exception becomes an "error" answer, so one bad
// command does not end the session. Nothing is rolled back: steps already run and input already
// queued remain.
std::optional<std::string> Driver::run(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const std::vector<std::string_view> words = split_words(line);
    if (words.empty()) return std::nullopt;
    step_times_.clear();
    step_cpu_times_.clear();
    try {
        return command(words, line);
    } catch (const std::exception& e) {
        return dump(Json{{"error", e.what()}});
    }
}

// Carries out one command. find, texts and sounds return answers of their own; the others fall
// through to state() at the end, so even "step 0" is useful as a plain look at the world.
std::string Driver::command(const std::vector<std::string_view>& words, std::string_view line) {
    using K = InputEvent::Kind;
    const std::string_view name = words[0];
    if (name == "step") {
        expect_words(words, 2, "step N");
        run_steps(static_cast<int>(whole_number(words[1], 0, max_steps, "N")));
    } else if (name == "open") {
        expect_words(words, 2, "open T");
        open(static_cast<int>(whole_number(words[1], 0, std::numeric_limits<int>::max(), "T")));
    } else if (name == "down" || name == "move" || name == "up") {
        const bool up = name == "up";
        if (!(words.size() == 4 || (up && words.size() == 2)))
            throw CommandError(up ? "usage: up I [X Y]" : "usage: " + std::string(name) + " I X Y");
        const int touch = static_cast<int>(whole_number(words[1], 0, max_touches - 1, "I"));
        // A reference, so new coordinates are remembered for later: after "down 0 100 200", a bare
        // "up 0" lifts at (100, 200). Both numbers are parsed before the assignment, so a bad Y
        // leaves the old position alone.
        Vec2& at = touch_positions_[static_cast<std::size_t>(touch)];
        if (words.size() == 4) at = {real_number(words[2], "X"), real_number(words[3], "Y")};
        const K kind = name == "down" ? K::touch_down : name == "move" ? K::touch_move : K::touch_up;
        // Only queued; the world sees it in the next step. Several of these commands in a row
        // therefore arrive together in one step, in the order given.
        held_input_.push_back({.kind = kind, .touch = touch, .position = at});
    } else if (name == "key") {
        expect_words(words, 3, "key NAME down|up");
        const Key key = key_from_name(words[1]);
        if (key == Key::none) throw CommandError("no key is called " + quoted(words[1]));
        if (words[2] != "down" && words[2] != "up")
            throw CommandError("key " + std::string(words[1]) + ": say down or up, not " + quoted(words[2]));
        held_input_.push_back({.kind = words[2] == "down" ? K::key_down : K::key_up, .key = key});
    } else if (name == "online") {
        expect_words(words, 2, "online 0|1");
        // Unlike touches and keys, this is set at once and does not wait for a step.
        device_.set_network_up(whole_number(words[1], 0, 1, "online") == 1);
    } else if (name == "bot") {
        expect_words(words, 2, "bot N");
        bot(static_cast<int>(whole_number(words[1], 0, max_steps, "N")));
    } else if (name == "monkey") {
        expect_words(words, 2, "monkey N");
        monkey(static_cast<int>(whole_number(words[1], 0, max_steps, "N")));
    } else if (name == "find") {
        expect_words(words, 2, "find CLASS");
        return find(words[1]);
    } else if (name == "texts") {
        expect_words(words, 1, "texts");
        return dump(Json{{"texts", world_.draw_list().texts}});
    } else if (name == "sounds") {
        expect_words(words, 1, "sounds");
        Json names = Json::array();
        for (std::string_view s : world_.audio().take_started()) names.push_back(s);
        return dump(Json{{"sounds", names}});
    } else if (name == "shot") {
        // The file name is the rest of the line, so that it may hold spaces.
        std::string_view file = line.substr(line.find("shot") + 4);
        while (!file.empty() && (file.front() == ' ' || file.front() == '\t')) file.remove_prefix(1);
        while (!file.empty() && (file.back() == ' ' || file.back() == '\t')) file.remove_suffix(1);
        if (file.empty()) throw CommandError("usage: shot FILE");
        if (!render_) throw CommandError("shot: this driver has no renderer");
        if (!render_(world_.draw_list(), std::filesystem::path(file), std::nullopt))
            throw CommandError("shot: could not write " + quoted(file));
    } else {
        throw CommandError(
            "unknown command " + quoted(name) +
            "; the commands are step, open, down, move, up, key, online, bot, monkey, find, texts, "
            "sounds and shot");
    }
    return state();
}

std::string Driver::state() {
    const ShellNumbers shell = hooks_.shell_numbers ? hooks_.shell_numbers(world_) : ShellNumbers{};
    // Nearest rank: the smallest time that at least 99 % of the steps do not exceed.
    auto p99_of = [](std::vector<std::chrono::nanoseconds> sorted) {
        // Commands that run no step, such as down or shot, report times of 0.
        if (sorted.empty()) return std::chrono::nanoseconds{0};
        std::sort(sorted.begin(), sorted.end());
        // For 150 steps the rank is ceil(148.5) = 149, index 148 after sorting. With fewer than
        // 100 steps the rank equals the count, so p99 is simply the slowest step.
        const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
        return sorted[std::max<std::size_t>(rank, 1) - 1];
    };
    const std::chrono::nanoseconds p99 = p99_of(step_times_);
    const std::chrono::nanoseconds max = step_times_.empty()
                                             ? std::chrono::nanoseconds{0}
                                             : *std::max_element(step_times_.begin(), step_times_.end());
    // Sixteen hex digits and the terminating zero. The hash goes out as text because many JSON
    // readers hold numbers as doubles and would drop the low bits.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(world_.draw_list().hash()));
    // ordered_json keeps the fields in the order they are assigned here.
    Json j;
    j["step"] = world_.step_count();
    j["room"] = std::string(world_.room_name());
    j["juego"] = shell.juego;
    j["score"] = number(shell.score);
    j["best"] = number(shell.best);
    j["best_score"] = shell.best_score ? 1 : 0;
    j["game_over"] = shell.game_over ? 1 : 0;
    j["reloj_activo"] = shell.reloj_activo;
    j["enable_ads"] = shell.enable_ads;
    j["instances"] = world_.instance_count();
    j["hash"] = hash;
    j["p99_us"] = micros(p99);
    j["max_us"] = micros(max);
    // The renderer makes one geometry call per batch that holds any vertices.
    j["draw_calls"] = std::count_if(world_.draw_list().batches.begin(), world_.draw_list().batches.end(),
                                    [](const Batch& b) { return !b.vertices.empty(); });
    j["p99_cpu_us"] = micros(p99_of(step_cpu_times_));
    return dump(j);
}

// Runs one step with the held input first and the caller's events after it, so a queued release
// comes before a new press.
void Driver::timed_step(const std::vector<InputEvent>& events) {
    std::vector<InputEvent> input;
    // The swap empties the queue before the step, so each held event is delivered once.
    input.swap(held_input_);
    input.insert(input.end(), events.begin(), events.end());
    for (const InputEvent& e : input) {
        const bool touch = e.kind == InputEvent::Kind::touch_down || e.kind == InputEvent::Kind::touch_move ||
                           e.kind == InputEvent::Kind::touch_up;
        // Events from the bot, the monkey and the tile opener pass here too, so a later "up I"
        // without coordinates uses the finger's real last place. The range test guards the array
        // against touch numbers that command() has not checked.
        if (touch && e.touch >= 0 && e.touch < max_touches)
            touch_positions_[static_cast<std::size_t>(e.touch)] = e.position;
    }
    const std::chrono::nanoseconds cpu_started = thread_cpu_time();
    const auto started = std::chrono::steady_clock::now();
    world_.step(input);
    // The wall clock is read inside the pair of CPU readings, and the device and audio work comes
    // after both, so it is not counted in either time.
    step_times_.push_back(std::chrono::steady_clock::now() - started);
    step_cpu_times_.push_back(thread_cpu_time() - cpu_started);
    device_.advance_step(world_.room_speed());
    // Nothing plays the sound commands; the started sounds stay for `sounds`.
    (void)world_.audio().take_commands();
}

void Driver::run_steps(int count) {
    // Held input goes into the first step; the remaining ones get none.
    for (int i = 0; i < count; ++i) timed_step({});
}

void Driver::open(int tile) {
    if (!hooks_.open_tile) throw CommandError("open: the collection has no tiles to open");
    // A finger left down (by the bot, or by a `down` without its `up`) lifts first, as a player's would;
    // held, it would swallow the press of the road's first tap.
    if (world_.input().any_held()) held_input_.push_back({.kind = InputEvent::Kind::release_all});
    // The opener steps the world through the callback, so its steps are timed like any others, and
    // the first of them delivers the held input, including the release above.
    const std::string error =
        hooks_.open_tile(world_, tile, [this](const std::vector<InputEvent>& e) { timed_step(e); });
    if (!error.empty()) throw CommandError("open " + std::to_string(tile) + ": " + error);
    // Set only after success: a failed open leaves the tile that monkey reopens and bot checks as
    // it was.
    open_tile_ = tile;
}

void Driver::bot(int count) {
    if (!hooks_.make_bot) throw CommandError("bot: the collection has no bots");
    // A bot goes on playing where the last `bot` command left it when nothing has stepped or been held
    // since (only looks came between), so that `bot 1` a step, watched after each, plays as `bot N` does.
    const bool still_open = !open_tile_ || !hooks_.tile_is_open || hooks_.tile_is_open(world_, *open_tile_);
    const bool goes_on = bot_ && still_open && world_.step_count() == bot_left_at_ && held_input_.empty();
    if (!goes_on) {
        // Adding the step count gives bots made at different moments different seeds, yet the same
        // seed and commands repeat exactly: seed 3 at step 120 gives 123.
        bot_ = hooks_.make_bot(world_, options_.seed + static_cast<std::uint64_t>(world_.step_count()));
        if (!bot_) throw CommandError("bot: no game with a bot is open");
    }
    for (int i = 0; i < count; ++i) {
        // Looked at before each step, so the bot stops once the panel shows and may run fewer than
        // N steps, or none if the panel is already up.
        if (hooks_.panel_up && hooks_.panel_up(world_)) break;
        timed_step(bot_->act(world_));
    }
    // Recorded after an early stop too; any step run by another command makes the counts differ,
    // and the next bot command then starts a new bot.
    bot_left_at_ = world_.step_count();
}

// Plays random input for count turns and, where the hooks allow, goes back into the opened tile
// whenever the game has left it. Steps spent reopening come on top of the count and are part of
// the reported times.
void Driver::monkey(int count) {
    const bool can_reopen = open_tile_ && hooks_.open_tile && hooks_.tile_is_open;
    for (int i = 0; i < count; ++i) {
        std::vector<InputEvent> events = monkey_.next();
        // The last turn also lifts what the monkey still holds, so that no finger of its own stays
        // down for the next command.
        if (i + 1 == count) {
            const std::vector<InputEvent> lifts = monkey_.let_go();
            events.insert(events.end(), lifts.begin(), lifts.end());
        }
        timed_step(events);
        if (can_reopen && !hooks_.tile_is_open(world_, *open_tile_)) {
            monkey_.forget();
            held_input_.push_back({.kind = InputEvent::Kind::release_all});
            // If reopening fails, the exception ends the whole command with an error answer. This
            // also runs after the last turn, so a successful command ends with the tile open.
            open(*open_tile_);
        }
    }
}

// A class with no instances gives an empty list, not an error. Each entry has the position in the
// room and on the screen; the screen pair is the one in the coordinates that touches use.
std::string Driver::find(std::string_view class_name) {
    Json found = Json::array();
    for (const Instance* inst : world_.find_by_class_name(class_name)) {
        const Vec2 screen = world_.to_screen(inst->position());
        found.push_back(Json{{"x", inst->x},
                             {"y", inst->y},
                             {"screen_x", screen.x},
                             {"screen_y", screen.y},
                             {"vx", inst->hspeed()},
                             {"vy", inst->vspeed()},
                             {"angle", inst->angle},
                             {"frame", inst->frame},
                             {"scale_x", inst->scale.x},
                             {"scale_y", inst->scale.y},
                             {"alpha", inst->alpha}});
    }
    return dump(Json{{"found", found}});
}

// ---- The program ---------------------------------------------------------------------------------------

namespace {

constexpr std::string_view usage =
    "usage: vexo-drive [--seed N] [--android] [--language CODE]\n"
    "Runs the collection with no window, sound device or network; saves go to the working directory.\n"
    "Reads one command a line on standard input and answers each with one line of JSON.\n";

}  // namespace

// Returns 2 for bad arguments and 0 after --help or at the end of the input; commands that fail
// are reported in their answers and do not change the exit code.
int run_driver(int argc, char** argv, const AddRooms& add_rooms, DriverHooks hooks, RenderToPng render) {
    DriverOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        // Checked ahead of the branches below, whose ++i would otherwise step past the last
        // argument.
        if ((arg == "--seed" || arg == "--language") && !has_value) {
            std::cerr << "vexo-drive: " << arg << " needs a value\n" << usage;
            return 2;
        }
        if (arg == "--seed") {
            const std::string_view value = argv[++i];
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.seed);
            // As for the commands' numbers, the whole text must be used up: "12a" is refused.
            if (error != std::errc() || end != value.data() + value.size()) {
                std::cerr << "vexo-drive: --seed takes a whole number from 0 up, not '" << value << "'\n"
                          << usage;
                return 2;
            }
        } else if (arg == "--android") {
            options.android = true;
        } else if (arg == "--language") {
            options.language = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return 0;
        } else {
            std::cerr << "vexo-drive: unknown option '" << arg << "'\n" << usage;
            return 2;
        }
    }
    Driver driver(options, add_rooms, std::move(hooks), std::move(render));
    std::string line;
    // Each answer is flushed at once, since a program talking through pipes waits for it before
    // sending its next command.
    while (std::getline(std::cin, line))
        if (const auto answer = driver.run(line)) std::cout << *answer << '\n' << std::flush;
    return 0;
}

}  // namespace vexo::drive
