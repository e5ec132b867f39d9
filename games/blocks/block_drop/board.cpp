#include "games/blocks/block_drop/board.h"

#include <algorithm>
#include <cmath>

namespace vexo::games::block_drop {

int snap(double coordinate, double left) {
    const int cell = static_cast<int>(std::floor((coordinate - left) / pitch));
    return coordinate - (left + pitch * cell) >= pitch / 2 ? cell + 1 : cell;
}

Vec2 centre_point(int shape, double layout) {
    const Shape& s = shapes[static_cast<std::size_t>(shape)];
    Vec2 sum;
    for (Cell d : s.offsets()) sum += Vec2{d.col * pitch, d.row * pitch} * layout;
    return sum / s.count + Vec2{pitch / 2, pitch / 2};
}

Cell snap(Vec2 origin, Vec2 board) { return {snap(origin.x, board.x), snap(origin.y, board.y)}; }

bool Board::any_vanishing() const { return std::ranges::find(cells_, CellState::vanishing) != cells_.end(); }

bool Board::fits(int shape, Cell origin) const {
    const Shape& s = shapes[static_cast<std::size_t>(shape)];
    if (!inside(origin) || !inside({origin.col + s.width(), origin.row + s.height()})) return false;
    return std::ranges::none_of(s.offsets(), [&](Cell d) {
        return occupied({origin.col + d.col, origin.row + d.row});
    });
}

bool Board::fits_anywhere(int shape) const {
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row)
            if (fits(shape, {col, row})) return true;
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

std::vector<Line> Board::full_lines() const {
    std::vector<Line> full;
    for (Line::Kind kind : {Line::Kind::column, Line::Kind::row})
        for (int i = 0; i < board_cells; ++i) {
            const Line line{kind, i};
            bool taken = true;
            bool fresh = false;
            for (int k = 0; k < board_cells && taken; ++k) {
                taken = occupied(line.cell(k));
                fresh = fresh || at(line.cell(k)) == CellState::placed;
            }
            if (taken && fresh) full.push_back(line);
        }
    return full;
}

void Board::clear(const Line& line) {
    for (int k = 0; k < board_cells; ++k) put(line.cell(k), CellState::vanishing);
}

bool no_more_moves(const Board& board, std::span<const int> tray_shapes, bool piece_held) {
    if (piece_held || board.any_vanishing()) return false;
    for (int shape : tray_shapes)
        for (int turn = 0; turn < 4; ++turn)
            if (board.fits_anywhere(turned(shape, turn))) return false;
    return true;
}

}  // namespace vexo::games::block_drop
