// How the window's events become touches and keys: through the letterbox and HiDPI scale, the mouse as
// touch 0 and fingers in the free slots, without the mouse events that SDL makes up from touches.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input_map.h"

namespace vexo::platform {
namespace {

using K = InputEvent::Kind;

// A 450 x 800 point window whose drawable is 1800 x 1600 px: the canvas is centred at scale 1.
constexpr WindowGeometry hidpi{{450, 800}, {1800, 1600}};

SDL_Event mouse_button(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(InputMap, MouseAndFingersMapThroughTheScaleAndLetterboxIntoCanvasPx) {
    InputMapper map;
    // Point (225, 400) is drawable px (900, 800): the canvas starts 450 px in.
    auto down = map.map(mouse_button(true, 225, 400), hidpi);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, K::touch_down);
    EXPECT_EQ(down->touch, 0);
    EXPECT_EQ(down->position, (Vec2{450, 800}));

    // Fingers take the free slots; the mouse keeps touch 0; a fifth finger has none.
    for (int id = 1; id <= 3; ++id) {
        auto f = map.map(finger(SDL_FINGERDOWN, id * 10, 0.25f, 0.5f), hidpi);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->touch, id);
        EXPECT_EQ(f->position, (Vec2{0, 800}));
    }
    EXPECT_FALSE(map.map(finger(SDL_FINGERDOWN, 40, 0.5f, 0.5f), hidpi));
    auto up = map.map(finger(SDL_FINGERUP, 20, 0.75f, 1.0f), hidpi);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, K::touch_up);
    EXPECT_EQ(up->touch, 2);
    EXPECT_EQ(up->position, (Vec2{900, 1600}));
    EXPECT_EQ(map.map(finger(SDL_FINGERDOWN, 50, 0.5f, 0.5f), hidpi)->touch, 2);
    EXPECT_FALSE(map.map(finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f), hidpi));  // a finger it never saw
}

TEST(InputMap, ATapArrivesOnceThoughSdlAlsoReportsItAsAMouseClick) {
    InputMapper map;
    std::vector<InputEvent> seen;
    for (const SDL_Event& e :
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), mouse_button(true, 225, 400, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 7, 0.5f, 0.5f), mouse_button(false, 225, 400, SDL_TOUCH_MOUSEID)})
        if (auto m = map.map(e, hidpi)) seen.push_back(*m);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, K::touch_down);
    EXPECT_EQ(seen[1].kind, K::touch_up);

    // Moving the mouse with no button held is no touch; after letting go of everything, a release is news
    // to nobody and a press starts afresh.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(map.map(motion, hidpi));
    ASSERT_TRUE(map.map(mouse_button(true, 225, 400), hidpi));
    map.release_all();
    EXPECT_FALSE(map.map(mouse_button(false, 225, 400), hidpi));
    EXPECT_TRUE(map.map(mouse_button(true, 225, 400), hidpi));
}

TEST(InputMap, KeysOfTheDeviceAndTheTestingShortcuts) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    for (const Case& c :
         {Case{SDLK_BACKSPACE, Key::backspace}, Case{SDLK_AC_BACK, Key::backspace},
          Case{SDLK_RETURN, Key::enter}, Case{SDLK_KP_ENTER, Key::enter}, Case{SDLK_SPACE, Key::space},
          Case{SDLK_UP, Key::up}, Case{SDLK_LEFT, Key::left}, Case{SDLK_RCTRL, Key::ctrl},
          Case{SDLK_LSHIFT, Key::shift}, Case{SDLK_a, Key::a}, Case{SDLK_p, Key::p}, Case{SDLK_z, Key::z},
          Case{SDLK_0, Key::digit0}, Case{SDLK_9, Key::digit9}, Case{SDLK_F5, Key::none}})
        EXPECT_EQ(key_from_sdl(c.sym), c.key) << SDL_GetKeyName(c.sym);

    InputMapper map;
    auto down = map.map(key(true, SDLK_p), hidpi);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, K::key_down);
    EXPECT_EQ(down->key, Key::p);
    EXPECT_FALSE(map.map(key(true, SDLK_p, true), hidpi));  // the keyboard's repeat
    EXPECT_EQ(map.map(key(false, SDLK_p), hidpi)->kind, K::key_up);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -3;
    EXPECT_EQ(map.map(wheel, hidpi)->wheel, -1);
}

TEST(InputMap, TheRightButtonIsAKeyAndLeavesTheMouseTouchAlone) {
    InputMapper map;
    auto down = map.map(mouse_button(true, 10, 10, 0, SDL_BUTTON_RIGHT), hidpi);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, K::key_down);
    EXPECT_EQ(down->key, Key::mouse_right);
    // The left button still starts touch 0 while the right one is held.
    auto left = map.map(mouse_button(true, 10, 10), hidpi);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->kind, K::touch_down);
    auto up = map.map(mouse_button(false, 10, 10, 0, SDL_BUTTON_RIGHT), hidpi);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, K::key_up);
    EXPECT_EQ(up->key, Key::mouse_right);
    EXPECT_FALSE(map.map(mouse_button(true, 10, 10, SDL_TOUCH_MOUSEID, SDL_BUTTON_RIGHT), hidpi));
    EXPECT_FALSE(map.map(mouse_button(true, 10, 10, 0, SDL_BUTTON_MIDDLE), hidpi));
    EXPECT_EQ(key_from_name("MouseRight"), Key::mouse_right);
    EXPECT_EQ(key_name(Key::mouse_right), "MouseRight");
}

}  // namespace
}  // namespace vexo::platform
