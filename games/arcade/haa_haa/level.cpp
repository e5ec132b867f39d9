// The ceiling, the pillars with their coins and trims, the ceiling spikes, and the puffs and sparks.

#include "assets/haa_haa.h"
#include "games/arcade/haa_haa/objects.h"

namespace vexo::games::haa_haa {

namespace art = assets::haa_haa;

namespace {

constexpr double pillar_cap = 24;  // px of the pillar's picture at each side that keep their width

constexpr double spark_scales[] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr shell::SparkLook spark_look{.sprite = &art::spr_spark_haa,
                                      .frames = 6,
                                      .scales = spark_scales,
                                      .fade = 0.001,
                                      .impulse = 0.016,
                                      .depth = -20};

constexpr double smoke_start_alpha = 0.3;
constexpr double smoke_shrink = 0.04;  // per step

}  // namespace

bool passed_by(const Instance& i, double margin) { return i.x < i.world().view().position.x - margin; }

// ---- The ceiling -----------------------------------------------------------------------------------

void obj_block_haa::on_create() {
    sprite = &art::spr_block_haa;
    scale = ceiling_scale;
    depth = 10;
    body.create({.type = BodyType::fixed});
    body.add_box({sprite->size.x * ceiling_scale.x / 2, sprite->size.y * ceiling_scale.y / 2});
}

void obj_block_haa::on_step() {
    const View& view = world().view();
    set_position({view.position.x + 1000 - view.size.x / 2, view.position.y + 900 - view.size.y / 2});
}

void obj_block_haa::on_draw(Draw& pen) { pen.sprite(art::spr_ceiling_haa, 0, position()); }

// ---- The pillars -----------------------------------------------------------------------------------

void obj_wall_haa2::on_create() {
    sprite = &art::spr_wall_haa;
    frame_speed = 0;
    scale = {rng().real(pillar_scale_x_min, pillar_scale_x_max), pillar_scale_y};
    body.create({.type = BodyType::fixed});
    body.add_box({width() / 2, pillar_height / 2}, {.friction = 0, .bounce_threshold = rest_below});
}

double obj_wall_haa2::width() const { return sprite->size.x * scale.x; }

// Drawn in three pieces, so that its rim keeps its width however wide the pillar is.
void obj_wall_haa2::on_draw(Draw& pen) {
    const SpriteDef& pic = art::spr_pillar_haa;
    const double w = width();
    const Vec2 top_left{x - w / 2, pillar_top(y)};
    const double middle = pic.size.x - 2 * pillar_cap;
    pen.sprite_part(pic, 0, {0, 0, pillar_cap, pic.size.y}, top_left);
    pen.sprite_part(pic, 0, {pillar_cap, 0, pillar_cap + middle, pic.size.y}, top_left + Vec2{pillar_cap, 0},
                    {(w - 2 * pillar_cap) / middle, 1});
    pen.sprite_part(pic, 0, {pic.size.x - pillar_cap, 0, pic.size.x, pic.size.y},
                    {x + w / 2 - pillar_cap, top_left.y});
}

void obj_wall_haa::on_create() {
    world().create<obj_coin_haa>(coin_at(position()));
    obj_wall_haa2::on_create();
    const double w = width();
    world().create<obj_spike_haa_left>(x - w / 2 + 2, strip_y(y));
    world().create<obj_spike_haa_right>(x + w / 2 - 2, strip_y(y)).frame = 1;
}

void obj_wall_haa::on_step() {
    if (passed_by(*this, pillars_gone)) destroy();
}

// ---- Coins, spikes and trims -----------------------------------------------------------------------

void obj_coin_haa::on_create() {
    sprite = &art::spr_coin_haa;
    frame_speed = 0;
    depth = -5;
}

void obj_coin_haa::on_step() {
    if (passed_by(*this, coins_gone)) destroy();
}

void obj_puyas_haa::on_create() {
    sprite = &art::spr_puyas_haa;
    frame_speed = 0;
    depth = 5;  // under the ceiling's rim
}

void obj_puyas_haa::on_step() {
    if (passed_by(*this, pillars_gone)) destroy();
}

void obj_spike_haa_left::on_create() {
    sprite = &art::spr_spike_haa;
    frame_speed = 0;
    depth = -1;  // over its pillar
}

void obj_spike_haa_left::on_step() {
    if (passed_by(*this, pillars_gone)) destroy();
}

// ---- Puffs and sparks ------------------------------------------------------------------------------

void obj_smoke_haa::on_create() {
    sprite = &art::spr_smoke_haa;
    frame_speed = 0;
    alpha = smoke_start_alpha;
    depth = 20;  // behind the player
}

void obj_smoke_haa::on_step() {
    scale.x -= smoke_shrink;
    scale.y = scale.x;
    if (scale.x < 0) destroy();
}

obj_spark_haa::obj_spark_haa() : Spark(spark_look) {}

void obj_spark_haa::on_step() {
    Spark::on_step();
    // Sparks fall out of sight long before they fade; gone then, so that a long round does not grow.
    const View& view = world().view();
    if (alive() && (y > view.position.y + view.size.y + 100 || passed_by(*this, 100))) destroy();
}

}  // namespace vexo::games::haa_haa
