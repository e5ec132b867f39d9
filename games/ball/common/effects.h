#pragma once
// Small effects that the family's ball games share: a sweeping light beam, a shrinking trail dot, a fading
// spark and a drifting physics spark. Each removes itself.

#include "runtime/world.h"
#include "shell/effects/effects.h"

namespace vexo::games::ball {

/// A light beam that sweeps back and forth and goes after 4 seconds; its creator sets angle and mirroring.
class obj_luces_policiales final : public Instance {
public:
    static constexpr double first_turn_steps = 10;
    static constexpr double sweep_steps = 60;
    double spd = 4;  // degrees per step, clockwise while positive
    void on_create() override;
    void on_step() override { angle -= spd; }

private:
    Timer reverse_{*this, [this] {
                       spd = -spd;
                       reverse_.start(sweep_steps);
                   }};
    Timer end_{*this, [this] { destroy(); }};
};

/// A trail dot left behind a ball: it shrinks from 0.6 to nothing in 15 steps. Its creator sets its frame.
class obj_cola_ball_king final : public Instance {
public:
    static constexpr double start_scale = 0.6;
    static constexpr double shrink = 0.04;  // per step
    void on_create() override;
    void on_step() override;

private:
    int age_ = 0;
};

/// A fading spark: a random sparkle that fades in 20 steps.
class obj_spark_start_reverse final : public shell::Spark {
public:
    obj_spark_start_reverse();
};

/// A drifting physics spark: one small push at its birth, faded in 59 steps, gone if it leaves the room.
class obj_spark2 final : public shell::Spark {
public:
    obj_spark2();
    void on_outside_room() override { destroy(); }
};

}  // namespace vexo::games::ball
