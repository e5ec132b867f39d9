/*
 * Runs the block puzzle from its menu to the end of a round. A menu button opens one of two play
 * rooms, whose controller owns the board, deals the pieces and clears lines on its steps. Pieces
 * look up that controller when released; one that fits is replaced by single-cell objects, and the
 * rest go back to the tray. Cleared cells shrink first and only then free their board squares, so
 * board and pictures change together. A round ends through the no-moves dialog, the give-up icon
 * or an empty time bar.
 */
#include "games/blocks/block_drop/objects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/block_drop.h"
#include "assets/shell_common.h"
#include "shell/round/panel.h"
#include "shell/startup/saves.h"
#include "shell/state.h"

namespace vexo::games::block_drop {

namespace art = assets::block_drop;
namespace common = assets::shell_common;

namespace {

constexpr double room_centre_x = room_size.x / 2;
constexpr double room_centre_y = room_size.y / 2;
constexpr std::string_view tutorial_section = "Turn Left";  // the mark block drop writes on every press
constexpr Rect back_icon{16, 20, 80, 110};                  // room px
constexpr Rect give_up_icon{608, 0, 720, 100};
constexpr Vec2 shade_probe{26,
                           26};  // px from a grid square's origin: the point a cell must cover to shade it
constexpr double line_sound_gain = 0.35;  // eleven at once
// The widest a HUD number is drawn: its far edge, one and a half widths from the cup's side, then stays
// 16 px clear of the corner icons.
constexpr double hud_number_width = 136;

bool piece_held(World& world) {
    bool held = false;
    world.each<o_big_blockdrop>([&](o_big_blockdrop& p) { held = held || p.clicked; });
    return held;
}

// Pieces that are not held never set their own position while stepping, so this speed alone
// carries them off the screen.
void drop_pieces(World& world, double speed) {
    world.each<o_big_blockdrop>([&](o_big_blockdrop& p) { p.set_vspeed(speed); });
}

}  // namespace

Globals& globals(World& world) { return world.state<Globals>(); }

// ---- The first room and the menu -------------------------------------------------------------------

void o_init_blockdrop::on_create() {
    globals(world()) = {};
    shell::shell(*this).best_score = false;
}

void o_init_blockdrop::on_step() { world().goto_room(rm_menu_blockdrop); }

void o_init_blockdrop::on_key_press(Key key) {
    if (key == Key::backspace) shell::answer_back_key(world(), round_style);
    if (key == Key::r) world().restart_game();
    if (key == Key::s && world().ports().screen)
        world().ports().screen->save_screen(std::to_string(rng().integer(0, 9'999'999)) + ".png",
                                            std::nullopt);
}

void obj_button_blockdrop::on_create() {
    sprite = &art::spr_button_blockdrop;
    frame_speed = 0;
    depth = -10;
}

void obj_button_blockdrop::on_press(int) {
    held_ = true;
    scale = {pressed_scale, pressed_scale};
    audio().play(common::snd_bubble);
}

void obj_button_blockdrop::on_step() {
    // Lifting the finger or sliding off the button restores its size. Sliding back on does not
    // shrink it again, because only a new press sets held_.
    if (held_ && (!input().touch(0).down || !contains_point(world().pointer()))) {
        held_ = false;
        scale = {1, 1};
    }
}

void obj_button_blockdrop::on_release(int) {
    world().goto_room(frame_index() == 0 ? rm_block_no_time : rm_block_time);
}

void obj_button_blockdrop::on_key_press(Key key) {
    // The menu room has no controller: its first button answers the back key for it.
    if (key == Key::backspace && frame_index() == 0) shell::answer_back_key(world(), round_style);
}

// Each button runs this, so with two in the menu v_time grows by 2 a frame and the logo pulses at
// 0.12 radians a frame. Another button would quicken the pulse.
void obj_button_blockdrop::on_draw(Draw& pen) {
    draw_self(pen);
    shell::Shell& s = shell::shell(*this);
    const double pulse = 0.06 * std::sin(0.06 * s.v_time) + 1;
    pen.sprite(art::spr_logo_blockdrop, 0, {room_centre_x, 327}, {pulse, pulse});
    s.v_time += 1;
}

void obj_deco_blockdrop::on_create() {
    sprite = &art::spr_deco_blockdrop;
    frame_speed = 0;
}

// The phase is xstart taken as radians, so two blocks with the same x would bob in step. A full
// bob takes about 209 steps.
void obj_deco_blockdrop::on_step() {
    // A slow bob, each block at its own phase.
    y = ystart + 8 * std::sin(0.03 * static_cast<double>(step_count()) + xstart);
}

// ---- Pieces ----------------------------------------------------------------------------------------

void o_big_blockdrop::on_create() {
    color = rng().integer(0, static_cast<int>(def_color.size()) - 1);
    scr_create_block_blockdrop(rng().integer(0, shape_count - 1));
    depth = -100;
}

// Spacing follows layout, not cell_scale. With the pitch of 57, neighbouring cells lie 57 px apart
// at layout 1 and 39.9 px apart at 0.7.
Vec2 o_big_blockdrop::cell_at(int k) const {
    const Cell d = shape().offsets()[static_cast<std::size_t>(k)];
    return position() + Vec2{d.col * 1.0, d.row * 1.0} * (pitch * layout);
}

// The two fields must change together: pressing, dragging and resting all place the piece through
// center, which is right only for the layout and shape it was computed from.
void o_big_blockdrop::scr_calc_pos_blockdrop(double factor) {
    layout = factor;
    center = scr_calc_center_blockdrop(b_num, factor);
}

void o_big_blockdrop::rest_in_tray(Vec2 anchor) {
    clicked = false;
    scr_scale_blocks_drop(tray_scale);
    // This has to come before home is worked out, since home subtracts the center computed here.
    scr_calc_pos_blockdrop(tray_scale);
    // The slots are centred across the room; the piece's centre point lies on its slot's point.
    const double slot_gap = (world().room_width() - 2 * anchor.x) / 2;
    // In a room 720 wide with the anchor at x 150 the gap is (720 - 300) / 2 = 210, which puts the
    // slots at 150, 360 and 570. The division by 2 counts the gaps between three slots, so it
    // depends on tray_slots.
    home = Vec2{anchor.x + myI * slot_gap, anchor.y} - center;
    set_position(home);
}

void scr_create_3_blocks_drop(World& world, Vec2 anchor) {
    for (int i = 0; i < tray_slots; ++i) {
        // The piece waits far outside the room until rest_in_tray gives it a place, and that call
        // needs myI set first.
        auto& piece = world.create<o_big_blockdrop>(-2000.0, -2000.0);
        piece.myI = i;
        piece.rest_in_tray(anchor);
    }
}

void o_big_blockdrop::on_press_anywhere(int touch) {
    // Every piece hears every press and tests its own distance. Resting centres are 210 px apart
    // and reach is 100, so a press can take at most one piece from the tray.
    if (point_distance(world().touch_position(touch), position() + center) >= reach) return;
    // Letting go of all the others first keeps at most one piece held, which piece_held and the
    // dragging rely on.
    world().each<o_big_blockdrop>([](o_big_blockdrop& p) { p.clicked = false; });
    clicked = true;
    scr_scale_blocks_drop(held_scale);
    scr_calc_pos_blockdrop(1);
    audio().play(common::snd_coin);
}

void o_big_blockdrop::on_step() {
    if (!clicked) {
        // A loose piece uses its drawing scale as its layout too, so its cells keep the same
        // relative spacing as on the board.
        scr_calc_pos_blockdrop(cell_scale);
        return;
    }
    // A held piece is laid out at full pitch although its cells are drawn at 0.65, so its cells
    // line up with the board squares it would fill.
    scr_calc_pos_blockdrop(1);
    set_position(world().pointer() - center - Vec2{0, hover});
}

// Tries the board first, then the turn, then the tray. The turn measures from the piece's origin
// to home, not from the finger: once a step has moved the piece, its centre hangs 155 px above the
// finger.
void o_big_blockdrop::on_release_anywhere(int) {
    if (!clicked) return;
    auto* controller = world().first<PlayController>();
    if (controller) {
        // The origin goes to the nearest square. With the board at (49, 224), an origin at (77.5,
        // 252.4) gives column 1, row 0, as exactly half a pitch rounds onward.
        const Cell origin = snap(position(), controller->left_top());
        if (controller->board.scr_can_be_placed_check_blockdrop(b_num, origin)) {
            controller->scr_place_small_blocks_drop(*this, origin);
            audio().play(common::snd_espada_suelta);
            // The piece has been destroyed by the placement, so it must not go on to the turn and
            // the tray.
            return;
        }
    }
    // Dropped back on its own slot, a piece turns a quarter turn clockwise.
    if (point_distance(position(), home) < reach) scr_rotate_blockdrop();
    // This follows the turn because center and home must be computed for the new shape.
    rest_in_tray();
}

void o_big_blockdrop::on_draw(Draw& pen) {
    for (int k = 0; k < shape().count; ++k)
        pen.sprite(art::spr_small_blockdrop, 0, cell_at(k), {cell_scale, cell_scale}, 0,
                   def_color[static_cast<std::size_t>(color)]);
}

// ---- Cells on the board ----------------------------------------------------------------------------

void o_small_blockdrop::on_create() {
    sprite = &art::spr_small_blockdrop;
    frame_speed = 0;
    depth = board_depth;
}

// Runs when the vanish timer ends. Until then the square still counts as taken on the board, so no
// piece can be placed under a shrinking cell.
void o_small_blockdrop::vanished() {
    if (auto* controller = world().first<PlayController>()) controller->cell_gone(cell);
    destroy();
}

void o_small_blockdrop::on_draw(Draw& pen) {
    double s = 1;
    if (vanish.running()) s = static_cast<double>(vanish.remaining()) / vanish_steps;
    // Moving by half of the lost size keeps the cell centred. With 5 of 10 steps left, s is 0.5
    // and the picture shifts by a quarter of its size.
    const Vec2 shrink = sprite->size * ((1 - s) / 2);
    pen.sprite(*sprite, 0, position() + shrink, {s, s}, 0, tint, alpha);
}

obj_punto_sube::obj_punto_sube()
    : PopUp({.sprite = &art::spr_punto_sube_blockdrop,
             .start_scale = 0.1,
             .growth = 0.03,
             .full_scale = 100,
             .fade_after = 0,
             .fade = 0.04,
             .velocity = {0, -15},
             .depth = -150}) {}

// ---- The no-moves dialog ---------------------------------------------------------------------------

void o_no_moves_dialog::on_create() {
    sprite = &art::spr_no_moves_blockdrop;
    frame_speed = 0;
    scale = {0.1, 0.1};
    depth = -200;
    end_.start(panel_delay);
}

void o_no_moves_dialog::on_step() {
    // The picture grows through 0.3 and 0.5 to 0.7 in three steps, then stays there.
    const double s = std::min(scale.x + 0.2, 0.7);
    scale = {s, s};
}

void o_no_moves_dialog::on_draw(Draw& pen) {
    pen.rect({0, 0, 900, 1600}, colors::black, 0.5);
    draw_self(pen);
}

void o_no_moves_dialog::end_round() {
    shell::end_round(world(), round_style, position());
    destroy();
}

// ---- The play controllers --------------------------------------------------------------------------

void BoardGrid::on_draw(Draw& pen) {
    if (auto* controller = world().first<PlayController>()) controller->draw_board(pen);
}

void PlayController::on_create() {
    world().create<BoardGrid>(position());
    globals(world()).juego_time = false;
    scr_create_3_blocks_drop(world(), tray_anchor);
    no_moves.start(no_moves_every);
}

void PlayController::on_step() {
    // A new hand is dealt only when no piece is left, not each time a slot empties.
    if (!world().exists<o_big_blockdrop>()) scr_create_3_blocks_drop(world(), tray_anchor);
    destroy_matches();
}

// The caller must already have checked that the piece fits at origin. Both modes score here, one
// point a cell, and in the timed mode this is the only place where cells earn points.
void PlayController::scr_place_small_blocks_drop(o_big_blockdrop& piece, Cell origin) {
    const Vec2 lt = left_top();
    for (Cell c : board.place(piece.b_num, origin)) {
        auto& cell = world().create<o_small_blockdrop>(cell_origin(lt, c));
        cell.cell = c;
        cell.tint = def_color[static_cast<std::size_t>(piece.color)];
        round.add_points(1);
    }
    piece.destroy();
}

void PlayController::clear_matches(const std::function<void()>& score_cell) {
    // While a piece is held, full lines stay as they are; a later step clears them.
    if (piece_held(world())) return;
    // The board marks these cells as vanishing, so the lines are not returned again on the next
    // step and pay only once.
    const std::vector<Line> lines = board.clear_full_lines();
    const Vec2 lt = left_top();
    for (const Line& line : lines) {
        // All the pop-ups of a line rise from the middle of its last cell.
        const Vec2 pop_at = cell_origin(lt, line.last()) + Vec2{pitch / 2, pitch / 2};
        for (int k = 0; k < board_cells; ++k) {
            const Cell c = line.cell(k);
            world().each<o_small_blockdrop>([&](o_small_blockdrop& cell) {
                if (cell.cell == c) cell.start_vanishing();
            });
            // Scoring goes by line, not by distinct cell: a column and a row cleared together pay
            // 22 times for 21 cells, the crossing one twice.
            score_cell();
            world().create<obj_punto_sube>(pop_at);
            audio().play(common::snd_coin2, false, line_sound_gain);
        }
    }
}

void PlayController::check_no_moves() {
    std::vector<int> tray;
    world().each<o_big_blockdrop>([&](o_big_blockdrop& p) { tray.push_back(p.b_num); });
    // The tray can be empty between the last placement and the next deal. The check counts an
    // empty tray as having no move, so without the first test the round would end there.
    if (!tray.empty() && scr_no_more_moves_check_blockdrop(board, tray, piece_held(world()))) {
        world().create<o_no_moves_dialog>(world().view().centre());
        drop_pieces(world(), fall_on_no_moves);
        // Leaving without restarting the timer stops further checks, so a second dialog is not
        // created.
        return;
    }
    no_moves.start(no_moves_every);
}

void PlayController::on_press_anywhere(int) {
    shell::Shell& s = shell::shell(*this);
    s.block1111 = true;
    shell::write_tutorial_mark(world(), tutorial_section);
}

void PlayController::give_up() {
    if (shell::shell(*this).reloj_activo != shell::AdFree::ran_out) drop_pieces(world(), fall_on_give_up);
    round.end();
}

void PlayController::draw_board(Draw& pen) {
    const Vec2 lt = left_top();
    std::vector<Rect> hand;
    world().each<o_big_blockdrop>([&](o_big_blockdrop& p) {
        for (int k = 0; k < p.shape().count; ++k)
            hand.push_back(Rect::from_size(p.cell_at(k), art::spr_small_blockdrop.size * p.cell_scale));
    });
    for (int i = 0; i < board_cells; ++i)
        for (int j = 0; j < board_cells; ++j) {
            const Vec2 at = cell_origin(lt, {i, j});
            // Squares are shaded by the drawn rectangles of the cells, not by snap, so the shading
            // is a picture of the piece's position and does not decide where it lands.
            const Vec2 probe = at + shade_probe;
            const bool covered = board.occupied({i, j}) ||
                                 std::ranges::any_of(hand, [&](const Rect& r) { return r.contains(probe); });
            pen.sprite(art::spr_blockdrop, 0, at, {1, 1}, 0, colors::black, covered ? 0.3 : 0.1);
        }
}

void PlayController::on_draw(Draw& pen) {
    shell::Shell& s = shell::shell(*this);
    if (!s.game_over) {
        // v_time advances again further down until the end is shown, so during play it grows by 2
        // a frame and the cup pulses at 0.2 radians a frame.
        s.v_time += 1;
        if (input().touch(0).pressed) {
            const Vec2 at = world().touch_position(0);
            if (back_icon.contains(at)) world().goto_room(rm_menu_blockdrop);
            if (give_up_icon.contains(at)) give_up();
        }
    }
    pen.sprite(art::spr_atras_blockdrop, 0, {50, 50});
    pen.sprite(art::spr_atras_blockdrop, 1, {670, 50});
    const double cup = 0.05 * std::sin(0.1 * s.v_time) + 1;
    pen.sprite(art::s_cup_blockdrop, 0, {room_centre_x, 100}, {cup, cup});
    draw_bar(pen);

    // The best to the left of the cup and the score to its right, each centred its own width away. A long
    // number is drawn smaller, so that it keeps clear of the back and give-up icons at the corners.
    auto hud_number = [&](const std::string& digits, Color color, double side) {
        TextStyle text{.font = &common::font2, .halign = HAlign::centre, .color = color};
        const Vec2 size = Draw::text_size(digits, text);
        // A number 272 px wide gets k = 0.5 and w = 136. Its centre then lies 186 px from the
        // room's middle and its far edge 254 px.
        const double k = std::min(1.0, hud_number_width / size.x);
        text.scale = {k, k};
        const double w = size.x * k;
        pen.text({room_centre_x + side * (50 + w), 70 + size.y * (1 - k) / 2}, digits, text);
    };
    hud_number(shell::score_text(s.best()), def_color[1], -1);
    hud_number(shell::score_text(s.score()), def_color[3], 1);

    // The end-of-round display adds its own frame to v_time.
    if (!round.showing_end()) s.v_time += 1;
    round.draw(pen);
    draw_overlay(pen);
}

void PlayController::draw_overlay(Draw& pen) {
    // Rises even when the overlay is not drawn, and reaches 0.7 on the 47th frame.
    overlay_alpha = std::min(overlay_alpha + overlay_rate, overlay_max);
    if (shell::shell(*this).block1111) return;
    pen.rect({0, 0, 900, 1600}, colors::black, overlay_alpha);
    TextStyle text{.font = &common::fnt_marcadore_best, .halign = HAlign::centre};
    text.scale = {0.6, 0.6};
    pen.text({room_centre_x, 250}, "HOW TO PLAY", text);
    text.scale = {0.4, 0.4};
    pen.text({room_centre_x, 450}, "NEW FUNCTION!!", text);
    pen.sprite(art::spr_block1111_tuto, 0, {room_centre_x - 10, room_centre_y + 150});
}

void o_game_controler_time::on_press_anywhere(int touch) {
    PlayController::on_press_anywhere(touch);
    globals(world()).juego_time = true;  // the first press starts the clock
}

void o_game_controler_time::on_key_press(Key key) {
    if (key == Key::up) globals(world()).juego_time = true;
}

void scr_destroy_matches_blockdrop(o_game_controler& controller) {
    controller.clear_matches([&] { controller.round.add_points(1); });
}

void o_game_controler::destroy_matches() { scr_destroy_matches_blockdrop(*this); }

// A line of 11 cells adds 440 frames, 22% of a full bar. The sum may pass full_bar here; draw_bar
// cuts it back.
void scr_destroy_matches_blockdrop_time(o_game_controler_time& controller) {
    controller.clear_matches([&] { controller.bar_frames += o_game_controler_time::per_cleared_cell; });
}

void o_game_controler_time::destroy_matches() { scr_destroy_matches_blockdrop_time(*this); }

// Drawing also runs the clock: one frame is taken off per draw once juego_time is set, and before
// that the full bar is shown unchanged.
void o_game_controler_time::draw_bar(Draw& pen) {
    bar_frames = std::min(bar_frames, full_bar);
    if (round.showing_end()) bar_frames = 0;
    if (!globals(world()).juego_time) {
        pen.sprite(art::spr_time_blockdrop, 0, {52, 190});
        return;
    }
    bar_frames -= 1;
    // The count can be -1 at this point, and the lower limit keeps the bar from being drawn with a
    // negative width.
    pen.sprite(art::spr_time_blockdrop, 0, {52, 190}, {std::max(barra_time(), 0.0), 1});
    if (bar_frames <= 0) {
        bar_frames = 0;
        give_up();
    }
}

}  // namespace vexo::games::block_drop
