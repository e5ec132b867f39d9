// The room, the controller and its spawner, and the background streaks.

#include <string>

#include "assets/flip_the_gun.h"
#include "assets/shell_common.h"
#include "games/vehicles/flip_the_gun/flip_the_gun.h"
#include "games/vehicles/flip_the_gun/objects.h"
#include "shell/rooms.h"

namespace vexo::games::flip_the_gun {

namespace art = assets::flip_the_gun;
using shell::shell;

namespace {

// Builds the room and keeps the round running around the gun. The room's setup creates the
// controller, whose creation resets the shared FlipGunState and sets off two self-renewing timers,
// one for items and one for streaks. The first press, through start(), arms a third timer that
// advances estados, the number spawn() hands to wave_items(). The item and streak chains end once
// an obj_ctr_botones exists, because their callbacks then return before re-arming.
constexpr Vec2 controller_at{0, 0};  // its x shifts the random spawn range, which is laid out for x 0
constexpr Vec2 gun_at{centre_x, 700};
constexpr int streak_every = 5;  // steps
constexpr int streaks_per_run = 5;
constexpr double streak_rise = 90;  // px per step
constexpr double streak_y_scales[] = {5, 6, 7, 8, 10, 15};
constexpr double streak_x_scales[] = {1, 2, 0.5, 2, 0.7};
constexpr double tap_picture_frames = 0.04;  // per drawn frame
constexpr double tap_picture_slide = 25;     // px per drawn frame
constexpr double ammo_gap = 36;              // px between the icons
constexpr double ammo_y = 200;
constexpr double flash_alpha = 0.5;
constexpr Rect flash_area{-50, -50, 950, 1650};

}  // namespace

void obj_control_flip_gun::on_create() {
    // The state belongs to the world, not to this instance, so ammunition and flashes are put back
    // here.
    world().state<FlipGunState>() = {};
    spawner.start(first_spawn_delay);
    streaks();
}

// act_estado lets only the first call arm the wave timer; a repeat would cut the running wave
// short. With no key presses, estados becomes 1 one step after the press and 2 another 1000 steps
// later.
void obj_control_flip_gun::start() {
    activar = true;
    if (!act_estado) return;
    act_estado = false;
    wave.start(first_wave_delay);
}

void obj_control_flip_gun::spawn() {
    if (world().exists<shell::obj_ctr_botones>()) return;
    for (const Spawn& item : wave_items(estados, x, rng())) {
        // The cast names the common base, which the conditional operator cannot deduce from two
        // sibling classes.
        Instance& made = item.kind == ItemKind::refill
                             ? static_cast<Instance&>(world().create<obj_bullet_recarga>(item.at))
                             : world().create<obj_coin_flip>(item.at);
        made.set_velocity(item.velocity);
    }
    spawner.start(spawn_every);
}

// Streaks start anywhere on the screen, not just at the bottom. At 90 px per step even the lowest
// is gone after about 18 steps, which bounds how many exist at once.
void obj_control_flip_gun::streaks() {
    if (world().exists<shell::obj_ctr_botones>()) return;
    for (int i = 0; i < streaks_per_run; ++i)
        world().create<obj_particulas_sube>(rng().real(0, room_size.x), rng().real(-20, room_size.y));
    streak.start(streak_every);
}

void obj_control_flip_gun::on_step() {
    auto& state = world().state<FlipGunState>();
    // A refill of 2 on top of 11 would give 13; this brings it back to 12.
    state.municiones = std::min(state.municiones, full_ammo);
}

void obj_control_flip_gun::on_key_press(Key key) {
    switch (key) {
        case Key::up:
            ++estados;
            // Restarting the timer gives the wave skipped to its full 1000 steps.
            wave.start(wave_length);
            break;
        case Key::down:
            refill_burst(world(), {centre_x, centre_y});
            break;
        case Key::enter:
            world().restart_game();
            break;
        default:
            break;
    }
}

void obj_control_flip_gun::on_draw(Draw& pen) {
    const auto& state = world().state<FlipGunState>();
    if (!shell(*this).game_over) {
        if (activar) {
            pen.text({centre_x, 400}, shell::score_text(shell(*this).score()),
                     {.font = &art::fnt_puntos_flip_gun, .halign = HAlign::centre});
            const double left = world().room_width() / 3.5;
            for (int i = 0; i < static_cast<int>(full_ammo); ++i)
                pen.sprite(art::spr_municiones, 1, {left + ammo_gap * i, ammo_y});
            // A started unit still counts as a whole icon: 11.9 lights all twelve, 11 lights
            // eleven, 0.05 lights one.
            for (int i = 0; i < static_cast<int>(full_ammo) && i < state.municiones; ++i)
                pen.sprite(art::spr_municiones, 0, {left + ammo_gap * i, ammo_y});
        } else {
            pen.text({centre_x, 250}, "FLIP THE GUN",
                     {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.7, 0.7}});
        }
        if (state.red_cuadro) pen.rect(flash_area, colors::red, flash_alpha);
        if (state.white_cuadro) pen.rect(flash_area, colors::white, flash_alpha);
    }
    // The slide advances per draw, not per step: the picture's x goes from 450 to 0 in 18 draws,
    // then on past the left edge.
    if (activar) bajar += tap_picture_slide;
    pen.sprite(assets::shell_common::spr_taptostart_pixel, animacion, {centre_x - bajar, centre_y + 350});
    animacion += tap_picture_frames;
    // Drawn last, so the round's display lies over the score, icons and flashes.
    round.draw(pen);
}

void obj_particulas_sube::on_create() {
    sprite = &art::spr_particulas_sube;
    frame = 1;
    frame_speed = 0;
    alpha = 0.3;
    depth = 500;
    scale = {rng().pick(std::span<const double>(streak_x_scales)),
             rng().pick(std::span<const double>(streak_y_scales))};
    set_vspeed(-streak_rise);
}

void obj_particulas_sube::on_step() {
    // The same -20 is the highest y that streaks() picks, so no streak starts beyond the limit.
    if (y < -20) destroy();
}

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::hex(0x35327a)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_flip, .stretch = true});
    room.setup = [](World& w) {
        w.create<obj_control_flip_gun>(controller_at);
        w.create<obj_gun_flip>(gun_at);
        w.create<obj_efect_llama>(gun_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::flip_the_gun
