// The bot looks at the board's cells and the tray's pieces as a player sees them, weighs every placement
// of every piece in every turn, and drags: onto the board to place, back onto the slot to turn.

#include <deque>
#include <limits>

#include "games/blocks/block_drop/block_drop.h"
#include "games/blocks/block_drop/objects.h"
#include "shell/state.h"

namespace vexo::games::block_drop {

namespace {

using Kind = InputEvent::Kind;

/// What one move is worth: lines first, then a snug fit, then room left for the big shapes.
double worth(const Board& before, int shape, Cell origin) {
    Board b = before;
    const std::vector<Cell> placed = b.place(shape, origin);
    const std::vector<Line> lines = b.clear_full_lines();
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row)
            if (b.at({col, row}) == CellState::vanishing) b.remove({col, row});
    double value = 100.0 * static_cast<double>(lines.size());
    auto taken = [&](Cell c) { return !Board::inside(c) || before.occupied(c); };
    for (Cell c : placed)
        for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}})
            if (taken({c.col + d.col, c.row + d.row})) value += 1;
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row) {
            if (b.occupied({col, row})) continue;
            int walls = 0;
            for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
                const Cell n{col + d.col, row + d.row};
                walls += !Board::inside(n) || b.occupied(n);
            }
            if (walls == 4) value -= 6;
        }
    if (b.fits_anywhere(18)) value += 15;
    if (b.fits_anywhere(12)) value += 6;
    if (b.fits_anywhere(13)) value += 6;
    return value;
}

/// A held piece's centre point, from its origin: it is laid out at full pitch.
Vec2 held_centre(int shape) { return scr_calc_center_blockdrop(shape, 1); }

class BlockDropBot final : public Bot {
public:
    explicit BlockDropBot(Mode mode) : mode_(mode) {}

    std::vector<InputEvent> act(World& world) override {
        if (!plan_.empty()) {
            std::vector<InputEvent> next = std::move(plan_.front());
            plan_.pop_front();
            return next;
        }
        // A bot made afresh in the middle of a drag lets go first.
        if (world.input().touch(0).down)
            return {{.kind = Kind::touch_up, .position = world.input().pointer()}};
        const std::string_view room = world.room_name();
        if (room == rm_menu_blockdrop) choose_mode(world);
        if (room == rm_block_no_time || room == rm_block_time) play(world);
        return {};
    }

private:
    void tap(World& world, Vec2 room_at) {
        const Vec2 at = world.to_screen(room_at);
        plan_.push_back({{.kind = Kind::touch_down, .position = at}});
        plan_.push_back({{.kind = Kind::touch_up, .position = at}});
    }

    void drag(World& world, Vec2 from, Vec2 to) {
        const Vec2 a = world.to_screen(from), b = world.to_screen(to);
        plan_.push_back({{.kind = Kind::touch_down, .position = a}});
        plan_.push_back({{.kind = Kind::touch_move, .position = b}});
        plan_.push_back({{.kind = Kind::touch_up, .position = b}});
        plan_.push_back({});
    }

    void choose_mode(World& world) {
        const int want = mode_ == Mode::untimed ? 0 : 1;
        world.each<obj_button_blockdrop>([&](obj_button_blockdrop& b) {
            if (b.frame_index() == want && plan_.empty()) tap(world, b.position());
        });
    }

    void play(World& world) {
        if (shell::shell(world).game_over) return;
        if (!shell::shell(world).block1111) {
            tap(world, {360, 640});  // the first press only dismisses the overlay
            return;
        }
        const Vec2 lt = board_origin(world.room_width());
        Board board;
        bool settling = false;
        world.each<o_small_blockdrop>([&](o_small_blockdrop& c) {
            settling = settling || c.vanishing();
            board.put(snap(c.position(), lt), c.vanishing() ? CellState::vanishing : CellState::placed);
        });
        if (settling) return;  // wait until the cleared cells are gone

        double best = -std::numeric_limits<double>::infinity();
        o_big_blockdrop* pick = nullptr;
        int pick_turns = 0;
        Cell pick_at;
        world.each<o_big_blockdrop>([&](o_big_blockdrop& p) {
            if (p.clicked || p.vspeed() != 0) return;
            for (int turns = 0; turns < 4; ++turns) {
                const int shape = scr_rotate_blockdrop(p.b_num, turns);
                for (int col = 0; col < board_cells; ++col)
                    for (int row = 0; row < board_cells; ++row) {
                        if (!board.scr_can_be_placed_check_blockdrop(shape, {col, row})) continue;
                        const double v = worth(board, shape, {col, row}) - 2.0 * turns;
                        if (v > best) best = v, pick = &p, pick_turns = turns, pick_at = {col, row};
                    }
            }
        });
        if (!pick) return;
        const Vec2 centre = pick->position() + pick->center;
        if (pick_turns > 0) {
            // Dropped back on its slot, the piece turns; its new form is weighed again next time.
            drag(world, centre, pick->home + held_centre(pick->b_num) + Vec2{0, hover});
            return;
        }
        const Vec2 origin = cell_origin(lt, pick_at);
        drag(world, centre, origin + held_centre(pick->b_num) + Vec2{0, hover});
    }

    Mode mode_;
    std::deque<std::vector<InputEvent>> plan_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t, Mode mode) {
    return std::make_unique<BlockDropBot>(mode);
}

std::unique_ptr<Bot> make_bot(World& world, std::uint64_t seed) {
    return make_bot(world, seed, seed % 2 == 0 ? Mode::untimed : Mode::timed);
}

}  // namespace vexo::games::block_drop
