#pragma once
// The plus-one pop-up of the arcade games that show a "+1" where something was taken.

#include "runtime/world.h"

namespace vexo::games::arcade {

/// A "+1" that rises 15 px per step and grows from a tenth to full size by a tenth a step, then stays that
/// size. It is removed once it has risen wholly out of the view, so that a long round does not gather them.
class obj_plus1_bird2 final : public Instance {
public:
    static constexpr double rise = 15;     // px per step
    static constexpr double growth = 0.1;  // per step

    void on_create() override;
    void on_step() override;
};

}  // namespace vexo::games::arcade
