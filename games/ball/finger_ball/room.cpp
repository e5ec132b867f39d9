// The two rooms: the play room and the character shop.
#include <string>

#include "assets/finger_ball.h"
#include "games/ball/finger_ball/finger_ball.h"
#include "games/ball/finger_ball/objects.h"
#include "shell/rooms.h"

namespace vexo::games::finger_ball {

namespace art = assets::finger_ball;

void add_rooms(World& world) {
    RoomDef play{.name = std::string(room_name),
                 .size = room_size,
                 .background = Color::rgb(255, 236, 214),
                 // The backdrop repeats sideways, so that a shaking view shows no edge.
                 .layers = {{.sprite = &art::spr_fondo_finger, .tile_x = true, .tile_y = false}},
                 .physics = PhysicsSettings{.metres_per_px = metres_per_px, .gravity = gravity},
                 .setup = [](World& w) {
                     // The controller comes first: it loads the chosen character into the shared
                     // state, and the ball picks its picture from there as it is created.
                     w.create<obj_control_finger_ball>(450, 800);
                     w.create<obj_stack_finger>(stand_at);
                     w.create<obj_giant_ball_finger>(ball_start);
                     // Centred on the view, so only the y of trampoline_at is used.
                     w.create<obj_trampolin>(Vec2{w.view().centre().x, trampoline_at.y});
                     // The camera starts over the ball and rests there until play begins, when the
                     // controller starts to move it.
                     w.create<obj_view_smooth>(ball_start);
                 }};
    // The definition is handed over and must not be used after this line. The shop below is built
    // as a separate one and takes the default options.
    shell::add_room(world, std::move(play), {.banner = shell::Banner::remove, .band = shell::Band::hidden});

    RoomDef shop{.name = std::string(shop_room_name),
                 .size = room_size,
                 .background = Color::rgb(255, 246, 229),
                 .layers = {{.sprite = &art::spr_fondo_shop, .stretch = true}},
                 .setup = [](World& w) { w.create<obj_control_total>(450, 130); }};
    shell::add_room(world, std::move(shop));
}

}  // namespace vexo::games::finger_ball
