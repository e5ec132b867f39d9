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
    EXPECT_EQ(centre_point(0, 0.7), (Vec2{28.5, 28.5}));
    EXPECT_NEAR(centre_point(18, 0.7).x, 57 * 0.7 + 28.5, 1e-9);
    EXPECT_NEAR(centre_point(5, 1).y, 57 * 2.0 / 3 + 28.5, 1e-9);
}

TEST(BoardTest, EveryTurnIsAQuarterTurnClockwiseAndFourComeBack) {
    for (int s = 0; s < shape_count; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(turned(s, 4), s);
        // Turned clockwise on a y-down screen, (x, y) goes to (h - y, x); the turn must be that form.
        const int h = shapes[static_cast<std::size_t>(s)].height();
        std::set<std::pair<int, int>> expected;
        for (Cell c : shapes[static_cast<std::size_t>(s)].offsets()) expected.insert({h - c.row, c.col});
        EXPECT_EQ(cell_set(turned(s)), expected);
    }
    EXPECT_EQ(turned(5), 8);
    EXPECT_EQ(turned(14), 17);
    EXPECT_EQ(turned(12), 13);
    EXPECT_EQ(turned(9), 9);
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
        EXPECT_EQ(b.fits(18, {i, 0}), i >= 0 && i <= 8) << i;
        EXPECT_EQ(b.fits(18, {0, i}), i >= 0 && i <= 8) << i;
    }
    EXPECT_TRUE(b.fits(13, {6, 10}));
    EXPECT_FALSE(b.fits(13, {7, 10}));
    b.put({5, 5}, CellState::placed);
    b.put({8, 8}, CellState::vanishing);
    EXPECT_FALSE(b.fits(9, {4, 4}));
    EXPECT_FALSE(b.fits(0, {8, 8})) << "a vanishing cell still blocks";
    EXPECT_TRUE(b.fits(6, {5, 5})) << "shape 6 leaves its own top-left cell empty";
    b.remove({8, 8});
    EXPECT_TRUE(b.fits(0, {8, 8}));
    EXPECT_EQ(b.place(15, {0, 0}), (std::vector<Cell>{{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}));
}

TEST(BoardTest, LinesCompletedTogetherAreAllFoundColumnZeroToo) {
    // Column 0 and row 10 full, crossing at (0, 10): both clear, so the crossing cell counts twice.
    Board b;
    for (int k = 0; k < board_cells; ++k) {
        b.put({0, k}, CellState::placed);
        b.put({k, 10}, CellState::placed);
    }
    b.put({5, 3}, CellState::placed);
    const std::vector<Line> lines = b.full_lines();
    EXPECT_EQ(lines, (std::vector<Line>{{Line::Kind::column, 0}, {Line::Kind::row, 10}}));
    EXPECT_EQ(lines[0].last(), (Cell{0, 10}));
    EXPECT_EQ(lines[1].last(), (Cell{10, 10}));
    for (const Line& l : lines) b.clear(l);
    EXPECT_EQ(b.at({0, 10}), CellState::vanishing);
    EXPECT_EQ(b.at({5, 3}), CellState::placed);
    EXPECT_TRUE(b.full_lines().empty()) << "lines being cleared are not found again";

    // A row completed later across a column that is still vanishing clears as well.
    for (int k = 1; k < board_cells; ++k) b.put({k, 4}, CellState::placed);
    EXPECT_EQ(b.full_lines(), (std::vector<Line>{{Line::Kind::row, 4}}));
    b.remove({7, 4});
    EXPECT_TRUE(b.full_lines().empty());
}

TEST(BoardTest, NoMovesTestsEveryTurnByItsOwnShape) {
    // Only column 10, rows 0 to 4, is free: a five in a row fits there upright only.
    std::vector<Cell> column;
    for (int row = 0; row < 5; ++row) column.push_back({10, row});
    const Board narrow = full_but(column);
    const int horizontal_five = 13;
    EXPECT_FALSE(narrow.fits_anywhere(horizontal_five));
    EXPECT_FALSE(no_more_moves(narrow, std::vector<int>{horizontal_five}, false))
        << "its turned form fits, so the round goes on";
    EXPECT_TRUE(no_more_moves(narrow, std::vector<int>{18, 9, 14}, false)) << "nothing fits in any turn";
    EXPECT_FALSE(no_more_moves(narrow, std::vector<int>{18, 9, 0}, false));

    EXPECT_FALSE(no_more_moves(full_but({}), std::vector<int>{0}, true)) << "never while a piece is held";
    Board vanishing = full_but({});
    vanishing.put({3, 3}, CellState::vanishing);
    EXPECT_FALSE(no_more_moves(vanishing, std::vector<int>{0}, false)) << "never while a cell vanishes";
    EXPECT_TRUE(no_more_moves(Board{}, std::vector<int>{}, false)) << "an empty tray has no move";
}

}  // namespace
}  // namespace vexo::games::block_drop
