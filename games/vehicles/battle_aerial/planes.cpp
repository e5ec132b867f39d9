// The planes and missiles, their shots and the pickups.

#include "assets/battle_aerial.h"
#include "assets/shell_common.h"
#include "games/vehicles/battle_aerial/objects.h"

namespace vexo::games::battle_aerial {

namespace art = assets::battle_aerial;
using shell::shell;

namespace {

constexpr int plane_frames = 8;
constexpr int debris_per_hit = 5;
constexpr double trail_behind = 44;   // px
constexpr int trail_again_after = 2;  // steps
constexpr Color smoke_grey = Color::rgb(128, 128, 128);
constexpr int wreck_smoke = 20;
constexpr double wreck_spread = 64;  // px

// A larger depth lies further back; the parallax layers stand at 1000 and beyond. Pickups stay
// behind the planes and blasts cover them.
enum Depth : int {
    trail_depth = 60,
    smoke_depth = 40,
    pickup_depth = 20,
    enemy_depth = 10,
    shot_depth = 5,
    plane_depth = 0,
    flash_depth = -5,
    blast_depth = -10,
};

const SoundDef& explosion(World& world) {
    return world.rng().chance(0.5) ? art::snd_explosion_plane_1 : art::snd_explosion_plane_2;
}

// The speed range is that of the animation, not of the motion, which is a steady rise of 0.5 px
// per step. A slower puff lasts longer, since it ends with its animation.
void smoke_puff(World& world, Vec2 at, double speed_min, double speed_max) {
    auto& puff = create_effect(world, at, art::spr_smoke_plane, world.rng().real(speed_min, speed_max),
                               {0, -0.5}, smoke_grey, 0.8);
    puff.depth = smoke_depth;
}

/// Whether a missile or an enemy shot touches a shield. A shield stands on the plane from the end of the last
/// step, so one that reaches the plane this step reaches the shield as well; the shield stops it first,
/// whichever of the two contacts comes first.
bool shielded(World& world, const Instance& who) {
    // With no shield in the room this stays false. each visits every shield, but overlaps is no
    // longer asked once one has touched.
    bool touches = false;
    world.each<obj_protect_plane>(
        [&](const obj_protect_plane& shield) { touches = touches || who.overlaps(shield); });
    return touches;
}

// Makes the flash and the shot together. The flash follows the shooter through parent; the shot
// gets its damage and picture from its own on_create.
template <class Shot>
Shot& fire_from(objEntity& from, const SpriteDef& flash) {
    World& world = from.world();
    auto& muzzle = world.create<objPlaneFire>(from.position());
    muzzle.parent = Ref<objEntity>(from);
    muzzle.sprite = &flash;
    muzzle.angle = from.angle;
    auto& shot = world.create<Shot>(from.position());
    // The shooter's velocity is added so that the shot leaves at bullet_speed relative to the
    // plane, and a fast plane can't catch up with its own fire.
    shot.set_velocity(lengthdir(bullet_speed, from.angle) + from.velocity());
    return shot;
}

}  // namespace

// ---- Every plane and missile -----------------------------------------------------------------------

void objEntity::on_create() {
    gravity = plane_gravity;
    friction = plane_friction;
}

void objEntity::on_end_step() {
    // Capped before steer, so the thrust steer adds below is trimmed only at the end of the next
    // step.
    if (speed() > max_speed) set_speed(max_speed);
    // Shots leave their damage in take_damage during the step and it is paid here once. The field
    // holds the latest hit, not a sum.
    if (take_damage > 0) {
        hp -= take_damage;
        if (hp <= 0) {
            world().create<shell::obj_explosion_reverse>(position()).depth = blast_depth;
            audio().play(explosion(world()));
            destroy();
        }
        // Cleared so that the hit isn't paid again next step. The debris comes after a fatal hit
        // too, since destroy() doesn't leave the method.
        take_damage = 0;
        for (int i = 0; i < debris_per_hit; ++i) world().create<objPiece>(position());
    }
    // Keeps an entity destroyed above from smoking, thrusting or firing once more.
    if (!alive()) return;
    // The chance per step grows with the damage: at half hp it is 0.5 / 3, about 1 in 6, and it
    // nears 1 in 3 as hp nears zero.
    if (hp < max_hp && rng().chance((max_hp - hp) / (3 * max_hp)))
        smoke_puff(world(), position() + Vec2{rng().real(-5, 5), rng().real(-5, 5)}, 0.1, 0.3);
    steer();
}

void objEntity::trail() {
    // canshoot gates only the puffs; firing is ruled by shoot_cooldown. The timer opens the gate
    // again after two steps.
    if (!canshoot) return;
    world().create<objTrail>(position() - lengthdir(trail_behind, angle));
    canshoot = false;
    trail_again.start(trail_again_after);
}

void objEntity::on_destroy() { wreck(); }

void objEntity::wreck() {
    for (int i = 0; i < wreck_smoke; ++i) {
        // Each axis draws its own radius and angle, so the puffs spread over a square reaching 64
        // px to each side rather than a circle.
        const Vec2 off{rng().real(0, wreck_spread) * dcos(rng().real(0, 360)),
                       rng().real(0, wreck_spread) * dsin(rng().real(0, 360))};
        smoke_puff(world(), position() + off, 0.05, 0.1);
    }
    create_effect(world(), position(), art::spr_explosion_plane, 0.4, {}, colors::white, 1).depth =
        blast_depth;
}

// ---- The player's plane ----------------------------------------------------------------------------

void objPlane::on_create() {
    objEntity::on_create();
    sprite = &art::spr_plane;
    frame_speed = 0;
    depth = plane_depth;
}

void objPlane::on_press_anywhere(int) { score.start(1); }

void objPlane::steer() {
    // Thrust pushes along the heading from before this step's turn, and also selects the turn rate
    // used below.
    const bool thrust = input().key_held(k_up);
    auto* air = world().first<obj_air_plane>();
    double turn = rotate;
    if (thrust) {
        motion_add(angle, boost);
        turn = boost_rotate;
        trail();
        if (air) air->visible = true;
    } else if (air) {
        air->visible = false;
    }
    const bool left = input().key_held(k_left), right = input().key_held(k_right);
    // With both keys held the two turns cancel out.
    if (left) angle = turned(angle, turn);
    if (right) angle = turned(angle, -turn);
    if (left || right) frame = frame_for_heading(angle, plane_frames);
    // Set to shot_cooldown and lowered in the same step, so shots come exactly that many steps
    // apart: with 10 it ends this step at 9 and reaches 0 for the tenth step after. It keeps
    // falling below zero while the trigger is idle, hence <= 0.
    if (shoot_cooldown <= 0 && input().key_held(k_shoot)) {
        fire_from<objBullet>(*this, art::spr_plane_fire);
        shoot_cooldown = shot_cooldown;
        audio().play(art::snd_shoot_plane);
    }
    --shoot_cooldown;
}

// Replaces the shared smoke and blast: the callers that end the plane at zero hp make the
// explosion themselves. The wash goes too, as nothing would hide it any more.
void objPlane::wreck() {
    world().destroy_all<obj_air_plane>();
    world().create<objPiece>(position());
}

void objPlane::on_draw_screen(Draw& pen) {
    if (world().exists<shell::obj_ctr_botones>()) return;
    // Missiles lower hp directly and leave take_damage at 0, so the death branch in
    // objEntity::on_end_step doesn't see them. This check ends the plane in that case.
    if (hp <= 0) {
        world().create<shell::obj_explosion_reverse>(position()).depth = blast_depth;
        destroy();
        return;
    }
    const auto* level = world().first<objLevel>();
    if (!level || !level->subir_logo) return;
    pen.screen_layer(screen_layer);
    pen.sprite(assets::shell_common::spr_life_plane, 0, {250, 40});
    // Picture 1 is stretched to the share of hp left, so half hp gives a scale of 0.5. It stays
    // above 0 because of the check at the top, and repairs are capped at max_hp.
    pen.sprite(assets::shell_common::spr_life_plane, 1, {250, 40}, {hp / max_hp, 1});
    pen.text({360, 90}, shell::score_text(shell(*this).score()),
             {.font = &shell::fnt_marcadore_best(),
              .halign = HAlign::centre,
              .scale = {0.9, 0.9},
              .outline = 4,
              .outline_color = Color::hex(0x221f45)});
}

// ---- Enemies ---------------------------------------------------------------------------------------

void objEnemy::on_create() {
    // Doesn't call objEntity::on_create, so gravity and friction must both be set here.
    gravity = enemy_gravity;
    friction = plane_friction;
    max_speed = entity_max_speed;
    rotate = enemy_glide_turn;
    boost_rotate = enemy_boost_turn;
    boosting = true;
    shoot_cooldown = 0;
    canshoot = true;
    frame_speed = 0;
    depth = enemy_depth;
    angle = 2 * rng().integer(0, 180);
    boost_timer.start(rng().integer(60, 480));
}

void objEnemy::boost_change() {
    // A thrusting enemy goes on thrusting four times in five; a gliding one always thrusts again.
    // Glides are thus single spells of 30 to 120 steps.
    if (boosting)
        boosting = !rng().chance(0.2);
    else
        boosting = true;
    boost_timer.start(boosting ? rng().integer(60, 600) : rng().integer(30, 120));
}

void objEnemy::steer() {
    double turn = rotate;
    if (boosting) {
        motion_add(angle, boost);
        turn = boost_rotate;
        trail();
    }
    // Without a player the enemy holds its heading and may still thrust, but neither turns nor
    // fires.
    if (const auto* player = world().first<objPlane>()) {
        const double to_player = point_direction(position(), player->position());
        angle = angle_approach(angle, to_player, turn);
        frame = frame_for_heading(angle, plane_frames);
        // fires() is false for missiles, which only home in. The angle passed is the one already
        // turned this step.
        if (fires() && shoot_cooldown <= 0 &&
            enemy_fires(point_distance(position(), player->position()), to_player, angle)) {
            fire_from<objEnemyBullet>(*this, art::spr_plane_fire);
            shoot_cooldown = enemy_shot_cooldown;
        }
    }
    --shoot_cooldown;
}

void objEnemyPlane::on_create() {
    // Must come first: it draws the random angle from which the frame is chosen below.
    objEnemy::on_create();
    sprite = &art::spr_enemy_plane;
    frame = frame_for_heading(angle, plane_frames);
}

// Replaces the shared wreck, so a destroyed plane leaves one pickup, either kind with equal
// chance.
void objEnemyPlane::wreck() {
    if (rng().chance(0.5))
        world().create<obj_help_plane>(position());
    else
        world().create<obj_protect_plane>(position());
}

void obj_misile_plane::on_create() {
    objEnemy::on_create();
    sprite = &art::spr_misile_plane;
    audio().play(art::snd_rocket_missile_plane);
}

void obj_misile_plane::strike(objPlane& plane) {
    // Asked here because the contact with the plane may be handled before the one with the shield.
    if (shielded(world(), *this)) {
        blocked();
        return;
    }
    // Taken from hp at once, without the debris of a shot. With 40 hp left and 50 of damage the
    // plane falls to -10 and is ended in objPlane::on_draw_screen.
    plane.hp -= missile_damage;
    destroy();
}

void obj_misile_plane::blocked() { destroy(); }

// ---- Pickups ---------------------------------------------------------------------------------------

void obj_help_plane::on_create() {
    sprite = &art::spr_help_plane;
    depth = pickup_depth;
    life.start(pickup_life);
}

void obj_help_plane::collect(objPlane& plane) {
    // Never above full: a plane missing 4 hp gains 4 from a kit of 10.
    plane.hp = std::min(plane.max_hp, plane.hp + repair);
    audio().play(art::snd_hp_plane);
    destroy();
}

void obj_protect_plane::on_create() {
    sprite = &art::spr_protect_plane;
    depth = pickup_depth;
    audio().play(art::snd_hp_plane);
    // The time runs from the drop, not from the touch, so a shield picked up late protects for
    // less.
    life.start(pickup_life);
}

void obj_protect_plane::on_end_step() {
    // poder is shared by all shields and cleared only when the controller is made, so after the
    // first touch later drops also jump to the plane.
    if (!world().state<BattleAerialState>().poder) return;
    if (const auto* plane = world().first<objPlane>()) set_position(plane->position());
}

// ---- Shots -----------------------------------------------------------------------------------------

void BulletBase::on_end_step() {
    if (--decay <= 0) {
        destroy();
        return;
    }
    // The picture faces the flight path, which differs from the gun's heading when the shooter was
    // drifting sideways.
    angle = direction();
    if (speed() < min_speed) set_speed(min_speed);
}

void objBullet::on_create() {
    sprite = &art::spr_bullet_plane;
    depth = shot_depth;
    damage = player_damage;
}

void objBullet::hit(objEnemy& enemy) {
    destroy();
    // Only noted here; objEntity::on_end_step takes it from hp and decides whether the enemy dies.
    enemy.take_damage = damage;
}

void objEnemyBullet::on_create() {
    sprite = &art::spr_enemy_bullet_plane;
    depth = shot_depth;
    damage = enemy_damage;
    audio().play(art::snd_shoot_enemigo_plane);
}

void objEnemyBullet::hit(objPlane& plane) {
    // A shielded plane loses no hp and the hit sound and fade are left out too.
    if (shielded(world(), *this)) {
        destroy();
        return;
    }
    audio().play(art::snd_golpea_plane);
    destroy();
    world().create<shell::obj_fade_out>(position());
    plane.take_damage = damage;
}

}  // namespace vexo::games::battle_aerial
