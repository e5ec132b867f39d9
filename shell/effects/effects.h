#pragma once
// Small visual effects that games of several families share. Each is an object that its user creates where
// it is to show; it runs by itself and removes itself (except the white fade). Most stand on two data-driven
// bases, so that a game's own sparks and pop-ups are a few lines of data: PopUp (grows, rises and fades) and
// Spark (a particle-like piece flung in a random direction that fades away).

#include <span>

#include "runtime/physics.h"
#include "runtime/world.h"

namespace vexo::shell {

/// How a pop-up moves and fades. It grows by `growth` per step while below `full_scale`; once its scale is
/// above `fade_from_scale` (or after `fade_after` steps, when that is set) it loses `fade` opacity per step
/// and is removed below 0.
struct PopUpLook {
    const SpriteDef* sprite = nullptr;
    int frame = 0;
    double start_scale = 0.1;
    double growth = 0.05;  // per step
    double full_scale = 1;
    double fade_from_scale = 0.98;
    int fade_after = -1;   // steps; -1 to go by the scale
    double fade = 0.05;    // opacity per step
    Vec2 velocity{0, -8};  // px per step
    double gravity = 0;    // px per step per step, downward
    bool body = false;     // moves as a kinematic physics body at `velocity`
    int depth = 0;
};

/// A pop-up that rises, grows and fades by the numbers of its look.
class PopUp : public Instance {
public:
    explicit PopUp(const PopUpLook& look) : look_(look) {}
    void on_create() override;
    void on_step() override;
    const PopUpLook& look() const { return look_; }

private:
    PopUpLook look_;
    int age_ = 0;
    Body body_{*this};
};

/// How a spark looks and moves. Its frame is chosen from `frames`, its scale from `scales`; it is flung at a
/// random direction and speed (or by an impulse at its centre, when it is a physics body) and loses `fade`
/// opacity per step, removed below 0 or after `life` steps.
struct SparkLook {
    const SpriteDef* sprite = nullptr;
    int first_frame = 0;
    int frames = 1;                                 // chosen evenly from first_frame on
    std::span<const double> scales;                 // chosen evenly; scale 1 when empty
    double speed_min = 0, speed_max = 0;            // px per step
    double direction_min = 0, direction_max = 360;  // degrees
    double gravity = 0;                             // px per step per step, downward
    double spin = 0;                                // degrees per step
    double fade = 0.05;                             // opacity per step
    int fade_after = 0;                             // steps before the fading starts
    int life = -1;                                  // steps; -1 for none
    double impulse = 0;      // a physics body flung by (impulse cos a, -impulse sin b), world units
    double body_radius = 8;  // px, of the physics body
    double body_density = 0.01;
    int depth = 0;
};

/// A particle-like spark that flies off and fades.
class Spark : public Instance {
public:
    explicit Spark(const SparkLook& look) : look_(look) {}
    void on_create() override;
    void on_step() override;
    const SparkLook& look() const { return look_; }

private:
    SparkLook look_;
    int age_ = 0;
    Body body_{*this};
};

/// A rising coin pop-up, for points won.
class obj_coin_sube final : public PopUp {
public:
    obj_coin_sube();
};

/// A physics spark that drifts off a hoop's side and fades over 1000 steps.
class obj_spark_hoop_side final : public Spark {
public:
    obj_spark_hoop_side();
};

/// An expanding ring burst: grows by 0.13 per step, fades once above full size, gone after 60 steps.
class obj_explosion_reverse final : public Instance {
public:
    static constexpr int life = 60;  // steps
    void on_create() override;
    void on_step() override;

private:
    Timer end_{*this, [this] { destroy(); }};
};

/// A white flash over the whole view, gone in 20 steps.
class obj_fade_out final : public Instance {
public:
    static constexpr int steps = 20;
    static constexpr int flash_depth = -6000;  // over the panel and the display
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    int left_ = steps;  // steps of opacity left, 0.05 each
};

/// A white fade over a 720 x 1280 room, invisible after 10 steps and kept until the room ends.
class obj_fade_in final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    int left_ = 10;  // steps of opacity left, 0.05 each, from 0.5
};

}  // namespace vexo::shell
