// The gun, its flame and shots, the items it picks up and their effects.

#include "assets/flip_the_gun.h"
#include "games/vehicles/flip_the_gun/objects.h"
#include "runtime/shape.h"
#include "shell/effects/shake.h"

namespace vexo::games::flip_the_gun {

namespace art = assets::flip_the_gun;

namespace {

constexpr int sound_delay = 12;  // steps from the start of a hold to the shot's bang
constexpr int smoke_per_shot = 50;
constexpr double smoke_spread = 100;  // px on each axis
constexpr int particles_per_shot = 25;
constexpr double particle_spread = 150;
constexpr int particles_per_pickup = 15;
constexpr int trail_every = 7;  // steps
constexpr double coin_scale = 0.7;
constexpr double chase_speed = 10;  // px per step

enum Depth : int {
    streak_depth = 500,
    smoke_depth = 20,
    trail_depth = 15,
    item_depth = 10,
    flame_depth = 5,
    gun_depth = 0,
    shot_depth = -5,
    flash_depth = -10,
    particle_depth = -20,
};

constexpr double particle_scales[] = {0.5, 0.6, 0.7, 0.8};

shell::SparkLook particle_look(int frame, double speed_min, double speed_max) {
    return {.sprite = &art::spr_particulas_flip,
            .first_frame = frame,
            .scales = particle_scales,
            .speed_min = speed_min,
            .speed_max = speed_max,
            .fade = 0.01,
            .depth = particle_depth};
}

constexpr shell::SparkLook smoke_look{.sprite = &art::spr_efect_smoke_flip,
                                      .frames = 2,
                                      .speed_min = 0.6,
                                      .speed_max = 1,
                                      .spin = 1,
                                      .fade = 0.01,
                                      .depth = smoke_depth};

// The pistol's picture is an L, the slide along the top and the grip down at its back, in px of its sheet
// (origin 130, 50). Its mask is the hull of the two, which also takes in the empty corner under the barrel,
// so an item is picked up only where it meets one of them.
constexpr Vec2 picture_origin{130, 50};
constexpr Vec2 slide_part[] = {{11, 27}, {241, 27}, {241, 73}, {11, 73}};
constexpr Vec2 grip_part[] = {{147, 59}, {220, 59}, {255, 140}, {198, 150}, {147, 101}};

bool meets_picture(const Instance& gun, const Instance& item) {
    const Shape other = item.shape();
    for (const std::span<const Vec2> part :
         {std::span<const Vec2>(slide_part), std::span<const Vec2>(grip_part)}) {
        // Each corner is taken relative to the origin, scaled, turned and then moved to the gun.
        // At scale 1 and angle 0, slide corner (11, 27) lands 119 px left of the gun's position
        // and 23 px above it.
        Shape piece;
        piece.kind = Shape::Kind::polygon;
        piece.count = part.size();
        for (std::size_t i = 0; i < part.size(); ++i)
            piece.points[i] = gun.position() + rotated({(part[i].x - picture_origin.x) * gun.scale.x,
                                                        (part[i].y - picture_origin.y) * gun.scale.y},
                                                       gun.angle);
        if (shapes_overlap(piece, other)) return true;
    }
    return false;
}

// The frame tells the pickups apart, 1 for a coin and 2 for a refill; `fire` makes the same
// particles with frame 0 and their default speeds.
void pickup_particles(World& world, Vec2 at, int frame) {
    for (int i = 0; i < particles_per_pickup; ++i) world.create<obj_particulas_flip>(at, frame, 2.0, 3.0);
}

}  // namespace

void refill_burst(World& world, Vec2 at) {
    world.create<obj_efect_bullet>(at);
    pickup_particles(world, at, 2);
}

// ---- The gun ---------------------------------------------------------------------------------------

const SoundDef& obj_gun_flip::sound_gun() { return art::snd_gun; }

void obj_gun_flip::on_create() {
    sprite = &art::spr_gun_flip;
    frame = 0;
    frame_speed = 0;
    depth = gun_depth;
    angle = 90;
    // Zero gravity doubles as the waiting state: `on_step` tests it to know that the round has not
    // begun, so nothing else may set it to 0 during play.
    gravity = 0;
    audio().play(art::snd_carga_flip);
}

void obj_gun_flip::on_step() {
    auto& state = world().state<FlipGunState>();
    // Each flash lasts the one frame of its press.
    state.red_cuadro = state.white_cuadro = false;
    const Touch& touch = input().touch(0);
    auto* controller = world().first<obj_control_flip_gun>();
    // The press that starts the fall is not used up here. Unless the check for `obj_ctr_botones`
    // returns, the same step goes on to turn the gun and, with enough ammunition, to fire.
    if (touch.pressed && gravity == 0) {
        gravity = gun_gravity;
        if (controller) controller->start();
    }
    // Runs on each waiting step, so items that appear before the first press do not pile up or get
    // collected.
    if (gravity == 0) {
        world().destroy_all<obj_coin_flip>();
        world().destroy_all<obj_bullet_recarga>();
    }
    if (y > fall_out_y) shell::end_round(world(), round_style, position());
    // While this object exists the gun ignores steering and firing, but the start, the clearing
    // and the fall check above still run.
    if (world().exists<shell::obj_ctr_botones>()) return;

    auto* flame = world().first<obj_efect_llama>();
    if (touch.down) {
        // The only place where ammunition is spent: `fire` takes none, so a shot costs `hold_cost`
        // for each step the finger stays down. The cost comes off before the check for an empty
        // gun, so a press that brings the count to exactly 0 clicks instead of firing.
        state.municiones -= hold_cost;
        // The touch is in screen px and `centre_x` is compared in room px, hence the conversion.
        const bool left = world().to_room(touch.position).x < centre_x;
        girarL = left;
        girarR = !left;
        frame = 1;
        luz_fondo = true;
        if (flame) flame->visible = true;
        // Reached on every held step. A plain restart here would keep pushing the bang back until
        // the finger lifts.
        sound.start_if_idle(sound_delay);
    }
    if (touch.released) {
        frame = 0;
        luz_fondo = false;
    }
    // `girarL` and `girarR` outlive the touch, so the gun goes on spinning and drifting to the
    // last side chosen; before the first touch it does neither. This comes ahead of `fire`, so the
    // shot and its recoil use the angle and sideways speed already set in this step.
    if (girarL) {
        angle += spin_step;
        set_hspeed(-drift_speed);
    }
    if (girarR) {
        angle -= spin_step;
        set_hspeed(drift_speed);
    }
    if (state.municiones <= 0) {
        audio().stop(art::snd_gun);
        if (touch.pressed) {
            if (flame) flame->visible = false;
            audio().play(art::snd_no_balas);
            state.red_cuadro = true;
        }
        // Holding an empty gun still subtracts above. Resetting to 0 lets the next refill count in
        // full instead of first paying off a debt.
        state.municiones = 0;
        return;
    }
    if (touch.pressed) {
        fire();
    } else if (flame) {
        flame->hide_later();
    }
    // Out at one side, in at the other.
    if (x < 0) x += world().room_width();
    // Shifting by a whole width keeps the overshoot: an x 4 px past the right side comes back as
    // 4.
    if (x > world().room_width()) x -= world().room_width();
}

void obj_gun_flip::fire() {
    world().create<obj_bullet_flip>(position() + lengthdir(shot_ahead, angle));
    set_velocity(recoil(velocity(), angle));
    shell::scr_shake(world(), 0);
    if (auto* flame = world().first<obj_efect_llama>()) flame->visible = true;
    // `angle` is the way the recoil throws the gun, which in the picture runs from the muzzle
    // toward the grip. The muzzle side is therefore found by subtracting, as the flame does in its
    // `on_end_step`.
    const Vec2 behind = position() - lengthdir(smoke_behind, angle);
    for (int i = 0; i < smoke_per_shot; ++i)
        world().create<obj_efect_smoke_flip>(
            behind + Vec2{rng().real(-smoke_spread, smoke_spread), rng().real(-smoke_spread, smoke_spread)});
    for (int i = 0; i < particles_per_shot; ++i)
        world().create<obj_particulas_flip>(behind + Vec2{rng().real(-particle_spread, particle_spread),
                                                          rng().real(-particle_spread, particle_spread)},
                                            0);
    world().state<FlipGunState>().white_cuadro = true;
}

void obj_gun_flip::pick_refill(obj_bullet_recarga& refill) {
    // A pickup counts only if the item touches the slide or the grip; otherwise it stays in play
    // and can still be caught on a later contact.
    if (!meets_picture(*this, refill)) return;
    world().state<FlipGunState>().municiones += refill_ammo;
    refill.destroy();
    refill_burst(world(), refill.position());
}

void obj_gun_flip::pick_coin(obj_coin_flip& coin) {
    if (!meets_picture(*this, coin)) return;
    shell::add_points(world(), 1);
    pickup_particles(world(), coin.position(), 1);
    world().create<obj_efect_coin_flip>(coin.position());
    coin.destroy();
}

void obj_gun_flip::on_draw(Draw& pen) {
    if (luz_fondo) {
        // Two copies of the light, one turned by 90 degrees, form a cross. They are drawn before
        // the gun so that it covers them.
        pen.sprite(art::spr_luz_de_fondo, 0, position());
        pen.sprite(art::spr_luz_de_fondo, 0, position(), {1, 1}, 90);
    }
    draw_self(pen);
}

// ---- The flame and the shots -----------------------------------------------------------------------

void obj_efect_llama::on_create() {
    sprite = &art::spr_efect_llama;
    frame_speed = 0.2;
    depth = flame_depth;
    // The gun shows and hides this one instance; firing does not create a new flame.
    visible = false;
}

// After the gun has moved, so that it sits at the muzzle in the frame it is drawn.
void obj_efect_llama::on_end_step() {
    const auto* gun = world().first<obj_gun_flip>();
    if (!gun) return;
    set_position(gun->position() - lengthdir(flame_behind, gun->angle));
    // Needs the position set just above: measured from the muzzle side back to the gun, the
    // direction follows the gun's own angle.
    angle = point_direction(position(), gun->position());
}

void obj_bullet_flip::on_create() {
    sprite = &art::spr_bullet_flip;
    depth = shot_depth;
}

void obj_bullet_flip::on_step() {
    const auto* gun = world().first<obj_gun_flip>();
    if (!gun) return;
    // Aimed anew on each step, so the shot follows the gun as it moves instead of flying to where
    // it was at the time of firing.
    angle = point_direction(position(), gun->position());
    move_towards(gun->position(), chase_speed);
}

// ---- The items -------------------------------------------------------------------------------------

void FallingItem::on_step() {
    if (y > item_gone_y) destroy();
}

void FallingItem::swept() { destroy(); }

void obj_bullet_recarga::on_create() {
    sprite = &art::spr_bullet_recarga;
    depth = item_depth;
}

void obj_coin_flip::on_create() {
    sprite = &art::spr_coin_flip;
    depth = item_depth;
    scale = {coin_scale, coin_scale};
    trail.start(1);
}

void obj_coin_flip::lay_trail() {
    world().create<obj_cola_coin_flip>(position());
    // The timer is started again here, so pieces keep coming at 7-step gaps after the first, which
    // `on_create` sets one step away.
    trail.start(trail_every);
}

void obj_cola_coin_flip::on_create() {
    sprite = &art::spr_cola_coin_flip;
    depth = trail_depth;
    scale = {0.5, 0.5};
}

void obj_cola_coin_flip::on_step() {
    // From 0.5 the scale reaches 0.02 after 12 steps; the 13th takes it below 0 and the piece goes
    // before it can be drawn mirrored.
    scale.x = scale.y = scale.x - 0.04;
    if (scale.x < 0) destroy();
}

// ---- Effects ---------------------------------------------------------------------------------------

void obj_efect_bullet::on_create() {
    sprite = &art::spr_efect_bullet;
    depth = flash_depth;
    scale = {0.1, 1};
}

void obj_efect_bullet::on_step() {
    ++age_;
    // Pops open, holds, then stretches. The scale goes from (0.1, 1) to 0.6 and then 1.1 on both
    // axes, and stays there until step 10. From then on only the height grows, 2.1, 3.1, 4.1, and
    // at 5.1 on step 13 the flash is destroyed.
    if (scale.x < 1) scale.x = scale.y = scale.x + 0.5;
    if (age_ >= 10) scale.y += 1;
    if (scale.y > 5) destroy();
}

void obj_efect_coin_flip::on_create() {
    sprite = &art::spr_efect_coin_flip;
    frame = 0;
    frame_speed = 0.3;
    depth = flash_depth;
}

void obj_efect_coin_flip::on_draw(Draw& pen) {
    pen.sprite(art::spr_luz_de_fondo, 0, position(), {0.6, 0.6}, 0, colors::white, 0.8);
    draw_self(pen);
}

obj_efect_smoke_flip::obj_efect_smoke_flip() : Spark(smoke_look) {}

void obj_efect_smoke_flip::on_create() {
    Spark::on_create();
    // Set after the base's `on_create`, so that nothing done there can replace it.
    alpha = 0.6;
}

obj_particulas_flip::obj_particulas_flip(int first_frame, double speed_min, double speed_max)
    : Spark(particle_look(first_frame, speed_min, speed_max)) {}

}  // namespace vexo::games::flip_the_gun
