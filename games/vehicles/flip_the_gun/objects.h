#pragma once
// The objects of rm_Flip_The_Gun.

#include "games/vehicles/flip_the_gun/rules.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"

namespace vexo::games::flip_the_gun {

/// The game's globals.
struct FlipGunState {
    double municiones = full_ammo;  // ammunition, 0 to 12
    bool red_cuadro = false;        // a red flash this frame: a tap with no ammunition
    bool white_cuadro = false;      // a white flash this frame: a shot
};

/// The controller: the title, the waves and the spawner, the background streaks, the score and the
/// ammunition row, the screen flashes and the end-of-round display.
class obj_control_flip_gun final : public Instance {
public:
    bool activar = false;    // the first press has come
    int estados = 0;         // the spawner's wave
    bool act_estado = true;  // the wave timer waits for the first press
    double animacion = 0;    // frame of the tap-to-start picture
    double bajar = 0;        // px the tap-to-start picture has slid away

    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    /// The first press: play starts, and the waves one step later.
    void start();

private:
    void spawn();
    void streaks();
    Timer wave{*this, [this] {
                   ++estados;
                   wave.start(wave_length);
               }};
    Timer spawner{*this, [this] { spawn(); }};
    Timer streak{*this, [this] { streaks(); }};
    shell::Round round{*this, round_style};
};

/// The flash of a picked refill: it widens, then shoots up into a tall flare and is gone.
class obj_efect_bullet final : public Instance {
public:
    void on_create() override;
    void on_step() override;

private:
    int age_ = 0;
};

/// A falling item: it removes itself past the bottom, and a refill flash sweeps it away.
class FallingItem : public Instance {
public:
    void on_step() override;

private:
    void swept();
    Contact<obj_efect_bullet> flash_{*this, [this](obj_efect_bullet&) { swept(); }};
};

/// An ammunition refill.
class obj_bullet_recarga final : public FallingItem {
public:
    void on_create() override;
};

/// A coin: drawn small, it leaves a trail of shrinking pieces.
class obj_coin_flip final : public FallingItem {
public:
    void on_create() override;

private:
    Timer trail{*this, [this] { lay_trail(); }};
    void lay_trail();
};

/// The pistol: it falls, spins the way the last touch said and drifts that way; every tap fires a shot that
/// throws it along its facing.
class obj_gun_flip final : public Instance {
public:
    bool girarL = false;     // spinning counter-clockwise and drifting left
    bool girarR = false;     // spinning clockwise and drifting right
    bool luz_fondo = false;  // the touch is held: the glow shows

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    void fire();
    void pick_refill(obj_bullet_recarga& refill);
    void pick_coin(obj_coin_flip& coin);
    Timer sound{*this, [this] { audio().play(sound_gun()); }};
    static const SoundDef& sound_gun();
    Contact<obj_bullet_recarga> refill_{*this, [this](obj_bullet_recarga& r) { pick_refill(r); }};
    Contact<obj_coin_flip> coin_{*this, [this](obj_coin_flip& c) { pick_coin(c); }};
};

/// The muzzle flame: it stands behind the gun, pointing at it, and hides once its timer runs out.
class obj_efect_llama final : public Instance {
public:
    void on_create() override;
    void on_end_step() override;
    /// Hides it 50 steps from now, unless a hiding is due already.
    void hide_later() { hide.start_if_idle(50); }

private:
    Timer hide{*this, [this] { visible = false; }};
};

/// A piece of a coin's trail: shrinks away.
class obj_cola_coin_flip final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A spent shot: it chases the gun for the rest of the round.
class obj_bullet_flip final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The flash of a picked coin: its animation once, over a glow.
class obj_efect_coin_flip final : public Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
    void on_draw(Draw& pen) override;
};

/// A smoke puff of a shot: drifts, turns and fades.
class obj_efect_smoke_flip final : public shell::Spark {
public:
    obj_efect_smoke_flip();
    void on_create() override;
};

/// A particle of a shot or a pick-up, in its creator's frame.
class obj_particulas_flip final : public shell::Spark {
public:
    /// Frame 0 for a shot's; a pick-up's are slower (2 to 3 px per step).
    explicit obj_particulas_flip(int first_frame, double speed_min = 1, double speed_max = 1.5);
};

/// A rising streak of the background.
class obj_particulas_sube final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The burst of a picked refill (also the Down testing key's).
void refill_burst(World& world, Vec2 at);

}  // namespace vexo::games::flip_the_gun
