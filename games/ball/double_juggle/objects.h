#pragma once
// The objects of rm_double_juggle.

#include <optional>

#include "games/ball/double_juggle/rules.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::double_juggle {

/// The game's globals.
struct JuggleState {
    bool start = false;  // the title has gone
    int num_balls = 1;   // ball icons drawn
};
JuggleState& juggle(World& world);

class obj_ball_juggle;

/// The round's controller: the title, the balls that join, the in-game buttons and the score.
class obj_control_juggle final : public Instance {
public:
    bool habi_botons = false;  // the in-game buttons work
    double v_time = 0;         // its own pulse counter
    Ref<obj_ball_juggle> last_ball;

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_draw(Draw& pen) override;
    /// A mark was reached: a ball joins half a second later.
    void ball_soon() { join_.start(join_delay); }
    shell::Round round{*this, round_style};

private:
    void join();
    void release();
    void press_button(Vec2 at);
    bool restart_pressed_ = false, menu_pressed_ = false;  // this frame
    std::optional<Vec2> pressed_at_;                       // where a press of this step landed
    Timer join_{*this, [this] { join(); }};                // 0
    Timer release_{*this, [this] { release(); }};          // 1
};

/// The paddle: it spins on the title, then follows the finger sideways; its pieces below it meet the balls.
class obj_paddle_juggle final : public Instance {
public:
    bool activo = false;           // following the finger
    bool giro = true;              // the title spin runs
    double rotacion = title_spin;  // degrees per step
    bool temblar = false;          // the hit animation runs
    Body body{*this};

    void on_create() override;
    void on_step() override;
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;

private:
    Timer settle_{*this, [this] { settle(); }};  // 4
    void settle();
};

/// A piece of the paddle's row, pinned under it.
class obj_aux_juggle final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override { body.draw_outline(pen, colors::black, 2); }
    Body body{*this};

private:
    Contact<obj_paddle_juggle> paddle_{*this};
};

/// The left wall: it kicks a touching ball back to the right.
class obj_wall_Left_juggle final : public Instance {
public:
    void on_create() override;
    Body body{*this};
};

/// The right wall: it kicks a touching ball back to the left.
class obj_wall_Rigth_juggle final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
    Body body{*this};
};

/// The floor: a ball that touches it ends the round.
class obj_floor_juggle final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw&) override {}
    Body body{*this};
};

/// A ball.
class obj_ball_juggle final : public Instance {
public:
    Body body{*this};

    void on_create() override;
    void on_step() override;
    void on_key_release(Key key) override;
    void activate() { body.set_active(true); }

private:
    void hit();
    void wall(double kick);
    void floor();
    void sparks(int count);
    Timer trail_{*this, [this] { leave_trail(); }};
    void leave_trail();
    Contact<obj_aux_juggle> piece_{*this, [this](obj_aux_juggle&) { hit(); }};
    Contact<obj_wall_Rigth_juggle> right_{*this, [this](obj_wall_Rigth_juggle&) { wall(-wall_kick); }};
    Contact<obj_wall_Left_juggle> left_{*this, [this](obj_wall_Left_juggle&) { wall(wall_kick); }};
    Contact<obj_floor_juggle> floor_{*this, [this](obj_floor_juggle&) { floor(); }};
};

/// A fading trail dot behind a ball.
class obj_cola_juggle final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A drifting physics spark.
class obj_spark_juggle final : public shell::Spark {
public:
    obj_spark_juggle();
    void on_outside_room() override { destroy(); }
};

}  // namespace vexo::games::double_juggle
