/*
 * Plays the part of a finger and a back key: it feeds events through the caller's step function
 * and reads the room name, the buttons and the launcher's page to choose the next move. open_tile
 * is the whole route, using the other functions to leave the start-up room or a game before it
 * swipes to a page and taps. Each loop has a limit, so a world that does not respond ends in false
 * or an error text instead of hanging.
 */
#include "app/road.h"

#include "shell/catalogue.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/startup/startup.h"
#include "shell/state.h"

namespace vexo::road {

namespace {

using K = InputEvent::Kind;

constexpr std::string_view launcher = shell::room_names::launcher;
constexpr std::string_view start_up = "rLoad";
constexpr int give_up_steps = 2000;  // no road to a tile takes this long

}  // namespace

void tap(const StepFn& step, Vec2 at) {
    step({{K::touch_down, 0, at}});
    step({{K::touch_up, 0, at}});
}

void wait(const StepFn& step, int steps) {
    for (int i = 0; i < steps; ++i) step({});
}

// Looks at the world afresh on each pass, since a panel may have come or gone. A pass with the
// button takes 12 steps, one with the key 22; in the launcher already, it takes none.
bool back_to_launcher(World& world, const StepFn& step) {
    for (int tries = 0; tries < 200 && world.room_name() != launcher; ++tries) {
        if (auto* back = world.first<shell::obj_botone_menu>(); back && back->frame_index() == 1) {
            tap(step, world.to_screen(back->position()));
            wait(step, 10);
            continue;
        }
        step({{K::key_down, 0, {}, Key::backspace}});
        step({{K::key_up, 0, {}, Key::backspace}});
        wait(step, 20);  // a panel's buttons come 15 steps after it
    }
    return world.room_name() == launcher;
}

// The limit counts passes, not steps: a waiting pass takes one step, one with both taps four.
// Called in another room, it takes no step and only tells whether that room is the launcher.
bool through_start_up(World& world, const StepFn& step) {
    for (int i = 0; i < give_up_steps && world.room_name() == start_up; ++i) {
        auto* loader = world.first<shell::obj_load_vexo>();
        if (!loader || !loader->mostrar) {
            step({});
            continue;
        }
        if (!shell::shell(world).politica_priv) tap(step, {80, 1368});  // the consent box
        tap(step, {450, 1500});                                         // the confirm band
    }
    return world.room_name() == launcher;
}

std::string open_tile(World& world, int tile, const StepFn& step) {
    if (tile < 0 || tile >= shell::tile_count) return "no tile " + std::to_string(tile);
    if (world.room_name() == start_up && !through_start_up(world, step))
        return "the consent cannot be passed (is the network up?)";
    if (world.room_name() != launcher && !back_to_launcher(world, step))
        return "the launcher cannot be reached";
    wait(step, 40);  // the reward clock makes the ad objects 30 steps into the first visit

    // Swipe to the tile's page, one page a swipe, letting the view settle after each.
    const int page = tile / 4;
    // From one end of the 8 pages to the other is 7 swipes, so 16 leaves some over for swipes that
    // do not turn the page. The finger moves left to reach a higher page.
    for (int turns = 0; turns < 16 && shell::shell(world).page != page; ++turns) {
        const bool left = shell::shell(world).page < page;
        const double from = left ? 700 : 200, to = left ? 200 : 700;
        step({{K::touch_down, 0, {from, 1000}}});
        for (int k = 1; k <= 6; ++k) step({{K::touch_move, 0, {from + (to - from) * k / 6, 1000}}});
        step({{K::touch_up, 0, {to, 1000}}});
        wait(step, 45);
    }
    if (shell::shell(world).page != page)
        return "the launcher would not turn to page " + std::to_string(page);

    if (tile == shell::store_tile) return "tile " + std::to_string(tile) + " opens a store page, not a game";
    // A page is two columns by two rows. Tile 14 is on page 3 with i = 0 and j = 1, so the tap
    // lands at (237, 1370).
    const int i = tile % 2, j = (tile % 4) / 2;
    tap(step, {237.0 + 425 * i, 950.0 + 420 * j});
    // Ends on the first step that leaves the launcher, so the caller gets the new room at its very
    // start.
    for (int k = 0; k < 120 && world.room_name() == launcher; ++k) step({});
    if (world.room_name() == launcher) return "the tap on tile " + std::to_string(tile) + " opened nothing";
    return {};
}

}  // namespace vexo::road
