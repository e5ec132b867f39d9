// The room, its controller, the camera and the parallax layers.

#include <string>

#include "assets/battle_aerial.h"
#include "games/vehicles/battle_aerial/battle_aerial.h"
#include "games/vehicles/battle_aerial/objects.h"
#include "shell/rooms.h"

namespace vexo::games::battle_aerial {

namespace art = assets::battle_aerial;

namespace {

constexpr Vec2 level_at = room_size / 2;           // the panel comes here, and the view with it
// Counted per drawn frame in on_draw_screen, not per step. On a layer 1280 px high the title is
// gone on the 64th frame, as 64 * 20 = 1280.
constexpr double title_slide = 20;                 // px a drawn frame
constexpr int blink_shown = 60, blink_cycle = 80;  // steps
constexpr double corner_out = 64;                  // px outside the view where enemies come in
constexpr Color sky_colours[] = {Color::rgb(240, 220, 160), Color::rgb(200, 230, 240),
                                 Color::rgb(200, 240, 200), Color::rgb(240, 180, 180)};

/// A region of the 720 x 1280 layer, in the screen px the runtime's virtual keys read.
Rect on_canvas(double left, double top, double width, double height) {
    // Corner and size are both scaled by 1.25 (900 / 720): the thrust region (470, 1100, 100, 140)
    // becomes (587.5, 1375, 125, 175).
    return Rect::from_size(Vec2{left, top} * screen_to_canvas, Vec2{width, height} * screen_to_canvas);
}

}  // namespace

objEffect& create_effect(World& world, Vec2 at, const SpriteDef& picture, double frame_speed, Vec2 speed,
                         Color colour, double alpha) {
    // The effect keeps a pointer to picture, so the sprite must outlive it. objEffect ends with
    // its animation, so frame_speed also sets how long it lasts.
    auto& effect = world.create<objEffect>(at);
    effect.sprite = &picture;
    effect.frame_speed = frame_speed;
    effect.set_velocity(speed);
    effect.tint = colour;
    effect.alpha = alpha;
    return effect;
}

objParallaxLayer& create_parallax_layer(World& world, const SpriteDef& background, Vec2 follow, Vec2 drift,
                                        int depth, Color colour, double alpha) {
    auto& layer = world.create<objParallaxLayer>(Vec2{0, 0});
    layer.image = &background;
    layer.x_follow = follow.x;
    layer.y_follow = follow.y;
    layer.x_speed = drift.x;
    layer.y_speed = drift.y;
    layer.depth = depth;
    layer.colour = colour;
    layer.alpha = alpha;
    return layer;
}

void stick_to(Instance& who, const Instance* onto, bool copy_angle) {
    // With nothing to stick to, who stays where it last was; a muzzle flash then plays out in
    // place.
    if (!onto) return;
    who.set_position(onto->position());
    if (copy_angle) who.angle = onto->angle;
}

// ---- The controller --------------------------------------------------------------------------------

void objLevel::on_create() {
    // Clears poder, so shields lie still until the plane touches one in this round.
    world().state<BattleAerialState>() = {};
    const Vec2 view_half = world().view().size / 2;
    auto& camera = world().create<objCamera>(position());
    // Half a view from the origin: the camera subtracts the same half, so the view starts from
    // about (0, 0).
    camera.target = Ref<Instance>(world().create<objPlane>(view_half));
    // The more of the view's motion a layer takes, the less it slides on the screen. When the view
    // moves 10 px, the first layer moves 2 and slips 8, the third moves 6 and slips 4, so the
    // third seems farthest away.
    create_parallax_layer(world(), art::spr_back_plane_1, {0.2, 0.2}, {0.2, 0}, 1000, colors::white, 0.6);
    create_parallax_layer(world(), art::spr_back_plane_2, {0.4, 0.4}, {0.1, 0}, 1010, colors::white, 0.3);
    create_parallax_layer(world(), art::spr_back_plane_3, {0.6, 0.6}, {0.05, 0}, 1020, colors::white, 0.15);
    enemies.start(first_enemies);
    // The regions act as held keys, so objPlane::steer reads touch and keyboard alike. Left ends
    // at 237.5 and right begins at 250 in canvas px; the bot tells its turning finger's side by x
    // < 240, between the two.
    world().add_virtual_key(on_canvas(470, 1100, 100, 140), Key::up);
    world().add_virtual_key(on_canvas(580, 1100, 100, 140), Key::space);
    world().add_virtual_key(on_canvas(0, 850, 190, 500), Key::left);
    world().add_virtual_key(on_canvas(200, 850, 200, 500), Key::right);
    world().set_background(rng().pick(std::span<const Color>(sky_colours)));
    // Both timers start together: the text shows for 60 steps, hides for 20, and at 80 blink_on
    // shows it again and restarts the pair with its own 60 and 80.
    blink_off.start(blink_shown);
    blink_on.start(blink_cycle);
}

void objLevel::on_press_anywhere(int) { subir_logo = true; }

void objLevel::on_step() {
    // This runs on every step without a plane. start_if_idle lets a running countdown go on, where
    // a plain start would push the end back each time.
    if (!world().exists<objPlane>()) end_timer.start_if_idle(end_delay);
}

void objLevel::on_key_press(Key key) {
    if (key == Key::r) world().restart_room();
}

void objLevel::spawn_enemies() {
    // Missiles count too, as objEnemy is the parent of both kinds. The limit is tested once for
    // the pair, so one below it still adds two: with a limit of 10, 9 becomes 11.
    if (world().count<objEnemy>() < most_enemies) {
        const Rect v = world().view().rect();
        // Side and height are drawn apart, which gives four corners. For a 900 x 1600 view at (0,
        // 0), x is -64 or 964 and y is -64 or 1664.
        const Vec2 corner{rng().chance(0.5) ? v.left - corner_out : v.right + corner_out,
                          rng().chance(0.5) ? v.top - corner_out : v.bottom + corner_out};
        world().create<objEnemyPlane>(corner);
        world().create<obj_misile_plane>(corner);
    }
    // Outside the test, so that a full sky only skips this arrival and the next check still comes.
    enemies.start(enemies_every);
}

// The panel stands here, and the view goes with it at once, before its buttons are laid out on it.
void objLevel::end() {
    // On time_up the view is left as it is.
    if (round.end(position()) == shell::RoundEnd::time_up) return;
    auto* panel = world().first<shell::obj_ctr_botones>();
    if (!panel) return;
    View& view = world().view();
    view.follow = panel->id();
    // A border of half the view leaves no slack, which keeps the panel centred; the position below
    // is that same centred place. objCamera writes the view only while it has a target.
    view.border = view.size / 2;
    view.position = panel->position() - view.size / 2;
}

void objLevel::on_draw_screen(Draw& pen) {
    pen.screen_layer(screen_layer);
    if (!world().exists<shell::obj_ctr_botones>()) {
        // White, with an ink edge so that it reads on the palest sky.
        const TextStyle tap{.font = &shell::fnt_marcadore_best(),
                            .halign = HAlign::centre,
                            .scale = {0.4, 0.4},
                            .outline = 3,
                            .outline_color = Color::hex(0x221f45)};
        // Until the first press each drawn frame undoes what the running game did to the plane: hp
        // is full again, the fall is stopped, and shots and missiles are removed. Enemy planes
        // stay and fly on. The sound is stopped because each new enemy shot starts it.
        if (!subir_logo) {
            if (auto* plane = world().first<objPlane>()) {
                plane->hp = max_hp;
                plane->set_vspeed(0);
            }
            world().destroy_all<objEnemyBullet>();
            world().destroy_all<obj_misile_plane>();
            audio().stop(art::snd_shoot_enemigo_plane);
        } else {
            animacion += title_slide;
            // The buttons sit in the middle of their key regions: 470 + 100 / 2 = 520 and 1100 +
            // 140 / 2 = 1170. The arrows straddle the border between left and right.
            pen.sprite(art::spr_button_plane, 0, {520, 1170});
            pen.sprite(art::spr_button_plane, 1, {630, 1170});
            pen.sprite(art::spr_flechas_plane, 0, {200, 1170});
        }
        // True before the press as well, when animacion is 0. The logo leaves upward and the text
        // downward: at 200 they stand at y 80 and 1100.
        if (animacion < screen_layer.y) {
            pen.sprite(art::spr_logo_plane, 0, {360, 280 - animacion});
            if (parpadeo) pen.text({360, 900 + animacion}, "TAP TO START", tap);
        }
    }
    round.draw(pen);
}

// ---- Camera and layers -----------------------------------------------------------------------------

void objCamera::on_create() {
    half_view = world().view().size / 2;
    visible = false;
}

void objCamera::on_end_step() {
    if (const Instance* t = target.get()) world().view().position = t->position() - half_view;
}

// Starting from the present view keeps the first step from counting the view's whole position as
// motion.
void objParallaxLayer::on_create() { view_previous = world().view().position; }

void objParallaxLayer::on_end_step() {
    const Vec2 now = world().view().position;
    // Taken as the difference since this layer last looked, so no motion is lost whether the
    // camera moves before or after it in the step. A view moving 10 px with a follow of 0.2 and a
    // drift of 0.2 shifts x by 2.2.
    const Vec2 moved = now - view_previous;
    x += moved.x * x_follow + x_speed;
    y += moved.y * y_follow + y_speed;
    view_previous = now;
}

void objParallaxLayer::on_draw(Draw& pen) {
    if (image) pen.sprite_tiled(*image, 0, position(), colour, alpha);
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name),
                 .size = room_size,
                 .background = sky_colours[0],
                 .view_size = Vec2{room_size}};
    // Only the controller and the propeller wash are made here. objLevel::on_create makes the
    // plane, camera and layers and replaces the background colour with a random one.
    room.setup = [](World& w) {
        w.create<objLevel>(level_at);
        w.create<obj_air_plane>(level_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::remove, .band = shell::Band::hidden});
}

}  // namespace vexo::games::battle_aerial
