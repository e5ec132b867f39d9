/*
 * Turns the events of a step into the state of keys and touches that the step reads, and maps keys
 * to names and back. begin_step clears the last step's edges, carries out the releases it put off,
 * then applies the new events in order. A press and a release within one step set both edges and
 * leave the key or touch held until the next begin_step. hold_virtual writes the same bitsets, so
 * it has to run after begin_step for its edges to be seen.
 */
#include "runtime/input.h"

#include <algorithm>
#include <array>

namespace vexo {

namespace {

struct KeyName {
    Key key;
    std::string_view name;
};

// Both lookups search this table first. Letters and digits are absent because they are computed
// from their place in Key; mouse_right lies outside those runs and so needs its entry.
constexpr std::array key_names{
    KeyName{Key::backspace, "Backspace"},
    KeyName{Key::enter, "Enter"},
    KeyName{Key::space, "Space"},
    KeyName{Key::left, "Left"},
    KeyName{Key::right, "Right"},
    KeyName{Key::up, "Up"},
    KeyName{Key::down, "Down"},
    KeyName{Key::ctrl, "Ctrl"},
    KeyName{Key::shift, "Shift"},
    KeyName{Key::escape, "Escape"},
    KeyName{Key::mouse_right, "MouseRight"},
};

}  // namespace

Key key_from_name(std::string_view name) {
    for (const KeyName& k : key_names)
        if (k.name == name) return k.key;
    // Single characters ignore case, while the table names above must match exactly. The offsets
    // rely on Key listing a to z and digit0 to digit9 without gaps: "c" becomes 'C', 2 past 'A',
    // so Key::a + 2.
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::a) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::digit0) + (c - '0'));
    }
    return Key::none;
}

std::string_view key_name(Key key) {
    for (const KeyName& k : key_names)
        if (k.key == key) return k.name;
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view digits = "0123456789";
    const int i = static_cast<int>(key);
    if (key >= Key::a && key <= Key::z)
        return letters.substr(static_cast<std::size_t>(i - static_cast<int>(Key::a)), 1);
    if (key >= Key::digit0 && key <= Key::digit9)
        return digits.substr(static_cast<std::size_t>(i - static_cast<int>(Key::digit0)), 1);
    return "";
}

void Input::begin_step(const std::vector<InputEvent>& events) {
    pressed_.reset();
    released_.reset();
    pressed_list_.clear();
    wheel_ = 0;
    // What went down and up within the previous step was held for that step only.
    for (std::size_t k = 0; k < held_.size(); ++k)
        if (pending_release_[k]) held_[k] = false;
    pending_release_.reset();
    for (std::size_t t = 0; t < touches_.size(); ++t) {
        Touch& touch = touches_[t];
        touch.pressed = touch.released = false;
        if (pending_touch_release_[t]) touch.down = false;
        pending_touch_release_[t] = false;
    }

    for (const InputEvent& e : events) {
        using K = InputEvent::Kind;
        if (e.kind == K::release_all) {
            release_all();
            continue;
        }
        if (e.kind == K::wheel) {
            wheel_ += e.wheel;
            continue;
        }
        if (e.kind == K::key_down || e.kind == K::key_up) {
            // The bitsets do not check the index given to operator[], so a value at or past
            // Key::count must stop here.
            if (e.key == Key::none || e.key >= Key::count) continue;
            const std::size_t k = index(e.key);
            if (e.kind == K::key_down) {
                if (!held_[k]) press_key(e.key);
                // Down, up, down within one step ends with the key held: the second down cancels
                // the postponed release and adds no second press.
                pending_release_[k] = false;
            } else if (held_[k]) {
                released_[k] = true;
                // A key that went down this step stays held for it, so the step sees the press.
                if (pressed_[k])
                    pending_release_[k] = true;
                else
                    held_[k] = false;
            }
            continue;
        }
        if (e.touch < 0 || e.touch >= max_touches) continue;
        Touch& touch = touches_[static_cast<std::size_t>(e.touch)];
        switch (e.kind) {
            case K::touch_down:
                // A repeated down is ignored, but one that follows a tap in the same step starts a
                // new press at its own position.
                if (touch.down && !pending_touch_release_[static_cast<std::size_t>(e.touch)]) break;
                touch.down = true;
                touch.pressed = true;
                touch.position = touch.press_position = e.position;
                pending_touch_release_[static_cast<std::size_t>(e.touch)] = false;
                break;
            case K::touch_move:
                // Moves count even while the touch is up, so pointer() follows a mouse with no
                // button pressed.
                touch.position = e.position;
                break;
            case K::touch_up:
                if (!touch.down) break;
                touch.position = e.position;
                touch.released = true;
                if (touch.pressed)
                    pending_touch_release_[static_cast<std::size_t>(e.touch)] = true;
                else
                    touch.down = false;
                break;
            default:
                break;
        }
    }
}

void Input::press_key(Key k) {
    held_[index(k)] = true;
    pressed_[index(k)] = true;
    pressed_list_.push_back(k);
}

// The press is handled before the release, so a tap on an idle key sets both edges. A key already
// held gets no second press.
void Input::hold_virtual(Key k, bool pressed_now, bool released_now) {
    const std::size_t i = index(k);
    if (pressed_now && !held_[i]) press_key(k);
    if (!released_now || !held_[i]) return;
    released_[i] = true;
    // A tap within one step keeps the key held for that step, as a key that goes down and up in one does.
    if (pressed_[i])
        pending_release_[i] = true;
    else
        held_[i] = false;
}

// Unlike a key_up, this ends the hold at once even for a key pressed in the same step; its pressed
// edge stays set.
void Input::release_all() {
    for (std::size_t k = 0; k < held_.size(); ++k)
        if (held_[k]) released_[k] = true;
    held_.reset();
    for (Touch& t : touches_)
        if (t.down) t.down = false, t.released = true;
}

// Looks at touches alone; a held key does not count.
bool Input::any_held() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.down; });
}
bool Input::any_pressed() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.pressed; });
}

}  // namespace vexo
