#pragma once
// The desktop: a portrait window that letterboxes the 900 x 1600 canvas, and the frame loop that steps a
// world at its room speed (60 steps a second) whatever the display's rate, shows its last frame as often as
// the display likes, maps the window's input onto touches and keys, and puts the stand-ins over the game.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_map.h"
#include "platform/overlay.h"
#include "platform/renderer.h"
#include "platform/standins.h"
#include "runtime/world.h"

struct SDL_Window;
struct SDL_Renderer;

namespace vexo::platform {

struct DesktopConfig {
    std::string title = "Vexo";
    std::optional<int> height;  // px of the window when it opens; fitted to the display when unset
};

/// Called once after every step, for the services that follow the steps: carrying out the step's sound
/// commands, polling web requests.
using StepHook = std::function<void(World&)>;

/// The window is also the device's screen: pictures of what it last showed.
class Desktop final : public ScreenPort {
public:
    /// Opens the window. Throws Failure when there is no display or no accelerated renderer.
    explicit Desktop(const DesktopConfig& config = {});
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    ~Desktop() override;

    /// Later overlays draw over earlier ones and are offered input first. Not owned.
    void add_overlay(Overlay& overlay) { overlays_.push_back(&overlay); }
    void set_step_hook(StepHook hook) { step_hook_ = std::move(hook); }

    /// Runs the started world until the window is closed. Throws Failure when a picture is missing.
    void run(World& world);
    /// Ends run() after the current frame, as closing the window does.
    void close();

    /// Writes the canvas as last shown (the game's frame under the overlays), whole or the part `region`
    /// (canvas px), to a PNG. False, with a line on stderr, when it cannot.
    bool save_screen(std::string_view file, std::optional<Rect> region) override;

    Renderer& renderer() { return *renderer_; }
    WindowGeometry geometry() const;

private:
    void step(World& world);
    void present();

    std::vector<Overlay*> overlays_;
    StepHook step_hook_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    InputMapper input_;
    std::vector<InputEvent> pending_;  // since the last step, for the overlays and the game
    InputRouter router_;
    World* world_ = nullptr;  // while running
    DrawList overlay_list_;
    // VEXO_TIMINGS: the first frame's and each room's time to the screen, on stderr.
    struct Opened {
        std::string room;
        std::chrono::steady_clock::time_point began;
    };
    bool timings_ = false, first_shown_ = false;
    std::optional<Opened> opened_;
};

}  // namespace vexo::platform
