/*
 * Turns seeded random draws into touch and back-key events, with fingers_ and back_held_ recording
 * what is still pressed. next() reads that record to choose between pressing, moving and lifting;
 * let_go() releases whatever remains, without drawing.
 */
#include "tools/drive/monkey.h"

#include <algorithm>

#include "runtime/draw.h"

namespace vexo::drive {

std::vector<InputEvent> Monkey::next() {
    using K = InputEvent::Kind;
    std::vector<InputEvent> events;
    // A back press lasts until the following call, which releases it and makes no draw for a new
    // one.
    if (back_held_) {
        events.push_back({.kind = K::key_up, .key = Key::backspace});
        back_held_ = false;
    } else if (rng_.chance(back_chance)) {
        events.push_back({.kind = K::key_down, .key = Key::backspace});
        back_held_ = true;
    }
    for (int f = 0; f < fingers; ++f) {
        std::optional<Vec2>& finger = fingers_[static_cast<std::size_t>(f)];
        if (!finger) {
            if (!rng_.chance(press_chance[static_cast<std::size_t>(f)])) continue;
            finger = Vec2{rng_.real(0, canvas_size.x), rng_.real(0, canvas_size.y)};
            events.push_back({.kind = K::touch_down, .touch = f, .position = *finger});
            // A new finger can move or lift from the next call on, so its down and up never share
            // a step.
            continue;
        }
        if (rng_.chance(drag_chance)) {
            // From x = 30, a draw of -50 gives -20, clamped to 0.
            finger->x = std::clamp(finger->x + rng_.real(-drag_reach, drag_reach), 0.0, canvas_size.x);
            finger->y = std::clamp(finger->y + rng_.real(-drag_reach, drag_reach), 0.0, canvas_size.y);
            events.push_back({.kind = K::touch_move, .touch = f, .position = *finger});
        }
        // Drawn after the drag, so the lift reports the moved position.
        if (rng_.chance(lift_chance)) {
            events.push_back({.kind = K::touch_up, .touch = f, .position = *finger});
            finger.reset();
        }
    }
    return events;
}

std::vector<InputEvent> Monkey::let_go() {
    using K = InputEvent::Kind;
    std::vector<InputEvent> events;
    for (int f = 0; f < fingers; ++f)
        if (const auto& finger = fingers_[static_cast<std::size_t>(f)])
            events.push_back({.kind = K::touch_up, .touch = f, .position = *finger});
    if (back_held_) events.push_back({.kind = K::key_up, .key = Key::backspace});
    // Must come last: it clears the positions the lifts read.
    forget();
    return events;
}

}  // namespace vexo::drive
