#pragma once
// What the player does: four touches (the mouse is touch 0), the wheel and keys (the right mouse button is
// one). Positions are in the
// 900 x 1600 screen layer; rooms convert them through their view.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"

namespace vexo {

enum class Key : std::uint8_t {
    none,
    backspace,  // the device's back key
    enter,
    space,
    left,
    right,
    up,
    down,
    ctrl,
    shift,
    escape,
    a,
    b,
    c,
    d,
    e,
    f,
    g,
    h,
    i,
    j,
    k,
    l,
    m,
    n,
    o,
    p,
    q,
    r,
    s,
    t,
    u,
    v,
    w,
    x,
    y,
    z,
    digit0,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
    mouse_right,  // the desktop mouse's right button: testing keys only
    count
};

/// The key of a name such as "Backspace", "Enter", "Space", "Up" or "P"; Key::none if there is none.
Key key_from_name(std::string_view name);
std::string_view key_name(Key key);

inline constexpr int max_touches = 4;

struct Touch {
    bool down = false;      // held this step
    bool pressed = false;   // went down this step
    bool released = false;  // came up this step
    Vec2 position;          // screen px; stays where the finger lifted
    Vec2 press_position;    // screen px, where it went down
};

/// One input event as the platform or the driver delivers it; applied at the start of the next step.
struct InputEvent {
    enum class Kind : std::uint8_t { touch_down, touch_move, touch_up, key_down, key_up, wheel, release_all };
    Kind kind = Kind::touch_down;
    int touch = 0;
    Vec2 position;  // screen px
    Key key = Key::none;
    int wheel = 0;  // +1 up, -1 down
};

// The events of a finger or a key, as bots and tests write them. Positions are screen px.
constexpr InputEvent touch_down(Vec2 at, int touch = 0) {
    return {.kind = InputEvent::Kind::touch_down, .touch = touch, .position = at};
}
constexpr InputEvent touch_move(Vec2 at, int touch = 0) {
    return {.kind = InputEvent::Kind::touch_move, .touch = touch, .position = at};
}
constexpr InputEvent touch_up(Vec2 at, int touch = 0) {
    return {.kind = InputEvent::Kind::touch_up, .touch = touch, .position = at};
}
constexpr InputEvent key_down(Key key) { return {.kind = InputEvent::Kind::key_down, .key = key}; }
constexpr InputEvent key_up(Key key) { return {.kind = InputEvent::Kind::key_up, .key = key}; }

/// The state of all inputs during one step.
class Input {
public:
    /// Applies the events that arrived since the previous step.
    void begin_step(const std::vector<InputEvent>& events);

    const Touch& touch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    bool any_held() const;
    bool any_pressed() const;
    /// The pointer: touch 0's position, in screen px.
    Vec2 pointer() const { return touches_[0].position; }

    bool key_held(Key k) const { return held_[index(k)]; }
    bool key_pressed(Key k) const { return pressed_[index(k)]; }
    bool key_released(Key k) const { return released_[index(k)]; }
    const std::vector<Key>& keys_pressed() const { return pressed_list_; }
    int wheel() const { return wheel_; }

    /// A virtual region's key went down, up, or both within this step (the room's virtual keys call this).
    void hold_virtual(Key k, bool pressed_now, bool released_now);
    /// Lets go of everything, as when the window loses focus.
    void release_all();

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    void press_key(Key k);

    std::array<Touch, max_touches> touches_{};
    std::bitset<static_cast<std::size_t>(Key::count)> held_, pressed_, released_;
    std::bitset<static_cast<std::size_t>(Key::count)> pending_release_;
    std::array<bool, max_touches> pending_touch_release_{};
    std::vector<Key> pressed_list_;
    int wheel_ = 0;
};

}  // namespace vexo
