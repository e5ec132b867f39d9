// The terrain: its builder and drawing, the segments and their edges, the coins and their sparkles.

#include <vector>

#include "assets/zorbek.h"
#include "games/vehicles/zorbek/objects.h"

namespace vexo::games::zorbek {

namespace art = assets::zorbek;

namespace {

// Also sets how far the region reaches ahead of the view, so a longer interval widens the region
// with it.
constexpr int region_every = 60;  // steps: the room speed
constexpr int deco_tiles = 2;
constexpr double deco_chance = 0.7;
constexpr double coin_chance = 0.5;
constexpr double coin_above = 80;  // px over the segment's middle
constexpr int sparkles_per_coin = 5;
constexpr int sparkle_life = 300;  // steps
constexpr double sparkle_push = 0.01;
constexpr int deco_depth = -20;
constexpr int ground_depth = 0;

/// A band corner: half the band's thickness along its angle from a point.
Vec2 corner(Vec2 at, double sign) { return at + lengthdir(plate_width / 2, plate_angle) * sign; }

}  // namespace

// ---- The builder -----------------------------------------------------------------------------------

void o_controler_zorbek::on_create() {
    depth = ground_depth;
    // A room without physics still gets its ground; just the solver settings are skipped. The
    // position iterations are passed back unchanged, as both counts are set in one call.
    if (PhysicsWorld* physics = world().physics()) {
        physics->set_iterations(20, physics->settings().position_iterations);
        physics->set_updates_per_step(2);
    }
    const Profile profile = scr_generate_terrain(profile_points, rng());
    // Each pair of neighbouring points makes a segment, so n points give n - 1. Writing the test
    // as i + 1 < size keeps an empty profile from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < profile.x.size(); ++i) {
        const Vec2 a = profile_to_room(profile.x[i], profile.level[i]);
        const Vec2 b = profile_to_room(profile.x[i + 1], profile.level[i + 1]);
        scr_create_platform(world(), a.x, a.y, b.x, b.y);
    }
    col = hsv255(rng().integer(100, 200), 145, 255);
    switch_on_around_view();
}

// Wider ahead than the view's three widths: at the truck's top speed of 20 px a step it covers 1200 px
// between two switches, and the ground it meets must have been switched on by then.
void o_controler_zorbek::switch_on_around_view() {
    const View& v = world().view();
    // With a 720 px wide view at x 1000, the region runs from x 280 to 3640: one width behind, one
    // ahead, and 1200 px more.
    world().activate_region(
        Rect::from_size(v.position - v.size, {v.size.x * 3 + max_hspeed * region_every, v.size.y * 3}), true);
    // The timer is armed again on each run, which keeps the switching going after the first call
    // from on_create.
    region.start(region_every);
}

// Joins neighbouring segments into long strips, one for the fill down to the view's bottom and one
// for the textured band. A run of k segments gives 2 + 2k points in each strip.
void o_controler_zorbek::on_draw(Draw& pen) {
    const View& v = world().view();
    if (!world().layers().empty()) world().layers()[0].offset.x = v.centre().x - v.size.x / 2;
    const double bottom = v.position.y + v.size.y;
    std::vector<StripPoint> fill, band;
    auto flush = [&] {
        if (fill.size() >= 4) pen.triangle_strip(fill);
        if (band.size() >= 4) pen.textured_strip(art::spr_ground_zorbek, 0, band, true);
        fill.clear();
        band.clear();
    };
    Vec2 last_end{};
    double along = 0;
    world().each<o_platform_zorbek>([&](o_platform_zorbek& s) {
        // A gap between segments ends the strip, or the ground would be drawn across it. Exact
        // comparison works because neighbours take their shared end from the same profile point.
        if (!band.empty() && s.start != last_end) flush();
        if (band.empty()) {
            along = 0;
            fill.push_back({s.p2, 0, 0, col});
            fill.push_back({{s.p2.x, bottom}, 0, 0, col});
            band.push_back({s.p1, along, 0});
            band.push_back({s.p2, along, 1});
        }
        // The texture coordinate grows by one per segment, whatever the segment's length.
        along += 1;
        fill.push_back({s.e2, 0, 0, col});
        fill.push_back({{s.e2.x, bottom}, 0, 0, col});
        band.push_back({s.e1, along, 0});
        band.push_back({s.e2, along, 1});
        last_end = s.end;
    });
    // The last run has no gap after it to trigger its drawing.
    flush();
}

// ---- Segments --------------------------------------------------------------------------------------

void o_platform_zorbek::on_create() {
    visible = false;  // the builder draws the ground
    body.create({.type = BodyType::fixed});
}

o_platform_zorbek& scr_create_platform(World& world, double x1, double y1, double x2, double y2) {
    auto& segment = world.create<o_platform_zorbek>(x1, y1);
    // The ends are set after creation, so on_create can't use them; setup needs both.
    segment.start = {x1, y1};
    segment.end = {x2, y2};
    segment.setup();
    return segment;
}

void o_platform_zorbek::scr_calculate_plate_corners() {
    // For a start at y 800, p1 lies at 787.5 and p2 at 812.5.
    p1 = corner(start, 1);
    p2 = corner(start, -1);
    e1 = corner(end, 1);
    e2 = corner(end, -1);
}

void o_platform_zorbek::setup() {
    scr_calculate_plate_corners();
    // One roll decides for both tiles; each then picks its own picture and a spot 100 to 400 px
    // below the segment's middle.
    if (rng().chance(deco_chance)) {
        const Vec2 half = (end - start) / 2;
        for (int i = 0; i < deco_tiles; ++i) {
            const int which = rng().integer(0, 2);
            const Vec2 at{start.x + half.x + rng().real(-100, 100), start.y + half.y + rng().real(100, 400)};
            world().add_tile({.sprite = &art::spr_deco_zorbek,
                              .frame = static_cast<double>(which),
                              .source = {0, 0, 58, 58},
                              .position = at,
                              .depth = deco_depth});
        }
    }
    if (start.x > coins_from && rng().chance(coin_chance)) {
        auto& coin = world().create<obj_coin_zorbek>((start + end) / 2 - Vec2{0, coin_above});
        coin.frame = coin_frame(start.x, rng());
    }
}

// The edge is given in room coordinates; the body stands at the segment's start.
void o_platform_zorbek::scr_set_plate_physics() {
    if (unbind != FixtureId::none) body.remove_fixture(unbind);
    // Subtracting the position makes the ends local to the body: a segment from (1600, 800) to
    // (1700, 750) gives (0, 0) to (100, -50).
    unbind = body.add_edge(start - position(), end - position(), {.density = 0, .friction = 0.2, .group = 1});
    phy_enabled = true;
}

void o_platform_zorbek::on_step() {
    const View& v = world().view();
    const double left = v.position.x, right = left + v.size.x;
    // Relies on segments running left to right; height plays no part.
    const bool overlaps = end.x >= left && start.x <= right;
    if (overlaps && !phy_enabled) scr_set_plate_physics();
    if (!overlaps && phy_enabled) {
        body.remove_fixture(unbind);
        // Clearing the handle keeps the next binding from removing a fixture that is already gone.
        unbind = FixtureId::none;
        phy_enabled = false;
    }
    // Comes after the edge is dealt with, so a segment that has left the view gives up its edge
    // before it is switched off. The builder's region switches it on again.
    if (x < left - 1.2 * v.size.x || x > left + 3.2 * v.size.x) deactivate();
}

// ---- Coins and sparkles ----------------------------------------------------------------------------

void obj_coin_zorbek::on_create() {
    sprite = &art::spr_coin_zorbek;
    // The frame must hold still: setup picks it after creation, and it decides how much life the
    // coin gives.
    frame_speed = 0;
    depth = -5;
    body.create({.type = BodyType::fixed});
    // A sensor reports the touch without pushing the truck.
    body.add_circle(26, {.sensor = true});
}

void obj_coin_zorbek::on_step() {
    const View& v = world().view();
    if (x < v.position.x - 1.2 * v.size.x || x > v.position.x + 3.2 * v.size.x) deactivate();
}

void obj_coin_zorbek::collect() {
    for (int i = 0; i < sparkles_per_coin; ++i)
        world().create<o_ball_s_zorbek>(position() + lengthdir(rng().integer(0, 45), rng().integer(0, 360)));
    // Reaches every active sparkle, so those still around from an earlier coin get another push
    // too.
    world().each<o_ball_s_zorbek>([this](o_ball_s_zorbek& s) { s.push(rng().integer(0, 360)); });
    destroy();
}

void o_ball_s_zorbek::on_create() {
    sprite = &art::spr_ball_s_zorbek;
    frame_speed = 0;
    frame = rng().integer(0, 2);
    depth = -6;
    body.create({});
    body.add_circle(feel::sparkle_radius, {.density = 0.2, .restitution = 0.5});
    life.start(sparkle_life);
}

void o_ball_s_zorbek::push(double direction) {
    // Pushing at the sparkle's own position moves it without a deliberate spin.
    body.apply_impulse(position(), lengthdir(sparkle_push, direction));
}

}  // namespace vexo::games::zorbek
