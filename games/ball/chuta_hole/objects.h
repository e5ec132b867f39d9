#pragma once
// The objects of rm_chuta_hole.

#include "games/ball/chuta_hole/rules.h"
#include "runtime/particles.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::chuta_hole {

/// The round's controller: the title, the launch line and the running score.
class obj_control_hole final : public Instance {
public:
    bool title = true;  // until the first press anywhere

    void on_press_anywhere(int touch) override;
    void on_draw(Draw& pen) override;
    shell::Round round{*this, round_style, [this] { end_trails(); }};

private:
    void end_trails();
};

/// The target hole: it glides to a new spot after each scoring shot. A sensor: the ball rolls over it.
class obj_hole_meter final : public Instance {
public:
    Vec2 target = hole_start;  // xx, yy: where it glides to

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    /// A scoring shot: the hole moves on after a while.
    void move_later() { move_.start(hole_move_steps); }
    Body body{*this};

private:
    void pick_target();
    double turn_ = 0;  // degrees, its drawing angle
    Timer move_{*this, [this] { pick_target(); }};
};

/// The finger's hold on the ball: it follows the finger, and the ball hangs on it by a pin.
class obj_ancla final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw&) override {}
    Body body{*this};
};

/// A rail round the table.
class obj_wall10 final : public Instance {
public:
    explicit obj_wall10(Vec2 size = {}) : size_(size) {}
    void on_create() override;
    Body body{*this};

private:
    Vec2 size_;  // px
};

/// The ball: served below the line, grabbed, flicked, and judged where it comes to rest.
class obj_bolita final : public Instance {
public:
    bool held = false;
    bool launched = false;
    bool scored = false;
    bool sunk = false;  // resting on the hole: its points pop up
    bool flash_made = false;
    int points = 0;         // of its scoring shot
    double popup_rise = 0;  // px, falling by 6 a frame
    double popup_fade = 0;  // falling by 0.02 a frame
    int size = start_size;  // hundredths of its full size
    Body body{*this};
    /// A large white ring at the ball when it runs out; the game itself never starts it.
    Timer big_ring{*this, [this] { ring(EffectSize::large); }};

    void on_create() override;
    void on_destroy() override;
    void on_press(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_step() override;
    void on_outside_room() override;
    void on_draw(Draw& pen) override;

    /// Stopped dead this step (by the stop rule or on the hole).
    bool stopped() const { return body.velocity().length() == 0; }
    /// As slow as the stop rule stops a flicked ball: between steps the table's lean gives a stopped ball a
    /// speed far below it.
    bool at_rest() const { return body.velocity().length() < stop_speed; }
    /// Lets go of the trail: its particles live out their lives, and then its system ends.
    void end_trail();
    ParticleSystemId trail_system() const { return system_; }

private:
    void hint();
    void ring(EffectSize reach);
    void settle();
    void let_go_at_line();
    void drop_hold();
    void make_sparks(int count);
    obj_hole_meter* hole() const { return world().first<obj_hole_meter>(); }

    Ref<obj_ancla> anchor_;
    Joint pin_;
    ParticleSystemId system_;
    EmitterId emitter_;
    ParticleTypeId trail_;
    Timer hint_{*this, [this] { hint(); }};
    Timer settle_{*this, [this] { settle(); }};
    Contact<obj_wall10> rail_{*this};
};

/// A spark of the hole: flung out, it fades away.
class obj_spark_hole final : public shell::Spark {
public:
    obj_spark_hole();
};

}  // namespace vexo::games::chuta_hole
