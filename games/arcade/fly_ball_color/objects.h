#pragma once
// The objects of rm_fly_ball_color.

#include "games/arcade/fly_ball_color/rules.h"
#include "runtime/particles.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::fly_ball_color {

/// The game's globals.
struct FlyBallState {
    bool play = true;  // the title shows, until the first tap
    EmitterId rain;    // the streaks around the ball
};
FlyBallState& state(World& world);
/// Stops the rain's stream; its streaks fall on.
void stop_rain(World& world);

/// What takes the bars that have left the screen on the left; the room places it. It has no behaviour.
class obj_bar_remover_floppy final : public Instance {
public:
    void on_create() override;
};

/// A coloured bar of a column or of a conveyor row. One that moves right is gone once past the right side.
class obj_barra_floppy final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    int colour() const { return frame_index(); }

private:
    Contact<obj_bar_remover_floppy> remover{*this, [this](obj_bar_remover_floppy&) { destroy(); }};
};

/// The ball: under the title it hops by itself; from the first tap each tap makes it jump.
class obj_bola_floopy final : public Instance {
public:
    double v_time = 0;     // its own frame counter
    double vel_speed = 0;  // the tutorial picture's frame

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_step() override;
    void on_end_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    int colour() const { return frame_index(); }
    void set_colour(int c) { frame = c; }

private:
    void touch(obj_barra_floppy& bar);
    void drop_tail();

    Timer tail{*this, [this] { drop_tail(); }};
    Contact<obj_barra_floppy> bars{*this, [this](obj_barra_floppy& bar) { touch(bar); }};
};

/// The field: the band, the title, the conveyor rows along the band's edges and the two lines that end the
/// round. Its own shape lies above the band, and touching it ends the round too.
class obj_barra_top_dowm final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

private:
    void add_conveyors(double top_x, double bottom_x);
    void touch_ball(const obj_bola_floopy& ball);

    Timer conveyors{*this, [this] { next_conveyors(); }};
    void next_conveyors();
    Contact<obj_bola_floopy> ball_contact{*this, [this](obj_bola_floopy& ball) { touch_ball(ball); }};
};

/// The spawner, made at the ball by the first tap: a column of the four colours every two seconds, and the
/// panel's display.
class obj_ctr_floppy final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;

private:
    void drop_column();
    Timer column{*this, [this] { drop_column(); }};
    shell::Round round{*this, round_style, [this] { stop_rain(world()); }};
};

/// A piece of the ball's tail: it drifts left and shrinks away, in the ball's colour of the moment.
class obj_cola_floppy final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A spark of a matching pass: it drifts off slowly and fades.
class obj_spark_floppy final : public shell::Spark {
public:
    obj_spark_floppy();
};

}  // namespace vexo::games::fly_ball_color
