// The end of a round: the bullet, the muzzle smoke, the dead cowboy with the speed banner and the round's
// result, and the three panels.

#include <algorithm>

#include "assets/cowboy_duel.h"
#include "games/blocks/cowboy_duel/objects.h"
#include "shell/round/panel.h"
#include "shell/state.h"

namespace vexo::games::cowboy_duel {

namespace art = assets::cowboy_duel;

namespace {

constexpr int result_delay = 5;       // steps from the kill to the round's result
constexpr int next_round_auto = 600;  // steps after which the next-round panel acts by itself
constexpr double death_speed = 0.27;  // frames per step
constexpr double spring_f = 0.1, spring_k = 8, spring_rate = 0.02;

// The musica setting governs these effects too, so switching the music off silences them.
void play(Instance& i, const SoundDef& sound) {
    if (globals(i.world()).musica) i.audio().play(sound);
}

}  // namespace

// ---- The bullet and the smoke ------------------------------------------------------------------------

void obj_bullet_quendra::on_create() {
    // Its shape reaches 60 px ahead and 10 behind: as long as a step, so that it cannot skip a cowboy, and it
    // starts clear of its shooter.
    sprite = nullptr;
    mask = &art::spr_bullet_quendra;
    depth = -30;
}

void obj_bullet_quendra::on_draw(Draw& pen) { pen.rect(world().view().rect(), colors::red, 0.3); }

// Both contacts, p1_ and p2_, end here. The cowboy that was hit loses the round and the other side
// scores.
void obj_bullet_quendra::hit(Cowboy& c) {
    // One bullet may score once: after destroy() below, a second contact in the same step must do
    // nothing.
    if (!alive()) return;
    World& w = world();
    Globals& g = globals(w);
    // The side is read before change_class turns the cowboy into an obj_rip_quendra, which has no
    // side().
    const bool right = c.side() == Side::right;
    w.change_class<obj_rip_quendra>(c, true);
    play(*this, art::snd_muere);
    if (right) {
        // Against the computer a win goes to the shell's points and p_uno stays as it is, so a run
        // is ended by p_dos, the rounds lost. With two players both counters race to
        // rounds_to_win.
        if (g.ai)
            shell::add_points(w, 1);
        else
            g.p_uno += 1;
        // The loser's time is cleared before the banner draws velpuno and velpdos.
        g.velpdos = 0;
    } else {
        g.p_dos += 1;
        g.velpuno = 0;
    }
    destroy();
}

void obj_disparo_humo::on_create() {
    sprite = &art::spr_disparo_humo;
    frame_speed = 0.5;
    depth = -40;
}

// ---- The dead cowboy ---------------------------------------------------------------------------------

void obj_rip_quendra::on_create() {
    World& w = world();
    play(*this, art::snd_yeehaa);
    w.create<obj_tiempos_velocidad>(centre_x, 0.0);
    // This timer runs apart from the falling animation, so the result does not wait for the cowboy
    // to lie down.
    result_.start(result_delay);
    // This class keeps no side of its own, so the half of the screen it stands in picks the left
    // or right pictures.
    const bool left = x < centre_x;
    const int pick = rng().integer(0, 1);
    sprite = left ? (pick == 0 ? &art::spr_rip_left1 : &art::spr_rip_left2)
                  : (pick == 0 ? &art::spr_rip_right1 : &art::spr_rip_right2);
    frame = 0;
    frame_speed = death_speed;
    scale = {1, 1};
}

// An animation can end again each time it loops; lying_ lets the change to the lying picture
// happen once.
void obj_rip_quendra::on_animation_end() {
    if (lying_) return;
    lying_ = true;
    sprite = &art::spr_rip2;
    frame = 0;
    // frame_speed is still death_speed, so in 30 steps the picture advances about 8 frames (30 *
    // 0.27 = 8.1). Then rest_ freezes it on frame 9.
    rest_.start(30);
}

void obj_rip_quendra::on_step() {
    if (world().exists<obj_restar_quendra>()) world().destroy_all<obj_tiempos_velocidad>();
}

// Chooses what follows the kill. With nobody at rounds_to_win, the next-round panel comes.
// Otherwise two players get the game-over panel, and a run against the computer is handed to the
// shell's round.
void obj_rip_quendra::result() {
    World& w = world();
    Globals& g = globals(w);
    if (g.p_uno >= rounds_to_win || g.p_dos >= rounds_to_win) {
        if (g.vs) {
            w.create<obj_restar_quendra>(centre_x, centre_y + 400);
            return;
        }
        w.each<obj_tiempos_velocidad>([](obj_tiempos_velocidad& b) { b.visible = false; });
        // Scores and times are cleared only when end() answers that a panel was made; after any
        // other answer they stay as they are.
        if (round.end(position()) == shell::RoundEnd::panel_made)
            g.p_uno = g.p_dos = 0, g.velpuno = g.velpdos = 0;
        return;
    }
    w.create<obj_next_ronda>(centre_x, centre_y + 450);
}

// Space ends the run at once whatever the score, unless an obj_ctr_botones exists. Unlike
// result(), it leaves the scores alone.
void obj_rip_quendra::on_key_press(Key key) {
    if (key != Key::space || world().exists<shell::obj_ctr_botones>()) return;
    round.mark_over();
    round.end(position());
}

void obj_rip_quendra::on_draw(Draw& pen) {
    // Over the panel it shows the display alone, not its own picture.
    if (!round.showing_end()) draw_self(pen);
    round.draw(pen);
}

// ---- The speed banner --------------------------------------------------------------------------------

void obj_tiempos_velocidad::on_create() {
    // Drawn once per banner: both texts use the same number, and a draw in on_draw would change
    // them every frame.
    taunt = rng().integer(0, 4);
    depth = -200;
}

// Each step covers a tenth of the distance left, so the banner slows as it nears an eighth of the
// room's height. With a target of 200 it goes 0, 20, 38.
void obj_tiempos_velocidad::on_step() { y += (world().room_height() / 8 - y) / 10; }

void obj_tiempos_velocidad::on_draw(Draw& pen) {
    const Globals& g = globals(world());
    pen.sprite(art::spr_rectangle_vaquero, 0, {centre_x - 220, y});
    pen.sprite(art::spr_rectangle_vaquero, 0, {centre_x + 220, y}, {-1, 1});
    const TextStyle text{.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.3, 0.3}};
    pen.text({240, y - 25}, speed_text(true, g.spanish(), g.velpuno, taunt), text);
    pen.text({660, y - 25}, speed_text(false, g.spanish(), g.velpdos, taunt), text);
}

// ---- The panels ----------------------------------------------------------------------------------------

void DuelPanel::on_create() {
    frame_speed = 0;
    depth = -300;
    // The countdown and the FIRE sign must not run on behind a panel.
    world().destroy_all<obj_conteo_quendra>();
    world().destroy_all<obj_fire_quendra>();
    const double s = jfx_spring(0, spring_f, spring_k);
    scale = {s, s};
}

void DuelPanel::on_step() {
    // At 0.02 a step the spring takes 50 steps from 0 to 1, and the clamp then holds the final
    // size.
    tx = std::min(1.0, tx + spring_rate);
    ty = std::min(1.0, ty + spring_rate);
    scale = {jfx_spring(tx, spring_f, spring_k), jfx_spring(ty, spring_f, spring_k)};
}

void DuelPanel::on_press(int) {
    // Separate random times make width and height swing out of step. Starting at 0.4 leaves 30
    // steps to settle.
    tx = rng().real(0, 0.4);
    ty = rng().real(0, 0.4);
}

void DuelPanel::on_release(int) { restart_round(); }

// Reached by a release and by the next-round panel's timer. The ready flags and times are cleared
// here, but p_uno and p_dos carry over to the next round unless act() clears them, which it must
// do before the room restarts.
void DuelPanel::restart_round() {
    Globals& g = globals(world());
    g.ready = g.ready_dos = false;
    g.velpuno = g.velpdos = 0;
    act();
    world().restart_room();
}

void obj_next_ronda::on_create() {
    sprite = &art::spr_next_ronda;
    DuelPanel::on_create();
    auto_.start(next_round_auto);
}

void obj_next_ronda::on_press(int touch) {
    DuelPanel::on_press(touch);
    // About half of the presses lower enable_ads by one. A restart by auto_ does not pass through
    // here, so it neither lowers it nor plays the sound.
    if (rng().integer(0, 1) == 1) shell::shell(*this).enable_ads -= 1;
    play(*this, art::snd_carga);
}

void obj_next_ronda::on_draw(Draw& pen) {
    draw_self(pen);
    const bool spanish = globals(world()).spanish();
    // The lettering follows the panel's spring but swings more: a panel scale of 1 gives 0.15, and
    // 1.05 gives 0.2, a third larger.
    pen.text({x + 3, y + 7}, spanish ? "PROXIMA RONDA" : "NEXT ROUND",
             {.font = &shell::fnt_marcadore_best(),
              .halign = HAlign::centre,
              .scale = {scale.x - 0.85, scale.y - 0.85}});
}

void obj_restar_quendra::on_create() {
    sprite = &art::spr_restar_quendra;
    DuelPanel::on_create();
}

// Clearing the scores is what makes this a new match; the other two panels keep the empty act()
// and so keep the score.
void obj_restar_quendra::act() {
    Globals& g = globals(world());
    g.p_uno = g.p_dos = 0;
}

void obj_restar_quendra::on_draw(Draw& pen) {
    draw_self(pen);
    // Measured at the current scale, so the heading moves with the panel while it springs.
    const double w = sprite->size.x * scale.x, h = sprite->size.y * scale.y;
    pen.sprite(art::spr_rectangle_vaquero, 0, {centre_x - 5, y - h - 795}, {1.8, 2});
    pen.text({x + w / 2 - 70, y - h - 870}, "GAME OVER",
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.9, 0.9}});
}

void obj_fallo_dos::on_create() {
    sprite = &art::spr_fallo_dos;
    DuelPanel::on_create();
    // Frame 0 is the Spanish picture, frame 1 the other; the base sets frame_speed to 0, so the
    // choice holds.
    frame = globals(world()).spanish() ? 0 : 1;
}

}  // namespace vexo::games::cowboy_duel
