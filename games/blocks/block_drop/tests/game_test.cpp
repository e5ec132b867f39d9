// Block drop in its rooms: the drag, the placement, the turn on the slot, the clearing and its points in
// both modes, the end of a round by no moves, the give-up icon and the time bar, and the way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/block_drop.h"
#include "assets/shell_common.h"
#include "assets/shell_round.h"
#include "games/blocks/block_drop/block_drop.h"
#include "games/blocks/block_drop/objects.h"
#include "runtime/world.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::block_drop {
namespace {

using Kind = InputEvent::Kind;
class BlockDropTest : public ::testing::Test, public shell::GameHarness {
protected:
    BlockDropTest() : GameHarness({add_rooms, tile, room_name}) {}

    shell::Shell& state() { return shell::shell(world()); }
    PlayController& controller() { return the<PlayController>(); }
    void touch(Kind kind, Vec2 room_at) {
        world().step({{.kind = kind, .position = world().to_screen(room_at)}});
    }
    void tap(Vec2 room_at) {
        touch(Kind::touch_down, room_at);
        touch(Kind::touch_up, room_at);
    }
    /// Enters a play room with the overlay already dismissed, as on a second visit.
    void open_play(std::string_view room) {
        state().block1111 = true;
        enter(room);
    }
    o_big_blockdrop& piece(int slot) {
        o_big_blockdrop* found = nullptr;
        world().each<o_big_blockdrop>([&](o_big_blockdrop& p) {
            if (p.myI == slot) found = &p;
        });
        if (!found) throw std::runtime_error("no piece in that slot");
        return *found;
    }
    /// Gives a tray piece another shape, laid out in its slot.
    o_big_blockdrop& set_shape(int slot, int shape) {
        o_big_blockdrop& p = piece(slot);
        p.b_num = shape;
        p.rest_in_tray();
        return p;
    }
    /// Takes a tray piece and lets go of it with its origin at `origin` (room px).
    void drop(int slot, Vec2 origin) {
        o_big_blockdrop& p = piece(slot);
        touch(Kind::touch_down, p.position() + p.center);
        const Vec2 finger = origin + p.center + Vec2{0, hover};  // the centre is the held one from here
        touch(Kind::touch_move, finger);
        touch(Kind::touch_up, finger);
    }
    Vec2 origin_of(Cell c) { return cell_origin(controller().left_top(), c); }
    /// Puts placed cells on the board, as earlier pieces would have.
    void fill(const std::vector<Cell>& cells) {
        for (Cell c : cells) {
            controller().board.put(c, CellState::placed);
            world().create<o_small_blockdrop>(origin_of(c)).cell = c;
        }
    }
};

TEST_F(BlockDropTest, TheTileGoesThroughTheMenuToEitherMode) {
    state().best_score = true;
    enter(rm_init_blockdrop);
    EXPECT_FALSE(state().best_score);
    steps(1);
    ASSERT_EQ(world().room_name(), rm_menu_blockdrop);
    for (auto [frame, room] : {std::pair{0, rm_block_no_time}, std::pair{1, rm_block_time}}) {
        world().goto_room(rm_menu_blockdrop);
        steps(1);
        obj_button_blockdrop* button = nullptr;
        world().each<obj_button_blockdrop>([&, wanted = frame](obj_button_blockdrop& b) {
            if (b.frame_index() == wanted) button = &b;
        });
        ASSERT_NE(button, nullptr);
        sounds();
        touch(Kind::touch_down, button->position());
        EXPECT_EQ(button->scale.x, obj_button_blockdrop::pressed_scale);
        EXPECT_EQ(sounds(), std::vector<std::string>{"snd_bubble"});
        touch(Kind::touch_up, button->position());
        EXPECT_EQ(world().room_name(), room);
        EXPECT_EQ(world().count<o_big_blockdrop>(), 3);
    }
}

TEST_F(BlockDropTest, PiecesAreDealtCentredOnTheirSlots) {
    open_play(rm_block_no_time);
    for (int slot = 0; slot < tray_slots; ++slot) {
        const o_big_blockdrop& p = piece(slot);
        EXPECT_NEAR((p.position() + p.center).x, 150 + 210 * slot, 1e-9);
        EXPECT_NEAR((p.position() + p.center).y, 1050, 1e-9);
        EXPECT_EQ(p.cell_scale, tray_scale);
    }
}

TEST_F(BlockDropTest, APieceIsPlacedWhereItSnapsAndScoresItsCells) {
    open_play(rm_block_no_time);
    set_shape(0, 13);
    sounds();
    // Half a pitch to the right of cell (2, 3): it snaps one cell on.
    drop(0, origin_of({2, 3}) + Vec2{28.5, 0});
    EXPECT_EQ(state().score(), 5);
    for (int col = 3; col < 8; ++col) EXPECT_EQ(controller().board.at({col, 3}), CellState::placed) << col;
    EXPECT_EQ(world().count<o_small_blockdrop>(), 5);
    EXPECT_EQ(world().count<o_big_blockdrop>(), 2);
    const auto heard = sounds();
    EXPECT_EQ(heard.front(), "snd_coin") << "taking a piece";
    EXPECT_EQ(heard.back(), "snd_espada_suelta") << "placing it";
}

TEST_F(BlockDropTest, APieceLetGoOnItsSlotTurnsAndElsewhereGoesHome) {
    open_play(rm_block_no_time);
    struct Case {
        int shape, turned;
    };
    for (const Case c : {Case{5, 8}, Case{14, 17}, Case{12, 13}, Case{9, 9}}) {
        o_big_blockdrop& p = set_shape(1, c.shape);
        drop(1, p.home);
        EXPECT_EQ(piece(1).b_num, c.turned);
        EXPECT_FALSE(piece(1).clicked);
        EXPECT_NEAR((piece(1).position() + piece(1).center).x, 360, 1e-9) << "centred on its slot again";
        EXPECT_NEAR((piece(1).position() + piece(1).center).y, 1050, 1e-9);
    }
    o_big_blockdrop& p = set_shape(1, 5);
    const Vec2 home = p.home;
    drop(1, home + Vec2{250, 0});  // beside the board and far from home
    EXPECT_EQ(piece(1).b_num, 5);
    EXPECT_EQ(piece(1).position(), home);
    // A press farther than 100 px from every piece takes none.
    touch(Kind::touch_down, {360, 1180});
    world().each<o_big_blockdrop>([](o_big_blockdrop& q) { EXPECT_FALSE(q.clicked); });
}

TEST_F(BlockDropTest, AFullLineScoresElevenUntimedAndFillsTheBarTimed) {
    for (std::string_view room : {rm_block_no_time, rm_block_time}) {
        SCOPED_TRACE(room);
        state().score() = 0;
        open_play(room);
        std::vector<Cell> column;
        for (int row = 0; row < 9; ++row) column.push_back({4, row});
        fill(column);
        set_shape(2, 2);
        auto* timed = world().first<o_game_controler_time>();
        if (timed) timed->bar_frames = 1000;
        const int bar_before = timed ? timed->bar_frames : 0;
        drop(2, origin_of({4, 9}));
        const bool is_timed = timed != nullptr;
        EXPECT_EQ(state().score(), is_timed ? 2 : 2 + 11);
        EXPECT_EQ(world().count<obj_punto_sube>(), 11);
        if (timed) {
            EXPECT_EQ(timed->bar_frames, bar_before + 440 - 3) << "three frames drained meanwhile";
        }
        EXPECT_EQ(controller().board.at({4, 0}), CellState::vanishing);
        steps(10);
        EXPECT_EQ(controller().board.at({4, 0}), CellState::empty) << "gone 10 steps after the clearing";
        EXPECT_EQ(world().count<o_small_blockdrop>(), 0);
    }
}

TEST_F(BlockDropTest, ARowAndAColumnScoreTwentyTwoButWithColumnZeroOnlyTheColumnClears) {
    open_play(rm_block_no_time);
    std::vector<Cell> cells;
    for (int row = 0; row < 9; ++row) cells.push_back({3, row});
    for (int col = 0; col < board_cells; ++col)
        if (col != 3 && col != 4) cells.push_back({col, 10});
    fill(cells);
    set_shape(0, 5);  // (0,0) (0,1) (1,1): completes column 3 at rows 9, 10 and row 10 at columns 3, 4
    drop(0, origin_of({3, 9}));
    EXPECT_EQ(state().score(), 3 + 22);
    steps(10);
    EXPECT_EQ(controller().board.at({8, 10}), CellState::empty) << "the row cleared too";

    open_play(rm_block_no_time);
    state().score() = 0;
    cells.clear();
    for (int row = 0; row < 9; ++row) cells.push_back({0, row});
    for (int col = 2; col < board_cells; ++col) cells.push_back({col, 10});
    fill(cells);
    set_shape(0, 5);  // completes column 0 at rows 9, 10 and row 10 at columns 0, 1
    drop(0, origin_of({0, 9}));
    EXPECT_EQ(state().score(), 3 + 11);
    steps(10);
    EXPECT_EQ(controller().board.at({0, 4}), CellState::empty);
    EXPECT_EQ(controller().board.at({5, 10}), CellState::placed) << "the row stays, one cell short";
}

TEST_F(BlockDropTest, NoLineClearsWhileAPieceIsHeld) {
    open_play(rm_block_no_time);
    std::vector<Cell> row;
    for (int col = 0; col < board_cells; ++col) row.push_back({col, 6});
    fill(row);
    o_big_blockdrop& p = piece(0);
    touch(Kind::touch_down, p.position() + p.center);
    steps(3);
    EXPECT_EQ(controller().board.at({3, 6}), CellState::placed);
    touch(Kind::touch_up, {360, 1200});
    EXPECT_EQ(controller().board.at({3, 6}), CellState::vanishing);
}

TEST_F(BlockDropTest, ABoardWhereNothingFitsEndsTheRoundThroughTheDialog) {
    open_play(rm_block_no_time);
    std::vector<Cell> all;
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row)
            if ((col + row) % 2 == 0) all.push_back({col, row});
    fill(all);  // a chequer: only single cells fit
    for (int slot = 0; slot < tray_slots; ++slot) set_shape(slot, 9);
    steps(15);
    ASSERT_TRUE(world().exists<o_no_moves_dialog>());
    world().each<o_big_blockdrop>([](o_big_blockdrop& q) { EXPECT_EQ(q.vspeed(), fall_on_no_moves); });
    steps(38);  // the room has run one step since it was entered
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    steps(1);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(state().game_over);
    EXPECT_EQ(state().option_room, shell::PanelLayout::compact);
    EXPECT_FALSE(world().exists<o_no_moves_dialog>());
}

TEST_F(BlockDropTest, OnlyATurnedFormFittingKeepsTheRoundGoing) {
    open_play(rm_block_no_time);
    std::vector<Cell> all;
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row)
            if (!(col == 10 && row < 5) && (col + row) % 2 == 0) all.push_back({col, row});
    for (int row = 0; row < board_cells; ++row)
        for (int col = 0; col < board_cells; ++col)
            if ((col + row) % 2 == 1 && !(col == 10 && row < 5)) all.push_back({col, row});
    fill(all);
    set_shape(0, 13);
    set_shape(1, 18);
    set_shape(2, 18);
    steps(60);
    EXPECT_FALSE(world().exists<o_no_moves_dialog>());
    EXPECT_EQ(piece(0).b_num, 13) << "the check leaves the piece as it was";
}

TEST_F(BlockDropTest, TheTimedClockWaitsForTheFirstPressAndAnEmptyBarEndsTheRound) {
    open_play(rm_block_time);
    auto& timed = the<o_game_controler_time>();
    steps(100);
    EXPECT_EQ(timed.bar_frames, o_game_controler_time::full_bar);
    tap({360, 600});
    EXPECT_TRUE(globals(world()).juego_time);
    steps(1990);
    EXPECT_FALSE(state().game_over);
    steps(20);
    EXPECT_TRUE(state().game_over);
    world().each<o_big_blockdrop>([](o_big_blockdrop& q) { EXPECT_EQ(q.vspeed(), fall_on_give_up); });
    steps(15);
    ASSERT_TRUE(shell::panel_up(world()));
    // Restart: the same room, a fresh board and a full bar that waits again.
    shell::restart_from_panel(world());
    steps(1);
    EXPECT_EQ(world().room_name(), rm_block_time);
    EXPECT_FALSE(state().game_over);
    EXPECT_EQ(the<o_game_controler_time>().bar_frames, o_game_controler_time::full_bar);
    EXPECT_FALSE(globals(world()).juego_time);
    // The Up key starts the clock too.
    world().step({{.kind = Kind::key_down, .key = Key::up}});
    EXPECT_TRUE(globals(world()).juego_time);
}

TEST_F(BlockDropTest, TheIconsGiveUpOrGoBackToTheMenuKeepingTheScore) {
    open_play(rm_block_no_time);
    state().score() = 7;
    tap({40, 60});
    EXPECT_EQ(world().room_name(), rm_menu_blockdrop);
    EXPECT_EQ(state().score(), 7) << "the back icon keeps the running score";
    world().goto_room(rm_block_no_time);
    steps(1);
    tap({680, 40});
    EXPECT_TRUE(state().game_over);
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());

    // With the ad-free time run out, the give-up icon leads to the time-up room without a panel.
    world().goto_room(rm_block_no_time);
    steps(1);
    state().reloj_activo = shell::AdFree::ran_out;
    tap({680, 40});
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
}

// The panel and its darkening cover the board: its grid squares, placed cells and pieces all come before
// the score card in the frame, and only what the controller draws in front of the panel (its icons and the
// end-of-round display) comes after it.
TEST_F(BlockDropTest, ThePanelCoversTheBoardAndTheIconsStayInFront) {
    namespace art = assets::block_drop;
    open_play(rm_block_no_time);
    fill({{0, 0}, {1, 0}, {5, 5}});
    tap({680, 40});
    steps(20);
    ASSERT_TRUE(shell::panel_up(world()));
    const auto& batches = world().draw_list().batches;
    auto first = [&](const SpriteDef& sprite) {
        for (std::size_t i = 0; i < batches.size(); ++i)
            if (batches[i].sprite == &sprite) return static_cast<long>(i);
        return -1L;
    };
    auto last = [&](const SpriteDef& sprite) {
        long found = -1;
        for (std::size_t i = 0; i < batches.size(); ++i)
            if (batches[i].sprite == &sprite) found = static_cast<long>(i);
        return found;
    };
    const long card = first(assets::shell_round::spr_best_score);
    ASSERT_GE(card, 0);
    for (const SpriteDef* board : {&art::spr_blockdrop, &art::spr_small_blockdrop}) {
        ASSERT_GE(last(*board), 0) << board->name;
        EXPECT_LT(last(*board), card) << board->name << " shows through the panel";
    }
    EXPECT_GT(last(art::spr_atras_blockdrop), card) << "the icons stay over the panel";
}

// However long the best and the score grow, the numbers beside the cup keep clear of the back and give-up
// icons in the corners (room x 0 to 100 and 620 to 720).
TEST_F(BlockDropTest, TheHudNumbersKeepClearOfTheCornerIcons) {
    for (const double value : {7.0, 3280.0, 22299.0, 222999.0, 9876543.0}) {
        open_play(rm_block_no_time);
        state().mejor_score[static_cast<std::size_t>(tile)] = value;
        state().score() = value;
        steps(1);
        float x0 = 1e9F, x1 = -1e9F;
        for (const Batch& b : world().draw_list().batches)
            if (b.font == &assets::shell_common::font2)
                for (const Vertex& v : b.vertices) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        const double k = 900.0 / room_size.x;  // screen px per room px
        EXPECT_GE(x0, 100 * k) << value;
        EXPECT_LE(x1, 620 * k) << value;
    }
}

TEST_F(BlockDropTest, EveryPressMarksTheOverlaySeenAndWritesTheTutorialKey) {
    enter(rm_block_no_time);
    EXPECT_FALSE(state().block1111);
    steps(5);
    EXPECT_FALSE(world().draw_list().texts.empty());
    EXPECT_EQ(world().draw_list().texts.back(), "NEW FUNCTION!!");
    tap({360, 600});
    EXPECT_TRUE(state().block1111);
    steps(1);
    EXPECT_NE(world().draw_list().texts.back(), "NEW FUNCTION!!");
    world().goto_room(shell::room_names::launcher);
    steps(1);
    std::ifstream file(save_directory() / "tutoriales.ini");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("[Turn Left]"), std::string::npos) << text.str();
}

TEST_F(BlockDropTest, TheBackKeyLeavesForTheLauncherFromEveryRoom) {
    for (std::string_view room : {rm_menu_blockdrop, rm_block_no_time, rm_block_time}) {
        SCOPED_TRACE(room);
        open_play(room);
        state().score() = 4;
        world().step({{.kind = Kind::key_down, .key = Key::backspace}});
        world().step({{.kind = Kind::key_up, .key = Key::backspace}});
        EXPECT_EQ(world().room_name(), shell::room_names::launcher);
        EXPECT_EQ(state().score(), 0);
    }
}

}  // namespace
}  // namespace vexo::games::block_drop
