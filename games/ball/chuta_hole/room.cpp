// The room, its controller, the hole and the rails.

#include <cmath>
#include <string>

#include "assets/chuta_hole.h"
#include "games/ball/chuta_hole/chuta_hole.h"
#include "games/ball/chuta_hole/objects.h"
#include "shell/rooms.h"

namespace vexo::games::chuta_hole {

namespace art = assets::chuta_hole;

namespace {

// Sets up the table's room and runs what surrounds the ball. add_rooms describes the room and
// hands over a setup function that creates the controller, four rails, the hole and the first
// ball. The controller draws the launch line and the title, then the score after the first press.
// The hole stands still until a scoring ball calls move_later, whose timer picks a target that
// on_step glides towards.
constexpr double turn_per_frame = 0.5;  // degrees
constexpr int line_squares = 12;
// Squares stand at x = 8, 75, 142 and so on to 8 + 67 * 11 = 745, enough to span the 720 px room.
constexpr double square_first_x = 8, square_gap = 67;
constexpr double rail = 18;         // px, the side and top rails' thickness
// A ball served at y 1120 with radius 28 reaches down to 1148, 2 px clear of this rail.
constexpr double floor_top = 1150;  // px: the bottom rail's top, just under the served ball

}  // namespace

// ---- The controller --------------------------------------------------------------------------------

void obj_control_hole::on_press_anywhere(int) { title = false; }

// The round calls this through the callback given to it in the class, so that no ball goes on
// emitting flames.
void obj_control_hole::end_trails() {
    world().each<obj_bolita>([](obj_bolita& ball) { ball.end_trail(); });
}

void obj_control_hole::on_draw(Draw& pen) {
    World& w = world();
    shell::Shell& s = shell::shell(*this);
    const Vec2 centre = w.room_size() / 2;
    if (!s.game_over)
        for (int i = 0; i < line_squares; ++i)
            pen.sprite(art::spr_cuadrito, 0, {square_first_x + square_gap * i, launch_line});
    if (title) {
        s.v_time += 1;
        // Swings between 0.8 and 1.2, one full pulse in about 63 draws.
        const double pulse = 1 + 0.2 * std::sin(0.1 * s.v_time);
        pen.sprite(art::spr_tuto_hole, 0, {centre.x + 1, centre.y + 339});
        pen.sprite(art::spr_logo_hole, 0, {centre.x, centre.y - 450}, {pulse, pulse});
    } else if (!round.showing_end()) {
        // Once the panel is up its display shows the score instead.
        pen.text({centre.x, centre.y - 450}, shell::score_text(s.score()),
                 {.font = &shell::fnt_puntos_king(),
                  .halign = HAlign::centre,
                  .valign = VAlign::middle,
                  .scale = {0.5, 0.5}});
    }
    round.draw(pen);
}

// ---- The hole --------------------------------------------------------------------------------------

void obj_hole_meter::on_create() {
    sprite = &art::spr_hole_10;
    frame_speed = 0;
    depth = 10;  // under the ball and its trail
    // Kinematic, so the table's lean does not drag the hole along; only on_step moves it.
    body.create({.type = BodyType::kinematic, .fixed_rotation = true});
    body.add_circle(hole_radius, {.sensor = true});
}

void obj_hole_meter::pick_target() {
    target = {rng().real(hole_left, hole_right), rng().real(hole_top, hole_bottom)};
}

void obj_hole_meter::on_step() {
    // Measured from the hole's box, not its centre: the centre halts about half a box short, and a
    // target already inside the box causes no move.
    if (distance_to_rect(target, bbox()) > hole_reach) move_towards(target, hole_speed);
}

void obj_hole_meter::on_draw(Draw& pen) {
    turn_ += turn_per_frame;
    pen.sprite(*sprite, 0, position(), {1, 1}, turn_);
}

// ---- The rails -------------------------------------------------------------------------------------

void obj_wall10::on_create() {
    sprite = &art::spr_wall10;
    // Stretches the sprite to the rail's size, whatever the picture measures.
    scale = {size_.x / sprite->size.x, size_.y / sprite->size.y};
    body.create({.type = BodyType::fixed});
    // Half the size serves as both half extents and centre, since position is the top left corner:
    // the right rail at x 702, 18 px wide, is centred at x 711.
    body.add_box(size_ / 2, {.friction = 0.2, .restitution = rail_restitution}, size_ / 2);
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(64, 150, 84)};
    room.view_size = room_size;
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_hole, .stretch = true});
    room.physics = PhysicsSettings{.metres_per_px = metres_per_px, .gravity = gravity};
    room.setup = [](World& w) {
        w.create<obj_control_hole>(Vec2{0, 0});
        // The top and side rails each run the full length of their edge and overlap in the
        // corners, leaving no gap.
        w.create<obj_wall10>(Vec2{0, 0}, Vec2{room_size.x, rail});
        w.create<obj_wall10>(Vec2{0, 0}, Vec2{rail, room_size.y});
        w.create<obj_wall10>(Vec2{room_size.x - rail, 0}, Vec2{rail, room_size.y});
        w.create<obj_wall10>(Vec2{0, floor_top}, Vec2{room_size.x, room_size.y - floor_top});
        w.create<obj_hole_meter>(hole_start);
        w.create<obj_bolita>(serve_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::remove, .band = shell::Band::hidden});
}

}  // namespace vexo::games::chuta_hole
