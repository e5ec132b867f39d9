// What falls: the obstacle kinds, the power-up, the turret and its bullets, the finish spikes.

#include <array>
#include <cmath>
#include <string>

#include "assets/rise_up.h"
#include "games/arcade/rise_up/objects.h"

namespace vexo::games::rise_up {

namespace art = assets::rise_up;

namespace {

constexpr double push_arm = 18;   // px off centre where a push is given
constexpr double spin = 5;        // degrees clockwise per step, of the cross and the power-up
constexpr double power_fall = 3;  // px per step

// The cross: four convex pieces round its centre, px.
constexpr Vec2 cross_a[] = {{10, 10}, {10, 54}, {-11, 52}, {-12, 10}};
// Neighbouring pieces share corners: (-55, 10) and (-11, -11) recur in cross_c, (10, -12) and
// (-11, -11) in cross_d. Move a shared corner in each piece that has it, or a gap or overlap opens
// at the joint.
constexpr Vec2 cross_b[] = {{54, -10}, {53, 10}, {-55, 10}, {-11, -11}, {10, -12}};
constexpr Vec2 cross_c[] = {{-55, 10}, {-55, -10}, {-11, -11}};
constexpr Vec2 cross_d[] = {{11, -53}, {10, -12}, {-11, -11}, {-12, -54}};

}  // namespace

// ---- The family ------------------------------------------------------------------------------------

void Obstacle::make_box(const SpriteDef& shape_sprite, const SpriteDef& picture, const FixtureDef& fixture,
                        const BodyDef& def) {
    sprite = &shape_sprite;
    frame_speed = 0;
    // on_draw paints art_, so the picture may differ from the sprite that gives the box its size.
    art_ = &picture;
    body.create(def);
    // Half the sprite's size times scale, so scale must be final before make_box is called. A 40
    // px square at scale 10 gives half extents of 200 by 200.
    body.add_box({shape_sprite.size.x * scale.x / 2, shape_sprite.size.y * scale.y / 2}, fixture);
}

// The radius is taken as it is and scale plays no part, so a caller whose radius differs from the
// picture's must set scale itself, as obj_big_ball does.
void Obstacle::make_circle(double radius, const SpriteDef& picture, const FixtureDef& fixture,
                           const BodyDef& def) {
    sprite = &picture;
    frame_speed = 0;
    art_ = &picture;
    body.create(def);
    body.add_circle(radius, fixture);
}

// Mirrors one impulse for both sides, so callers give x as if the piece stood on the left. With
// {100, -50}, a piece at x = 200 gets (100, -50) at a point 18 px left of its centre, and one at x
// = 700 gets (-100, -50) at 18 px right. Exactly 450 counts as right. The body must exist already.
void Obstacle::push(Vec2 impulse_inward) {
    const bool left = x < room_size.x / 2;
    const Vec2 at = left ? Vec2{-push_arm, 0} : Vec2{push_arm, 0};
    const Vec2 impulse{left ? impulse_inward.x : -impulse_inward.x, impulse_inward.y};
    body.apply_impulse(position() + at, impulse);
}

// The limit of 1650 lies 50 px under the room's 1600. A kind with its own on_step has to call this
// one too, or its pieces are not removed here.
void Obstacle::on_step() {
    if (y > fall_out) destroy();
}

void Obstacle::on_draw(Draw& pen) {
    if (art_) pen.sprite(*art_, frame, position(), scale, angle);
}

// ---- The kinds -------------------------------------------------------------------------------------

void obj_circle_rise::on_create() {
    make_circle(30, art::spr_circle_rise, {.density = 0.01, .restitution = 1},
                {.bullet = true, .linear_damping = 3, .angular_damping = 5});
}

void obj_block_rise::on_create() {
    // Drawn before make_box, which reads scale to size the body; picture and box then grow
    // together.
    const double s = rng().real(1, 2);
    scale = {s, s};
    make_box(art::spr_block_rise, art::spr_block_rise, {.density = 0.8, .restitution = 1},
             {.linear_damping = 3, .angular_damping = 12});
}

void obj_cruzeta::on_create() {
    sprite = &art::spr_cruzeta;
    frame_speed = 0;
    art_ = &art::spr_cruzeta;
    // The coin toss gives crosses two falling speeds, the one with damping 4 being the slower.
    body.create({.linear_damping = rng().integer(0, 1) == 0 ? 3.0 : 4.0, .angular_damping = 12});
    const FixtureDef f{.density = 0.8, .friction = 0.2, .restitution = 0.8};
    // The cross as a whole is concave, so it is built from convex fixtures on one body, all with
    // the same material.
    body.add_polygon(cross_a, f);
    body.add_polygon(cross_b, f);
    body.add_polygon(cross_c, f);
    body.add_polygon(cross_d, f);
}

void obj_cruzeta::on_step() {
    // The rotation is set outright each step, so the cross keeps turning whatever has struck it:
    // 72 steps to a full turn.
    body.set_rotation(body.rotation() + spin);
    Obstacle::on_step();
}

void obj_ball_lados::on_create() {
    make_circle(30, art::spr_ball_lados, {.density = 1, .restitution = 0.5},
                {.linear_damping = 0.5, .angular_damping = 0.5});
    // Comes after make_circle because the impulse needs a body. Negative y is upward, so the ball
    // is tossed up and inward before it falls.
    push({rng().real(80, 200), -50});
}

void obj_line_rise::on_create() {
    // 8 wide and half high of a 32 px square.
    make_box(art::spr_line_rise, art::spr_line_rise, {.density = 1, .restitution = 0},
             {.linear_damping = 2.5, .angular_damping = 3});
}

void obj_small_cuadros::on_create() {
    // Half of a 40 px square.
    make_box(art::spr_small_cuadros, art::spr_small_cuadros, {.density = 0.8, .restitution = 0},
             {.linear_damping = 3, .angular_damping = 3});
}

void obj_alfileres_rise::on_create() {
    // 0.2 wide and 2 high of a 40 px square.
    make_box(art::spr_alfileres_rise, art::spr_alfileres_rise, {.density = 0.8, .restitution = 0},
             {.linear_damping = rng().integer(0, 1) == 0 ? 1.0 : 2.0, .angular_damping = 3});
}

void obj_big_ball::on_create() {
    // Kept in the member because on_draw needs it again for the outline.
    radius = rng().integer(90, 200);
    make_circle(radius, art::spr_big_ball, {.density = 2, .restitution = 0},
                {.linear_damping = 3, .angular_damping = 12});
    // make_circle ignores scale, so the picture is fitted to the physical radius here: the radius
    // over half the sprite's width.
    const double s = radius / (art::spr_big_ball.size.x / 2);
    scale = {s, s};
    push({rng().real(80, 100), -50});
}

// Replaces the base drawing. The white disc keeps its 60 px at whatever size the ball has, and as
// the radius is at least 90 it stays inside the outline.
void obj_big_ball::on_draw(Draw& pen) {
    pen.sprite(art::spr_big_ball, 0, position(), scale, angle);
    pen.circle(position(), 60, colors::white);
    pen.circle_outline(position(), radius, Color::hex(0x221f45), 4);
}

void obj_big_block2_rise::on_create() {
    // Ten times a 40 px square.
    make_box(art::spr_big_block2_rise, art::spr_big_block2_rise, {.density = 0.8, .restitution = 1},
             {.linear_damping = 3, .angular_damping = 12});
}

void obj_small_cuadros_lados::on_create() {
    // Picks one of seven pictures. make_box sets frame_speed to 0 and leaves frame alone, so the
    // choice lasts.
    frame = rng().integer(0, 6);
    make_box(art::spr_small_cuadros_lados, art::spr_small_cuadros_lados, {.density = 0.5, .restitution = 0},
             {.linear_damping = 3, .angular_damping = 3});
    // Here y is positive, so these squares are thrown downward as well as inward.
    push({rng().real(200, 220), rng().real(50, 600)});
}

void obj_block_honey::on_create() {
    sprite = &art::spr_block_honey;
    frame_speed = 0;
    art_ = &art::spr_block_honey;
    body.create({.linear_damping = 0.5, .angular_damping = 2});
    // Half extents given by hand, not taken from the sprite: a box of 72 by 62 px, just under the
    // 74 by 64 px steps of pyramid().
    body.add_box({36, 31}, {.density = 0.6, .friction = 0.6, .restitution = 0.1});
}

// ---- The power-up ----------------------------------------------------------------------------------

void obj_power_rise::on_create() {
    sprite = &art::spr_power_rise;
    frame_speed = 0;
    set_vspeed(power_fall);
    depth = -5;
}

void obj_power_rise::on_step() {
    // A sprite's angle grows counter-clockwise, so turning clockwise means subtracting; the cross
    // adds because a body's rotation runs the other way.
    angle -= spin;
    if (y > fall_out) destroy();
}

// ---- The turret and its bullets --------------------------------------------------------------------

void obj_shooter_rise::on_create() {
    sprite = &art::spr_shooter_rise;
    frame_speed = 0;
    depth = -10;
    // Both clocks first go off after a single step, so the first second is counted off at once and
    // the first shot follows without a wait.
    seconds.start(1);
    shots.start(1);
}

void obj_shooter_rise::tick() {
    --tiempo;
    seconds.start(world().room_speed());
}

void obj_shooter_rise::on_step() {
    // Acts on the count that tick lowers. The new shield appears at the room's centre, (450, 800),
    // not at shield_start.
    if (tiempo <= 0) {
        destroy();
        // After the win no shield comes back: the win screen and its restart stay.
        if (!world().exists<obj_proteccion_rise>() && !world().state<RiseState>().won)
            world().create<obj_proteccion_rise>(room_size / 2);
        return;
    }
    const double d = point_direction(position(), world().pointer());
    rotation = turn_toward(rotation, d);
    // rotation runs clockwise and angle counter-clockwise, hence the sign.
    angle = -rotation;
    if (y > fall_out) destroy();
}

void obj_shooter_rise::fire() {
    const Vec2 f = facing(rotation);
    // The bullet starts 50 px out along the facing. shoot must follow create, as on_create makes
    // the body that takes the impulse.
    world().create<obj_bullet_rise>(position() + f * muzzle).shoot(f);
    shots.start(fire_every);
}

void obj_shooter_rise::on_draw(Draw& pen) {
    draw_self(pen);
    // For a turret at turret_at the count stands at y = 1050 + 260 = 1310, level with the
    // balloon's support.
    pen.text(position() + Vec2{0, 260}, std::to_string(tiempo),
             {.font = &art::fnt_rise, .halign = HAlign::centre, .scale = {0.5, 0.5}});
}

void obj_bullet_rise::on_create() {
    sprite = &art::spr_bullet_rise;
    frame_speed = 0;
    depth = -8;
    body.create({.bullet = true});
    // Heavy enough that the turret's impulse of 200 sends it at about 25 px per step.
    body.add_circle(10, {.density = 14, .restitution = 0});
}

void obj_bullet_rise::shoot(Vec2 direction) {
    angle = point_direction({0, 0}, direction);
    // Applied at the centre, so it adds no spin. The direction must be a unit vector for the
    // impulse to be exactly bullet_impulse.
    body.apply_impulse(position(), direction * bullet_impulse);
}

void obj_bullet_rise::on_hit(Obstacle& o) {
    world().create<obj_explosion_rise>(position());
    o.destroy();
    destroy();
}

// ---- Finish spikes and explosions ------------------------------------------------------------------

void obj_spike_rise_finish::on_create() {
    sprite = &art::spr_spike_rise_finish;
    frame_speed = 0;
    body.create({.fixed_rotation = true});
    // With y pointing down, the corner at (0, 34) is the tip; fixed_rotation keeps it pointing at
    // the floor.
    body.add_polygon(std::array<Vec2, 3>{Vec2{-20, -30}, Vec2{20, -30}, Vec2{0, 34}}, {.density = 0.5});
}

void obj_explosion_rise::on_create() {
    sprite = &art::spr_explosion_rise;
    frame_speed = 0.4;
    depth = -30;
}

}  // namespace vexo::games::rise_up
