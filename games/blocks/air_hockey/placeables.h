#pragma once
// Objects that a room may place but none does.

#include "runtime/world.h"

namespace vexo::games::air_hockey {

/// A bobbing sign that asks for a tap; it clears the rink, and a tap brings the menu's logo back.
class obj_tap_continue final : public Instance {
public:
    double t = 0;  // the bob's phase

    void on_create() override;
    void on_step() override;
    void on_release_anywhere(int touch) override;
};

}  // namespace vexo::games::air_hockey
