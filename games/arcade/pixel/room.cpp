// The room, its controller and what falls.

#include <cmath>
#include <span>
#include <string>

#include "assets/pixel.h"
#include "games/arcade/pixel/objects.h"
#include "games/arcade/pixel/pixel.h"
#include "shell/rooms.h"

namespace vexo::games::pixel {

namespace art = assets::pixel;

// ---- The controller --------------------------------------------------------------------------------

void obj_control_pixel::on_create() { next_drop.start(1); }

// The left end lies from 0 to 600 and the gap adds at most 300, so the right end never passes 900,
// the room's width. The whole gap is thus inside the room.
void obj_control_pixel::drop() {
    const double r = rng().real(0, drop_range);
    world().create<obj_plat_pixel_left>(Vec2{r, drop_y});
    world().create<obj_plat_pixel_rigth>(Vec2{r + rng().pick(std::span<const double>(gaps)), drop_y});
    // The lowest coin starts 270 px above the barriers, so it follows them by 27 steps and the
    // highest by 57. The next pair comes after 80, which puts the four coins between two pairs.
    for (const double coin_y : coin_heights)
        world().create<obj_coin_pixel>(Vec2{rng().real(coin_left, coin_right), coin_y});
    // Starts the next wait itself, and does so whether or not the player still exists.
    next_drop.start(drop_period);
}

// While the player exists it answers Enter itself; the check keeps one press from asking for two
// restarts.
void obj_control_pixel::on_key_press(Key key) {
    // Once the player is gone, the controller keeps its testing key.
    if (key == Key::enter && !world().exists<obj_player_pixel>()) world().restart_game();
}

void obj_control_pixel::on_draw(Draw& pen) {
    if (!round.showing_end()) {
        pen.rect({320, 64, 580, 180}, colors::black, 0.1);
        pen.text({455, 64}, shell::score_text(shell::shell(*this).score()),
                 {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.7, 0.7}});
    }
    round.draw(pen);
}

// ---- What falls ------------------------------------------------------------------------------------

void obj_plat_pixel_left::on_create() {
    sprite = &art::spr_plat_pixel_left;
    // This override replaces the base one, so without the call the barrier would get no fall speed
    // and hang above the room.
    Faller::on_create();
}

void obj_plat_pixel_rigth::on_create() {
    sprite = &art::spr_plat_pixel_rigth;
    Faller::on_create();
}

void obj_coin_pixel::on_create() {
    sprite = &art::spr_coin_pixel;
    frame_speed = 0.15;
    // Reads y and the sprite, so the position must be set before on_create runs and the sprite
    // assigned above.
    frame = std::fmod(std::abs(y) / 100, sprite->frames);  // the four of a drop turn out of step
    Faller::on_create();
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(34, 31, 69)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_pixel, .stretch = true});
    // Only the player is placed. Nothing falls under the title, since the controller that makes
    // the drops comes from the first steer.
    room.setup = [](World& w) { w.create<obj_player_pixel>(player_at); };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::pixel
