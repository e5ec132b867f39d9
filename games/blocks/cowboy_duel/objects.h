#pragma once
// The objects of the cowboy duel's three rooms.

#include <string>

#include "games/blocks/cowboy_duel/rules.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::cowboy_duel {

// ---- The load room and the menu --------------------------------------------------------------------

/// The duel's start: it sets the globals, loads the settings (writing them on the first run) and goes on.
class obj_variables_globales_quendra final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw&) override {}
};

/// The menu's logo: three shots hole it, then it sways on a spring; a cowboy stands under it.
class obj_logo_quendra final : public Instance {
public:
    const SpriteDef* cowboy = nullptr;  // the cowboy picture drawn under it
    Vec2 holes[3];
    double t = 0;  // the sway's time, 0..1
    bool swaying = false;

    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

private:
    void shoot(int k);
    Timer music_{*this, [this] { start_music(); }};
    Timer shot1_{*this, [this] { shoot(0); }};
    Timer shot2_{*this, [this] { shoot(1); }};
    Timer shot3_{*this, [this] { shoot(2); }};
    void start_music();
};

/// A bullet hole in the logo.
class obj_bala_menu final : public Instance {
public:
    void on_create() override;
};

/// Makes the menu's buttons.
class obj_control_buttons final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw&) override {}
};

/// A mode button: frame 0 against the computer, frame 1 two players.
class obj_buttons_quendra final : public Instance {
public:
    bool pressed = false;

    void on_create() override;
    void on_press(int touch) override;
    void on_step() override;
    void on_release_anywhere(int touch) override;

private:
    void restore();
    void start_match();
};

/// The music switch: frames 0 (on) to 4 (off).
class obj_boton_sonido final : public Instance {
public:
    bool pressed = false;
    int target_frame = 0;

    void on_create() override;
    void on_press(int touch) override;
    void on_release_anywhere(int touch) override;

private:
    void turn();
    Timer frames_{*this, [this] { turn(); }};
};

/// The promo button: it opens the promotional video.
class obj_intro_quendra final : public Instance {
public:
    void on_create() override;
    void on_press(int touch) override;
    void on_step() override;
    void on_release(int touch) override;
    void on_draw(Draw& pen) override;
};

// ---- The round -------------------------------------------------------------------------------------

/// A cowboy: P1 on the left, always a player; P2 on the right, a player or the computer.
class Cowboy : public Instance {
public:
    bool disparo = true;    // it still has its shot in this round
    bool t_puesto = false;  // its reaction counter runs

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

    Side side() const { return side_; }
    bool in_ready_pose() const;
    /// Takes the ready pose.
    void get_ready();
    /// Its shot, valid or a false start.
    void fire();
    double& counter() const;
    bool begging() const;

protected:
    explicit Cowboy(Side side) : side_(side) {}
    virtual void before_shots() {}

private:
    void after_false_start();
    Side side_;
    Timer false_start_{*this, [this] { after_false_start(); }};
};

class P1 final : public Cowboy {
public:
    P1() : Cowboy(Side::left) {}
};

/// The right cowboy, who is the computer in the game against it.
class P2 final : public Cowboy {
public:
    P2() : Cowboy(Side::right) {}
    bool ai = false;
    double reaccion = 0;
    double tiempo = 0;      // its wait since the signal
    bool activada = false;  // the computer has fired
    int waited = 0;         // steps of tiempo, so that the sum does not drift

    void on_create() override;

protected:
    void before_shots() override;
};

/// The computer's shot.
void scr_disparo_ai(P2& computer);

/// A READY button: the left one (with its auto-ready countdown against the computer) or the right one.
class ReadyButton : public Instance {
public:
    bool mover = false;  // sliding away
    int inicio = 12;     // the left button's countdown
    std::string mensaje;

    void on_create() override;
    void on_step() override;
    void on_release(int touch) override;
    void on_draw(Draw& pen) override;

protected:
    explicit ReadyButton(Side side) : side_(side) {}

private:
    void tap();
    void count_down();
    Side side_;
    bool counting_ = true;
    Timer inicio_timer_{*this, [this] { count_down(); }};
};
class oP1_ready final : public ReadyButton {
public:
    oP1_ready() : ReadyButton(Side::left) {}
};
class oP2_ready final : public ReadyButton {
public:
    oP2_ready() : ReadyButton(Side::right) {}
};

/// The intro zoom: the view trembles small, then opens to the whole screen.
class obj_zoom_quendra final : public Instance {
public:
    double zoom_factor = 0.4;
    bool tocar = false;  // it may grow

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_draw(Draw&) override {}

private:
    int age_ = 0;
};

/// The one-time how-to overlay.
class obj_tutorial_how_quendra final : public Instance {
public:
    double hint_zoom = 0.6;
    double counter = 0;  // the winning cowboy's frame
    bool fading_out = false;

    void on_create() override;
    void on_step() override;
    void on_press_anywhere(int touch) override;
    void on_draw(Draw& pen) override;

private:
    int shown_ = 0;  // fifty steps to full opacity
    bool growing_ = true;
};

/// The round's controller: the firing phase, the countdown, the both-missed check and the HUD.
class obj_controllador_quendra final : public Instance {
public:
    int imagen = 0;  // countdown ticks
    bool activada = false;
    int back = 2;    // the backdrop
    double vel = 0;  // the score's shift after a kill
    double v_time = 0;

    void on_create() override;
    void on_step() override;
    void on_release_anywhere(int touch) override;
    void on_draw(Draw& pen) override;

    shell::Round round{*this, round_style};

private:
    void tick();
    Timer countdown_{*this, [this] { tick(); }};
};

/// A count pop-up of the countdown: "3", "2", "1".
class obj_conteo_quendra final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The FIRE sign: hidden, then shown after a random wait, which opens the firing window.
class obj_fire_quendra final : public Instance {
public:
    double shake = 10;
    bool shown = false;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    /// Whether the sign shows in the next step.
    bool shows_next_step() const { return show_.remaining() == 1; }

private:
    void draw_wait();
    void show();
    Timer wait_{*this, [this] { draw_wait(); }};
    Timer show_{*this, [this] { show(); }};
    Timer end_{*this, [this] {
                   world().view().shake = {};
                   destroy();
               }};
};

/// The bullet: no picture, but the view is red while it flies.
class obj_bullet_quendra final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
    void on_outside_room() override { destroy(); }

private:
    void hit(Cowboy& c);
    Contact<P1> p1_{*this, [this](P1& c) { hit(c); }};
    Contact<P2> p2_{*this, [this](P2& c) { hit(c); }};
};

/// The smoke at a muzzle.
class obj_disparo_humo final : public Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

/// A dead cowboy: it falls, lies, brings the round's result and draws the end-of-round display.
class obj_rip_quendra final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_animation_end() override;
    void on_draw(Draw& pen) override;

    shell::Round round{*this, display_style};

private:
    void result();
    bool lying_ = false;
    Timer result_{*this, [this] { result(); }};
    Timer rest_{*this, [this] {
                    frame = 9;
                    frame_speed = 0;
                }};
};

/// The speed banner after a kill.
class obj_tiempos_velocidad final : public Instance {
public:
    int taunt = 0;

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
};

/// What the three panels that end a round share: the spring, the restart of the spring on a press and the
/// restart of the room on a release.
class DuelPanel : public Instance {
public:
    double tx = 0, ty = 0;  // the spring's time on each axis

    void on_create() override;
    void on_step() override;
    void on_press(int touch) override;
    void on_release(int touch) override;

protected:
    /// Carries out the panel's action before the room restarts.
    virtual void act() {}
    void restart_round();
};

/// The next-round panel; it acts by itself after ten seconds.
class obj_next_ronda final : public DuelPanel {
public:
    void on_create() override;
    void on_press(int touch) override;
    void on_draw(Draw& pen) override;

private:
    Timer auto_{*this, [this] { restart_round(); }};
};

/// The two-player game-over panel: a new match.
class obj_restar_quendra final : public DuelPanel {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;

protected:
    void act() override;
};

/// The both-missed panel: the round again.
class obj_fallo_dos final : public DuelPanel {
public:
    void on_create() override;
};

/// Draws three round markers from x at spacing d, the first n filled; mirrored in the second form.
void scr_draw_puntos(Draw& pen, double x, double y, int n, double d);
void scr_draw_puntos2(Draw& pen, double x, double y, int n, double d);

}  // namespace vexo::games::cowboy_duel
