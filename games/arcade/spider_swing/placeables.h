#pragma once
// An object of the spider swing group that a room may place but none does.

#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::spider_swing {

/// A lost-round cover: a white fade and a shake, then the distance flown slides down from above the view.
class obj_global_perdio final : public Instance {
public:
    static constexpr int show_after = 60;       // steps
    static constexpr double drop_speed = 45;    // px per frame
    static constexpr double drop_length = 920;  // px
    double metros = 0;                          // the distance shown; nothing writes it

    void on_create() override;
    void on_draw(Draw& pen) override;
    /// How far the distance has slid down so far, px.
    double dropped() const { return drop_; }

private:
    bool showing_ = false;
    double drop_ = 0;
    Timer show{*this, [this] { showing_ = true; }};
};

}  // namespace vexo::games::spider_swing
