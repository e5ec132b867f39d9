// The board value: the shape table and its turns, the snapping, the fit test, the full lines and the
// no-moves check.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "games/blocks/block_drop/board.h"

namespace vexo::games::block_drop {
namespace {

/// Fills every cell but the given ones.
Board full_but(const std::vector<Cell>& free) {
    Board b;
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row)
            if (std::ranges::find(free, Cell{col, row}) == free.end()) b.put({col, row}, CellState::placed);
    return b;
}

std::set<std::pair<int, int>> cell_set(int shape) {
    std::set<std::pair<int, int>> s;
    for (Cell c : shapes[static_cast<std::size_t>(shape)].offsets()) s.insert({c.col, c.row});
    return s;
}

TEST(BoardTest, TheBoardAndAPiecesCentreLieWhereTheGeometryPutsThem) {
    EXPECT_EQ(board_origin(720), (Vec2{49, 224}));
    EXPECT_EQ(pitch, 57);
    EXPECT_EQ(cell_origin(board_origin(720), {10, 10}), (Vec2{619, 794}));
    // The centre point scales the cells' spread by the layout, but not its half pitch.
    EXPECT_EQ(scr_calc_center_blockdrop(0, 0.7), (Vec2{28.5, 28.5}));
    EXPECT_NEAR(scr_calc_center_blockdrop(18, 0.7).x, 57 * 0.7 + 28.5, 1e-9);
    EXPECT_NEAR(scr_calc_center_blockdrop(5, 1).y, 57 * 2.0 / 3 + 28.5, 1e-9);
}

TEST(BoardTest, EveryTurnIsAQuarterTurnClockwiseAndFourComeBack) {
    for (int s = 0; s < shape_count; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(scr_rotate_blockdrop(s, 4), s);
        // Turned clockwise on a y-down screen, (x, y) goes to (h - y, x); the turn must be that form.
        const int h = shapes[static_cast<std::size_t>(s)].height();
        std::set<std::pair<int, int>> expected;
        for (Cell c : shapes[static_cast<std::size_t>(s)].offsets()) expected.insert({h - c.row, c.col});
        EXPECT_EQ(cell_set(scr_rotate_blockdrop(s)), expected);
    }
    EXPECT_EQ(scr_rotate_blockdrop(5), 8);
    EXPECT_EQ(scr_rotate_blockdrop(14), 17);
    EXPECT_EQ(scr_rotate_blockdrop(12), 13);
    EXPECT_EQ(scr_rotate_blockdrop(9), 9);
}

TEST(BoardTest, AnOriginSnapsToTheNearestCellAndHalfAPitchRoundsOnward) {
    struct Case {
        double coordinate;
        int cell;
    };
    const Case cases[] = {{49, 0},  {49 + 28.4, 0}, {49 + 28.5, 1}, {49 + 57, 1}, {49 + 3 * 57 + 28.5, 4},
                          {20, -1}, {49 - 28.5, 0}, {49 - 28.6, -1}};
    for (const Case& c : cases) EXPECT_EQ(snap(c.coordinate, 49), c.cell) << c.coordinate;
    EXPECT_EQ(snap(Vec2{49 + 28.5, 224 + 28.4}, Vec2{49, 224}), (Cell{1, 0}));
}

TEST(BoardTest, APieceFitsOnlyWhollyOnTheBoardAndOnFreeCells) {
    Board b;
    for (int i = -1; i <= 10; ++i) {
        EXPECT_EQ(b.scr_can_be_placed_check_blockdrop(18, {i, 0}), i >= 0 && i <= 8) << i;
        EXPECT_EQ(b.scr_can_be_placed_check_blockdrop(18, {0, i}), i >= 0 && i <= 8) << i;
    }
    EXPECT_TRUE(b.scr_can_be_placed_check_blockdrop(13, {6, 10}));
    EXPECT_FALSE(b.scr_can_be_placed_check_blockdrop(13, {7, 10}));
    b.put({5, 5}, CellState::placed);
    b.put({8, 8}, CellState::vanishing);
    EXPECT_FALSE(b.scr_can_be_placed_check_blockdrop(9, {4, 4}));
    EXPECT_FALSE(b.scr_can_be_placed_check_blockdrop(0, {8, 8})) << "a vanishing cell still blocks";
    EXPECT_TRUE(b.scr_can_be_placed_check_blockdrop(6, {5, 5}))
        << "shape 6 leaves its own top-left cell empty";
    b.remove({8, 8});
    EXPECT_TRUE(b.scr_can_be_placed_check_blockdrop(0, {8, 8}));
    EXPECT_EQ(b.place(15, {0, 0}), (std::vector<Cell>{{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}));
}

TEST(BoardTest, ColumnsClearFirstAndARowWhoseFirstCellIsVanishingStays) {
    // Column 5 and row 10 full, crossing at (5, 10): both clear, so the crossing cell counts twice.
    Board b;
    for (int k = 0; k < board_cells; ++k) {
        b.put({5, k}, CellState::placed);
        b.put({k, 10}, CellState::placed);
    }
    b.put({2, 3}, CellState::placed);
    const std::vector<Line> lines = b.clear_full_lines();
    EXPECT_EQ(lines, (std::vector<Line>{{Line::Kind::column, 5}, {Line::Kind::row, 10}}));
    EXPECT_EQ(lines[0].last(), (Cell{5, 10}));
    EXPECT_EQ(lines[1].last(), (Cell{10, 10}));
    EXPECT_EQ(b.at({5, 10}), CellState::vanishing);
    EXPECT_EQ(b.at({2, 3}), CellState::placed);
    EXPECT_TRUE(b.clear_full_lines().empty()) << "lines being cleared are not found again";

    // Column 0 and row 10 full together: the column clears first, and the row, whose first cell is then
    // vanishing, is not looked at and stays one cell short once the column has gone.
    Board c;
    for (int k = 0; k < board_cells; ++k) {
        c.put({0, k}, CellState::placed);
        c.put({k, 10}, CellState::placed);
    }
    EXPECT_EQ(c.clear_full_lines(), (std::vector<Line>{{Line::Kind::column, 0}}));
    EXPECT_EQ(c.at({6, 10}), CellState::placed);

    // Nor is a row completed later across that vanishing column; a row whose first cell is placed is
    // full with a vanishing cell in it.
    for (int k = 1; k < board_cells; ++k) c.put({k, 4}, CellState::placed);
    EXPECT_TRUE(c.clear_full_lines().empty());
    Board d;
    for (int k = 0; k < board_cells; ++k) d.put({k, 2}, k == 6 ? CellState::vanishing : CellState::placed);
    EXPECT_EQ(d.clear_full_lines(), (std::vector<Line>{{Line::Kind::row, 2}}));
}

TEST(BoardTest, NoMovesTestsEveryTurnByItsOwnShape) {
    // Only column 10, rows 0 to 4, is free: a five in a row fits there upright only.
    std::vector<Cell> column;
    for (int row = 0; row < 5; ++row) column.push_back({10, row});
    const Board narrow = full_but(column);
    const int horizontal_five = 13;
    EXPECT_FALSE(narrow.fits_anywhere(horizontal_five));
    EXPECT_FALSE(scr_no_more_moves_check_blockdrop(narrow, std::vector<int>{horizontal_five}, false))
        << "its turned form fits, so the round goes on";
    EXPECT_TRUE(scr_no_more_moves_check_blockdrop(narrow, std::vector<int>{18, 9, 14}, false))
        << "nothing fits in any turn";
    EXPECT_FALSE(scr_no_more_moves_check_blockdrop(narrow, std::vector<int>{18, 9, 0}, false));

    EXPECT_FALSE(scr_no_more_moves_check_blockdrop(full_but({}), std::vector<int>{0}, true))
        << "never while a piece is held";
    Board vanishing = full_but({});
    vanishing.put({3, 3}, CellState::vanishing);
    EXPECT_FALSE(scr_no_more_moves_check_blockdrop(vanishing, std::vector<int>{0}, false))
        << "never while a cell vanishes";
    EXPECT_TRUE(scr_no_more_moves_check_blockdrop(Board{}, std::vector<int>{}, false))
        << "an empty tray has no move";
}

}  // namespace
}  // namespace vexo::games::block_drop
