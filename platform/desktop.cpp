#include "platform/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vexo::platform {

namespace {

// After a stall (a dragged window, a slow disk) the loop runs at most this many steps at once and lets the
// rest of the lost time go, so the game slows down rather than racing.
constexpr int max_catch_up_steps = 4;

// A frame may be shown this much of a display frame early, so that a present that waits for the display
// is never a whole frame late.
constexpr double early_present = 0.9;

using Clock = std::chrono::steady_clock;

// Set before main runs: near enough the program's launch for the first frame's time.
const Clock::time_point launched = Clock::now();

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct WindowSize {
    int width, height;
};

WindowSize fit_to_display(std::optional<int> height) {
    if (height) return {*height * 9 / 16, *height};
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Room for the window's frame; never larger than the canvas itself.
    int h = std::min(static_cast<int>(canvas_size.y), usable.h * 9 / 10);
    int w = h * 9 / 16;
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = w * 16 / 9;
    }
    return {std::max(w, 90), std::max(h, 160)};
}

}  // namespace

Desktop::Desktop(const DesktopConfig& config) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
#if defined(__linux__)
    // Asked to look for a display that is not named, the system's libraries print their own complaints.
    if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        throw Failure("no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none)");
#endif
    // Sharp on a scaled Windows display too: the drawable then has the screen's own pixels.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Failure(std::string("no display to open a window on (") + SDL_GetError() + ")");
    // Without a display SDL falls back to drivers that show nothing; those serve only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Failure("no display to open a window on (SDL found only the " + driver + " driver)");
    }
    const WindowSize size = fit_to_display(config.height);
    window_ =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    if (window_)
        sdl_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) {
        const std::string message = std::string("cannot open an accelerated window (") + SDL_GetError() + ")";
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Failure(message);
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    const char* timings = std::getenv("VEXO_TIMINGS");
    timings_ = timings && *timings && std::string_view(timings) != "0";
    renderer_ = std::make_unique<Renderer>(sdl_);
}

Desktop::~Desktop() {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowGeometry Desktop::geometry() const {
    int pw = 1, ph = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &pw, &ph);
    SDL_GetRendererOutputSize(sdl_, &dw, &dh);
    return {{static_cast<double>(std::max(pw, 1)), static_cast<double>(std::max(ph, 1))},
            {static_cast<double>(std::max(dw, 1)), static_cast<double>(std::max(dh, 1))}};
}

void Desktop::step(World& world) {
    const std::vector<InputEvent> game = router_.route(overlays_, pending_);
    pending_.clear();
    const std::string room(timings_ ? world.room_name() : std::string_view{});
    const Clock::time_point began = Clock::now();
    world.step(game);
    if (timings_ && world.room_name() != room) opened_ = {std::string(world.room_name()), began};
    for (Overlay* overlay : overlays_) overlay->step();
    if (step_hook_) step_hook_(world);

    overlay_list_.clear_all(colors::black);
    Draw pen(overlay_list_);
    for (const Overlay* overlay : overlays_) {
        if (!overlay->visible()) continue;
        pen.set_space(Space{});
        pen.set_blend(Blend::normal);
        overlay->draw(pen);
    }
}

void Desktop::present() {
    const DrawList* lists[] = {&world_->draw_list(), &overlay_list_};
    renderer_->draw(lists, geometry().letterbox());
    SDL_RenderPresent(sdl_);
    if (!timings_) return;
    if (!first_shown_)
        std::fprintf(stderr, "vexo: first frame shown %.1f ms after launch\n", ms_since(launched));
    first_shown_ = true;
    if (opened_) {
        std::fprintf(stderr, "vexo: room %s shown %.1f ms after its step began\n", opened_->room.c_str(),
                     ms_since(opened_->began));
        opened_.reset();
    }
}

void Desktop::close() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void Desktop::run(World& world) {
    world_ = &world;
    const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [ticks_per_second](Uint64 ticks) { return static_cast<double>(ticks) / ticks_per_second; };
    auto display_period = [this] {
        SDL_DisplayMode mode{};
        const bool known = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
        return 1.0 / (known ? mode.refresh_rate : 60);
    };
    double frame_period = display_period();  // seconds between the display's frames
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 last_present = 0;
    double behind = 0;  // seconds of steps not yet run
    bool paused = false;
    bool running = true;

    auto lose_hold = [this] {
        input_.release_all();
        pending_.push_back({InputEvent::Kind::release_all});
    };

    while (running) {
        SDL_Event event;
        // Minimised, the loop waits for the window to come back and runs no steps.
        bool have = paused ? SDL_WaitEventTimeout(&event, 250) != 0 : SDL_PollEvent(&event) != 0;
        while (have) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        lose_hold();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        paused = true;
                        lose_hold();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                        if (paused) last = SDL_GetPerformanceCounter(), behind = 0;
                        paused = false;
                        break;
                    default:
                        break;
                }
                frame_period = display_period();
            }
            if (const std::optional<InputEvent> mapped = input_.map(event, geometry()))
                pending_.push_back(*mapped);
            have = SDL_PollEvent(&event) != 0;
        }
        if (!running) break;
        if (paused) continue;

        const double period = 1.0 / std::clamp(world.room_speed(), 1, 240);
        const Uint64 now = SDL_GetPerformanceCounter();
        behind = std::min(behind + seconds(now - last), period * max_catch_up_steps);
        last = now;
        while (behind >= period) {
            step(world);
            behind -= period;
        }

        // The last frame is shown once per frame of the display, whether or not a step ran since.
        if (seconds(SDL_GetPerformanceCounter() - last_present) >= frame_period * early_present) {
            present();
            last_present = SDL_GetPerformanceCounter();
        }
        const Uint64 after = SDL_GetPerformanceCounter();
        const double until_step = period - behind - seconds(after - last);
        const double until_frame = frame_period - seconds(after - last_present);
        const double wait = std::min(until_step, until_frame);
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    world_ = nullptr;
}

bool Desktop::save_screen(std::string_view file, std::optional<Rect> region) {
    try {
        DrawList empty;
        const DrawList* lists[] = {world_ ? &world_->draw_list() : &empty, &overlay_list_};
        return renderer_->read_canvas(lists, region).save_png(std::filesystem::path(file));
    } catch (const Failure& failure) {
        std::fprintf(stderr, "vexo: %s\n", failure.what());
        return false;
    }
}

}  // namespace vexo::platform
