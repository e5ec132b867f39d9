// The spider and its rope, the countdown, the power rain and the crash.

#include <cmath>

#include "assets/shell_common.h"
#include "assets/spider_swing.h"
#include "games/arcade/common/coin_sube_charger.h"
#include "games/arcade/spider_swing/objects.h"
#include "shell/effects/effects.h"
#include "shell/effects/shake.h"

namespace vexo::games::spider_swing {

namespace art = assets::spider_swing;

namespace {

// The trails, in the order of scr_create_trail_full's arguments.
constexpr TrailLook front_trail{.sprite = &art::spr_trail_spider,
                                .index = 0,
                                .num_steps = 13,
                                .x_scale = 8,
                                .y_scale = 5,
                                .fade = true,
                                .pinch_end = true,
                                .depth = 1};
// The blue copy sits one depth step below the front trail; the two looks otherwise differ only in
// sprite frame.
constexpr TrailLook back_trail{.sprite = &art::spr_trail_spider,
                               .index = 1,
                               .num_steps = 13,
                               .x_scale = 8,
                               .y_scale = 5,
                               .fade = true,
                               .pinch_end = true,
                               .trail_colour = Color::rgb(0, 0, 255),
                               .depth = 2};
constexpr TrailLook power_trail{.sprite = &art::spr_trail_power,
                                .num_steps = 20,
                                .scroll = 0.03,
                                .x_scale = 1,
                                .y_scale = 0.7,
                                .fade = true,
                                .pinch_end = true,
                                .no_show_distance = 10,
                                .depth = 1};

// Links sit at 1.0, 0.9 and so on down to 0.2 of the way from spider to anchor, so the fifth
// nearest the spider stays bare.
constexpr int rope_links = 9;
// About 33 draws pass before the tutorial sprite moves on by one frame.
constexpr double tuto_frames_per_draw = 0.03;
constexpr Vec2 power_coin_offset{0, -200};
constexpr double power_coin_scale = 1.3;
constexpr int power_coin_frame = 3;  // the power orb

// The first batch comes 5 steps after the rain controller is made, then 60 drops every 15 steps,
// which averages 4 a step.
constexpr int rain_first = 5, rain_every = 15, rain_drops = 60;
constexpr int flash_first = 90, flash_most = 1000;
constexpr double rain_rise = 15;    // px per step
constexpr double rain_drift = 0.7;  // px per step, either way
// One entry is picked at random with even odds; 0.3 is listed twice, so it comes up twice in ten.
constexpr double rain_scales[] = {0.2, 0.1, 0.05, 0.3, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
constexpr double fly_apart = 25;  // px per step the columns gain after a crash

constexpr double piece_speed = 10;  // px per step
constexpr double piece_spin = 3;    // degrees per step

}  // namespace

// ---- The spider ------------------------------------------------------------------------------------

void obj_spider::on_create() {
    sprite = &art::spr_spider;
    frame_speed = 0;
    depth = 0;
    set_hspeed(glide_speed);
    gravity = 0;
    // Both sides are qualified because inside this method a plain friction names the member and
    // hides the constant.
    obj_spider::friction = spider_swing::friction;
    normal_trails();
}

void obj_spider::normal_trails() {
    // The refs are overwritten without destroying what they held, so old trails have to be removed
    // before this is called again.
    trail_1 = Ref<obj_trail>(scr_create_trail_full(*this, front_trail));
    trail_2 = Ref<obj_trail>(scr_create_trail_full(*this, back_trail));
}

void obj_spider::remove_trails() {
    // Either ref may be empty: during power only trail_1 is refilled.
    if (auto* t = trail_1.get()) t->destroy();
    if (auto* t = trail_2.get()) t->destroy();
    world().destroy_all<obj_trail>();
}

void obj_spider::on_step() {
    // While the countdown exists nothing below runs: no press, no pull, no camera. The countdown
    // moves the camera itself in that time.
    if (world().exists<obj_conteo>()) return;
    if (activar_particulas) {
        // The flag stays up for many steps, so this check keeps the controller and the orb to one
        // of each.
        if (!world().exists<obj_ctrl_particulas_suben>()) {
            world().create<obj_ctrl_particulas_suben>(position());
            auto& orb = world().create<arcade::obj_coin_sube_charger>(position() + power_coin_offset);
            orb.frame = power_coin_frame;
            orb.scale = {power_coin_scale, power_coin_scale};
        }
        // Started only when idle; a plain start on each step would keep pushing the end of the
        // rain away.
        rain_end.start_if_idle(power_steps);
    }
    // Taken before press() can set grab, so a rope cast in this step starts to pull in the next
    // one. In the step the finger lifts, grab goes false but the spider still gets one last pull.
    const bool held_rope = grab;
    if (world().state<SpiderState>().play && input().touch(0).pressed) press();
    if (held_rope) {
        grab = input().touch(0).down;
        // The pull has the same strength at any rope length, since only the direction to the
        // anchor is used. The clamp after it stops the speed from building up over a long hold.
        set_velocity(velocity() + (anchor - position()).normalized() * pull);
        set_speed(clamp_speed(speed()));
    }
    View& view = world().view();
    view.position = {x - camera_lead, 0};
}

void obj_spider::press() {
    audio().play(assets::shell_common::snd_espada_agarra);
    tuto = false;
    // Gravity is chosen here and not in pick_up(), so a coin taken in mid-flight changes the fall
    // only at the next press.
    gravity = power ? power_fall : fall;
    // Points come from this timer, not from the rope, so a press that hits no ceiling still
    // scores. Each press starts it afresh.
    point.start(point_after_press);
    cast(world().touch_position(0).y);
}

// From just ahead of the spider, almost straight up and leaning a hair right, to the first ceiling column.
void obj_spider::cast(double finger_y) {
    const Vec2 start{x + rope_ahead, y};
    // Only the finger's height counts, and barely: with the finger at 1000 and the spider at 580
    // the vector is {1, -1580}, which drifts about 0.6 px right over 1000 px.
    const Vec2 lean = Vec2{1, -finger_y - y}.normalized();
    // The direction has length 1, so i counts pixels and the first hit is the nearest one. If no
    // column is hit, grab and anchor are left as they were.
    for (int i = 0; i < rope_length; ++i) {
        const Vec2 p = start + lean * i;
        bool hit = false;
        world().each<obj_block_top_spider>(
            [&](obj_block_top_spider& c) { hit = hit || (c.sol && c.contains_point(p)); });
        if (hit) {
            anchor = p;
            grab = true;
            return;
        }
    }
}

void obj_spider::pick_up() {
    // The coin stays in the world after a touch, so this guard is what stops it from paying out
    // again on each further contact.
    if (power) return;
    // The old trails go first; remove_trails() destroys every trail in the world and would take
    // the new one with it.
    remove_trails();
    trail_1 = Ref<obj_trail>(scr_create_trail_full(*this, power_trail));
    power = true;
    power_end.start(power_steps);
    shell::add_points(world(), coin_points);
    audio().play(art::snd_score);
    // Only raises the flag; on_step() builds the controller and starts the timer that ends the
    // rain.
    activar_particulas = true;
}

void obj_spider::stop_rain() {
    // The flag has to drop along with the controller, or the next on_step() would make a new one.
    // Drops already in the air live on until they fade or leave the view.
    activar_particulas = false;
    world().destroy_all<obj_ctrl_particulas_suben>();
}

void obj_spider::crash() {
    // A second call after the spider is destroyed does nothing, so the round ends and the
    // explosion plays once.
    if (!alive()) return;
    script_ko(world(), position());
    // The corridor is cleared only when a panel was made; on any other result the columns and
    // coins are left alone.
    if (shell::end_round(world(), round_style, position()) == shell::RoundEnd::panel_made) {
        world().destroy_all<obj_ctrl_particulas_suben>();
        world().each<obj_block_down_spider>(
            [](obj_block_down_spider& c) { c.set_vspeed(c.vspeed() + fly_apart); });
        world().each<obj_block_top_spider>(
            [](obj_block_top_spider& c) { c.set_vspeed(c.vspeed() - fly_apart); });
        world().destroy_all<obj_coin_spider>();
    }
    // Comes last because the steps above still read the position. The trails notice that their
    // owner is gone and shrink away by themselves.
    destroy();
}

void obj_spider::on_key_press(Key key) {
    // Starts the rain alone: power, gravity and score stay as they are.
    if (key == Key::down) activar_particulas = true;
    if (key == Key::space) stop_rain();
}

void obj_spider::on_draw(Draw& pen) {
    if (grab)
        for (int i = 0; i < rope_links; ++i) {
            // On a 500 px rope the links lie 500, 450 and so on down to 100 px from the spider, so
            // the gaps grow with the rope.
            const double f = 1 - 0.1 * i;
            pen.sprite(art::spr_chain, 0, position() + (anchor - position()) * f, {1, 1},
                       point_direction(position(), anchor) - 90);
        }
    if (world().state<SpiderState>().play && tuto) {
        pen.sprite(art::spr_tuto_spider, parpadeo, position());
        // Advanced by drawing, so the animation runs only while the tutorial is visible.
        parpadeo += tuto_frames_per_draw;
    }
    // Leans with its flight.
    pen.sprite(*sprite, 0, position(), scale, std::clamp(-vspeed() * 2, -25.0, 25.0));
}

// ---- The countdown ---------------------------------------------------------------------------------

void obj_conteo::on_create() {
    sprite = &art::spr_conteo;
    frame_speed = frames_per_step;
    angle = turn;
    depth = -100;
}

void obj_conteo::on_step() {
    y += std::sin(phase);
    phase += 0.2;
    // Each pixel above the starting height adds 1/120 to the scale.
    const double s = 0.7 + (ystart - y) / 120;
    scale = {s, s};
    // Play begins while the last frame still shows, but presses count only once this instance is
    // gone, because the spider's step waits for that.
    if (frame_index() == sprite->frames - 1) world().state<SpiderState>().play = true;
}

void obj_conteo::on_end_step() {
    View& view = world().view();
    // Placed from the view before the view moves on, so it trails the camera by one step of glide.
    // Setting y again each step also keeps the sine in on_step() from adding up.
    set_position({view.position.x + 360 + 150, view.position.y + 640 - 25});
    if (const auto* spider = world().first<obj_spider>()) view.position.x = spider->x - camera_lead;
}

// ---- The crash -------------------------------------------------------------------------------------

void obj_part_destello_ko::on_create() {
    sprite = &art::spr_part_destello_ko;
    frame_speed = 0;
    angle = -45;
    // Grows by 0.1 a step to just over full size in ten steps, then fades by 0.1 a step.
    scale = {0.01, 0.01};
    depth = -50;
}

void obj_part_destello_ko::on_step() {
    angle += piece_spin;
    if (scale.x < 1) {
        scale.x += 0.1;
        scale.y = scale.x;
    } else {
        alpha -= 0.1;
        if (alpha <= 0) destroy();
    }
}

void script_ko(World& world, Vec2 at) {
    world.create<obj_part_destello_ko>(at).frame = 0;
    world.create<obj_part_destello_ko>(at).frame = 2;
    auto& small = world.create<obj_part_destello_ko>(at);
    small.frame = 0;
    // Set after creation, since on_create() resets the scale. Starting at half size, this piece
    // begins to fade sooner than the others.
    small.scale = {0.5, 0.5};
    struct Ray {
        Vec2 from;
        double direction;
    };
    // Directions are in degrees with 90 pointing up the screen: the piece offset by y -15 flies at
    // 90. Four rays start 15 px out along the axes, four leave from the centre.
    const Ray rays[] = {{{15, 0}, 0},  {{-15, 0}, 180}, {{0, -15}, 90}, {{0, 15}, 270},
                        {{0, 0}, 315}, {{0, 0}, 215},   {{0, 0}, 40},   {{0, 0}, 140}};
    for (const Ray& r : rays) {
        auto& piece = world.create<obj_part_destello_ko>(at + r.from);
        piece.frame = 1;
        piece.motion_set(r.direction, piece_speed);
    }
    world.audio().play(assets::shell_common::snd_explosion1_snake_circle);
}

// ---- The power rain --------------------------------------------------------------------------------

void obj_ctrl_particulas_suben::on_create() {
    rain_timer.start(rain_first);
    flash_timer.start(flash_first);
}

void obj_ctrl_particulas_suben::rain() {
    const View& view = world().view();
    Rng& r = rng();
    // Drops appear from 350 to 1090 px right of the view's left edge; they don't move with the
    // camera, which scrolls toward them.
    for (int i = 0; i < rain_drops; ++i)
        world().create<obj_particulas_suben>(view.position.x + 360 + r.real(-10, 730), r.real(-30, 1280));
    // The timer is started again by its own handler; without this line there would be a single
    // batch.
    rain_timer.start(rain_every);
}

void obj_ctrl_particulas_suben::flash() {
    world().create<shell::obj_fade_out>(position());
    shell::scr_shake(world(), 1);
    flash_timer.start(rng().integer(0, flash_most));
}

void obj_particulas_suben::on_create() {
    sprite = &art::spr_particulas_suben;
    frame_speed = 0;
    Rng& r = rng();
    frame = r.integer(0, 1) == 0 ? 4 : 12;
    const double s = rain_scales[static_cast<std::size_t>(r.integer(0, std::size(rain_scales) - 1))];
    scale = {s, s};
    set_velocity({r.real(-rain_drift, rain_drift), -rain_rise});
    depth = -40;
}

void obj_particulas_suben::on_step() {
    // The threshold is drawn anew each step. Below y 800 on the screen nothing fades, at 700 about
    // half the steps take 0.1 off, and above 600 each step does.
    if (y < rng().real(600, 800)) alpha -= 0.1;
    // Gone once it has left the view for good: above its top or behind its left edge.
    const View& view = world().view();
    // The box is used so that a drop goes only when all of it is out. Drops beyond the right edge
    // are kept, as the view is still moving their way.
    const Rect box = bbox();
    if (box.bottom < view.position.y || box.right < view.position.x || alpha <= 0) destroy();
}

}  // namespace vexo::games::spider_swing
