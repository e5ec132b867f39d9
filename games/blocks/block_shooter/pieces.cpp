// The ball, the blocks and their placeholders, the walls and the debris.

#include <cmath>
#include <string>

#include "assets/block_shooter.h"
#include "assets/shell_common.h"
#include "games/blocks/block_shooter/objects.h"
#include "games/blocks/common/numbered_blocks.h"
#include "runtime/collision.h"

namespace vexo::games::block_shooter {

namespace art = assets::block_shooter;

namespace {

constexpr int ball_debris = 20;
constexpr int block_debris = 15;
constexpr int flames_per_step = 5;
constexpr int placeholder_wait = 5;  // steps
constexpr double hit_scale = 1.1;

constexpr double debris_scales[] = {0.2, 0.1, 0.3, 0.4, 0.5};
constexpr double debris_tilts[] = {-5, 5};
constexpr shell::SparkLook debris_look{.sprite = &art::spr_tank_particulas,
                                       .first_frame = 1,
                                       .scales = debris_scales,
                                       .tilts = debris_tilts,
                                       .speed_min = 8,
                                       .speed_max = 16,
                                       .fade = 0.1,
                                       .fade_after = 30,
                                       .fade_after_max = 60,
                                       .depth = -6};

// Null while the room holds no controller, so each caller tests the result before using it.
obj_control_block_dd* controller(World& world) { return world.first<obj_control_block_dd>(); }

}  // namespace

obj_tank_particulas::obj_tank_particulas() : Spark(debris_look) {}

void debris(World& world, Vec2 at, int n) {
    for (int i = 0; i < n; ++i) world.create<obj_tank_particulas>(at);
}

// ---- The ball --------------------------------------------------------------------------------------

void obj_ball_dd::on_create() {
    sprite = &art::spr_ball_dd;
    depth = -5;
    debris(world(), position(), ball_debris);
    start_trail(world());
}

// Aiming needs the first finger, a running round and a ball at rest or unlocked by the space key.
// A press at y 70 or less is refused, which keeps presses on the top strip from starting an aim.
void obj_ball_dd::on_press_anywhere(int touch) {
    const obj_control_block_dd* c = controller(world());
    if (touch != 0 || !c || !c->running() || !next_tiro) return;
    if (input().touch(0).position.y <= aim_top) return;
    agarrar = true;
    if (!audio().is_playing(art::snd_agarrado_dd)) audio().play(art::snd_agarrado_dd, false, 0.08);
}

void obj_ball_dd::on_release_anywhere(int touch) {
    // Only a press that began an aim can throw. The throw uses the direction on_step last set, not
    // the finger's place at release.
    if (touch != 0 || !agarrar) return;
    motion_set(direction(), throw_speed);
    agarrar = false;
    // next_tiro locks out another throw until the ball stops, and clearing poner arms the single
    // report that on_step makes then.
    next_tiro = false;
    poner = false;
    if (!audio().is_playing(art::snd_lanzado_dd)) audio().play(art::snd_lanzado_dd, false, 0.8);
}

void obj_ball_dd::on_step() {
    const Touch& finger = input().touch(0);
    // Once the finger goes above aim_top the ball keeps its last direction. The limit is tested on
    // the screen position, the direction is taken from the world's pointer.
    if (agarrar && finger.down && finger.position.y > aim_top) {
        set_direction(point_direction(position(), world().pointer()));
        angle = direction();
    }
    // Friction is a fixed step, not a ratio: a throw at 35 loses 0.09 a step, so with no other
    // change of speed it has 0.08 left after 388 steps and stops on the 389th.
    const double s = speed() - slowdown;
    if (s > 0) {
        set_speed(s);
    } else {
        set_velocity({0, 0});
        if (!poner) {
            next_tiro = true;
            poner = true;  // one report for each throw
            if (auto* c = controller(world())) c->ball_rested();
        }
    }
    const ShooterState& st = shooter(world());
    // The round can remove the trail while a ball still steps, so its existence is tested on each
    // step.
    if (world().particles().exists(st.trail))
        world().particles().burst(st.trail, position(), st.flame, flames_per_step);
}

void obj_ball_dd::bounce_off(const Rect& box) {
    World& w = world();
    // The callback tells bounce_out_of whether a rectangle is occupied: by a wall, or by a block
    // whose box differs from the one being left. Without it the ball could be put clear of one
    // block and inside its neighbour.
    blocks::bounce_out_of(*this, box, [&w, &box](const Rect& r) {
        bool taken = false;
        w.each<obj_wall_dd>([&](obj_wall_dd& wall) { taken = taken || wall.bbox().overlaps(r); });
        w.each<obj_block_dd>([&](obj_block_dd& b) {
            const Rect other = b.bbox();
            taken = taken || (other != box && other.overlaps(r));
        });
        return taken;
    });
}

void obj_ball_dd::on_wall(obj_wall_dd& wall) {
    if (!bbox().overlaps(wall.bbox())) return;  // already sent off by another this step
    bounce_off(wall.bbox());
    audio().play(assets::shell_common::snd_pop2_dd);
}

void obj_ball_dd::on_block(obj_block_dd& block) {
    // When the bounce off one block also takes the ball clear of a second, the second loses no
    // point.
    if (!bbox().overlaps(block.bbox())) return;
    bounce_off(block.bbox());
    block.hit();
}

// Unlocks a throw while the ball still moves. poner is left alone, so two throws joined this way
// give one report when the ball finally stops.
void obj_ball_dd::on_key_press(Key key) {
    if (key == Key::space) next_tiro = true;
}

void obj_ball_dd::on_draw(Draw& pen) {
    if (agarrar) {
        pen.sprite(art::spr_puntitos_dd, 0, position(), {1, 1}, direction(), colors::white, 0.8);
        pen.circle(position(), 100, colors::white, 0.2);
        pen.circle(position(), 50, colors::white, 0.2);
    }
    draw_self(pen);
}

// ---- Blocks ----------------------------------------------------------------------------------------

void obj_block_dd::on_create() {
    sprite = &art::spr_block_dd;
    // The frame is one of five looks and must not animate, since on_draw places the number by it.
    frame_speed = 0;
    frame = rng().integer(0, 4);
    puntos = rng().integer(1, first_points_max);
}

// Only counts the hit. A block brought to 0 stays until its next on_step, which also sets the
// enlarged scale back to 1.
void obj_block_dd::hit() {
    --puntos;
    shell::add_points(world(), 1);
    audio().play(assets::shell_common::snd_pop_dd);
    scale = {hit_scale, hit_scale};
}

void obj_block_dd::on_step() {
    // Tested with <= because more than one point can go between two steps. The cell is freed here,
    // by the block itself; otherwise the grid would never read as empty.
    if (puntos <= 0) {
        debris(world(), position(), block_debris);
        audio().play(art::snd_destroy_dd);
        shooter(world()).matriz.at(cell) = false;
        destroy();
        return;
    }
    tint = blocks::hue_color(block_hue(puntos));
    if (puntos >= losing_points) {
        // Several blocks can reach eleven together; once `lost` is set the others no longer call
        // lose().
        if (auto* c = controller(world()); c && !c->lost) c->lose(position());
        return;
    }
    scale = {1, 1};
    // A block with 8 points always shows, while one with 9 or 10 follows the shared blink flag, so
    // all strong blocks blink in step.
    visible = puntos <= warning_points || shooter(world()).aparecer;
}

void obj_block_dd::on_key_press(Key key) {
    if (key == Key::up) ++puntos;
    if (key == Key::down) --puntos;
}

void obj_block_dd::on_draw(Draw& pen) {
    draw_self(pen);
    pen.text(position() + number_offset(frame_index()), std::to_string(puntos),
             {.font = &shell::fnt_marcadore_best(),
              .halign = HAlign::centre,
              .valign = VAlign::middle,
              .scale = {0.3, 0.3}});
}

void obj_mask_bolck::on_create() {
    sprite = &art::spr_mask_bolck;
    wait.start(placeholder_wait);
}

// place_blocks marks the cell before anything stands on it. The mark passes on to the new block,
// or is cleared if the ball is in the way; a mark left behind would keep the cell from being used
// again and the grid from being empty.
void obj_mask_bolck::settle() {
    ShooterState& st = shooter(world());
    const obj_ball_dd* ball = world().first<obj_ball_dd>();
    if (ball && ball->bbox().overlaps(bbox())) {
        st.matriz.at(cell) = false;
    } else {
        // on_create has already drawn the random points; the cell must be set here so that the
        // block later frees the right one.
        world().create<obj_block_dd>(position()).cell = cell;
    }
    destroy();
}

void obj_wall_dd::on_create() {
    sprite = &art::spr_wall_dd;
    visible = false;
    solid = true;
}

}  // namespace vexo::games::block_shooter
