#pragma once
// The objects of rm_cerbatana.

#include "games/arcade/blowgun/rules.h"
#include "runtime/particles.h"
#include "runtime/path.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::blowgun {

/// The game's globals.
struct BlowgunState {
    int muerte = 0;           // the kind of the target in play, as it wrote it 3 steps after it came
    ParticleTypeId particle;  // the leaves of the corpses and the bonus, made once a room
};
BlowgunState& state(World& world);

/// A stream of leaves around a point, three a step over an ellipse of 40 px, for a number of steps. Its
/// particles go with it.
class Leaves final : public Part {
public:
    explicit Leaves(Instance& owner) : Part(owner) {}
    void stream(Vec2 at, int steps);
    void stop();
    /// Removes the stream's particles, and the stream.
    void clear();
    bool streaming() const { return left_ > 0; }
    void on_motion() override;
    void on_owner_gone() override { clear(); }

private:
    ParticleSystemId system_;
    EmitterId emitter_;
    int left_ = 0;  // steps the stream still runs
};

/// The dart: at rest until a press sends it up; once it has left the room the round is lost.
class obj_pencil final : public Instance {
public:
    void on_create() override;
    void on_outside_room() override;
    bool at_rest() const { return vspeed() == 0; }

private:
    void miss();
    bool missed_ = false;  // handled once: the end of round follows 30 steps after
    Timer end{*this, [this] { shell::end_round(world(), round_style, position()); }};
};

/// The shooter at the bottom: frame 1 on a step it fires, else frame 0.
class obj_player final : public Instance {
public:
    void on_create() override;
};

/// The life bonus: it grows where it came, glides home to the top centre and parks there, and catches one
/// dart.
class obj_vida_up final : public Instance {
public:
    enum class Aumento : unsigned char { growing, gliding, parked };
    Aumento aumento = Aumento::growing;
    bool tocado = false;  // it has caught a dart

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    void catch_dart(obj_pencil& dart);
    Leaves leaves{*this};
    double spd_ = -1;      // the rocking, degrees per step
    int rock_steps_ = 10;  // until it turns back
    Timer clear_leaves{*this, [this] { leaves.clear(); }};
    Timer gone{*this, [this] { destroy(); }};
    Contact<obj_pencil> darts{*this, [this](obj_pencil& d) { catch_dart(d); }};
};

/// What both kinds of target share: the kind and its picture, the rocking, the now-and-then animation and
/// the hit.
class Target : public Instance {
public:
    int temp = 0;   // the kind, 0..12
    int valor = 1;  // its points

    void on_create() override;
    void on_step() override;
    void on_animation_end() override;

protected:
    /// Draws the kind; a sine target draws again while it would bring a second life bonus.
    virtual bool may_be(int kind) const = 0;
    /// The hit's own sounds and pop-up of this kind of target, after the corpse and the bonus.
    virtual void on_hit(bool bonus_made) = 0;

private:
    void hit(obj_pencil& dart);
    void scr_select_sprite(int kind);
    void play_once();

    double spd_ = 1;       // the rocking, degrees per step
    int rock_steps_ = 10;  // until it turns back
    Timer animate{*this, [this] { play_once(); }};
    Timer write_kind{*this, [this] { state(world()).muerte = temp; }};
    Contact<obj_pencil> darts{*this, [this](obj_pencil& d) { hit(d); }};
};

/// A target that swings to and fro along an axis through its centre.
class obj_animales final : public Target {
public:
    double amplitude = swing_amplitude;  // px
    double increment = 3;                // degrees per step
    double t = 0;                        // the phase, degrees
    double xx = 0, yy = 0;               // the centre of the swing

    void on_create() override;
    void on_step() override;

protected:
    bool may_be(int kind) const override;
    void on_hit(bool bonus_made) override;
};

/// A target that runs round one of two closed paths.
class obj_path_animal final : public Target {
public:
    void on_create() override;

protected:
    bool may_be(int) const override { return true; }
    void on_hit(bool bonus_made) override;

private:
    PathFollower path{*this};
};

/// The corpse of a hit target: flung up spinning, the dart stuck in it, in a stream of leaves.
class obj_animales_muerte final : public Instance {
public:
    double rotacion = 0;  // spin, degrees per step

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    void clear_leaves() { leaves.clear(); }

private:
    Leaves leaves{*this};
    Timer gone{*this, [this] { destroy(); }};
};

/// The controller: the title and its two buttons, the firing, the score and the panel's display.
class obj_controler_cerbatana final : public Instance {
public:
    enum class Estado : unsigned char { title, play };
    enum class Boton : unsigned char { none, play, credits };

    Estado estado = Estado::title;
    Vec2 pressed_at;            // the last recorded press (mx, my)
    Boton boton = Boton::none;  // the button of that press
    double movimiento = 0;      // the logo's slide
    double animation = 0.05;    // the play button's frame
    double play_scale = 1;      // the play button's scale (scale[0])

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    void fire();
    shell::Round round{*this, round_style, [this] { clear_all_leaves(world()); }};

public:
    /// Takes away every corpse's leaves.
    static void clear_all_leaves(World& world);
};

/// The store-link button: a press swells it and opens the store page of another game by the same maker; it
/// eases back to its size. Nothing creates it; a room may place it.
class obj_atras final : public Instance {
public:
    void on_create() override;
    void on_press(int touch) override;
    void on_step() override;
};

}  // namespace vexo::games::blowgun
