#pragma once
// The objects of air hockey's menu and stage rooms.

#include <string>

#include "games/blocks/air_hockey/rules.h"
#include "runtime/particles.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::air_hockey {

Globals& globals(World& world);
/// The platform clock in ms since the start. It advances with the steps, so that a run can be repeated.
double clock_ms(const World& world);

// ---- The menu --------------------------------------------------------------------------------------

/// The menu's handler: it names the mode buttons, resets the globals and draws the pulsing logo.
class o_menu_handler final : public Instance {
public:
    bool desaparece_logo = true;  // the logo is drawn
    double v_time = 0;            // its own pulse counter

    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// A mode button of the menu; the room gives it its sprite (spr_play_hockey or spr_2P_hockey).
class o_button_hockey final : public Instance {
public:
    std::string text;  // its label, not drawn

    /// The two-player button (its sprite is spr_2P_hockey).
    bool two_players() const;

    void on_create() override;
    void on_press(int touch) override;
    void on_step() override;
    void on_release_anywhere(int touch) override;
};

/// The button action: the mode of the button pressed, then the glow stage.
void scr_menu_button_click(o_button_hockey& button);

/// The background effects of every air hockey room, and its back key.
class o_main_hockey final : public Instance {
public:
    void on_create() override;
    void on_key_press(Key key) override;
    void on_draw(Draw&) override {}

private:
    void sparkle();
    Timer effects_{*this, [this] { sparkle(); }};
};

/// The stage carousel's picture: its frame is the stage chosen.
class obj_publi_hockey final : public Instance {
public:
    void on_create() override;
};

/// The carousel's play button: it goes to the stage the picture shows.
class obj_change_room_hockey final : public Instance {
public:
    void on_create() override;
    void on_press(int touch) override;
    void on_step() override;
    void on_release(int touch) override;

private:
    bool held_ = false;
};

/// A carousel arrow: the next stage, or (as obj_previus_hockey) the one before.
class CarouselArrow : public Instance {
public:
    void on_create() override;
    void on_press(int touch) override;
    void on_step() override;
    void on_release(int touch) override;

protected:
    virtual int step_by() const = 0;
};
class obj_next_hockey final : public CarouselArrow {
protected:
    int step_by() const override { return 1; }
};
class obj_previus_hockey final : public CarouselArrow {
protected:
    int step_by() const override { return 3; }
};

// ---- The rink, the puck and the bars ---------------------------------------------------------------

/// The event-less body that holds the two mouth segments.
class o_paddle_wall final : public Instance {
public:
    Body body{*this};
    void on_draw(Draw&) override {}
};

/// The rink: its edge segments bound to its own body and the mouth segments to an o_paddle_wall.
class o_wall_hockey final : public Instance {
public:
    double x1 = 0, y1 = rink_top, x2 = 0, y2 = 0;
    double marg = rink_margin;
    double hole = mouth_width;
    LineList lines;    // the outline
    LineList p_lines;  // the two mouths
    Body body{*this};

    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// Binds one edge fixture per segment of the list to the instance's body.
void scr_create_fixture_lines(const LineList& list, Body& body);

class o_paddle_hockey;

/// The puck: it kicks itself off the rink, leaves a trail and scores by leaving through a mouth.
class o_puck_hockey final : public Instance {
public:
    Body body{*this};
    ParticleSystemId sys;
    ParticleTypeId part;
    double draw_scale = 2.5;  // the entrance's zoom, drawing only

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    /// The goal burst: 50 sprite particles fading from green to yellow, wiggling by `wiggle`.
    void goal_burst(double wiggle);

private:
    void kick_off_wall();
    Timer trail_{*this, [this] { leave_trail(); }};
    void leave_trail();
    Contact<o_wall_hockey> rink_{*this, [this](o_wall_hockey&) { kick_off_wall(); }};
};

/// A piece of the puck's trail: it shrinks away.
class obj_cola_hockey final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The spinning goal title.
class o_goal_title_hockey final : public Instance {
public:
    void on_create() override;
    void on_step() override;

private:
    Timer end_{*this, [this] { destroy(); }};
};

/// A light bar of a stage: a bumper that flashes when touched. Its kind gives its colour and pictures.
class LightBar : public Instance {
public:
    double alfa = 0;   // the glow's alpha
    double delta = 0;  // its change per step
    Body body{*this};

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

protected:
    LightBar(const SpriteDef& bar, Color colour) : bar_(bar), colour_(colour) {}

private:
    void hit_by_puck(o_puck_hockey& puck);
    const SpriteDef& bar_;
    Color colour_;
    ParticleSystemId sys_;
    ParticleTypeId part_;
    Contact<o_puck_hockey> puck_{*this, [this](o_puck_hockey& p) { hit_by_puck(p); }};
    Contact<o_paddle_hockey> paddle_{*this, [this](o_paddle_hockey&) { delta = 0.2; }};
};
class obj_line_blue_v final : public LightBar {
public:
    obj_line_blue_v();
};
class obj_line_green_v final : public LightBar {
public:
    obj_line_green_v();
};
class obj_line_red_v final : public LightBar {
public:
    obj_line_red_v();
};
class obj_line_yellow_v final : public LightBar {
public:
    obj_line_yellow_v();
};

// ---- Paddles and inputs ----------------------------------------------------------------------------

/// A paddle: a physics body moved by its input's velocity.
class o_paddle_hockey final : public Instance {
public:
    Color type;             // its colour code
    bool puck_hit = false;  // it touched the puck since its input's last step
    Body body{*this};

    void on_create() override;
    void on_step() override;
    /// Fully faded in: its input may move it.
    bool ready() const { return alpha >= 1; }

private:
    void touch_puck();
    Contact<o_puck_hockey> puck_{*this, [this](o_puck_hockey&) { touch_puck(); }};
    Contact<o_wall_hockey> rink_{*this};
    Contact<o_paddle_wall> mouths_{*this};
};

/// Sets a paddle's velocity toward a target: the whole distance, or at most `cap` px per step (a negative cap
/// means none).
void scr_pad_moveto(o_paddle_hockey& paddle, Vec2 target, double cap);

/// The owner of one half: it reads a human's touch and keys, or plays as the computer, and moves its paddle.
class o_input_hockey final : public Instance {
public:
    double width = 0, height = 0;
    int player = 1;  // 1 bottom, 2 top
    bool ai = false;
    int points = 0;  // goals scored by this side
    Ref<o_paddle_hockey> pad;
    Color pad_type;
    Vec2 pad_spawn;   // pad_spawn_x, pad_spawn_y
    Vec2 ai_goal;     // ai_goal_x, ai_goal_y: the centre of its own goal line
    Vec2 targ;        // targ_x, targ_y
    int device = -1;  // the touch it has captured, or -1
    Key key_up = Key::up, key_left = Key::left, key_right = Key::right, key_down = Key::down;

    Ref<o_puck_hockey> ai_targ;  // the puck it follows
    AiMode mode = AiMode::retreat;
    double ai_hit_time = 0;  // ms on the platform clock at its last hit

    void on_step() override;
    void on_draw(Draw&) override {}

    void set_up();
    void spawn();
    Rect area() const { return Rect::from_size(position(), {width, height}); }

private:
    void scr_player_input();
    void scr_ai_input_hockey();
};

// ---- The match -------------------------------------------------------------------------------------

/// The match controller of a stage room.
class o_game_hockey final : public Instance {
public:
    Ref<o_wall_hockey> walls;
    Ref<o_input_hockey> input_p1, input_p2;
    int m_puntos = 3;        // lives marks still lit
    bool game_over = false;  // the match has ended

    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    shell::Round round{*this, round_style};

    /// The two snow showers: the win shower rises from the bottom to snd_gano, the loss shower falls from the
    /// top to snd_perdio. Nothing in the match starts their timers.
    enum class Snow { win, loss };
    void snow(Snow shower);
    /// Stops both showers; the flakes in the air fall out.
    void end_snow();
    bool snowing() const { return static_cast<bool>(snow_stream_); }
    ParticleSystemId snow_system() const { return snow_sys_; }
    Timer snow_win{*this, [this] { snow(Snow::win); }};
    Timer snow_loss{*this, [this] { snow(Snow::loss); }};

private:
    void score_goal(o_puck_hockey& puck, bool bottom_scored);
    void end_match(Vec2 at);
    void serve();
    void clear_paddles();
    void sparkle();

    Timer spawn_{*this, [this] { serve(); }};
    Timer clear_{*this, [this] {
                     clear_paddles();
                     spawn_.start(respawn_delay);
                 }};
    Timer reserve_{*this, [this] { world().create<o_puck_hockey>(world().room_size() / 2); }};
    Timer effects_{*this, [this] { sparkle(); }};
    ParticleSystemId snow_sys_;
    ParticleTypeId flake_;
    EmitterId snow_stream_;
};

}  // namespace vexo::games::air_hockey
