#pragma once
// The objects of rm_soccer_star.

#include "games/ball/soccer_star/rules.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::soccer_star {

class obj_ball_star;

/// The round's controller: the title, the throws, the praise, the ground and the end of round.
class obj_control_star final : public Instance {
public:
    bool started = false;  // the first press has ended the title
    bool praise = false;   // the praise shows
    int praise_frame = 1;  // 1..6
    bool dead = false;     // the dizzy stars show
    double slide = 0;      // px the title has slid out
    double v = 0;          // its own frame counter, for the pulses
    double tap_frame = 0;  // the tap picture's animation

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    /// A kick: the praise shows, and goes 30 steps after the last one.
    void praise_kick();
    /// Death, by a miss or a ball that got past: the flash at `at`.
    void die(Vec2 at);
    shell::Round round{*this, round_style};

private:
    void throw_ball();
    Timer spawn{*this, [this] { throw_ball(); }};
    Timer praise_off{*this, [this] { praise = false; }};
};

/// The aim mark: it rides to the nearest incoming ball's height; a tap kicks the ball it covers.
class obj_mira_star final : public Instance {
public:
    double bolasp = 5;      // the throw speed of the next ball, px per step
    int confetti_left = 3;  // kicks left before the next confetti shower
    double t = 0;           // its own frame counter, for the pulse

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    /// A tap during play: kicks the nearest ball if the aim covers it, else the round is lost by a miss.
    void tap();
};

/// The ground line the balls bounce on.
class obj_wall_star final : public Instance {
public:
    void on_create() override;
};

/// The start bridge: it covers the line where balls are thrown in, so that none reaches the player during
/// the title.
class obj_puente_star final : public Instance {
public:
    void on_create() override;
};

/// A ball flying in from the right; it falls, bounces on the ground line without loss and spins.
class obj_ball_star final : public Instance {
public:
    bool ok = false;  // passed: it is past the aim, or was kicked

    void on_create() override;
    void on_step() override;
    void kick();

private:
    void bounce();
    Contact<obj_wall_star> ground_{*this, [this](obj_wall_star&) { bounce(); }};
    Contact<obj_puente_star> bridge_{*this, [this](obj_puente_star&) { destroy(); }};
};

/// A ball's shadow on the ground: the higher the ball, the larger.
class osombra_star final : public Instance {
public:
    explicit osombra_star(Ref<obj_ball_star> ball = {}) : ball_(ball) {}
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    Ref<obj_ball_star> ball_;
};

/// The player at the left: runs on the spot, and after the round is lost stands dazed under the stars.
class obj_player_star final : public Instance {
public:
    double bestscore = 0;  // read from "score.ini"; nothing shows it
    double t = 0;          // its own frame counter, for the stars' pulse
    Timer confetti_rain{*this, [this] { rain(); }};

    void on_create() override;
    void on_draw(Draw& pen) override;
    void on_animation_end() override;
    void fall();
    bool shows_dead() const;

private:
    void rain();
};

/// A confetti piece of a shower: it drifts down, swaying and turning.
class obj_confenti_star final : public Instance {
public:
    void on_create() override;
    void on_step() override;

private:
    void sway();
    double turn_sign_ = 1;  // clockwise or counter-clockwise, fixed at its creation
    Timer sway_{*this, [this] { sway(); }};
};

/// A light piece that shrinks away; nothing makes one, a room may place it.
class obj_luces_star final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace vexo::games::soccer_star
