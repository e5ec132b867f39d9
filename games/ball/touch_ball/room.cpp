// The room, its controller, the bumpers, the walls and the rising columns.

#include <cmath>
#include <string>

#include "assets/touch_ball.h"
#include "games/ball/common/effects.h"
#include "games/ball/touch_ball/objects.h"
#include "games/ball/touch_ball/touch_ball.h"
#include "shell/effects/effects.h"
#include "shell/rooms.h"
#include "shell/round/celebration.h"

namespace vexo::games::touch_ball {

namespace art = assets::touch_ball;

namespace {

// The sign of the speed also tells the side: a negative one comes from the right and gets a
// mirrored picture.
struct BumperPlace {
    Vec2 at;
    double speed;  // px per step
};
constexpr BumperPlace bumpers[] = {{{-50, 384}, bumper_speed},
                                   {{-50, 1088}, bumper_speed},
                                   {{950, 384}, -bumper_speed},
                                   {{950, 1088}, -bumper_speed}};
constexpr Vec2 bumper_half{62, 122};  // px, its picture's cushion
constexpr double column_y_scales[] = {5, 6, 8, 7, 10, 15};
constexpr double column_x_scales[] = {1, 2, 0.5, 2, 0.7};
constexpr double wall_half_width = 50;
constexpr double wall_top = -4000, wall_bottom = 1800;  // px: high enough for any kick

}  // namespace

// One state per world, shared by the controller, the ball, the bumpers and the bot. Each gets a
// reference, so a change by one is seen by the others at once.
TouchState& touch(World& world) { return world.state<TouchState>(); }

// ---- The controller --------------------------------------------------------------------------------

void obj_control_FB::on_create() {
    World& w = world();
    touch(w).max_score = 0;
    for (const BumperPlace& b : bumpers) {
        auto& bumper = w.create<obj_block_fb>(b.at);
        bumper.body.set_velocity({b.speed, 0});
        if (b.speed < 0) bumper.scale.x = -1;
    }
    // A timer fires before its step's motion: one step more lets the bumpers make all eight moves, 40 px.
    stop_bumpers_.start(bumper_slide + 1);
}

void obj_control_FB::stop_bumpers() {
    // They stay in the room as obstacles, and touching one still empties the meter.
    world().each<obj_block_fb>([](obj_block_fb& b) { b.body.set_velocity({}); });
}

void obj_control_FB::rise_columns() {
    World& w = world();
    for (int i = 0; i < columns_per_burst; ++i)
        w.create<obj_part_sube>(double(rng().integer(0, 900)), double(rng().integer(-20, 1600)));
    // Keeps the bursts coming until on_step finds the meter below full and stops the timer.
    columns_.start(columns_every);
}

void obj_control_FB::on_step() {
    World& w = world();
    TouchState& g = touch(w);
    const bool fever = g.max_score >= fever_full;
    if (fever) {
        // Taps and the up key add without a limit; this holds the meter at full.
        g.max_score = fever_full;
        // Runs on every step of the fever, so it must leave a pending timer alone: a plain start
        // would cut the columns_every wait down to 1.
        columns_.start_if_idle(1);
    } else {
        columns_.stop();
    }
    // Set on all coins at each step, so those already rising change picture too when the fever
    // begins or ends.
    w.each<shell::obj_coin_sube>([fever](shell::obj_coin_sube& coin) { coin.frame = fever ? 2 : 0; });
    const double score = shell::shell(*this).score();
    // The check for a living beam keeps this to one pair, though the score stays above the mark.
    // The emoji below work the same way: a new batch comes only when the last has gone.
    if (score > beams_from && !w.exists<ball::obj_luces_policiales>()) {
        auto& left = w.create<ball::obj_luces_policiales>(Vec2{-10, 1200});
        left.angle = -30;
        auto& right = w.create<ball::obj_luces_policiales>(Vec2{w.room_width() + 50, 1200});
        right.angle = -90;
        right.scale.x = -1;
    }
    if (score > emoji_from && !w.exists<shell::obj_emoji_parriba>())
        for (int i = 0; i < emoji_count; ++i) w.create<shell::obj_emoji_parriba>(position());
}

void obj_control_FB::on_key_press(Key key) {
    World& w = world();
    if (key == Key::enter) {
        w.restart_game();
    } else if (key == Key::up) {
        if (auto* ball = w.first<obj_ball_fb>())
            ball->body.set_velocity({ball->body.velocity().x, first_kick});
        round.add_points(100);
        touch(w).max_score += fever_per_tap;
    }
}

void obj_control_FB::on_draw(Draw& pen) {
    World& w = world();
    // The round is drawn first in any case; the bar is left out while it has something to display
    // or the panel is up.
    const bool display = round.draw(pen);
    if (display || shell::panel_up(w)) return;
    const double room_w = w.room_width();
    moverse_score += 7;
    const double m = moverse_score;
    pen.sprite(art::spr_score_gui, 0, {room_w / 2, -93 + m});
    pen.sprite(art::spr_life_back, 0, {room_w / 5, -190 + m});
    // The meter is the horizontal scale of the picture, so at 0 nothing of it shows.
    pen.sprite(art::spr_life_vexo, 0, {room_w / 5 + 31, -190 + m}, {double(touch(w).max_score), 1});
    pen.text({room_w / 2, -125 + m}, shell::score_text(shell::shell(*this).score()),
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.5, 0.5}});
    // The 7 px are added before drawing and the cap comes after it, so the bar comes to rest drawn
    // at bar_settle + 7.
    if (moverse_score > bar_settle) moverse_score = bar_settle;
}

// ---- Bumpers, walls, columns -----------------------------------------------------------------------

void obj_block_fb::on_create() {
    sprite = &art::spr_block_fb;
    frame_speed = 0;
    depth = -2;
    // Kinematic, so the ball bounces off without pushing the bumper from its course.
    body.create({.type = BodyType::kinematic, .fixed_rotation = true});
    body.add_box(bumper_half, {.friction = 0.3, .restitution = 0.8});
}

void obj_wall_fb::on_create() {
    body.create({.type = BodyType::fixed});
    // The walls are created at y 0, so the box needs an offset: half height 2900 about a centre at
    // -1100 spans -4000 to 1800.
    body.add_box({wall_half_width, (wall_bottom - wall_top) / 2},
                 {.friction = 0.1, .restitution = wall_restitution}, {0, (wall_bottom + wall_top) / 2});
}

void obj_part_sube::on_create() {
    sprite = &art::spr_part_sube;
    frame = rng().integer(0, 3);
    frame_speed = 0;
    depth = 5;
    scale = {rng().pick(std::span<const double>(column_x_scales)),
             rng().pick(std::span<const double>(column_y_scales))};
    alpha = 0.6;
    body.create({.type = BodyType::kinematic});
    // A sensor does not collide, so the columns pass through the ball; the body is there to carry
    // them upward.
    body.add_box({4, 4}, {.sensor = true});
    body.set_velocity({0, column_speed});
}

void obj_part_sube::on_step() {
    // The highest starting place is exactly -20, so no column is removed before it has moved.
    if (y < -20) destroy();
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(207, 239, 255)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_fb, .stretch = true});
    // The ball works out its density with this same metres_per_px; the two must agree for its mass
    // to come out right.
    room.physics = PhysicsSettings{.metres_per_px = metres_per_px, .gravity = gravity};
    room.setup = [](World& w) {
        // Centred half a width outside, so the inner faces lie exactly on the room's edges: -50
        // plus 50 is 0.
        w.create<obj_wall_fb>(Vec2{-wall_half_width, 0});
        w.create<obj_wall_fb>(Vec2{room_size.x + wall_half_width, 0});
        w.create<obj_ball_fb>(ball_start);
        w.create<obj_control_FB>(Vec2{room_size.x / 2, 600});
    };
    shell::add_room(world, std::move(room));
}

}  // namespace vexo::games::touch_ball
