#pragma once
// Turns the window's SDL events into the runtime's input events in canvas px: the mouse is touch 0, the
// fingers take touches 0 to 3, and SDL's mouse events made up from touches are dropped so that one tap
// never arrives twice.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/renderer.h"
#include "runtime/input.h"

union SDL_Event;

namespace vexo::platform {

/// Where the canvas lies in a window whose size in points may differ from its drawable px (HiDPI).
struct WindowGeometry {
    Vec2 points;    // the window's size as its mouse events count it
    Vec2 drawable;  // the renderer's output, px

    Letterbox letterbox() const { return Letterbox::fit(drawable); }
    Vec2 point_to_canvas(Vec2 point) const;
    /// A finger's place, given as 0..1 across the window.
    Vec2 normalised_to_canvas(Vec2 fraction) const;
};

/// The runtime's key for an SDL key code; Key::none for the rest.
Key key_from_sdl(std::int32_t keycode);

class InputMapper {
public:
    /// The input event for an SDL event, if it is one the game sees.
    std::optional<InputEvent> map(const SDL_Event& event, const WindowGeometry& window);
    /// Forgets what is held, as when the window loses focus.
    void release_all();

private:
    struct Finger {
        bool down = false;
        std::int64_t device = 0;
        std::int64_t id = 0;
    };
    std::optional<int> finger_slot(std::int64_t device, std::int64_t id) const;

    bool mouse_down_ = false;
    std::array<Finger, max_touches> fingers_{};
};

}  // namespace vexo::platform
