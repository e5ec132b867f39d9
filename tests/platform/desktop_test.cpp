// The frame loop with SDL's offscreen driver: the step rate, input through the window into the game,
// overlays that take it while modal, letting go on focus loss, and screenshots of what is shown.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/desktop.h"

namespace vexo::platform {
namespace {

/// Counts the touches the game sees.
class obj_counter final : public Instance {
public:
    void on_press_anywhere(int) override { ++presses; }
    void on_release_anywhere(int) override { ++releases; }
    int presses = 0, releases = 0;
};

/// A modal stand-in that covers the canvas while shown.
class Cover final : public Overlay {
public:
    bool visible() const override { return shown; }
    bool modal() const override { return true; }
    void step() override { ++steps; }
    void draw(Draw& pen) const override { pen.rect({0, 0, 900, 1600}, colors::coral); }
    bool handle(const InputEvent& event) override {
        taken.push_back(event.kind);
        return true;
    }
    bool shown = false;
    int steps = 0;
    std::vector<InputEvent::Kind> taken;
};

void push_mouse(Desktop& desktop, bool down) {
    const WindowGeometry g = desktop.geometry();
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(g.points.x / 2);
    e.button.y = static_cast<int>(g.points.y / 2);
    SDL_PushEvent(&e);
}

void push_window_event(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    SDL_PushEvent(&e);
}

TEST(Desktop, StepsAtSixtyASecondRoutesInputPastModalOverlaysAndLetsGoOnFocusLoss) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Desktop desktop({.title = "desktop test", .height = 800});
    Cover cover;
    desktop.add_overlay(cover);
    World world;
    world.add_room(
        {.name = "r", .background = colors::ink, .setup = [](World& w) { w.create<obj_counter>(0, 0); }});
    world.start();
    obj_counter& game = *world.first<obj_counter>();

    const auto shot =
        std::filesystem::temp_directory_path() / ("vexo_desktop_test_" + std::to_string(::getpid()) + ".png");
    std::map<std::int64_t, std::function<void()>> script{
        {1, [&] { push_mouse(desktop, true); }},
        {6, [&] { cover.shown = true; }},  // the game loses the held touch when the cover comes up
        {11, [&] { push_mouse(desktop, false), push_mouse(desktop, true); }},
        {16,
         [&] {
             ASSERT_TRUE(static_cast<ScreenPort&>(desktop).save_screen(
                 shot.string(), Rect::from_size({0, 718}, {900, 880})));
         }},
        {21, [&] { cover.shown = false, push_mouse(desktop, false); }},
        {26, [&] { push_mouse(desktop, true); }},
        {31, [&] { push_window_event(SDL_WINDOWEVENT_FOCUS_LOST); }},
        {36, [&] { push_mouse(desktop, false); }},
        {100,
         [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
    };
    std::map<std::int64_t, std::chrono::steady_clock::time_point> at;
    // The game's presses and releases after each step. A few steps may run before the loop next reads the
    // window's events, so each action is checked five steps on.
    std::map<std::int64_t, std::pair<int, int>> seen;
    desktop.set_step_hook([&](World& w) {
        at[w.step_count()] = std::chrono::steady_clock::now();
        seen[w.step_count()] = {game.presses, game.releases};
        if (auto it = script.find(w.step_count()); it != script.end()) it->second();
    });
    desktop.run(world);

    EXPECT_EQ(world.step_count(), 100);
    EXPECT_EQ(cover.steps, 100);
    EXPECT_EQ(seen[5], std::make_pair(1, 0));
    EXPECT_EQ(seen[10], std::make_pair(1, 1));  // let go when the cover came up
    EXPECT_EQ(cover.taken, (std::vector{InputEvent::Kind::touch_up, InputEvent::Kind::touch_down}));
    EXPECT_EQ(seen[25], std::make_pair(1, 1));  // the release after the cover left was no news
    EXPECT_EQ(seen[30], std::make_pair(2, 1));
    EXPECT_EQ(seen[35], std::make_pair(2, 2));  // focus lost
    EXPECT_EQ(seen[40], std::make_pair(2, 2));

    const double seconds = std::chrono::duration<double>(at[90] - at[30]).count();
    EXPECT_GT(seconds, 0.9);
    EXPECT_LT(seconds, 1.6);  // not 30 a second, with room for a busy machine

    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 900);
    EXPECT_EQ(image->h, 880);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ABGR8888, 0);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + 400 * rgba->pitch + 450 * 4;
    EXPECT_EQ((Color::rgb(p[0], p[1], p[2])), colors::coral);  // the overlay over the game
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    std::filesystem::remove(shot);
}

TEST(Desktop, StandsStillWhileMinimisedAndGoesOnWithoutRacingToCatchUp) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Desktop desktop({.title = "desktop test", .height = 320});
    World world;
    world.add_room({.name = "r"});
    world.start();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    std::map<std::int64_t, std::chrono::steady_clock::time_point> at;
    SDL_TimerID restore = 0;
    desktop.set_step_hook([&](World& w) {
        at[w.step_count()] = std::chrono::steady_clock::now();
        if (w.step_count() == 10) {
            push_window_event(SDL_WINDOWEVENT_MINIMIZED);
            restore = SDL_AddTimer(
                400,
                [](Uint32, void*) -> Uint32 {
                    push_window_event(SDL_WINDOWEVENT_RESTORED);
                    return 0;
                },
                nullptr);
        }
        if (w.step_count() == 30) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    desktop.run(world);
    SDL_RemoveTimer(restore);
    SDL_QuitSubSystem(SDL_INIT_TIMER);

    auto between = [&](std::int64_t a, std::int64_t b) {
        return std::chrono::duration<double>(at[b] - at[a]).count();
    };
    // A few steps may run before the loop reads the event; then nothing until the window is back.
    double longest = 0;
    for (std::int64_t s = 10; s < 16; ++s) longest = std::max(longest, between(s, s + 1));
    EXPECT_GT(longest, 0.3);
    // Back again, steps follow at the usual rate: the time spent minimised is not made up.
    EXPECT_GT(between(20, 30), 0.12);
}

}  // namespace
}  // namespace vexo::platform
