#pragma once
// The objects of rm_car_drift.

#include "games/vehicles/car_drift/rules.h"
#include "games/vehicles/common/skid_marks.h"
#include "games/vehicles/common/tyre_car.h"
#include "runtime/particles.h"
#include "runtime/path.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::car_drift {

/// The game's globals.
struct DriftState {
    double fuel = 1;  // 1 full, 0 empty
};
inline double& fuel(World& world) { return world.state<DriftState>().fuel; }

/// A wall of the road: a static body the car bumps into.
class obj_pared_drift : public Instance {
public:
    explicit obj_pared_drift(Vec2 half_size = {}) : half_size_(half_size) {}
    void on_create() override;

protected:
    Vec2 half_size_;  // px
    Body body{*this};
};

/// The kerbs either side of the road, carried along with the camera so that they cover the whole view.
class obj_wall_drift final : public obj_pared_drift {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw&) override {}
};

/// The title logo: it glides down its path and pulses until the car starts.
class obj_logo_drift final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;

private:
    double t_ = 0;  // its own frame counter
    PathFollower path{*this};
};

/// A fuel coin of a ring: a sensor the car drives through; once touched it swells and goes.
class obj_coin_drift final : public Instance {
public:
    bool colision = false;  // touched

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    double t_ = 0;
    int touched_for_ = 0;  // steps since the first touch
    Body body{*this};
};

/// The centre of a coin ring: it lays the 18 coins and stays to be cleaned up.
class obj_circulo_central final : public Instance {
public:
    double radius = 0;  // px
    void on_create() override;
    void on_step() override;
    void on_draw(Draw&) override {}
};

/// A breakable obstacle the car can push: hard knocks wear its 10 points down and it bursts.
class obj_goal_drift final : public Instance {
public:
    double hp = goal_hp;
    double speed_previous = 0;          // px per step, at the end of the last step
    double angular_speed_previous = 0;  // degrees per second

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    /// A contact with the car: the change of its motion since the last step wears it down.
    void hit();

private:
    Body body{*this};
    Contact<obj_pared_drift> walls{*this};
    Contact<obj_goal_drift> others{*this};
};

/// A fragment of a burst obstacle.
class obj_goal_pieces final : public Instance {
public:
    void on_create() override;
    void on_step() override;

private:
    Body body{*this};
};

/// A flag by the start line.
class obj_banderin_drift final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A smoke puff from the car: it spins, falls behind and fades; it pushes nothing.
class obj_particulas_drift final : public Instance {
public:
    void on_create() override;
    void on_step() override;

private:
    Body body{*this};
};

/// The exhaust: a particle stream behind the car.
class obj_particulas_real final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw&) override {}
    /// Stops the stream for good.
    void remove_emitter();
    bool streaming() const { return static_cast<bool>(emitter_); }

private:
    ParticleSystemId system_;
    ParticleTypeId type_;
    EmitterId emitter_;
};

/// A skid node of the car: a black line to the node before it, at its fade counter's opacity.
class obj_skid_mark_drift final : public vehicles::SkidMark {
public:
    obj_skid_mark_drift();
};

/// The car: the tyre car with the car drift constants, steered by the half of the screen a finger holds.
class obj_car_drift final : public Instance {
public:
    bool start = false;  // driving
    vehicles::TyreCar car{tyre_constants};

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    Body body{*this};
    vehicles::SkidTracks tracks{*this};
    Timer smoke{*this, [this] { puff(); }};
    void puff();
    Contact<obj_pared_drift> wall{*this, [this](obj_pared_drift&) { bump(); }};
    Contact<obj_coin_drift> coin{*this, [this](obj_coin_drift& c) { refuel(c); }};
    Contact<obj_goal_drift> goals{*this, [](obj_goal_drift& g) { g.hit(); }};
    void bump();
    void refuel(obj_coin_drift& c);
};

/// The controller: the camera, the rings, the fuel, the running score, the tutorial and the round.
class obj_control_drift final : public Instance {
public:
    double limit = 0;             // the car's y below which the next ring is made
    double distance = 0;          // px between those heights: 1.2 view heights
    bool destroy_sprite = false;  // the tutorial pictures are leaving
    double sale = 1;              // px the leaving pictures have slid
    double mov = 0;               // px the running score has slid down
    double v_time = 0;
    long driven = 0;  // steps driven: the score is counted from them

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    void on_draw_screen(Draw& pen) override;
    void on_key_press(Key key) override;

    shell::Round round{*this, round_style, [this] { stop_exhaust(); }};

private:
    void stop_exhaust();
    void end_of_fuel();
    void draw_tutorial(Draw& pen);
};

/// Places obj_spark2_new, the physics spark that nothing in the game makes.
Instance& place_spark2_new(World& world, Vec2 at);

}  // namespace vexo::games::car_drift
