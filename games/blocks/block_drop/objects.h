#pragma once
// The objects of block drop's four rooms. The board itself is a plain value (board.h) that the play
// controller owns; the pieces and the placed cells are its pictures and its hands.

#include <array>
#include <functional>
#include <string_view>

#include "games/blocks/block_drop/board.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::block_drop {

inline constexpr std::string_view rm_init_blockdrop = "rm_init_blockdrop";
inline constexpr std::string_view rm_menu_blockdrop = "rm_menu_blockdrop";
inline constexpr std::string_view rm_block_no_time = "rm_block_no_time";
inline constexpr std::string_view rm_block_time = "rm_block_time";

inline constexpr Vec2 room_size{720, 1280};
inline constexpr Vec2 tray_anchor{150, 1050};  // blockXpos, blockYpos: slot 0's point; the slots are centred
inline constexpr int tray_slots = 3;
inline constexpr double tray_scale = 0.7;   // cell scale and layout factor of a piece in the tray
inline constexpr double held_scale = 0.65;  // cell scale of a held piece, laid out at full pitch
inline constexpr double reach = 100;        // px from a piece's centre point within which a press takes it
inline constexpr double hover = 155;        // px a held piece's centre hovers above the finger
inline constexpr double fall_on_no_moves = 50;  // px per step
inline constexpr double fall_on_give_up = 60;   // px per step

/// The piece colours, def_color 0 to 4.
inline constexpr std::array<Color, 5> def_color{Color::rgb(255, 82, 82), Color::rgb(140, 158, 255),
                                                Color::rgb(102, 187, 106), Color::rgb(255, 158, 0),
                                                Color::rgb(255, 171, 64)};

constexpr shell::RoundStyle round_style{.panel = shell::PanelLayout::compact,
                                        .celebration = shell::Celebration::plain,
                                        .pulse_rate = 0.05,
                                        .tilt_rate = 0.1};

/// Block drop's own globals.
struct Globals {
    bool juego_time = false;  // the timed mode's clock has started
};
Globals& globals(World& world);

/// The first room's object: on to the mode menu at once; S saves a screenshot, R restarts the collection.
class o_init_blockdrop final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw&) override {}
};

/// A mode button of the menu: frame 0 the untimed mode, frame 1 the timed one. It also draws the logo.
class obj_button_blockdrop final : public Instance {
public:
    static constexpr double pressed_scale = 0.7;
    void on_create() override;
    void on_press(int touch) override;
    void on_step() override;
    void on_release(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

private:
    bool held_ = false;
};

/// A floating block of the menu's decoration.
class obj_deco_blockdrop final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A piece: a shape of the table, in the tray, in the hand or falling away at the end of a round. It draws
/// its own cells; placing it leaves one o_small_blockdrop per cell on the board.
class o_big_blockdrop final : public Instance {
public:
    int b_num = 0;          // its shape
    int color = 0;          // index into def_color
    double cell_scale = 1;  // 0.7 in the tray, 0.65 held
    double layout = 1;      // the pitch factor its cells were last laid out at
    bool clicked = false;   // held
    Vec2 center;            // its centre point, from its origin
    int myI = 0;            // its tray slot
    Vec2 home;              // myX, myY: its origin in the tray

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_step() override;
    void on_release_anywhere(int touch) override;
    void on_draw(Draw& pen) override;

    /// Takes a shape; its cells are drawn from the shape table.
    void scr_create_block_blockdrop(int shape) { b_num = shape; }
    /// Lays the cells out at a pitch factor and recomputes the centre point for it.
    void scr_calc_pos_blockdrop(double factor);
    /// Draws the cells at this scale.
    void scr_scale_blocks_drop(double s) { cell_scale = s; }
    /// A quarter turn clockwise by the rotation map.
    void scr_rotate_blockdrop() { scr_create_block_blockdrop(block_drop::scr_rotate_blockdrop(b_num)); }
    /// Back to the tray at its slot, with the current shape.
    void rest_in_tray(Vec2 anchor = tray_anchor);
    /// Where its k-th cell is drawn.
    Vec2 cell_at(int k) const;
    const Shape& shape() const { return shapes[static_cast<std::size_t>(b_num)]; }
};

/// Deals three pieces into the tray slots from the anchor.
void scr_create_3_blocks_drop(World& world, Vec2 anchor);

/// A cell placed on the board; a cleared one shrinks to its centre for 10 steps and goes.
class o_small_blockdrop final : public Instance {
public:
    static constexpr int vanish_steps = 10;
    static constexpr int board_depth = -50;
    Cell cell;

    void on_create() override;
    void on_draw(Draw& pen) override;
    void start_vanishing() { vanish.start(vanish_steps); }
    bool vanishing() const { return vanish.running(); }

private:
    Timer vanish{*this, [this] { vanished(); }};
    void vanished();
};

/// A rising pop-up for each cleared cell.
class obj_punto_sube final : public shell::PopUp {
public:
    obj_punto_sube();
};

/// The picture that tells that no move is left; it darkens the screen and brings the panel 40 steps later.
class o_no_moves_dialog final : public Instance {
public:
    static constexpr int panel_delay = 40;  // steps
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    Timer end_{*this, [this] { end_round(); }};
    void end_round();
};

/// The board's grid of squares, shaded where a cell covers them. It lies under the placed cells, and stays
/// under the game-over panel while the controller draws its icons, HUD and score display over it.
class BoardGrid final : public Instance {
public:
    static constexpr int grid_depth = 1;  // behind the play controller, which draws at 0 during play
    void on_create() override { depth = grid_depth; }
    void on_draw(Draw& pen) override;
};

/// What the two play controllers share: the board, the dealing, the clearing, the no-moves check, the icons,
/// the HUD and the "HOW TO PLAY" overlay.
class PlayController : public Instance {
public:
    static constexpr int no_moves_every = 15;  // steps
    static constexpr double overlay_rate = 0.015;
    static constexpr double overlay_max = 0.7;

    Board board;
    double overlay_alpha = 0;  // alpha

    void on_create() override;
    void on_step() override;
    void on_press_anywhere(int touch) override;
    void on_draw(Draw& pen) override;

    /// A placed piece's cells join the board, a point each, and the piece goes.
    void scr_place_small_blocks_drop(o_big_blockdrop& piece, Cell origin);
    /// The line clearing: the full lines' cells start vanishing, and each scores as the mode says.
    void clear_matches(const std::function<void()>& score_cell);
    /// A vanished cell leaves the board.
    void cell_gone(Cell c) { board.remove(c); }
    /// The end of the round from the give-up icon or the empty time bar.
    void give_up();
    /// The board's left-top cell origin in this room.
    Vec2 left_top() const { return board_origin(world().room_width()); }
    /// Draws the board's grid squares, darker where a cell covers them.
    void draw_board(Draw& pen);

    shell::Round round{*this, round_style};

protected:
    /// The mode's line clearing, run every step.
    virtual void destroy_matches() = 0;
    /// The timed mode's bar; nothing in the untimed mode.
    virtual void draw_bar(Draw&) {}

private:
    void check_no_moves();
    void draw_overlay(Draw& pen);
    Timer no_moves{*this, [this] { check_no_moves(); }};
};

/// The untimed mode's controller: a cleared cell scores a point.
class o_game_controler final : public PlayController {
protected:
    void destroy_matches() override;
};
/// The untimed mode's line clearing.
void scr_destroy_matches_blockdrop(o_game_controler& controller);

/// The timed mode's controller: a draining time bar that cleared cells fill again.
class o_game_controler_time final : public PlayController {
public:
    static constexpr int full_bar = 2000;        // frames a full bar lasts
    static constexpr int per_cleared_cell = 40;  // frames a cleared cell adds

    int bar_frames = full_bar;  // barra_time = bar_frames / full_bar
    double barra_time() const { return static_cast<double>(bar_frames) / full_bar; }
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;

protected:
    void destroy_matches() override;
    void draw_bar(Draw& pen) override;
};
/// The timed mode's line clearing: no points, and each cleared cell fills the bar.
void scr_destroy_matches_blockdrop_time(o_game_controler_time& controller);

}  // namespace vexo::games::block_drop
