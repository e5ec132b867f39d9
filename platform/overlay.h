#pragma once
// A stand-in for a device service that draws over the game in the window (an advert, the share sheet,
// a message box). While it is modal, the game sees none of the input.

#include "runtime/draw.h"
#include "runtime/input.h"

namespace vexo::platform {

class Overlay {
public:
    virtual ~Overlay() = default;
    /// Whether it is showing now.
    virtual bool visible() const = 0;
    /// Whether it takes all input while showing (a banner does not).
    virtual bool modal() const = 0;
    /// Once per step, whether or not it shows.
    virtual void step() {}
    /// Draws in the 900 x 1600 screen canvas, after the game's frame.
    virtual void draw(Draw& pen) const = 0;
    /// An input event in canvas px while it shows; true if it took the event.
    virtual bool handle(const InputEvent& event) = 0;
};

}  // namespace vexo::platform
