#pragma once
// The objects of rm_bounce_hoops.

#include "games/ball/bounce_hoops/rules.h"
#include "games/ball/common/hoop.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::bounce_hoops {

/// The game's globals, reset as the controller is made.
struct BounceState {
    double bar_xscale = 1;       // the life bar's fill, 0 to 1
    int max_score = 0;           // the streak: baskets since the last rim touch
    int num_balls = 0;           // filled streak slots, 0 to 2
    bool activar_fuego = false;  // fire mode
    int conteo = fire_count;     // fire mode's countdown, drawn frames
    int cambio = 0;              // the waiting hoop's side: 0 right, 1 left
    bool aumento = false;        // the score pulses after a basket
    bool flash = false;          // the white flash after a basket
};
BounceState& bounce(World& world);

/// The round's controller: the title, the life bar, the streak slots, the fire mode's columns and the menu.
class obj_control_bounce_hoops final : public Instance {
public:
    bool empezar = false;     // play has started
    bool habi_botons = true;  // the menu button works
    double animacion = 0;     // the title hand's frame

    void on_create() override;
    void on_step() override;
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;
    void basket_timers() {
        flash_off_.start(flash_steps);
        aumento_off_.start(aumento_steps);
    }
    void start_rising() { rise_.start(1); }
    shell::Round round{*this, round_style};

private:
    void draw_bar(Draw& pen, double p);
    void rise();
    Timer flash_off_{*this, [this] { bounce(world()).flash = false; }};      // 0
    Timer aumento_off_{*this, [this] { bounce(world()).aumento = false; }};  // 1
    Timer rise_{*this, [this] { rise(); }};                                  // 2
};

/// A wall across the top or the bottom: touching it drains the life bar.
class obj_wall_bounce final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
    Body body{*this};
};

/// The ball: frozen until the first tap; each tap kicks it toward the waiting hoop. The room's sides wrap.
class obj_bounce_ball final : public ball::HoopBall {
public:
    ball::BallKind ball_kind() const override { return ball::BallKind::bounce; }
    bool paso = false;  // its centre is not lower than the waiting hoop's sensor
    Body body{*this};

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_step() override;

private:
    void basket(bool right);
    void leave_trail();
    Timer trail_{*this, [this] { leave_trail(); }};
    Contact<obj_wall_bounce> wall_{*this, [this](obj_wall_bounce&) { on_wall(); }};
    Contact<ball::obj_solido_hoop_side1> rim1_{*this, [this](ball::obj_solido_hoop_side1&) { on_rim(); }};
    Contact<ball::obj_solido_hoop_side2> rim2_{*this, [this](ball::obj_solido_hoop_side2&) { on_rim(); }};
    Contact<ball::obj_aro_bounce> board1_{*this, [this](ball::obj_aro_bounce&) { on_board(); }};
    Contact<ball::obj_aro_bounce2> board2_{*this, [this](ball::obj_aro_bounce2&) { on_board(); }};
    Contact<ball::obj_cambio_bounce> right_{*this, [this](ball::obj_cambio_bounce&) {
                                                if (paso && bounce(world()).cambio == 0) basket(true);
                                            }};
    Contact<ball::obj_cambio_bounce2> left_{*this, [this](ball::obj_cambio_bounce2&) {
                                                if (paso && bounce(world()).cambio == 1) basket(false);
                                            }};
    void on_wall();
    void on_rim();
    void on_board();
};

/// A light column of fire mode, swaying in width.
class obj_barra_efect_bounce final : public Instance {
public:
    void on_create() override;
    void on_step() override;

private:
    double base_ = 1;  // its base width scale
    int t_ = 0;
};

/// A rising particle of fire mode.
class obj_particulas_sube_bounce final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    Body body{*this};
};

/// A shrinking flame; nothing makes one, a room may place it.
class obj_fuego final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace vexo::games::bounce_hoops
