#pragma once
// The objects of rm_ball_drop.

#include "games/ball/ball_drop/rules.h"
#include "games/ball/common/hoop.h"
#include "runtime/particles.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::ball_drop {

/// The game's globals.
struct DropState {
    bool jugar = true;  // the title shows (and again once the round is over)
};
DropState& drop(World& world);

/// The round's controller: the title, the lives, the death line and the end of round.
class obj_control_drop final : public Instance {
public:
    int num_vidas = lives_start;  // lives
    double moverse_menu = 0;      // the life icons' slide-in offset, px
    double hand = 0;              // the title hand's swing counter

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;
    shell::Round round{*this, round_style, [this] { stop_emitters(); }};

private:
    void stop_emitters();
    void check_death_line();
};

/// An aim point that a cannon turns toward: it moves up and down to a new height every 200 steps. Both aim
/// points move alike.
class obj_follow_tube : public Instance {
public:
    double yy = aim_start_y;  // its target height
    void on_create() override;
    void on_step() override;
    void on_draw(Draw&) override {}
    Body body{*this};

private:
    Timer pick_{*this, [this] { pick(); }};
    void pick();
};
/// The first cannon's aim point.
class obj_follow_tube1 final : public obj_follow_tube {};
/// The second cannon's aim point.
class obj_follow_tube2 final : public obj_follow_tube {};

/// A cannon: it turns toward its aim point and fires a ball on its schedule.
class Cannon : public Instance {
public:
    Cannon(bool mirrored, int first, int every) : mirrored_(mirrored), first_(first), every_(every) {}
    void on_create() override;
    void on_step() override;
    /// The barrel's direction, degrees counter-clockwise.
    double barrel() const { return mirrored_ ? angle + 180 : angle; }

protected:
    virtual Instance* aim() = 0;

private:
    void fire();
    bool mirrored_;
    int first_, every_;
    Timer shot_{*this, [this] { fire(); }};
    Timer settle_{*this, [this] { frame = 0, frame_speed = 0; }};
};
/// The right-hand cannon.
class obj_tube_drop1 final : public Cannon {
public:
    obj_tube_drop1() : Cannon(false, first_shot1, shot_every1) {}

private:
    Instance* aim() override { return world().first<obj_follow_tube1>(); }
};
/// The left-hand cannon, drawn mirrored.
class obj_tube_drop2 final : public Cannon {
public:
    obj_tube_drop2() : Cannon(true, first_shot2, shot_every2) {}

private:
    Instance* aim() override { return world().first<obj_follow_tube2>(); }
};

/// The paddle: while a finger is down it follows the finger sideways.
class obj_paddle_2 final : public Instance {
public:
    bool agarro = false;  // a press lasts
    Body body{*this};
    void on_create() override;
    void on_press_anywhere(int) override { agarro = true; }
    void on_release_anywhere(int) override { agarro = false; }
    void on_step() override;
    /// The hit's wobble.
    void wobble();

private:
    Timer settle_{*this, [this] { frame = 0, frame_speed = 0; }};
};

/// A side wall.
class obj_wall_drop final : public Instance {
public:
    explicit obj_wall_drop(Vec2 half = {}) : half_(half) {}
    void on_create() override;
    void on_key_press(Key key) override;
    Body body{*this};

private:
    Vec2 half_;
};

/// A ball: shot from a cannon, bounced by the paddle, scoring in a basket; a perfect hit sets it on fire.
class obj_ball_drop final : public ball::HoopBall {
public:
    ball::BallKind ball_kind() const override { return ball::BallKind::drop; }
    bool paso = false;        // it has been higher than a basket's sensor
    bool particulas = false;  // on fire, worth 5 a step
    int size = 10;            // tenths of its full size
    Body body{*this};

    void on_create() override;
    void on_destroy() override { stop_fire(); }
    void on_step() override;
    void on_outside_room() override { destroy(); }
    void on_key_press(Key key) override;
    void stop_fire();

private:
    void paddle_hit(obj_paddle_2& paddle);
    void in_basket();
    void rim(Instance& rim);
    ParticleSystemId system_;
    EmitterId flame_, glow_;
    Contact<obj_paddle_2> paddle_{*this, [this](obj_paddle_2& p) { paddle_hit(p); }};
    Contact<ball::obj_puntos_reverse> sensor_{*this, [this](ball::obj_puntos_reverse&) { in_basket(); }};
    Contact<ball::obj_solido_drop_basket> rim_{*this, [this](ball::obj_solido_drop_basket& r) { rim(r); }};
    Contact<obj_wall_drop> wall_{*this};
};

/// Where a ball was lost: its ghost fades away.
class obj_ball_fake_drop final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A praise word that rises from a perfect hit.
class obj_animo_letras final : public shell::PopUp {
public:
    obj_animo_letras();
    void on_create() override;
};

/// A drifting physics spark.
class obj_spark_drop final : public shell::Spark {
public:
    obj_spark_drop();
    void on_outside_room() override { destroy(); }
};

}  // namespace vexo::games::ball_drop
