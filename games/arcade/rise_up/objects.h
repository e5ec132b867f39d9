#pragma once
// The objects of rm_rise_up.

#include "games/arcade/rise_up/rules.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"

namespace vexo::games::rise_up {

class obj_player_globo;

/// The room's globals.
struct RiseState {
    bool won = false;  // a finish spike was caught: the win screen shows
};

/// One of the things that fall on the balloon: a physics body that bumps into the others, is destroyed by a
/// bullet or the turret, and is gone once it falls below the room.
class Obstacle : public Instance {
public:
    void on_step() override;
    void on_draw(Draw& pen) override;

protected:
    /// A body of a box the size of `shape_sprite` at the instance's scale, drawn with `picture` to fit.
    void make_box(const SpriteDef& shape_sprite, const SpriteDef& picture, const FixtureDef& fixture,
                  const BodyDef& def);
    void make_circle(double radius, const SpriteDef& picture, const FixtureDef& fixture, const BodyDef& def);
    /// A push at creation, from 18 px off centre, pointing inward.
    void push(Vec2 impulse_inward);

    Body body{*this};
    const SpriteDef* art_ = nullptr;
    Vec2 art_scale_{1, 1};

private:
    Contact<Obstacle> others{*this};
};

class obj_circle_rise final : public Obstacle {
public:
    void on_create() override;
};
class obj_block_rise final : public Obstacle {
public:
    void on_create() override;
};
class obj_cruzeta final : public Obstacle {
public:
    void on_create() override;
    void on_step() override;
};
class obj_ball_lados final : public Obstacle {
public:
    void on_create() override;
};
class obj_line_rise final : public Obstacle {
public:
    void on_create() override;
};
class obj_small_cuadros final : public Obstacle {
public:
    void on_create() override;
};
class obj_alfileres_rise final : public Obstacle {
public:
    void on_create() override;
};
class obj_big_ball final : public Obstacle {
public:
    double radius = 0;  // px
    void on_create() override;
    void on_draw(Draw& pen) override;
};
class obj_big_block2_rise final : public Obstacle {
public:
    void on_create() override;
};
class obj_small_cuadros_lados final : public Obstacle {
public:
    void on_create() override;
    void on_outside_room() override { destroy(); }
};
class obj_block_honey final : public Obstacle {
public:
    void on_create() override;
};

/// The power-up: caught with the shield, it brings the turret.
class obj_power_rise final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The turret: it aims by the finger, mirrored, fires every 3 steps and goes after 25 seconds.
class obj_shooter_rise final : public Instance {
public:
    int tiempo = turret_seconds;  // seconds left
    double rotation = 0;          // degrees clockwise on the screen

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    void tick();
    void fire();
    Timer seconds{*this, [this] { tick(); }};
    Timer shots{*this, [this] { fire(); }};
    Contact<Obstacle> smash{*this, [](Obstacle& o) { o.destroy(); }};
};

/// A bullet of the turret.
class obj_bullet_rise final : public Instance {
public:
    void on_create() override;
    void on_outside_room() override { destroy(); }
    void shoot(Vec2 direction);

private:
    Body body{*this};
    Contact<Obstacle> hit{*this, [this](Obstacle& o) { on_hit(o); }};
    void on_hit(Obstacle& o);
};

/// A finish spike of stage 20: caught with the shield it wins the game; on the balloon it ends the round.
class obj_spike_rise_finish final : public Instance {
public:
    void on_create() override;

private:
    Body body{*this};
};

/// An explosion that goes at the end of its animation.
class obj_explosion_rise final : public Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

/// The support: it holds the balloon by a pin joint.
class obj_soporte_globo final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;

private:
    Body body{*this};
};

/// The balloon: what the player protects; the title until the first press.
class obj_player_globo final : public Instance {
public:
    bool start = true;       // the title shows
    double animacion = 0;    // the tutorial picture's frame
    double mover = 0;        // px the leaving title has slid
    bool desaparece = true;  // the title has not yet slid away

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_draw(Draw& pen) override;
    Body& physics_body() { return body; }

private:
    void hit();
    Body body{*this};
    Contact<Obstacle> obstacle{*this, [this](Obstacle&) { hit(); }};
    Contact<obj_spike_rise_finish> spike{*this, [this](obj_spike_rise_finish&) { hit(); }};
};

/// The shield the player drags; obstacles bounce off it.
class obj_proteccion_rise final : public Instance {
public:
    bool click = false;  // a finger is down
    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_step() override;

private:
    void win();
    Body body{*this};
    Contact<Obstacle> bump{*this};
    Contact<obj_spike_rise_finish> finish{*this, [this](obj_spike_rise_finish&) { win(); }};
    Contact<obj_power_rise> power{*this, [this](obj_power_rise& p) { take(p); }};
    void take(obj_power_rise& p);
};

/// The drag handle: a point that follows the finger; it draws the menu icon and the end-of-round display.
class obj_fake_proteccion final : public Instance {
public:
    bool click = false;
    Vec2 grip;                 // the offset from the finger to the handle (xx, yy)
    bool habi_botons = false;  // the menu icon is offered

    void on_press_anywhere(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    shell::Round round{*this, round_style};
};

/// The controller: the clocks of score, stages and waves, the stage and score display and the win screen.
class obj_control_rise final : public Instance {
public:
    int estados = 0;  // the stage

    void on_create() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;
    void stop_clocks() {
        score_clock.stop();
        stage_clock.stop();
    }

private:
    void drop_wave();
    Timer wave_clock{*this, [this] { drop_wave(); }};
    Timer score_clock{*this, [this] {
                          if (shell::panel_up(world())) return;
                          shell::add_points(world(), 1);
                          score_clock.start(score_every);
                      }};
    Timer stage_clock{*this, [this] {
                          ++estados;
                          stage_clock.start(stage_every);
                      }};
};

/// The game's lettering, centred.
TextStyle rise_text(double scale, Color color = colors::white, double alpha = 1);

/// Drops the wave of a stage; the steps until the next wave, or -1 when none follows.
int drop_stage_wave(World& world, int stage);

}  // namespace vexo::games::rise_up
