#pragma once
// The objects of finger ball: its play room, its character shop and its menu button.

#include <array>
#include <optional>
#include <string>

#include "games/ball/finger_ball/rules.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::finger_ball {

/// The game's globals.
struct FingerState {
    double estirar_banda = 1;                 // the power bar, 0 to 1
    double resitencia = trampoline_strength;  // the trampoline's strength
    double coins = default_purse;             // the purse
    int player_selected = 0;                  // the chosen character's picture frame
    bool desaparecer = true;                  // the title shows; false from the first press on
    int despliegue = 0;                       // the balance logo's bob
    bool pringa = false;                      // the trampoline's splash shows
    double y_m_i = first_press_top, y_m_f = first_press_bottom;  // the band of room y of the first press
    // The shop's.
    double vel = 0;         // the strip's speed, px per step
    bool can_drag = true;   // the strip may be dragged
    int select = -1;        // the centred character; -1 for none
    double conteo = 0;      // the effect count, raised by the powered paddle
    double best_count = 0;  // the best effect count, from "Save.ini"
};
FingerState& finger(World& world);

class obj_giant_ball_finger;

// ---- Play ----------------------------------------------------------------------------------------

/// The stand the ball rests on during the title. No behaviour of its own.
class obj_stack_finger final : public Instance {
public:
    void on_create() override;
    Body body{*this};
};

/// The trampoline at the bottom: a few rescue bounces, each costing a life, until it breaks.
class obj_trampolin final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
    void bounced();
    Body body{*this};

private:
    Timer splash_off_{*this, [this] { finger(world()).pringa = false; }};
    Timer thump_{*this, [this] { thump(); }};
    Timer settle_{*this, [this] { settle(); }};
    Timer break_{*this, [this] { destroy(); }};
    void settle();
    void thump();
};

/// The hand marker: follows the finger by relative drag. Not drawn.
class obj_control_mano final : public Instance {
public:
    void on_step() override;
    void on_draw(Draw&) override {}

private:
    Vec2 offset_;
};

/// The paddle, held above the hand; its body acts only while it is far enough below the ball.
class obj_hold_ball final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    Body body{*this};
};

/// The powered paddle: held close above the hand, it drains the bar and raises the effect count while the
/// ball is on it, and turns back into the normal paddle when the bar runs out.
class obj_hold_ball2 final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    Body body{*this};
};

/// The effects of a high effect count: light beams, emoji and a cheer. The controller calls it every step.
void scr_crear_efectos_finger(World& world, Vec2 at);

/// The camera's target: halfway between the ball and the finger, at a fixed height. The view follows it
/// sideways but never past the room's edges, so that a ball that leaves the room is seen to leave it, and a
/// finger held still holds the paddle still.
class obj_view_smooth final : public Instance {
public:
    void on_end_step() override;
    void on_draw(Draw&) override {}
};

/// The power item: touched by the ball it gives one of two powers.
class obj_coin_finger final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    Body body{*this};

private:
    int drawn_ = 0;
    Timer sparkles_{*this, [this] { sparkle(); }};
    void sparkle();
};

/// A power wall: drains the bar while it stands and pushes the ball back toward the middle.
class PowerWall : public Instance {
public:
    void on_step() override;
    virtual bool left() const = 0;
    virtual double push() const = 0;  // px per step
    Body body{*this};
};

/// A tilted wall beside the ball.
class obj_pared_finger final : public PowerWall {
public:
    void on_create() override;
    /// Its post, on the side that `lado` says, with its picture mirrored to match.
    void stand(int side);
    bool left() const override { return lado == 0; }
    double push() const override { return 6; }
    int lado = 0;  // 0 left, 1 right
};

/// The two tilted walls of the power, beside a ball at this place, leaning out from it.
void make_tilted_walls(World& world, Vec2 ball);

/// An edge wall, held at a side of the view.
class obj_pared2 final : public PowerWall {
public:
    void on_create() override;
    void on_step() override;
    bool left() const override { return lado2 == 0; }
    double push() const override { return 7; }
    int lado2 = 0;  // 0 left, 1 right
};

/// A coin: taken by the ball it flies to the top and is banked.
class obj_coins_finger final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void take();
    bool taken = false;
    Body body{*this};

private:
    double phase_ = 0;  // radians of its bob
};

/// The giant ball: the chosen character, resting on its stand until play starts.
class obj_giant_ball_finger final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    void on_outside_room() override;
    void on_key_press(Key key) override;
    Body body{*this};

private:
    void draw_title(Draw& pen);
    double title_d_ = 0;  // the title's drop
    double balance_b_ = 0;
    Contact<obj_stack_finger> stand_{*this, [this](obj_stack_finger&) { hop(); }};
    Contact<obj_hold_ball> paddle_{*this, [this](obj_hold_ball&) { on_paddle(); }};
    Contact<obj_hold_ball2> powered_{*this,
                                     [this](obj_hold_ball2&) { finger(world()).conteo += powered_effect; }};
    Contact<obj_trampolin> trampoline_{*this, [this](obj_trampolin& t) { on_trampoline(t); }};
    Contact<obj_coin_finger> power_{*this, [this](obj_coin_finger& p) { take_power(p); }};
    Contact<PowerWall> wall_{*this, [this](PowerWall& w) { on_wall(w); }};
    Contact<obj_coins_finger> coin_{*this, [this](obj_coins_finger& c) { c.take(); }};
    void hop();
    void on_paddle();
    void on_trampoline(obj_trampolin& t);
    void take_power(obj_coin_finger& power);
    void on_wall(PowerWall& wall);
    Timer edge_walls_{*this, [this] { make_edge_walls(); }};
    void make_edge_walls();
};

/// The controller: lives, the power bar and its item, coins, wind puffs, the HUD and the round.
class obj_control_finger_ball final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_release_anywhere(int touch) override;
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;
    void on_draw_screen(Draw& pen) override;
    void lose_life() { --num_vidas; }

    int num_vidas = start_lives;
    shell::Round round{*this, round_style};

private:
    void start_play(Vec2 at);
    void place_power_item();
    void place_coin();
    void puffs(int which);
    void sparkle();
    double hud_ = 0;  // the HUD's slide
    bool sparkles_on_ = true;
    Timer sparkles_{*this, [this] { sparkle(); }};
    Timer power_{*this, [this] { place_power_item(); }};
    Timer coin_{*this, [this] { place_coin(); }};
    Timer puff1_{*this, [this] { puffs(0); }};
    Timer puff2_{*this, [this] { puffs(1); }};
    Timer puff3_{*this, [this] { puffs(2); }};
};

// ---- Decorations -----------------------------------------------------------------------------------

/// A wind puff beside the ball: it stretches and fades.
class obj_viento final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A title and power-item sparkle.
class obj_spark final : public shell::Spark {
public:
    obj_spark();
};

/// A glint left by a banked coin: a small physics body that drifts off, turning.
class obj_coin_effect_finger final : public shell::Spark {
public:
    obj_coin_effect_finger();
    void on_outside_room() override { destroy(); }
};

/// Debris of a worn-out trampoline.
class obj_explosion_trampolin final : public shell::Spark {
public:
    obj_explosion_trampolin();
};

// ---- The menu button and its cooldown --------------------------------------------------------------

/// The multi-purpose menu button: its form (picture frame) says what a release after a press does. The
/// cooldown form can be tapped once a period, timed by the web time service.
class obj_botones final : public Instance {
public:
    enum Form { share = 0, favourite = 1, shop = 2, cooldown = 3, share2 = 6, play = 7, video = 8 };
    void on_create() override;
    void on_step() override;
    void on_press(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_key_release(Key key) override;
    void on_async(const AsyncEvent& event) override;
    void on_draw(Draw& pen) override;

    bool pressed = false;
    Countdown countdown;
    bool greyed = false;                               // a request is pending or failed
    std::optional<int> time_request, elapsed_request;  // ids of its outstanding requests

private:
    void settle_form();
    void tap();
    void ask_time();
    void on_time(const AsyncEvent& event);
    void on_elapsed(const AsyncEvent& event);
    bool settled_ = false;  // the form is known: the creator had its step to change it
    Timer second_{*this, [this] { each_second(); }};
    void each_second();
};

/// The loading curtain: covers the room until a cooldown button has stood for 2 seconds.
class obj_carga final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    double phase_ = 0;
    bool lifting_ = false;
    bool waiting_ = false;
    Timer lift_{*this, [this] { lifting_ = true; }};
};

/// Whether presses on the play room and the menu button are held back by a curtain or a quit dialog.
bool input_held(World& world);

// ---- The shop --------------------------------------------------------------------------------------

class obj_item_static;

/// The shop's controller: its screen, the top bar and the objects it makes.
class obj_control_total final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
};

/// The strip of characters: dragged sideways, pulled back at its ends, gliding until one is centred.
class obj_control_static final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw_screen(Draw& pen) override;
    int drag_direction = 1;  // +1 after a drag to the right, -1 to the left

private:
    double stored_x_ = 0;  // raw screen x of the pointer at the last step
    Timer friction_{*this, [this] { brake(); }};
    void brake();
};

/// One character of the strip.
class obj_item_static final : public Instance {
public:
    void on_step() override;
    void on_draw(Draw& pen) override;
    int index = 0;
    double posx = 0;  // its place at strip offset 0
    bool unlocked = false;
    int cost = 0;
    bool centred() const { return centred_; }

private:
    double phase_ = 0;
    bool armed_ = false;  // its selection sound plays the next time it is centred
    bool centred_ = false;
};

/// The buy and select button.
class obj_button final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_press(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_draw(Draw& pen) override;
    bool pressed = false;

private:
    bool enabled() const;
};

/// The video button of the shop: it pulses and grants nothing.
class obj_video_monedas_google final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_press(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

private:
    int drawn_ = 0;
    bool pressed_ = false;
};

/// The quit dialog's dark panel.
class obj_quitar_panel final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// A quit dialog's button: frame 1 ends the app, frame 2 closes the dialog.
class obj_quitar_game final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_press(int touch) override;
    void on_release_anywhere(int touch) override;
    bool pressed = false;
};

/// A character picture that spins with the strip's speed. Only a room may place it.
class obj_ball_finger final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace vexo::games::finger_ball
