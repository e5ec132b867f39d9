// The needle and the dot.

#include "assets/circle_lock.h"
#include "games/arcade/circle_lock/objects.h"
#include "shell/effects/shake.h"

namespace vexo::games::circle_lock {

namespace art = assets::circle_lock;

// ---- The needle ------------------------------------------------------------------------------------

void obj_player_candado::on_create() {
    sprite = &art::spr_player_candado;
    frame_speed = 0;
    depth = -10;  // over the dot
    world().state<LockState>().empezo = false;
    set_position(on_circle(Angle));
    angle = Angle;
}

void obj_player_candado::on_step() {
    if (world().exists<shell::obj_ctr_botones>()) return;
    if (!world().exists<obj_punto_candado>()) world().create<obj_punto_candado>(on_circle(dot_start));

    Angle += lado ? -Speed : Speed;
    if (input().touch(0).pressed) tap();
    if (!alive() || !visible) return;
    ran_before_ = world().state<LockState>().empezo;

    if (world().state<LockState>().empezo) {
        Angle = wrap_turn(Angle);
        set_position(on_circle(Angle));
        angle = Angle;
    } else {
        Angle = needle_rest;
    }

    const double score = shell::shell(*this).score();
    if (speeds_up(score, parar)) {
        Speed += speed_step;
        parar = false;
        if (sounds_upgrade(score)) audio().play_once(art::snd_upgrade_lock);
    }

    const auto* dot = world().first<obj_punto_candado>();
    if (dot && overlaps(*dot)) {
        if (auto* controller = world().first<obj_control_lock>()) controller->hp -= drain_on_dot;
        audio().play_once(art::snd_falla_lock);
    }
}

void obj_player_candado::tap() {
    auto* dot = world().first<obj_punto_candado>();
    if (dot && overlaps(*dot))
        hit();
    else
        miss();
}

void obj_player_candado::hit() {
    const bool back_to_counter_clockwise = lado;
    lado = !lado;
    // The dot goes to its new place on its own step, after the needle's: until then the needle still
    // lies over it.
    if (auto* dot = world().first<obj_punto_candado>()) dot->Angle = rng().integer(0, 360);
    shell::add_points(world(), hit_points);
    if (auto* controller = world().first<obj_control_lock>()) controller->hp += life_per_hit;
    shell::scr_shake(world(), 0);
    audio().play(art::snd_toque_clock);
    audio().stop(art::snd_falla_lock);
    if (back_to_counter_clockwise) parar = true;
}

void obj_player_candado::miss() {
    audio().play(art::snd_game_over_lock);
    // The first press only hides the title; the round ends on a miss once the needle runs. A press and its
    // release within one step on the title start the needle in that step, and still only start it.
    if (!ran_before_) return;
    if (shell::end_round(world(), round_style, position()) == shell::RoundEnd::panel_made) {
        Speed = 0;
        visible = false;
    }
}

// ---- The dot ---------------------------------------------------------------------------------------

void obj_punto_candado::on_create() {
    sprite = &art::spr_punto_candado;
    frame_speed = 0;
    place();
}

void obj_punto_candado::on_step() {
    Angle += Speed;
    place();
}

void obj_punto_candado::place() {
    Angle = wrap_turn(Angle);
    set_position(on_circle(Angle));
    angle = Angle;
}

}  // namespace vexo::games::circle_lock
