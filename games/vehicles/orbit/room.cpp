// The room, the turret, the player, the coins and their effects.

#include <string>

#include "assets/orbit.h"
#include "assets/shell_common.h"
#include "games/vehicles/orbit/objects.h"
#include "games/vehicles/orbit/orbit.h"
#include "shell/rooms.h"

namespace vexo::games::orbit {

namespace art = assets::orbit;
namespace common = assets::shell_common;
using shell::shell;

namespace {

// Works out to (860, 800), the same point as ring_point(0), so the player created there does not
// jump on its first step.
constexpr Vec2 turret_placed{centre.x + ring_radius,
                             centre.y};  // where the room places it: the player's start
constexpr double disc_alpha = 0.2;
constexpr double text_alpha = 0.5;
constexpr double inner_disc = 150;  // px
constexpr double hint_slide = 20;   // px a frame
constexpr Color hint_grey = Color::rgb(64, 64, 64);
constexpr double flash_growth = 0.1;
constexpr double flash_end = 0.9;
constexpr int flash_frame = 5;  // of the coin's picture
constexpr int coin_frames = 5;
constexpr int shot_frames = 7;

// Larger values lie further back. The turret also paints the discs and the score, so it needs the
// largest depth or they would cover the coins, the shots and the player.
enum Depth : int {
    turret_depth = 10,
    coin_depth = 5,
    shot_depth = 0,
    player_depth = -1,
    flash_depth = -2,
    burst_depth = -3,
    hint_depth = -10,
};

constexpr double burst_scales[] = {0.5};
constexpr double burst_tilts[] = {-5, 5};
constexpr shell::SparkLook burst_look{.sprite = &art::spr_orbit_particulas,
                                      .scales = burst_scales,
                                      .tilts = burst_tilts,
                                      .speed_min = 8,
                                      .speed_max = 16,
                                      .fade = 0.05,
                                      .depth = burst_depth};

void burst(World& world, Vec2 at) {
    for (int i = 0; i < hit_particles; ++i) world.create<obj_orbit_particulas>(at);
}

}  // namespace

// The coins lie 2 px inside the player's ring of 410. Even the longest arc ends at 340 degrees,
// which leaves a gap of 40 degrees around angle 0, where the player starts.
void lay_arc(World& world) {
    const int k = world.rng().integer(arc_min, arc_max);
    for (double a : arc_angles(k)) world.create<obj_coin_orbit>(centre + lengthdir(coin_radius, a));
}

// ---- The turret ------------------------------------------------------------------------------------

void o_tank_shoot_orbit::on_create() {
    sprite = &art::spr_tank_orbit;
    depth = turret_depth;
    color = stage_colors[static_cast<std::size_t>(rng().integer(0, stage_colors.size() - 1))];
    // The player takes the turret's placed position, so this has to come before the move to the
    // centre.
    world().create<o_player_orbit>(position());
    set_position(centre);
    radius = turret_radius;
    buttons.habi_botons = true;
    // Laying the first arc here keeps obj_control_orbit from finding the ring empty on its first
    // step and scoring an arc nobody cleared.
    if (!world().exists<obj_coin_orbit>()) lay_arc(world());
}

void o_tank_shoot_orbit::on_step() {
    if (const auto* player = world().first<o_player_orbit>())
        angle = point_direction(position(), player->position());
}

// It fires for the rest of the room's life, after the end of round too.
void o_tank_shoot_orbit::fire() {
    auto& shot_made = world().create<o_bullet_orbit>(position());
    shot_made.set_speed(rng().choose({shot_speeds[0], shot_speeds[1]}));
    // The same random offset goes on both axes, so the target slides along a diagonal through the
    // player: an offset of -100 with the player at (860, 800) aims at (760, 700).
    if (const auto* player = world().first<o_player_orbit>())
        shot_made.aim(aim_at(player->position(), rng().real(-aim_spread, aim_spread)));
    // The timer has to be started again after each shot. delay_shots restarts this same timer, so
    // a turn to clockwise replaces the wait of 5 steps with one of 15.
    shot.start(shot_every);
}

// Does not check whether the round has already ended: both callers test the player's visibility
// first. The player is hidden, not destroyed, because that flag is what marks the end for the
// other methods, and the turret still needs a player to turn to and aim at.
void o_tank_shoot_orbit::end_round(Vec2 at) {
    burst(world(), at);
    world().destroy_all<obj_coin_orbit>();
    if (auto* player = world().first<o_player_orbit>()) player->visible = false;
    shell::end_round(world(), round_style, at);
}

void o_tank_shoot_orbit::on_key_press(Key key) {
    if (key == Key::backspace) shell::answer_back_key(world(), round_style);
    if (key == Key::enter) world().restart_game();
}

void o_tank_shoot_orbit::on_draw(Draw& pen) {
    const double w = world().room_width();
    TextStyle text{.font = &art::fnt_orbit, .halign = HAlign::centre, .color = color, .alpha = text_alpha};
    pen.text({w / 2, 50}, "STAGE", text);
    pen.text({w / 2, 130}, shell::score_text(shell(*this).score()), text);
    // The buttons are drawn and read in the same call, so the round can end in the middle of a
    // draw. After a hit they can still be on for a while, and the visibility test keeps a menu
    // press from ending the round a second time.
    if (buttons.draw(pen, w / 2) == shell::TopButtons::Pressed::menu) {
        const auto* player = world().first<o_player_orbit>();
        if (player && player->visible) {
            end_round(centre);
            buttons.habi_botons = false;
        }
    }
    // Painted from the largest to the smallest, so the translucent layers add up toward the
    // middle: inside 150 px the two white discs together cover 1 - 0.8 * 0.8 = 36%. The turret's
    // sprite comes last, on top of them.
    pen.circle(centre, ring_radius, color, disc_alpha);
    pen.circle(centre, radius, colors::white, disc_alpha);
    pen.circle(centre, inner_disc, colors::white, disc_alpha);
    draw_self(pen);
}

// ---- The player ------------------------------------------------------------------------------------

void o_player_orbit::on_create() {
    sprite = &art::spr_player_orbit;
    depth = player_depth;
    audio().play(art::snd_start);
}

void o_player_orbit::on_step() {
    // Once hidden the round is over: no arc is laid, and none scored, after the end.
    if (!visible) world().destroy_all<obj_control_orbit>();
    // The position is set before the angle advances, so a turn shows one step later. The bot
    // counts on this order when it predicts the player at dir + turn * (j - 1). The angle is not
    // wrapped: a clockwise run goes 0, -3, -6 and on past -360.
    set_position(ring_point(dir));
    if (mover) dir += turn_of(lado);
}

void o_player_orbit::on_press_anywhere(int touch) {
    if (touch != 0) return;
    mover = true;
    audio().play(common::snd_espada_agarra);
    // The flag starts false, so the first tap makes it true: the player sets off clockwise, and
    // the code below starts the turret's timer for the first time.
    lado = !lado;
    if (!lado) return;
    // Every turn to clockwise puts the next shot off.
    if (auto* turret = world().first<o_tank_shoot_orbit>()) turret->delay_shots();
    angle = point_direction(position(), centre);
}

void o_player_orbit::collect(obj_coin_orbit& coin) {
    shell::add_points(world(), 1);
    world().create<obj_efectos_orbi>(position());
    audio().play(common::snd_coin2);
    // Removing the last coin is what lets obj_control_orbit score the arc, so an arc of 3 coins
    // brings 3 + 1 = 4 points.
    coin.destroy();
}

// ---- The coins -------------------------------------------------------------------------------------

void obj_control_orbit::on_create() {
    depth = hint_depth;
    set_position(centre);
}

void obj_control_orbit::on_step() {
    // An empty ring counts as a cleared arc however it was emptied. end_round empties it too,
    // which is why the hidden player removes this controller.
    if (world().exists<obj_coin_orbit>()) return;
    shell::add_points(world(), 1);
    lay_arc(world());
}

// Any finger counts here, while the player answers touch 0 alone.
void obj_control_orbit::on_press_anywhere(int) { pressed = true; }

void obj_control_orbit::on_draw(Draw& pen) {
    if (pressed) hint_drop += hint_slide;
    // y is 800 from on_create, so the hint rests at 1300 and reaches the room's lower edge at 1600
    // after 15 draws of sliding.
    pen.text({world().room_width() / 2, y + 500 + hint_drop}, "TAP TO GO#THE LEFT OR RIGHT",
             {.font = &shell::fnt_marcadore_best(),
              .halign = HAlign::centre,
              .scale = {0.4, 0.4},
              .color = hint_grey});
}

void obj_coin_orbit::on_create() {
    sprite = &art::spr_coin_orbit;
    depth = coin_depth;
    frame_speed = 0;
    // Stops at frame 4, since frame 5 of the same picture is the flash.
    spr_diferent = rng().integer(0, coin_frames - 1);
    frame = spr_diferent;
}

void obj_coin_orbit::on_draw(Draw& pen) {
    v_time += 1;
    // The scale swings between 0.8 and 1.2, once in about 63 draws. The counter starts at 0 for
    // each coin, so coins laid together pulse together.
    const double s = 0.2 * std::sin(0.1 * v_time) + 1;
    pen.sprite(*sprite, spr_diferent, position(), {s, s});
}

void obj_efectos_orbi::on_create() {
    sprite = &art::spr_coin_orbit;
    frame = flash_frame;
    frame_speed = 0;
    depth = flash_depth;
    scale = {0.1, 0.1};
}

void obj_efectos_orbi::on_step() {
    scale.x = scale.y = scale.x + flash_growth;
    if (scale.x > flash_end) destroy();
}

obj_orbit_particulas::obj_orbit_particulas() : Spark(burst_look) {}

// ---- The shots -------------------------------------------------------------------------------------

void o_bullet_orbit::on_create() {
    sprite = &art::spr_bullet_orbit;
    depth = shot_depth;
    frame_speed = 0;
    frame = rng().integer(0, shot_frames - 1);
    fade_.start(shot_fade_after);
}

void o_bullet_orbit::aim(Vec2 target) {
    set_direction(point_direction(position(), target));
    angle = direction();
}

void o_bullet_orbit::on_step() {
    // A full shot lasts 17 steps before the fade and 11 more until its opacity drops below 0, 28
    // in all; the bot's life_unknown has to follow if either number changes. Even at 19 px a step
    // it needs about 22 steps to cover the 410 px to the ring, so it arrives already fading, and
    // it still hits.
    if (!ocultar) return;
    alpha -= shot_fade;
    if (alpha < 0) destroy();
}

void o_bullet_orbit::hit(o_player_orbit& player) {
    // The turret keeps firing after the end, so shots still cross the hidden player. Without this
    // test each one would burst and end the round again.
    if (!player.visible) return;
    destroy();
    if (auto* turret = world().first<o_tank_shoot_orbit>()) turret->end_round(player.position());
}

// ---- The end of round ------------------------------------------------------------------------------

void obj_game_over_orbit::on_draw(Draw& pen) {
    // A hit leaves the top buttons on; they go off here once round.draw returns true. The menu
    // path in the turret's on_draw turns them off itself.
    if (round.draw(pen))
        if (auto* turret = world().first<o_tank_shoot_orbit>()) turret->buttons.habi_botons = false;
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::hex(0xfff6e5)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_orbit, .stretch = true});
    room.setup = [](World& w) {
        // The player and the first arc are not listed because the turret creates them in its
        // on_create.
        w.create<o_tank_shoot_orbit>(turret_placed);
        w.create<obj_control_orbit>(0, 0);
        w.create<obj_game_over_orbit>(0, 0);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::orbit
