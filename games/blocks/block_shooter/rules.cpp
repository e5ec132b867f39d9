/*
 * Picks random free cells for new blocks and marks them in the grid as it goes, so the returned
 * list and the grid agree.
 */
#include "games/blocks/block_shooter/rules.h"

namespace vexo::games::block_shooter {

bool Grid::empty() const {
    for (const auto& row : taken)
        for (const bool cell : row)
            if (cell) return false;
    return true;
}

std::vector<Cell> place_blocks(Grid& grid, int count, Rng& rng) {
    std::vector<Cell> placed;
    for (int i = 0; i < grid_size; ++i)
        for (int e = 0; e < grid_size; ++e) {
            const Cell c{i, e};
            // A free cell draws from rng even after the count has run out, so the number of draws
            // depends on the grid and not on `count`.
            if (grid.at(c) || !(rng.real(0, 40) < 5) || count <= 0) continue;
            grid.at(c) = true;
            placed.push_back(c);
            --count;
        }
    return placed;
}

std::vector<Cell> first_blocks(Grid& grid, Rng& rng) {
    grid = Grid{};
    std::vector<Cell> placed = place_blocks(grid, rng.integer(3, 5), rng);
    if (placed.empty()) {
        const Cell c{rng.integer(0, grid_size - 1), rng.integer(0, grid_size - 1)};
        grid.at(c) = true;
        placed.push_back(c);
    }
    return placed;
}

}  // namespace vexo::games::block_shooter
