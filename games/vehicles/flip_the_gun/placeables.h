#pragma once
// Objects of flip the gun that a room may place but none does.

#include "runtime/world.h"
#include "shell/effects/shake.h"

namespace vexo::games::flip_the_gun {

/// A one-second view shake of 7 px that dies away, on both axes or vertically only as its placer sets
/// `tipo`; then the view rests again and it is gone.
class obj_shake_new final : public Instance {
public:
    static constexpr double start_strength = 7;  // px
    double shake = start_strength;
    shell::obj_shake::Axes tipo = shell::obj_shake::Axes::both;

    void on_create() override;
    void on_step() override;

private:
    Timer end{*this, [this] {
                  world().view().shake = {};
                  destroy();
              }};
};

}  // namespace vexo::games::flip_the_gun
