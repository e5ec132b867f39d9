#pragma once
// The driver: runs a collection with no window, sound device or network, one text command at a time, and
// answers each with one line of JSON. Scripts outside the project rely on the commands' names and answers.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw.h"
#include "runtime/monkey.h"
#include "runtime/world.h"
#include "tools/drive/hooks.h"
#include "tools/drive/recording_device.h"

namespace vexo::drive {

struct DriverOptions {
    std::uint64_t seed = 1;
    bool android = false;
    std::string language = "en";
};

/// Adds the rooms of a collection to a fresh world.
using AddRooms = std::function<void(World&)>;
/// Writes the 900 x 1600 picture of a draw list (or the part `region` of it, canvas px) to a PNG; false when
/// it cannot.
using RenderToPng =
    std::function<bool(const DrawList&, const std::filesystem::path&, std::optional<Rect> region)>;

/// The screen port of a driven world: its pictures of the last frame come from the driver's renderer.
class RenderedScreen final : public ScreenPort {
public:
    RenderedScreen(const RenderToPng& render, const World& world) : render_(render), world_(world) {}
    bool save_screen(std::string_view file, std::optional<Rect> region) override;

private:
    const RenderToPng& render_;
    const World& world_;
};

class Driver {
public:
    Driver(const DriverOptions& options, const AddRooms& add_rooms, DriverHooks hooks, RenderToPng render);

    /// Carries out one command line and returns its answer, one line of JSON; nothing for a blank line.
    std::optional<std::string> run(std::string_view line);

    World& world() { return world_; }
    const RecordingDevice& device() const { return device_; }

private:
    std::string state();
    std::string command(const std::vector<std::string_view>& words, std::string_view line);

    /// One step with the held input and `events`; timed for the answer.
    void timed_step(const std::vector<InputEvent>& events);
    void run_steps(int count);
    void open(int tile);
    void bot(int count);
    void monkey(int count);
    std::string find(std::string_view class_name);

    DriverOptions options_;
    DriverHooks hooks_;
    RenderToPng render_;
    RecordingDevice device_;
    RenderedScreen screen_;  // the world's screen port; it reads world_, made just after it
    World world_;
    Monkey monkey_;

    std::vector<InputEvent> held_input_;                    // seen by the next step
    std::array<Vec2, max_touches> touch_positions_{};       // screen px, where each touch last was
    std::optional<int> open_tile_;                          // the tile that `open` opened last
    std::unique_ptr<Bot> bot_;                              // the bot of the last `bot` command
    std::int64_t bot_left_at_ = -1;                         // the step at which it stopped
    std::vector<std::chrono::nanoseconds> step_times_;      // of the running command
    std::vector<std::chrono::nanoseconds> step_cpu_times_;  // the same steps in this thread's CPU time
};

/// Parses the options, then answers the commands of the standard input on the standard output until the
/// input ends. Returns the process's exit status.
int run_driver(int argc, char** argv, const AddRooms& add_rooms, DriverHooks hooks, RenderToPng render);

}  // namespace vexo::drive
