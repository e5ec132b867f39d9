/*
 * Translates SDL events with a little state: whether the left mouse button is held, and which
 * finger holds each touch slot. map reads and updates that state, using WindowGeometry for places
 * and key_from_sdl for keys. The mouse and the first finger compete for touch 0, so each checks
 * the other before claiming it. Touch moves and releases give events only for a press that was
 * recorded.
 */
#include "platform/input_map.h"

#include <SDL.h>

namespace vexo::platform {

Vec2 WindowGeometry::point_to_canvas(Vec2 point) const {
    // Points become drawable px first, since the letterbox is fitted to those: in a 450 x 800
    // window with 900 x 1600 px, the point (225, 400) becomes (450, 800).
    const Vec2 px{point.x * drawable.x / points.x, point.y * drawable.y / points.y};
    return letterbox().to_canvas(px);
}

Vec2 WindowGeometry::normalised_to_canvas(Vec2 fraction) const {
    return letterbox().to_canvas({fraction.x * drawable.x, fraction.y * drawable.y});
}

Key key_from_sdl(std::int32_t keycode) {
    // SDL's letter codes run in ASCII order, so c lies 2 after a. Key must keep its letters, and
    // its digits below, in the same unbroken order.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::a) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::digit0) + (keycode - SDLK_0));
    switch (keycode) {
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return Key::backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::enter;
        case SDLK_SPACE:
            return Key::space;
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::ctrl;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::shift;
        case SDLK_ESCAPE:
            return Key::escape;
        default:
            return Key::none;
    }
}

std::optional<int> InputMapper::finger_slot(std::int64_t device, std::int64_t id) const {
    for (int i = 0; i < max_touches; ++i) {
        const Finger& f = fingers_[static_cast<std::size_t>(i)];
        // Both ids must match, as a finger's id is only compared within its device. A released
        // slot keeps its old ids, so down is tested too.
        if (f.down && f.device == device && f.id == id) return i;
    }
    return std::nullopt;
}

// Gives no touch_up events. A later release of something held before finds no record and is
// dropped by map.
void InputMapper::release_all() {
    mouse_down_ = false;
    fingers_ = {};
}

std::optional<InputEvent> InputMapper::map(const SDL_Event& event, const WindowGeometry& window) {
    using K = InputEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return {};
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                InputEvent e{down ? K::key_down : K::key_up};
                e.key = Key::mouse_right;
                return e;
            }
            if (event.button.button != SDL_BUTTON_LEFT) return {};
            // Drops a second press, and also the release of a press that was never recorded, such
            // as one refused below because a finger held touch 0.
            if (down == mouse_down_) return {};
            // A finger that holds touch 0 keeps it; the mouse waits.
            if (down && fingers_[0].down) return {};
            mouse_down_ = down;
            const Vec2 p = window.point_to_canvas(
                {static_cast<double>(event.button.x), static_cast<double>(event.button.y)});
            return InputEvent{down ? K::touch_down : K::touch_up, 0, p};
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) return {};
            const Vec2 p = window.point_to_canvas(
                {static_cast<double>(event.motion.x), static_cast<double>(event.motion.y)});
            return InputEvent{K::touch_move, 0, p};
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) return {};
            int direction = event.wheel.y > 0 ? 1 : -1;
            // A flipped wheel reports the opposite sign, so y = 3 gives -1 here. Only the sign is
            // passed on, not the distance.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) direction = -direction;
            InputEvent e{K::wheel};
            e.wheel = direction;
            return e;
        }
        case SDL_FINGERDOWN: {
            const Vec2 p = window.normalised_to_canvas({event.tfinger.x, event.tfinger.y});
            if (finger_slot(event.tfinger.touchId, event.tfinger.fingerId)) return {};
            for (int i = 0; i < max_touches; ++i) {
                Finger& f = fingers_[static_cast<std::size_t>(i)];
                // Takes the lowest free slot: if fingers hold 0 and 1 and the first lifts, the
                // next finger gets 0 while the other stays 1. With the mouse held, fingers start
                // at 1, leaving room for three.
                if (f.down || (i == 0 && mouse_down_)) continue;
                f = {true, event.tfinger.touchId, event.tfinger.fingerId};
                return InputEvent{K::touch_down, i, p};
            }
            return {};  // a fifth finger
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const std::optional<int> slot = finger_slot(event.tfinger.touchId, event.tfinger.fingerId);
            if (!slot) return {};
            const Vec2 p = window.normalised_to_canvas({event.tfinger.x, event.tfinger.y});
            if (event.type == SDL_FINGERMOTION) return InputEvent{K::touch_move, *slot, p};
            // Frees the slot for the next finger; the event still carries the number that its
            // touch_down had.
            fingers_[static_cast<std::size_t>(*slot)].down = false;
            return InputEvent{K::touch_up, *slot, p};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one key_down, not a stream of them.
            if (event.key.repeat) return {};
            const Key key = key_from_sdl(event.key.keysym.sym);
            if (key == Key::none) return {};
            InputEvent e{event.type == SDL_KEYDOWN ? K::key_down : K::key_up};
            e.key = key;
            return e;
        }
        default:
            return {};
    }
}

}  // namespace vexo::platform
