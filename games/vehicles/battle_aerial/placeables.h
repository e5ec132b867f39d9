#pragma once
// Objects of battle aerial that a room may place but none does.

#include "runtime/world.h"

namespace vexo::games::battle_aerial {

/// A ring burst that grows from 0.1 by 0.13 a step, fades from half size and is gone after 90 steps.
class obj_explosion_reverse_new final : public Instance {
public:
    static constexpr int life = 90;  // steps
    void on_create() override;
    void on_step() override;

private:
    Timer end{*this, [this] { destroy(); }};
};

}  // namespace vexo::games::battle_aerial
