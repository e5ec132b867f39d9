#pragma once
// The block drop board as a plain value: the shape table and its rotation map, the snapping of a piece's
// origin to the cells, the fit test, the placement, the finding of full lines and the no-moves check. The
// room's objects only drive it and draw it.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/geometry.h"

namespace vexo::games::block_drop {

inline constexpr int board_cells = 11;                   // columns and rows
inline constexpr double block_size = 52;                 // px, side of a cell
inline constexpr double block_gap = 5;                   // px between cells
inline constexpr double pitch = block_size + block_gap;  // px from one cell's origin to the next
inline constexpr double board_yoff = 350;                // px added to the board's top

/// The origin (top-left corner) of cell (0, 0) in a room of this width: the board is centred across it, and
/// its top is measured from the width as well.
constexpr Vec2 board_origin(double room_width) {
    const double span = board_cells * block_size + (board_cells - 1) * block_gap;
    return {(room_width - span) / 2, (room_width - span - board_yoff) / 2 + board_yoff};
}

/// A cell of the board: column and row, from 0 at the top left.
struct Cell {
    int col = 0;
    int row = 0;
    constexpr bool operator==(const Cell&) const = default;
};

/// A shape: its cells as whole-cell offsets from the piece's origin, in their order.
struct Shape {
    std::array<Cell, 9> cells{};
    int count = 0;

    constexpr std::span<const Cell> offsets() const {
        return {cells.data(), static_cast<std::size_t>(count)};
    }
    /// The largest column and row offsets.
    constexpr int width() const {
        int w = 0;
        for (const Cell& c : offsets()) w = c.col > w ? c.col : w;
        return w;
    }
    constexpr int height() const {
        int h = 0;
        for (const Cell& c : offsets()) h = c.row > h ? c.row : h;
        return h;
    }
};

inline constexpr int shape_count = 19;

// clang-format off
inline constexpr std::array<Shape, shape_count> shapes{{
    {{{{0, 0}}}, 1},                                                  // single cell
    {{{{0, 0}, {1, 0}}}, 2},                                          // two, horizontal
    {{{{0, 0}, {0, 1}}}, 2},                                          // two, vertical
    {{{{0, 0}, {1, 0}, {2, 0}}}, 3},                                  // three, horizontal
    {{{{0, 0}, {0, 1}, {0, 2}}}, 3},                                  // three, vertical
    {{{{0, 0}, {0, 1}, {1, 1}}}, 3},                                  // small corner, top right missing
    {{{{1, 0}, {0, 1}, {1, 1}}}, 3},                                  // small corner, top left missing
    {{{{0, 0}, {1, 0}, {1, 1}}}, 3},                                  // small corner, bottom left missing
    {{{{0, 0}, {1, 0}, {0, 1}}}, 3},                                  // small corner, bottom right missing
    {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, 4},                          // 2 x 2 square
    {{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, 4},                          // four, horizontal
    {{{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, 4},                          // four, vertical
    {{{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}}, 5},                  // five, vertical
    {{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}, 5},                  // five, horizontal
    {{{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}}, 5},                  // large corner at bottom left
    {{{{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}}, 5},                  // large corner at bottom right
    {{{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}}, 5},                  // large corner at top right
    {{{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}}, 5},                  // large corner at top left
    {{{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}}, 9},  // 3 x 3 square
}};

/// The shape each shape becomes after a quarter turn clockwise on the screen.
inline constexpr std::array<int, shape_count> rotation{0, 2, 1, 4, 3, 8, 5, 6, 7, 9, 11, 10, 13, 12, 17, 14, 15, 16, 18};
// clang-format on

/// The shape after `quarter_turns` quarter turns clockwise.
constexpr int scr_rotate_blockdrop(int shape, int quarter_turns = 1) {
    for (int i = 0; i < quarter_turns; ++i) shape = rotation[static_cast<std::size_t>(shape)];
    return shape;
}

/// The origin of a cell, for a board whose cell (0, 0) has its origin at `board`.
constexpr Vec2 cell_origin(Vec2 board, Cell c) { return board + Vec2{c.col * pitch, c.row * pitch}; }

/// A piece's centre point, from its origin, with its cells laid out at `layout` times the pitch. The half
/// pitch is not scaled, so a tray piece's centre point sits a little right of and below its cells' middle.
Vec2 scr_calc_center_blockdrop(int shape, double layout);
/// A piece's extent at full pitch: the pitch times its largest column and row offsets (0 for a piece one
/// cell wide or high).
constexpr Vec2 scr_calc_size_blockdrop(int shape) {
    const Shape& s = shapes[static_cast<std::size_t>(shape)];
    return {pitch * s.width(), pitch * s.height()};
}

/// The column (or row) that an origin coordinate snaps to: the nearest cell origin, a distance of exactly
/// half a pitch rounding toward the right (or downward). `left` is the coordinate of cell 0's origin.
int snap(double coordinate, double left);
/// The cell that a piece origin at `origin` snaps to, for a board whose cell (0, 0) has its origin at
/// `board`.
Cell snap(Vec2 origin, Vec2 board);

/// A full column or row, ready to clear.
struct Line {
    enum class Kind : std::uint8_t { column, row };
    Kind kind = Kind::column;
    int index = 0;

    /// Its k-th cell, from the top of a column or the left of a row.
    constexpr Cell cell(int k) const { return kind == Kind::column ? Cell{index, k} : Cell{k, index}; }
    /// Its last cell, where the pop-ups of the line start.
    constexpr Cell last() const { return cell(board_cells - 1); }
    constexpr bool operator==(const Line&) const = default;
};

enum class CellState : std::uint8_t {
    empty,
    placed,
    vanishing,  // its line was cleared; it still blocks a placement until it is gone
};

class Board {
public:
    CellState at(Cell c) const { return cells_[index(c)]; }
    static constexpr bool inside(Cell c) {
        return c.col >= 0 && c.col < board_cells && c.row >= 0 && c.row < board_cells;
    }
    bool occupied(Cell c) const { return at(c) != CellState::empty; }
    bool any_vanishing() const;

    /// The fit test: whether a piece of this shape with its origin on `origin` lies wholly on the board and
    /// covers no placed or vanishing cell.
    bool scr_can_be_placed_check_blockdrop(int shape, Cell origin) const;
    /// Whether the shape fits with its origin on any cell.
    bool fits_anywhere(int shape) const;
    /// Puts a shape's cells on the board; the caller has tested that it fits. Its cells, in table order.
    std::vector<Cell> place(int shape, Cell origin);
    void put(Cell c, CellState state) { cells_[index(c)] = state; }

    /// Clears the full lines, columns first and then rows, and answers them in that order. A line is looked
    /// at only when its first cell (the top of a column, the left of a row) is taken and not vanishing; it
    /// is full when all its cells are taken, vanishing ones included, and its cells then start vanishing.
    /// Since the rows come after the columns have started vanishing, a full row whose first cell lies in a
    /// column cleared in the same step stays.
    std::vector<Line> clear_full_lines();
    /// Starts a line's cells vanishing.
    void clear(const Line& line);
    /// A vanished cell leaves the board.
    void remove(Cell c) { put(c, CellState::empty); }

private:
    static std::size_t index(Cell c) { return static_cast<std::size_t>(c.row * board_cells + c.col); }
    std::array<CellState, board_cells * board_cells> cells_{};
};

/// The no-moves check: true when no piece of the tray fits anywhere in any of its four turns, each turn
/// tested by its own shape. Never while a piece is held or a cell is vanishing; true for an empty tray.
bool scr_no_more_moves_check_blockdrop(const Board& board, std::span<const int> tray_shapes, bool piece_held);

}  // namespace vexo::games::block_drop
