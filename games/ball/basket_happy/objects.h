#pragma once
// The objects of basket happy.

#include "games/ball/basket_happy/rules.h"
#include "games/ball/common/hoop.h"
#include "runtime/particles.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::basket_happy {

/// The round's globals, reset by the controller at its creation.
struct HappyState {
    int estado = -1;             // the spawn pattern state; -1 on the title
    int nivel = 0;               // catches of balls and colour balls since the last level-up
    int puntos = 0;              // the HUD's points, with the streak bonuses
    int coins = 0;               // coins caught this round
    int max_score = 0;           // the streak
    bool activar_fuego = false;  // fire mode
    bool temblar = false;        // the hoop shakes
    bool explosion = false;      // broken glass: a bomb was caught cleanly this round
    bool efecto = false;         // the hoop's catch ring shows
};
HappyState& happy(World& world);

/// The kinds of falling object, for the catch's effects.
enum class FallingKind : std::uint8_t { ball, colour_ball, coin, bomb };

/// A falling object: a physics body thrown in by the controller, caught by falling through the hoop.
class Falling : public ball::HoopBall {
public:
    explicit Falling(FallingKind kind) : kind_(kind) {}
    FallingKind kind() const { return kind_; }
    void on_create() override;
    void on_step() override;
    void on_end_step() override;

    bool scored = false;  // caught at least once
    bool touched_peg = false;
    Body body{*this};

protected:
    virtual double radius() const = 0;
    /// Streams one flame particle at the object.
    virtual void flame();

private:
    void leave_bottom();
    FallingKind kind_;
    Timer trail_{*this, [this] { make_trail(); }};
    void make_trail();
    Contact<ball::obj_solid_happy> peg_{*this, [this](ball::obj_solid_happy&) { on_peg(); }};
    void on_peg();
};

/// The common parent of the balls, coins and bombs: a clean bomb destroys every one.
class obj_parent_happy : public Falling {
public:
    using Falling::Falling;
};

/// A ball: the net flaps for it alone.
class obj_ball_happy final : public obj_parent_happy {
public:
    obj_ball_happy() : obj_parent_happy(FallingKind::ball) {}
    ball::BallKind ball_kind() const override { return ball::BallKind::happy; }
    void on_create() override;

private:
    double radius() const override { return ball_radius; }
};

/// A coin: it counts toward the streak twice once the streak is on, and sets the game on fire.
class obj_coin_reverse final : public obj_parent_happy {
public:
    obj_coin_reverse() : obj_parent_happy(FallingKind::coin) {}
    ball::BallKind ball_kind() const override { return ball::BallKind::none; }
    void on_create() override;

private:
    double radius() const override { return coin_radius; }
};

/// A bomb: caught cleanly it wipes the air and breaks the streak; missed it costs nothing.
class obj_bomba_happy final : public obj_parent_happy {
public:
    obj_bomba_happy() : obj_parent_happy(FallingKind::bomb) {}
    ball::BallKind ball_kind() const override { return ball::BallKind::none; }
    void on_create() override;

private:
    double radius() const override { return bomb_radius; }
};

/// A colour ball: comes in bursts from the top; caught cleanly it shakes the hoop. It keeps its own
/// particle system for its coloured flames.
class obj_color_ball_happy final : public Falling {
public:
    obj_color_ball_happy() : Falling(FallingKind::colour_ball) {}
    ball::BallKind ball_kind() const override { return ball::BallKind::none; }
    void on_create() override;
    void on_destroy() override;
    /// Removes its flames at once.
    void clear_flames();

private:
    double radius() const override { return ball_radius; }
    void flame() override;
    ParticleSystemId flames_;
};

/// The trail a falling object leaves every 3 steps: it shrinks away.
class obj_cola final : public Instance {
public:
    void on_step() override;
};

/// The streak burst: a ring that grows and fades; after a clean bomb it also cracks the screen's glass.
class obj_explosion_vidrio final : public Instance {
public:
    static constexpr int life = 90;  // steps
    void on_create() override;
    void on_step() override;
    void on_draw_screen(Draw& pen) override;

private:
    double glass_angle_ = 0;  // degrees
    Timer end_{*this, [this] { destroy(); }};
};

/// A faint column that rises fast through the fire.
class obj_partis_sube_reverse final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A block the falling objects bounce on.
class obj_block_happy final : public Instance {
public:
    explicit obj_block_happy(Vec2 half_size = {150, 20}) : half_size_(half_size) {}
    void on_create() override;
    void on_draw(Draw& pen) override;
    Body body{*this};

private:
    Vec2 half_size_;
    Contact<Falling> falling_{*this};
};

/// The controller: the title, the hoop under the finger, the spawn patterns, catches, the streak and fire.
class obj_control_basket final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_press_anywhere(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;
    void on_draw_late(Draw& pen) override;

    /// A falling object crossed the hoop's line inside its opening.
    void caught(Falling& object);
    /// A falling object touched a rim peg.
    void touched_peg(Falling& object);
    /// An uncaught ball, colour ball or coin fell out: the round ends.
    void lost();
    /// Removes every flame, the controller's and the colour balls'.
    void clear_flames();

    bool started = false;
    ParticleSystemId flames;  // the fire particles of the balls, coins and bombs
    ParticleTypeId fire_particle, colour_particle;
    shell::Round round{*this, round_style, [this] { clear_flames(); }};

    Timer spawn{*this, [this] { spawn_one(); }};
    Timer pattern{*this, [this] { next_pattern(); }};
    Timer hoop_stop{*this, [this] { stop_hoop(); }};
    Timer column{*this, [this] { rise_columns(); }};

private:
    void spawn_one();
    void next_pattern();
    void stop_hoop();
    void rise_columns();
    void raise_state(int by);
    void drive_hoop();
    void fire_mode();
    void draw_title(Draw& pen);
    void draw_hud(Draw& pen);
    void streak_burst(Falling& object, int coin_frame);
    void coin_pop(Vec2 at, int look);
    ball::obj_canasta_happy* hoop();

    bool dragging_ = false;
    double logo_s_ = 0;      // the title logo's drop
    double slide_u_ = 0;     // the title's slide out after the first press
    int drawn_ = 0;          // frames drawn, for the pulses
    int title_frames_ = 0;   // frames of the tutorial hand
    double ring_scale_ = 0;  // the catch ring's width
    int ring_frame_ = 0;     // its sparkle's frame
};

}  // namespace vexo::games::basket_happy
