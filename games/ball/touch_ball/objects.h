#pragma once
// The objects of rm_touch_ball_fb.

#include "games/ball/touch_ball/rules.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::touch_ball {

/// The game's globals, reset as the room's objects are made.
struct TouchState {
    int max_score = 0;    // the fever meter, 0 to 120
    bool splash = false;  // a finger is on the ball since its tap
    bool murio = false;   // the round is over
};
TouchState& touch(World& world);

/// The round's controller: the bumpers, the fever meter and its columns, the beams and emoji, the top bar.
class obj_control_FB final : public Instance {
public:
    double moverse_score = 0;  // the top bar's slide-in offset, px

    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;
    shell::Round round{*this, round_style};

private:
    void rise_columns();
    Timer stop_bumpers_{*this, [this] { stop_bumpers(); }};  // 0
    Timer columns_{*this, [this] { rise_columns(); }};       // 1
    void stop_bumpers();
};

/// An unseen wall beyond a side of the room, keeping the ball in.
class obj_wall_fb final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw&) override {}
    Body body{*this};
};

/// The ball: it hangs still until its first tap; each tap kicks it up and away from the finger.
class obj_ball_fb final : public Instance {
public:
    bool primera_vez = false;  // it has been tapped
    bool shadow = true;        // the start text and its shadow show
    Body body{*this};

    void on_create() override;
    void on_press(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    void tap(Vec2 finger);
    Timer trail_{*this, [this] { leave_trail(); }};
    void leave_trail();
    Contact<obj_wall_fb> wall_{*this};
};

/// A bumper sliding in from a side: touching the ball empties the fever meter.
class obj_block_fb final : public Instance {
public:
    void on_create() override;
    Body body{*this};

private:
    Contact<obj_ball_fb> ball_{*this, [this](obj_ball_fb&) { touch(world()).max_score = 0; }};
};

/// A rising light column of a full fever meter.
class obj_part_sube final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    Body body{*this};
};

/// A fading trail dot behind the ball.
class obj_cola_fb final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace vexo::games::touch_ball
