// Whole rounds: the bot reaches three cleared lines in each mode, poor play loses through the panel, and
// random touches find no crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "games/blocks/block_drop/block_drop.h"
#include "games/blocks/block_drop/objects.h"
#include "runtime/rng.h"
#include "runtime/world.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::block_drop {
namespace {

using Kind = InputEvent::Kind;

// GetParam has a value only inside the TEST_P body. The TEST_F rounds below share this fixture, so
// they must pass fixed seeds to reopen instead.
class PlayTest : public ::testing::TestWithParam<std::uint64_t>, public shell::GameHarness {
protected:
    PlayTest() : GameHarness({add_rooms, tile, room_name}) {}
    /// Lines cleared in the last step: every cleared cell sends up one fresh pop-up.
    int lines_cleared_now() {
        int fresh = 0;
        // A pop-up counts only while its scale is exactly start_scale, so one that has begun to
        // animate is not counted again in a later step.
        world().each<obj_punto_sube>([&](obj_punto_sube& p) { fresh += p.scale.x == p.look().start_scale; });
        // Integer division turns cells into lines: 11 fresh pop-ups give 1, 22 give 2, and none
        // give 0.
        return fresh / board_cells;
    }
    void press_mode(Mode mode) {
        // This step lets a pending room change take place, so that the menu's buttons exist when
        // the search runs.
        world().step();
        obj_button_blockdrop* button = nullptr;
        world().each<obj_button_blockdrop>([&](obj_button_blockdrop& b) {
            if (b.frame_index() == (mode == Mode::timed ? 1 : 0)) button = &b;
        });
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_NE(button, nullptr);
        // The position is taken once, before the press, because the release leaves the menu and
        // the button must not be read after that.
        const Vec2 at = world().to_screen(button->position());
        world().step({{.kind = Kind::touch_down, .position = at}});
        world().step({{.kind = Kind::touch_up, .position = at}});
    }
};

TEST_P(PlayTest, TheBotClearsThreeLinesInEachMode) {
    for (Mode mode : {Mode::untimed, Mode::timed}) {
        SCOPED_TRACE(mode == Mode::timed ? "timed" : "untimed");
        reopen(GetParam());
        auto bot = make_bot(world(), GetParam(), mode);
        int lines = 0;
        // The sum is right only if the predicate runs once per step, since lines_cleared_now looks
        // at a single step. A panel also stops the play, so a round lost early fails the check on
        // lines rather than running on to 6000.
        const int step = play(*bot, 6000, [&] {
            lines += lines_cleared_now();
            return lines >= 3 || panel_up();
        });
        EXPECT_GE(lines, 3) << "after " << step << " steps";
        // The two modes need different keys, because a second value under the same key would
        // replace the first.
        RecordProperty(mode == Mode::timed ? "timed_steps" : "untimed_steps", step);
        EXPECT_EQ(world().room_name(), mode == Mode::timed ? rm_block_time : rm_block_no_time);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

/// Drops each piece at a random place where it fits, with no thought for lines.
std::vector<InputEvent> careless_move(World& world, Rng& rng, int& wait) {
    // The count falls once per call, and the caller asks only when no event is pending. After a
    // drop's three events, a wait of 4 gives four idle steps (4 to 3, 2, 1, 0), and the fifth call
    // may drop again.
    if (wait > 0) return --wait, std::vector<InputEvent>{};
    auto* controller = world.first<PlayController>();
    if (!controller || shell::shell(world).game_over) return {};
    std::vector<std::pair<o_big_blockdrop*, Cell>> moves;
    // Pieces are tried only in their present turn. Each fitting pair of piece and cell is one
    // entry, so a piece that fits in 30 places is ten times as likely to be picked as one that
    // fits in 3.
    world.each<o_big_blockdrop>([&](o_big_blockdrop& p) {
        for (int col = 0; col < board_cells; ++col)
            for (int row = 0; row < board_cells; ++row)
                if (controller->board.scr_can_be_placed_check_blockdrop(p.b_num, {col, row}))
                    moves.push_back({&p, {col, row}});
    });
    // An empty list must leave here, since the draw below would otherwise ask for an index from 0
    // to -1.
    if (moves.empty()) return {};
    const auto [piece, cell] =
        moves[static_cast<std::size_t>(rng.integer(0, static_cast<int>(moves.size()) - 1))];
    const Vec2 from = world.to_screen(piece->position() + piece->center);
    // The press uses the piece's centre as it lies in the tray, but the target uses the centre at
    // scale 1, the size it has on the board. The finger goes hover px below that centre, as the
    // held piece floats above it.
    const Vec2 to = world.to_screen(cell_origin(controller->left_top(), cell) +
                                    scr_calc_center_blockdrop(piece->b_num, 1) + Vec2{0, hover});
    wait = 4;
    return {{.kind = Kind::touch_down, .position = from},
            {.kind = Kind::touch_move, .position = to},
            {.kind = Kind::touch_up, .position = to}};
}

TEST_F(PlayTest, PoorPlayLosesThroughThePanelAndRestartAndBackWork) {
    // Careless drops fill the untimed board until nothing fits.
    reopen(5);
    press_mode(Mode::untimed);
    Rng rng(9);
    int wait = 0;
    std::vector<InputEvent> pending;
    for (int step = 0; step < 20000 && !panel_up(); ++step) {
        // Press, move and release each need a step of their own.
        if (pending.empty()) {
            for (const InputEvent& e : careless_move(world(), rng, wait)) pending.push_back(e);
        }
        // With nothing to send the world must still step, or neither the wait nor the game's own
        // ending could move on.
        if (pending.empty()) {
            world().step();
            continue;
        }
        world().step({pending.front()});
        pending.erase(pending.begin());
    }
    ASSERT_TRUE(panel_up()) << "careless play fills the board";
    EXPECT_EQ(world().room_name(), rm_block_no_time);
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), rm_block_no_time);
    EXPECT_EQ(world().count<o_small_blockdrop>(), 0);
    EXPECT_EQ(shell::shell(world()).score(), 0);

    // A player who only taps once in the timed mode runs out of time.
    world().goto_room(rm_menu_blockdrop);
    press_mode(Mode::timed);
    const Vec2 at = world().to_screen({360, 600});
    // The timed clock waits for a first press, so without this tap the bar would stay full and the
    // loop below would end with no panel.
    world().step({{.kind = Kind::touch_down, .position = at}});
    world().step({{.kind = Kind::touch_up, .position = at}});
    // The bar lasts about 2000 steps after the press and the panel follows shortly, so 2100 leaves
    // a small margin. A longer bar needs a higher limit.
    for (int step = 0; step < 2100 && !panel_up(); ++step) world().step();
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(PlayTest, RandomTouchesFindNoCrash) {
    reopen(3);
    // No expectation follows: the run itself is the test.
    monkey(4000, 4);
}

}  // namespace
}  // namespace vexo::games::block_drop
