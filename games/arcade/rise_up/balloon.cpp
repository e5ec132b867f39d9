// The balloon on its support, the shield and its drag handle.

#include <algorithm>

#include "assets/rise_up.h"
#include "assets/shell_common.h"
#include "games/arcade/rise_up/objects.h"
#include "shell/state.h"

namespace vexo::games::rise_up {

namespace art = assets::rise_up;

namespace {

constexpr double balloon_radius = 48;  // px
constexpr double shield_radius = 62;   // px
// The longest way the shield covers by speed in one step; on_step() jumps over whatever exceeds
// it.
constexpr double max_sweep = 60;       // px per step
constexpr double title_slide = 25;     // px per frame
constexpr double title_gone = 900;     // px
constexpr double tuto_frames_per_draw = 0.04;
// Left, top, right, bottom: a strip 100 px wide, centred on the icon's x of 450.
constexpr Rect menu_area{400, 0, 500, 115};
constexpr Vec2 menu_at{450, 64};

}  // namespace

// ---- The support and the balloon -------------------------------------------------------------------

void obj_soporte_globo::on_create() {
    sprite = &art::spr_soporte_globo;
    frame_speed = 0;
    depth = 5;
    body.create({.type = BodyType::fixed});  // an anchor without a shape: nothing bumps into it
    auto& balloon = world().create<obj_player_globo>(position());
    // The pin sits 10 px above the balloon's centre. Both bodies must exist before they are
    // joined, so this comes last.
    join_revolute(body, balloon.physics_body(),
                  {.anchor = balloon.position() + Vec2{0, -10},
                   .collide_connected = true,
                   .motor_speed = 0.1,
                   .max_motor_torque = 0.001});
}

void obj_soporte_globo::on_draw(Draw& pen) { draw_self(pen); }

void obj_player_globo::on_create() {
    sprite = &art::spr_player_globo;
    frame_speed = 0;
    depth = 0;
    // Fixed rotation keeps bumps from turning the balloon about its pin.
    body.create({.fixed_rotation = true});
    body.add_circle(balloon_radius, {.density = 0.5, .restitution = 0.3});
}

void obj_player_globo::on_press_anywhere(int) { start = false; }

void obj_player_globo::hit() {
    // Several contacts may report in one step; only the first may end the round.
    if (!alive()) return;
    // Here the game goes to the time-up room instead, with no explosion and no panel.
    if (shell::shell(*this).reloj_activo == shell::AdFree::ran_out) {
        shell::shell(*this).game_over = false;
        world().goto_room(shell::room_names::time_up);
        return;
    }
    auto& boom = world().create<obj_explosion_rise>(position());
    boom.scale = {2, 2};
    // Read before end_round(), which may make a panel itself. If the menu has already opened one,
    // the round is not ended twice.
    const bool panel = !world().exists<shell::obj_ctr_botones>();
    destroy();
    if (panel && shell::end_round(world(), round_style, position()) == shell::RoundEnd::panel_made)
        world().destroy_all<obj_control_rise>();
}

void obj_player_globo::on_draw(Draw& pen) {
    if (desaparece) {
        // The slide starts with the first press: after 36 draws mover is 900, the 37th makes it
        // 925 and the title is no longer drawn.
        if (!start) mover += title_slide;
        if (mover > title_gone) desaparece = false;
    }
    if (desaparece) {
        // A faint black copy 4 px lower serves as the shadow. The word leaves upward while the
        // tutorial picture leaves downward.
        pen.text({450, 206 - mover}, "PROTECT", rise_text(1.2, colors::black, 0.3));
        pen.text({450, 202 - mover}, "PROTECT", rise_text(1.2));
        pen.sprite(art::spr_tuto_rise, start ? animacion : 0, {450, 857 + mover});
        if (start) animacion += tuto_frames_per_draw;
    }
    draw_self(pen);
}

// ---- The shield ------------------------------------------------------------------------------------

void obj_proteccion_rise::on_create() {
    sprite = &art::spr_proteccion_rise;
    frame_speed = 0;
    depth = -20;
    // Kinematic, so obstacles bounce off without pushing it; only on_step() moves it.
    body.create({.type = BodyType::kinematic, .bullet = true});
    body.add_circle(shield_radius, {.density = 1, .restitution = 0.4});
}

void obj_proteccion_rise::on_press_anywhere(int) { click = true; }
void obj_proteccion_rise::on_release_anywhere(int) { click = false; }

void obj_proteccion_rise::on_step() {
    // The first hold brings the controller, and with it the clocks. The other checks keep a hold
    // from bringing it back once the round is over.
    if (click && !world().exists<obj_control_rise>() && !shell::shell(*this).game_over &&
        world().exists<obj_player_globo>())
        world().create<obj_control_rise>(0, 0);
    // Without a hold the target is its own place, so the speed below becomes zero and the shield
    // stops.
    Vec2 target = position();
    if (click)
        if (const auto* handle = world().first<obj_fake_proteccion>()) target = handle->position();
    target.x = std::clamp(target.x, shield_margin, room_size.x - shield_margin);
    target.y = std::clamp(target.y, shield_margin, room_size.y - shield_margin);
    // Moved by its speed rather than a jump, so that what it meets is batted away; the world moves a body
    // at most about 60 px a step, so a longer way is jumped down to that.
    Vec2 way = target - position();
    // With 200 px to go, it jumps 140 px and sweeps the last 60.
    if (way.length() > max_sweep) {
        body.set_position(target - way.normalized() * max_sweep);
        way = way.normalized() * max_sweep;
    }
    body.set_velocity(way);
}

void obj_proteccion_rise::take(obj_power_rise& p) {
    world().create<obj_shooter_rise>(turret_at);
    p.destroy();
}

void obj_proteccion_rise::win() {
    // Two spikes may touch the shield in one step; the win counts once.
    if (!alive()) return;
    if (auto* controller = world().first<obj_control_rise>()) controller->stop_clocks();
    world().state<RiseState>().won = true;
    // Spikes still falling could otherwise reach the balloon and end a round already won.
    world().destroy_all<obj_spike_rise_finish>();
    destroy();
}

// ---- The drag handle -------------------------------------------------------------------------------

void obj_fake_proteccion::on_press_anywhere(int) {
    click = true;
    // Keeps the handle from jumping to the finger: with the handle at x 450 and the finger at 430,
    // grip.x is 20, and a finger at 500 puts the handle at 520.
    grip = position() - world().pointer();
    habi_botons = true;
}

void obj_fake_proteccion::on_release_anywhere(int) { click = false; }

void obj_fake_proteccion::on_step() {
    // Any press sets click, but the drag also needs touch 0 to be down.
    if (click && input().touch(0).down) set_position(world().pointer() + grip);
}

void obj_fake_proteccion::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void obj_fake_proteccion::on_draw(Draw& pen) {
    // Checked at each draw, because every press offers the icon again, even one on the panel.
    if (round.showing_end()) habi_botons = false;
    if (habi_botons) {
        const Touch& t = input().touch(0);
        if (t.pressed && menu_area.contains(world().pointer())) {
            if (round.end_from_menu() == shell::RoundEnd::panel_made) shell::shell(*this).game_over = true;
        } else {
            pen.sprite(assets::shell_common::spr_menu_dd, 0, menu_at);
        }
    }
    round.draw(pen);
}

}  // namespace vexo::games::rise_up
