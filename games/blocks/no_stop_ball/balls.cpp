// The balls, the stars and the sparks.

#include <cmath>

#include "assets/no_stop_ball.h"
#include "games/blocks/common/numbered_blocks.h"
#include "games/blocks/no_stop_ball/objects.h"

namespace vexo::games::no_stop_ball {

namespace art = assets::no_stop_ball;

namespace {

constexpr double big_ball_scale = 1.6;
constexpr double wall_push = 6;  // px toward the room's centre after a wall
constexpr int break_sparks = 20;
constexpr int star_sparks = 15;

constexpr double spark_scales[] = {0.5, 1, 0.4, 0.3, 0.2, 0.1};
constexpr double spark_tilts[] = {-5, 5};
constexpr shell::SparkLook spark_look{.sprite = &art::spr_particula_nostop,
                                      .scales = spark_scales,
                                      .tilts = spark_tilts,
                                      .speed_min = 8,
                                      .speed_max = 20,
                                      .fade = 0.02,
                                      .depth = -5};

}  // namespace

void burst(World& world, Vec2 at, int n) {
    for (int i = 0; i < n; ++i) world.create<obj_particula_ball_nostop>(at);
}

obj_particula_ball_nostop::obj_particula_ball_nostop() : Spark(spark_look) {}

// ---- Balls -----------------------------------------------------------------------------------------

void obala_nostop::on_create() {
    sprite = &art::sbala_nostop;
    // The frame tells a plain ball (0) from a big one (1), so it must not animate.
    frame_speed = 0;
    depth = -2;
}

void obala_nostop::make_big() {
    frame = 1;
    scale = {big_ball_scale, big_ball_scale};
}

// Below the line the velocity is rewritten on each step: sideways toward the room's middle and 1
// px up. A ball that passes the middle down there is turned back.
void obala_nostop::scr_atraer_bolas() {
    // Below the return line a ball rolls home along the bottom.
    if (y < return_line) return;
    recoger = true;
    set_velocity({x > world().room_width() / 2 ? -roll_speed : roll_speed, -1});
}

void obala_nostop::on_step() {
    angle = direction();
    scr_atraer_bolas();
    if (y <= ceiling) {
        // abs points the speed down whatever it was: -12 becomes 12 and stays 12 if the ball is
        // still above the line on the next step, where a plain sign flip would send it up again.
        set_vspeed(std::abs(vspeed()));
        recoger = true;
    }
}

void obala_nostop::on_wall(owall_nostop&) {
    set_hspeed(-hspeed());
    // Moves the ball off the wall, so that the same contact does not reverse hspeed again. The
    // side is taken from the ball's x, not from the wall.
    x += x < world().room_width() / 2 ? wall_push : -wall_push;
    recoger = true;
}

void obala_nostop::on_block(ocuadro_nostop& block) {
    if (!alive() || !bbox().overlaps(block.bbox())) return;  // already bounced off another this step
    // Points need a true result from hit, and sparks also need desaparecer, but the ball bounces
    // either way. The block's box is read after hit, so the object must still be usable then.
    if (block.hit(worth())) {
        shell::add_points(world(), worth());
        if (block.desaparecer) burst(world(), position(), break_sparks);
    }
    blocks::bounce_out_of(*this, block.bbox());
    recoger = true;
}

// ---- Stars -----------------------------------------------------------------------------------------

void oestrella_nostop::on_create() {
    sprite = &art::sestrella_nostop;
    depth = -12;  // over the top band, on its way to the icon
}

void oestrella_nostop::on_step() {
    // The gap across closes by a fifth and the gap in height by a tenth, so the path bends: 100 px
    // off both ways becomes 80 and 90.
    x += (star_target.x - x) / 5;
    y += (star_target.y - y) / 10;
    // Easing never quite reaches the target, so 10 px counts as arrival. A purely vertical gap of
    // 150 px takes about 26 steps to get there, which costs about 0.52 of scale.
    const double d = point_distance(position(), star_target);
    if (d > 150) {
        angle += 5;
    } else if (d > 10) {
        angle += 8;
        scale = scale - Vec2{0.02, 0.02};
    } else {
        // A star counts when it arrives, not when its block goes.
        ++nostop(world()).puntos_stopball;
        burst(world(), position(), star_sparks);
        destroy();
    }
}

}  // namespace vexo::games::no_stop_ball
