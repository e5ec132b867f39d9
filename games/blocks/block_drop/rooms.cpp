/*
 * Defines the game's four rooms and registers them with the shell through add_rooms. The rooms
 * share one size and background colour and differ in backdrop and in the setup function that fills
 * them. Setup creates only the starting objects; a play controller then makes its own grid and
 * pieces.
 */
#include <array>

#include "assets/block_drop.h"
#include "games/blocks/block_drop/block_drop.h"
#include "games/blocks/block_drop/objects.h"
#include "shell/rooms.h"

namespace vexo::games::block_drop {

namespace {

namespace art = assets::block_drop;

/// A floating block of the menu: where it rests, its frame and its depth.
struct Deco {
    Vec2 at;
    int frame;
    int depth;
};
// The x of each entry also sets the phase of its bob, so moving a block sideways changes its
// timing.
constexpr std::array<Deco, 7> menu_decoration{{
    {{90, 560}, 3, 5},
    {{640, 600}, 2, 6},
    {{110, 1130}, 1, 8},
    {{610, 1160}, 1, 10},
    {{600, 170}, 0, 10},
    {{120, 140}, 2, 10},
    {{360, 1200}, 3, 10},
}};
constexpr Vec2 untimed_button_at{360, 700};
constexpr Vec2 timed_button_at{360, 920};
// The board does not follow this point: its origin is computed from the room's width, (49, 224) at
// 720.
constexpr Vec2 controller_at{360, 640};

// The layer keeps the address of backdrop, so the sprite must outlive the room definition.
RoomDef block_drop_room(std::string_view name, const SpriteDef& backdrop, std::function<void(World&)> setup) {
    return {.name = std::string(name),
            .size = room_size,
            .background = Color::hex(0x35327a),
            .layers = {{.sprite = &backdrop, .tile_x = false, .tile_y = false, .stretch = true}},
            .setup = std::move(setup)};
}

}  // namespace

void add_rooms(World& world) {
    // The init room shows nothing and the play rooms keep the bottom of the screen for the tray.
    const shell::RoomAds no_band{.band = shell::Band::hidden};
    shell::add_room(world, block_drop_room(rm_init_blockdrop, art::spr_back_menu_blockdrop,
                                           [](World& w) { w.create<o_init_blockdrop>(0.0, 0.0); }));
    shell::add_room(world,
                    block_drop_room(rm_menu_blockdrop, art::spr_back_menu_blockdrop,
                                    [](World& w) {
                                        for (const Deco& d : menu_decoration) {
                                            auto& deco = w.create<obj_deco_blockdrop>(d.at);
                                            // Frame and depth are set after creation, and the
                                            // frame stays put because on_create stops the
                                            // animation.
                                            deco.frame = d.frame;
                                            deco.depth = d.depth;
                                        }
                                        // The frame is the button's mode as well as its picture:
                                        // on release, 0 opens the untimed room and any other frame
                                        // the timed one. Just one button should have frame 0,
                                        // since that one answers the back key.
                                        w.create<obj_button_blockdrop>(untimed_button_at).frame = 0;
                                        w.create<obj_button_blockdrop>(timed_button_at).frame = 1;
                                    }),
                    no_band);
    shell::add_room(world,
                    block_drop_room(rm_block_no_time, art::spr_back_blockdrop,
                                    [](World& w) { w.create<o_game_controler>(controller_at); }),
                    no_band);
    shell::add_room(world,
                    block_drop_room(rm_block_time, art::spr_back_time_blockdrop,
                                    [](World& w) { w.create<o_game_controler_time>(controller_at); }),
                    no_band);
}

}  // namespace vexo::games::block_drop
