/*
 * Turns a piece's position into a cell, tests and writes the grid, clears full lines and decides
 * when no move is left. A placement goes from snapping through the fit test to place and then
 * clear_full_lines, all on the same array of cell states. place writes without checking bounds or
 * overlap, so the fit test must come first. Cleared cells still count as occupied until remove is
 * called on them, and the no-moves check answers false meanwhile.
 */
#include "games/blocks/block_drop/board.h"

#include <algorithm>
#include <cmath>

namespace vexo::games::block_drop {

int snap(double coordinate, double left) {
    // Floor, not truncation, keeps positions left of the board negative: with left 0 and a pitch
    // of 57, -40 gives cell -1, where truncation would give 0 and pull the piece onto the board.
    const int cell = static_cast<int>(std::floor((coordinate - left) / pitch));
    return coordinate - (left + pitch * cell) >= pitch / 2 ? cell + 1 : cell;
}

Vec2 scr_calc_center_blockdrop(int shape, double layout) {
    const Shape& s = shapes[static_cast<std::size_t>(shape)];
    Vec2 sum;
    for (Cell d : s.offsets()) sum += Vec2{d.col * pitch, d.row * pitch} * layout;
    return sum / s.count + Vec2{pitch / 2, pitch / 2};
}

Cell snap(Vec2 origin, Vec2 board) { return {snap(origin.x, board.x), snap(origin.y, board.y)}; }

bool Board::any_vanishing() const { return std::ranges::find(cells_, CellState::vanishing) != cells_.end(); }

bool Board::scr_can_be_placed_check_blockdrop(int shape, Cell origin) const {
    const Shape& s = shapes[static_cast<std::size_t>(shape)];
    const Vec2 size = scr_calc_size_blockdrop(shape);
    constexpr double span = board_cells * pitch;
    // Offsets reach the last cell's origin, hence >=: four across spans 228, so column 6 ends at
    // 570 and fits, while column 7 reaches 627 and fails. This must precede the occupancy test,
    // which indexes the array unchecked.
    if (!inside(origin) || origin.col * pitch + size.x >= span || origin.row * pitch + size.y >= span)
        return false;
    return std::ranges::none_of(s.offsets(), [&](Cell d) {
        return occupied({origin.col + d.col, origin.row + d.row});
    });
}

bool Board::fits_anywhere(int shape) const {
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row)
            if (scr_can_be_placed_check_blockdrop(shape, {col, row})) return true;
    return false;
}

std::vector<Cell> Board::place(int shape, Cell origin) {
    std::vector<Cell> placed;
    for (Cell d : shapes[static_cast<std::size_t>(shape)].offsets()) {
        const Cell c{origin.col + d.col, origin.row + d.row};
        put(c, CellState::placed);
        placed.push_back(c);
    }
    return placed;
}

std::vector<Line> Board::clear_full_lines() {
    std::vector<Line> cleared;
    for (Line::Kind kind : {Line::Kind::column, Line::Kind::row})
        for (int i = 0; i < board_cells; ++i) {
            const Line line{kind, i};
            // Skipping a vanishing first cell keeps a line from being reported again while it
            // fades.
            if (at(line.cell(0)) != CellState::placed) continue;
            bool full = true;
            for (int k = 1; k < board_cells && full; ++k) full = occupied(line.cell(k));
            if (!full) continue;
            clear(line);
            cleared.push_back(line);
        }
    return cleared;
}

void Board::clear(const Line& line) {
    for (int k = 0; k < board_cells; ++k) put(line.cell(k), CellState::vanishing);
}

bool scr_no_more_moves_check_blockdrop(const Board& board, std::span<const int> tray_shapes,
                                       bool piece_held) {
    if (piece_held || board.any_vanishing()) return false;
    for (int shape : tray_shapes)
        for (int turn = 0; turn < 4; ++turn)
            if (board.fits_anywhere(scr_rotate_blockdrop(shape, turn))) return false;
    return true;
}

}  // namespace vexo::games::block_drop
