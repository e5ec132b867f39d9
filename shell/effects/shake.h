#pragma once
// The two view shakes. Both move view 0 by an offset that dies away; the room's own view position is left
// alone, so a view that rests at the origin shakes about it and a scrolling one keeps its place.

#include "runtime/world.h"

namespace vexo::shell {

/// A one-second view shake, on both axes or vertically only; made by scr_shake.
class obj_shake final : public Instance {
public:
    enum class Axes : unsigned char { both, vertical };

    static constexpr double start_strength = 15;  // px
    static constexpr double fade = 0.9;           // strength kept from one step to the next

    double shake = start_strength;  // px
    Axes tipo = Axes::both;

    void on_create() override;
    void on_step() override;

private:
    Timer end{*this, [this] { destroy(); }};  // the view keeps its last small offset
};

/// Starts a view shake: type 0 shakes both axes, any other type only the vertical.
obj_shake& scr_shake(World& world, int type);

/// A short view shake of the start-up and the cowboy duel: 75 steps, then the view rests again.
class obj_shake_quendra final : public Instance {
public:
    static constexpr double default_strength = 7;  // px
    static constexpr double fade = 0.9;

    double shake = default_strength;  // px; the creator may set another before the first step

    void on_create() override;
    void on_step() override;

private:
    Timer settle{*this, [this] { finish.start(world().room_speed()); }};
    Timer finish{*this, [this] {
                     world().view().shake = {};
                     destroy();
                 }};
};

}  // namespace vexo::shell
