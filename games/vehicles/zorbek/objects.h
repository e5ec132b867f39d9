#pragma once
// The objects of the zorbek rooms.

#include "games/vehicles/zorbek/rules.h"
#include "games/vehicles/zorbek/zorbek.h"
#include "runtime/particles.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"

namespace vexo::games::zorbek {

/// The game's globals.
struct ZorbekState {
    bool Play = false;  // the play room starts without its title
    bool Mute = false;  // the sound is off
};

// ---- The terrain -----------------------------------------------------------------------------------

/// Readies the terrain's settings before the builder runs.
class o_init_zorbek final : public Instance {};

/// One segment of the ground: its physics edge is bound only while it overlaps the view.
class o_platform_zorbek final : public Instance {
public:
    Vec2 start, end;           // px, py and ex, ey
    Vec2 p1, p2, e1, e2;       // the band's corners: p1 and e1 on top
    bool phy_enabled = false;  // the edge is bound

    void on_create() override;
    void on_step() override;
    /// Its user event 0: the band's corners, decoration tiles and maybe a coin.
    void setup();
    /// The band's corners: half the band's thickness along its angle on either side of each end.
    void scr_calculate_plate_corners();
    /// Binds a fresh edge from its start to its end, in place of the one it had.
    void scr_set_plate_physics();
    Body body{*this};

private:
    FixtureId unbind = FixtureId::none;
};

/// The terrain's builder: generates the profile and its segments, draws the ground, and switches on what lies
/// around the view once a second.
class o_controler_zorbek final : public Instance {
public:
    Color col;  // the fill under the band

    void on_create() override;
    void on_draw(Draw& pen) override;

private:
    void switch_on_around_view();
    Timer region{*this, [this] { switch_on_around_view(); }};
};

/// Makes the segment from (x1, y1) to (x2, y2) and runs its user event 0.
o_platform_zorbek& scr_create_platform(World& world, double x1, double y1, double x2, double y2);

/// A life coin.
class obj_coin_zorbek final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    /// Collected: its sparkles, and it is gone.
    void collect();

private:
    Body body{*this};
};

/// A sparkle left by a collected coin.
class o_ball_s_zorbek final : public Instance {
public:
    void on_create() override;
    void push(double direction);

private:
    Body body{*this};
    Timer life{*this, [this] { destroy(); }};
    Contact<o_platform_zorbek> ground_{*this};
};

// ---- The truck -------------------------------------------------------------------------------------

class obj_truck_zorbek;

/// A wheel: drives with the truck's touch, and remembers whether it touched the ground.
class obj_wheel_zorbek final : public Instance {
public:
    Ref<obj_truck_zorbek> Carro;
    double speed_multiplier = zorbek::speed_multiplier;
    Drive touch = Drive::none;
    bool contact = false;       // touched the ground this step
    double contact_factor = 0;  // smoothed contact, 0 to 1

    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    Body body{*this};

private:
    Contact<o_platform_zorbek> ground_{*this, [this](o_platform_zorbek&) { contact = true; }};
};

/// The ball in the truck's bed; the round ends when it touches the ground.
class obj_zorbek final : public Instance {
public:
    void on_create() override;
    Body body{*this};

private:
    void landed();
    Contact<o_platform_zorbek> ground_{*this, [this](o_platform_zorbek&) { landed(); }};
    Contact<obj_truck_zorbek> truck_{*this};
    Contact<obj_wheel_zorbek> wheels_{*this};
};

/// The truck: reads the touches, drives its wheels, sounds its engine and brakes, and carries the view.
class obj_truck_zorbek final : public Instance {
public:
    Ref<obj_wheel_zorbek> Rueda_1, Rueda_2;  // front and rear wheel
    Joint joint_1, joint_2;
    bool start = false;  // driving: the first press after the opening pan has come
    Drive touch = Drive::none;
    bool Puede = false;                 // the opening pan is over
    double xv_i = 0, xv_f = 0, vt = 0;  // the opening pan: from, to, and 0 to 1
    double thrust_factor = 1;
    double touch_buffer = 0, contact_buffer = 0, avg_wheel_av = 0, avg_wheel_av_buffer = 0;
    bool brake = false;  // the screech plays
    bool follow = true;  // the view follows it
    Body body{*this};

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_step() override;
    void on_end_step() override;
    void on_room_end() override;
    void on_destroy() override;

    /// Stops it where it is, hidden, with its wheels and the ball: the life bar ran out.
    void stop();
    /// The view's top for the truck's height: the title is laid out for it.
    static double view_top_for(double truck_y);

private:
    void read_touches();
    void engine_sound();
    void keep_truck_in_view();
    void keep_in_view(Instance& what);
    void free_emitters();
    void collect(obj_coin_zorbek& coin);
    Emitter engine, brake_emitter;
    Voice brake_voice;
    Contact<o_platform_zorbek> ground_{*this};
    Contact<obj_coin_zorbek> coin_{*this, [this](obj_coin_zorbek& c) { collect(c); }};
};

/// The sign of an empty life bar: it falls, and the round ends where it lands.
class obj_muerte_life final : public Instance {
public:
    void on_create() override;
    Body body{*this};

private:
    void landed();
    Contact<o_platform_zorbek> ground_{*this, [this](o_platform_zorbek&) { landed(); }};
};

/// The marker of the spot where the round ended; its timer brings the panel.
class obj_marca_zorbek final : public Instance {
public:
    void on_create() override;
    void arm() { panel.start_if_idle(60); }

private:
    void bring_panel();
    Timer panel{*this, [this] { bring_panel(); }};
};

// ---- The controller --------------------------------------------------------------------------------

/// The controller: the title and its buttons, the distance score, the life bar, the snow, the background
/// layers, and the pan to the spot where the round ended.
class obj_controlador_zorbek final : public Instance {
public:
    enum class Button : signed char { none = -1, play = 0, sound = 2 };
    bool Estado = false;  // playing (past the title)
    double zorbek_life = 1;
    double alpa = 1;  // the arrows' opacity
    double x_inicio = 0;
    Vec2 press_at;  // mx, my
    Button boton = Button::none;
    double tamano_play = 1, tamano_sound = 1;
    double anim = 0;
    double v_time = 0;
    Vec2 a_view, to_view;  // the pan: the view at the end, and centred on the marker
    double t = 0;
    bool Tomada = false;     // the pan is over
    bool sign_made = false;  // the empty bar's sign has been made

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    void on_room_end() override;

    /// The end of round at a point: the marker, the pan, game_over and the sounds.
    void end_at(Vec2 at, bool check_best);
    void stop_snow();
    static void play_music(World& world);

private:
    void title_step();
    void snow_step();
    void read_settings();
    bool snowing_ = true;
    double hills_offset_ = 0, clouds_offset_ = 0;  // px the layers have drifted against the view
    ParticleSystemId snow_system;
    ParticleTypeId snow_type;
    EmitterId snow_side, snow_top;
    Timer music_again{*this, [this] { play_music(world()); }};
};

/// The end-of-round score display and the celebration's horns.
class obj_game_over_zorbek final : public Instance {
public:
    void on_draw(Draw& pen) override { round.draw(pen); }
    shell::Round round{*this, round_style};
};

/// Starts the music one step after the room starts.
class obj_musica_zorbek final : public Instance {
public:
    void on_create() override { music.start(1); }

private:
    Timer music{*this, [this] {
                    if (!world().state<ZorbekState>().Mute) obj_controlador_zorbek::play_music(world());
                }};
};

/// The landing picture between the launcher and the play room; the play room follows its 30 steps.
class obj_loading_zorbek final : public Instance {
public:
    void on_create() override;

private:
    Timer next{*this, [this] { world().goto_room(play_room); }};
};

/// The ball skin that a "Pelota" value names; a value that names none is skin 0.
int ball_skin(double pelota);

}  // namespace vexo::games::zorbek
