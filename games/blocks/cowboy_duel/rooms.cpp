// The duel's three rooms.

#include <string>

#include "assets/cowboy_duel.h"
#include "games/blocks/cowboy_duel/cowboy_duel.h"
#include "games/blocks/cowboy_duel/objects.h"
#include "shell/rooms.h"

namespace vexo::games::cowboy_duel {

namespace {

namespace art = assets::cowboy_duel;

// The x values place the READY buttons as well, so moving a cowboy moves its button along with it.
constexpr Vec2 left_cowboy_at{200, 650}, right_cowboy_at{700, 650};
constexpr double ready_y = 1180;

// The layer stores the address of backdrop, not a copy, so the SpriteDef passed in must outlive
// the room definition; a temporary would leave the pointer dangling.
RoomDef duel_room(std::string_view name, const SpriteDef& backdrop, std::function<void(World&)> setup) {
    return {.name = std::string(name),
            .background = Color::hex(0xffd9a0),
            .layers = {{.sprite = &backdrop, .tile_x = false, .tile_y = false, .stretch = true}},
            .setup = std::move(setup)};
}

}  // namespace

void add_rooms(World& world) {
    shell::add_room(world,
                    duel_room(rm_load_android, art::spr_back_menu_vaquero,
                              [](World& w) { w.create<obj_variables_globales_quendra>(0.0, 0.0); }),
                    {.band = shell::Band::hidden});
    shell::add_room(world,
                    duel_room(rm_menu_vaquero, art::spr_back_menu_vaquero,
                              [](World& w) {
                                  w.create<obj_logo_quendra>(0.0, 170.0);
                                  w.create<obj_control_buttons>(0.0, 0.0);
                              }),
                    {.band = shell::Band::hidden});
    shell::add_room(world,
                    duel_room(rm_vaquero2P, art::spr_back_vaquero,
                              [](World& w) {
                                  // The menu's tune is stopped here because the controller's
                                  // on_create stops sounds only when the duel's own music is
                                  // already playing.
                                  w.audio().stop(art::snd_intro);
                                  w.create<obj_controllador_quendra>(centre_x, centre_y);
                                  // Both cowboys come before the READY buttons: against the
                                  // computer, the right button's on_create looks up P2 to put it
                                  // in the ready pose, and skips that silently if there is none.
                                  // The controller's on_step likewise compares the two cowboys
                                  // only once both exist.
                                  w.create<P1>(left_cowboy_at);
                                  w.create<P2>(right_cowboy_at);
                                  w.create<obj_zoom_quendra>(centre_x, centre_y);
                                  w.create<oP1_ready>(left_cowboy_at.x, ready_y);
                                  w.create<oP2_ready>(right_cowboy_at.x, ready_y);
                              }),
                    {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::cowboy_duel
