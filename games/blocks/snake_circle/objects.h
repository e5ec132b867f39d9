#pragma once
// The objects of snake circle's three rooms.

#include <functional>
#include <string>
#include <vector>

#include "games/blocks/snake_circle/rules.h"
#include "runtime/ref.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::snake_circle {

/// The game's globals.
struct SnakeState {
    double wormSpeed = 8;  // px per step the snake climbs
    int snake_size = 0;    // balls in the snake
    bool sound = true;     // the game's own sounds play
    bool pause = false;    // the snake stands still
};
SnakeState& snake_state(World& world);

/// Plays one of the game's own sounds, unless they are switched off.
void scr_play_sound_snake(World& world, const SoundDef& sound);
void scr_load_settings_snake(World& world);
void scr_save_settings_snake(World& world);
/// A text in `fill` over `n` copies of it in `outline`, spread on a ring of radius `r` round (x, y).
void scr_draw_text_outline(Draw& pen, double x, double y, const std::string& text, int n, const FontDef& font,
                           Color outline, Color fill, double r);

// ---- The rooms' controllers ------------------------------------------------------------------------

/// Sets the game's globals and passes on to the title.
class o_init_snake_circle final : public Instance {
public:
    void on_create() override;
};

/// The title: the logo, and a hold anywhere that enters the play room.
class o_menu_controler_snake_circle final : public Instance {
public:
    double tap_frame = 0;  // the "tap to play" animation
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    shell::Round round{*this, round_style};
};

/// The play room's controller: the field made row by row ahead of the snake, the end of the round and the
/// score.
class o_controler_snake_circle final : public Instance {
public:
    double next_row_y = 0;                 // position: the y of the next row to make
    int nextPos = 3;                       // rows between the last row made and the next
    int timesToWall = rows_to_first_wall;  // partial rows to come before the next full row

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    void generate();
    void scatter_pickups();
    void full_row();
    void partial_row();
    class o_block_snake_circle& place_block(Vec2 at);
    void end_when_done();
    shell::Round round{*this, round_style};
};

// ---- The field -------------------------------------------------------------------------------------

/// What the snake's head runs into: blocks, pickups and walls.
class o_object_snake_circle : public Instance {};
/// What the snake's body balls are pushed out of: blocks and walls.
class o_obstacle_snake_circle : public o_object_snake_circle {};

/// A numbered block: it takes as many balls as its number.
class o_block_snake_circle final : public o_obstacle_snake_circle {
public:
    int my_value = 1;  // the balls it still takes
    Color color;       // the palette colour of its value

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    /// Sets the value and its colour.
    void set_value(int value);
};

/// A pickup: the snake that eats it grows by its number.
class o_new_ball_snake_circle final : public o_object_snake_circle {
public:
    int my_value = 1;  // the balls it adds
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
};

/// An upright wall between two columns, hung half a row under a block: one row long.
class o_wall1_snake_circle final : public o_obstacle_snake_circle {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
};
/// The same, two rows long.
class o_wall2_snake_circle final : public o_obstacle_snake_circle {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
};
/// The same, three rows long.
class o_wall3_snake_circle final : public o_obstacle_snake_circle {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
};

/// A splinter of a burst block: it flies off and thins to nothing.
class o_block_part_snake_circle final : public Instance {
public:
    void on_create() override;
    void on_step() override;

private:
    int life_ = 5, age_ = 0;  // steps
};

// ---- The snake -------------------------------------------------------------------------------------

/// A ball of the snake.
class o_ball_snake_circle final : public Instance {
public:
    void on_create() override;
    /// The ball is lost: it bursts, with the ball-lost sound, and goes.
    void lose();
};

/// A splinter of a lost ball: a short animation, bouncing off the field.
class o_ball_part_snake_circle final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_animation_end() override { destroy(); }
};

/// The snake: its balls head first, climbing at the game's speed and steered by dragging a finger sideways.
class o_player_snake_circle final : public Instance {
public:
    std::vector<Ref<o_ball_snake_circle>> snake;  // head first
    bool clicked = false;                         // a finger is down
    Vec2 c;                                       // cx, cy: the finger at the last step, room px
    double speed_factor = 1.5;                    // sideways drag gain

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

    o_ball_snake_circle* head();
    int balls() const { return static_cast<int>(snake.size()); }

private:
    /// Runs the head's sub-steps; false once a block has taken a ball.
    void climb(Vec2 dir, int sub_steps);
    void eat(class o_new_ball_snake_circle& pickup);
    void hit(o_block_snake_circle& block);
    void lay_body();
    void push_out(o_ball_snake_circle& ball);
};

// ---- Buttons and leftovers -------------------------------------------------------------------------

/// A round button with an action for its press and one for its release; it keeps its place in the view.
class o_button_common final : public Instance {
public:
    std::function<void(o_button_common&)> script_p;  // run on a press on it
    std::function<void(o_button_common&)> script_r;  // run on the next release after that press
    bool clicked = false;                            // pressed, not yet released
    Vec2 anchor;                                     // px from the view's top-left

    void on_press(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_step() override;
    void on_end_step() override;
    void on_draw(Draw& pen) override;
};

/// Goes back to the title.
void scr_back_button_snake(o_button_common& button);
/// Switches the game's sounds on or off and shows which on the button.
void scr_sound_button_snake(o_button_common& button);

/// A leftover that a room may place: while one exists the score is hidden and the round's end waits.
class o_go_controler_snake_circle final : public Instance {
public:
    bool ready = false;  // its own mark, set 15 steps after its creation
    void on_create() override;

private:
    Timer settle{*this, [this] { ready = true; }};
};

/// A leftover that a room may place: a title text that goes when its first timer runs out.
class o_title_text_snake_circle final : public Instance {
public:
    std::string text;
    int align = 0;  // 0 at scale 1.3, else 1.7
    Timer alarm{*this, [this] { destroy(); }};
    void on_draw(Draw& pen) override;
};

}  // namespace vexo::games::snake_circle
