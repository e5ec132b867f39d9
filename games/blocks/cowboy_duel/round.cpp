// The start of a round: the controller with its countdown and HUD, the cowboys and their shots, the READY
// buttons, the intro zoom, the how-to overlay, the count pop-ups and the FIRE sign.

#include <algorithm>
#include <cmath>

#include "assets/cowboy_duel.h"
#include "games/blocks/cowboy_duel/objects.h"
#include "shell/effects/shake.h"
#include "shell/state.h"

namespace vexo::games::cowboy_duel {

namespace art = assets::cowboy_duel;

namespace {

// With tick_every this sets the timetable: pop-ups 3, 63 and 123 steps after the READY phase, and
// the hidden FIRE sign at 183.
constexpr int first_tick = 3;      // steps from the end of the READY phase to the first pop-up
constexpr int tick_every = 60;     // steps between pop-ups
constexpr int begging_delay = 30;  // steps from a false start to the begging or taunting pose
constexpr double music_gain = 0.5, music_pitch = 0.8, count_pitch = 0.65;
constexpr Vec2 popup_at{centre_x, centre_y + 400};
constexpr Rect menu_icon{0, 0, 115, 115};  // screen px

/// A cowboy's pictures.
struct Poses {
    const SpriteDef* stand;
    const SpriteDef* ready;
    const SpriteDef* fire;
    const SpriteDef* perdon;  // begging, a still frame per mercy text
    const SpriteDef* chance;  // the taunt: frames 0 to 21, then 11 to 21 again and again
    const SpriteDef* win;
};
// A cowboy's state is read back from its sprite address, as in in_ready_pose and begging, so the
// poses of one side must not share a SpriteDef.
const Poses left_poses{&art::sP1_stand,  &art::sP1_ready,     &art::sP1_fire,
                       &art::sP1_perdon, &art::spr_p1_chance, &art::spr_win_1};
const Poses right_poses{&art::sP2_stand_player2,  &art::sP2_ready_player2, &art::sP2_fire_player2,
                        &art::sP2_perdon_player2, &art::spr_p2_chance,     &art::spr_win_player2};
const Poses& poses(Side side) { return side == Side::left ? left_poses : right_poses; }

constexpr int taunt_loop_from = 11;

// The musica setting mutes what goes through here, effects as well as music.
void play(Instance& i, const SoundDef& sound, double gain = 1, double pitch = 1) {
    if (globals(i.world()).musica) i.audio().play(sound, false, gain, pitch);
}

bool any_panel(World& w) {
    return w.exists<obj_next_ronda>() || w.exists<obj_restar_quendra>() || w.exists<obj_fallo_dos>();
}

}  // namespace

// ---- The controller --------------------------------------------------------------------------------

void obj_controllador_quendra::on_create() {
    depth = 10;  // behind the cowboys
    // A new round restarts the music from the top, and stopping the old playback first keeps two
    // copies from overlapping.
    if (audio().is_playing(art::snd_music)) audio().stop_all();
    play(*this, art::snd_music, music_gain, music_pitch);
    // The backdrop number is copied once, so a later change of the global does not swap the
    // picture in mid-round.
    back = globals(world()).aleatorio;
}

void obj_controllador_quendra::on_step() {
    World& w = world();
    Globals& g = globals(w);
    // The buttons destroy themselves once they have slid off the screen, so the round waits here
    // until both are gone.
    if (w.exists<ReadyButton>()) return;
    // Runs once per round: it opens the phase in which presses count and starts the countdown.
    if (!activada) {
        g.ready = true;
        activada = true;
        countdown_.start(first_tick);
    }
    const Cowboy* left = w.first<P1>();
    const Cowboy* right = w.first<P2>();
    // Both cowboys have spent their shots while ready still holds, which means two false starts,
    // since a valid shot clears ready. Clearing the flags also keeps this branch from creating a
    // second panel on the next step.
    if (left && right && !left->disparo && !right->disparo && g.ready) {
        w.create<obj_fallo_dos>(centre_x, centre_y + 300);
        g.ready_dos = g.ready = false;
    }
}

void obj_controllador_quendra::tick() {
    World& w = world();
    // Returning before the timer is restarted ends the countdown for good once a panel is up.
    if (any_panel(w)) return;
    imagen += 1;
    countdown_.start(tick_every);
    if (imagen <= 3) {
        if (imagen == 1 && globals(w).musica && !audio().is_playing(art::snd_count))
            audio().play(art::snd_count, false, 1, count_pitch);
        // Ticks 1 to 3 show frames 0 to 2; tick 4 creates the FIRE sign, which uses frame 3 of the
        // same sprite. Later ticks only restart the timer.
        w.create<obj_conteo_quendra>(popup_at).frame = imagen - 1;
        play(*this, art::snd_latido);
        w.create<shell::obj_shake_quendra>(popup_at).shake = 5;
    } else if (imagen == 4) {
        w.create<obj_fire_quendra>(popup_at);
    }
}

void obj_controllador_quendra::on_release_anywhere(int touch) {
    if (!menu_icon.contains(input().touch(touch).position)) return;
    audio().play(art::snd_carga);
    shell::Shell& s = shell::shell(*this);
    // Leaving for the menu abandons the run, so its score is cleared before the room changes.
    s.score() = 0;
    s.best_score = false;
    world().goto_room(rm_menu_vaquero);
}

void obj_controllador_quendra::on_draw(Draw& pen) {
    World& w = world();
    const Globals& g = globals(w);
    // Counts draws, not steps, and drives the pulse of the sheriff picture.
    v_time += 1;
    pen.sprite(art::spr_gui_player, 0, {centre_x, centre_y + 100});
    pen.sprite(art::spr_menu, 0, {64, 64});
    if (g.ai) {
        // The score slides down by 20 px a draw while the speed banner exists. The cap below is
        // applied after drawing, so at rest each draw adds 20 to 500 and the text stays at 150 +
        // 520 = 670.
        if (w.exists<obj_tiempos_velocidad>()) vel += 20;
        pen.text({centre_x, 150 + (w.exists<obj_tiempos_velocidad>() ? vel : 0)},
                 shell::score_text(shell::shell(w).score()),
                 {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .color = colors::black});
        vel = std::min(vel, 500.0);
    }
    if (!w.exists<obj_zoom_quendra>()) {
        scr_draw_puntos(pen, centre_x - 350, centre_y + 190, g.p_dos, 80);
        if (g.ai) {
            // Swings the scale between 0.95 and 1.05, one full pulse in about 63 draws.
            const double p = 0.05 * std::sin(0.1 * v_time) + 1;
            pen.sprite(art::spr_sheriff_vaquero, 0, {centre_x + 290, centre_y + 250}, {p, p});
        } else {
            scr_draw_puntos2(pen, centre_x + 200, centre_y + 190, g.p_uno, 80);
        }
    }
    // Indexed by the backdrop number. The null entries fill the numbers without a picture, so the
    // check below needs both the range and the pointer test; 7 passes the first and fails the
    // second.
    static const SpriteDef* const backdrops[] = {nullptr,           nullptr,           &art::background2,
                                                 &art::background3, &art::background4, &art::background5,
                                                 &art::background6, nullptr,           &art::background8};
    if (back >= 2 && back <= 8 && backdrops[back]) {
        const Vec2 layer_scale{1, 1};  // the room's first background layer is drawn at full size
        const Vec2 s{(back == 4 || back == 6) ? 1.1 : layer_scale.x, layer_scale.y};
        pen.sprite(*backdrops[back], 0, {-30, 200}, s, 0, colors::white, 0.6);
    }
}

// Draws three marks spaced d apart, the first n in frame 2 and the others in frame 3: n = 2 gives
// 2, 2, 3. A count outside 0 to 3 draws nothing.
void scr_draw_puntos(Draw& pen, double x, double y, int n, double d) {
    if (n < 0 || n > 3) return;
    for (int i = 0; i < 3; ++i) pen.sprite(art::spr_round_player, i < n ? 2 : 3, {x + i * d, y});
}

void scr_draw_puntos2(Draw& pen, double x, double y, int n, double d) {
    if (n < 0 || n > 3) return;
    for (int i = 0; i < 3; ++i) pen.sprite(art::spr_round_player, i < n ? 2 : 3, {x + i * d, y}, {-1, 1});
}

// ---- The cowboys -----------------------------------------------------------------------------------

void Cowboy::on_create() {
    sprite = poses(side_).stand;
    frame_speed = 0.1;
}

bool Cowboy::in_ready_pose() const { return sprite == poses(side_).ready; }
bool Cowboy::begging() const { return sprite == poses(side_).perdon; }
// Returns a reference into the globals, so assigning to counter() changes velpuno or velpdos
// directly.
double& Cowboy::counter() const {
    Globals& g = globals(world());
    return side_ == Side::left ? g.velpuno : g.velpdos;
}

// The ready pose is also the permission to shoot: on_step ignores a player's press in any other
// pose. Firing changes the pose, so a second press does nothing.
void Cowboy::get_ready() {
    sprite = poses(side_).ready;
    frame = 0;
}

void Cowboy::on_step() {
    World& w = world();
    Globals& g = globals(w);
    const Poses& p = poses(side_);
    if (w.exists<obj_rip_quendra>()) {
        // The win pose is taken once, so that its animation plays.
        if (sprite != p.win) {
            if (!(g.vs && side_ == Side::left)) frame = 0;
            sprite = p.win;
            frame_speed = 0.2;
        }
        return;
    }
    // P2 uses this hook to let the computer shoot. It runs before the press is read, and a valid
    // shot clears g.ready, so whichever cowboy acts first in a step shuts out the other.
    before_shots();
    const Touch& first = input().touch(0);
    const bool player = side_ == Side::left || !g.ai;
    if (alive() && player && g.ready && in_ready_pose() && first.pressed &&
        in_shot_region(side_, g.vs, first.position))
        fire();
    if (g.ready_dos) t_puesto = true;
    // t_puesto latches when the FIRE signal goes live, and from then the counter gains 0.01 a
    // step; 25 steps add 0.25. Clearing g.ready stops both counters.
    if (g.ready && t_puesto) counter() += counter_step;
    // The 0.3 is the taunt's frame_speed from after_false_start, so the jump comes within one
    // advance of the end: with 22 frames, at 21.7 back to 11. Change the two together.
    if (sprite == p.chance && frame >= p.chance->frames - 0.3 + 1e-9) frame = taunt_loop_from;
}

// Handles both outcomes of a shot: with the FIRE signal live and the shot unspent it launches a
// bullet, otherwise it counts as a false start. The caller must check that firing is allowed at
// all.
void Cowboy::fire() {
    World& w = world();
    Globals& g = globals(w);
    sprite = poses(side_).fire;
    frame = 0;
    play(*this, art::snd_disparo);
    t_puesto = false;
    const double dir = side_ == Side::left ? 1 : -1;
    if (g.ready_dos && disparo) {
        // Offsets are mirrored by dir: a left cowboy at (200, 650) fires from (255, 630), a right
        // one at (700, 650) from (645, 630).
        auto& bullet = w.create<obj_bullet_quendra>(x + dir * muzzle.x, y + muzzle.y);
        bullet.set_hspeed(dir * bullet_speed);
        bullet.scale.x = dir;
        w.create<obj_disparo_humo>(x + dir * smoke_at.x, y + smoke_at.y).scale.x = dir;
        // Closes the round to further shots at once, before the bullet lands, so at most one valid
        // shot is fired.
        g.ready = g.ready_dos = false;
        disparo = false;
        return;
    }
    disparo = false;
    // A counter of exactly 0 is what makes speed_text show a taunt in place of a speed.
    counter() = 0;
    play(*this, art::snd_Adetiempo);
    false_start_.start(begging_delay);
}

void Cowboy::after_false_start() {
    World& w = world();
    const Cowboy* other = side_ == Side::left ? static_cast<Cowboy*>(w.first<P2>()) : w.first<P1>();
    if (w.exists<obj_rip_quendra>()) return;  // the round is over: the win or the fall has the picture
    // An opponent who still holds a shot is begged for mercy; if that shot is spent, or there is
    // no opponent, this cowboy taunts.
    if (other && other->disparo) {
        sprite = poses(side_).perdon;
        // The frame picked here also selects the mercy text in on_draw, so it must stay still
        // while the cowboy begs.
        frame = rng().integer(0, 3);
        frame_speed = 0;
    } else {
        sprite = poses(side_).chance;
        frame = 0;
        frame_speed = 0.3;
    }
}

void Cowboy::on_draw(Draw& pen) {
    draw_self(pen);
    if (!begging()) return;
    const bool left = side_ == Side::left;
    pen.sprite(art::spr_rectangle_vaquero, 0, {centre_x + (left ? -280 : 280), y - 330},
               {left ? 0.8 : -0.8, 0.8});
    const auto& texts = globals(world()).spanish() ? mercy_es : mercy_en;
    pen.text({x + (left ? 50 : -50), y - 350},
             texts[static_cast<std::size_t>(std::clamp(frame_index(), 0, 3))],
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.25, 0.25}});
}

void P2::on_create() {
    Cowboy::on_create();
    const Globals& g = globals(world());
    // before_shots works from these copies, so the computer's reaction time is fixed when the
    // cowboy is created.
    ai = g.ai;
    reaccion = g.reaccion;
}

void P2::before_shots() {
    Globals& g = globals(world());
    if (!ai || !g.ready || activada) return;
    if (!g.ready_dos) return;
    // Only steps with the signal live are counted. A reaccion of 0.25 gives 25 waiting steps and a
    // shot on the next one, unless the player's valid shot clears ready first.
    if (waited >= ai_delay_steps(reaccion)) {
        scr_disparo_ai(*this);
        return;
    }
    waited += 1;
    tiempo = waited * counter_step;
}

void scr_disparo_ai(P2& computer) {
    const Globals& g = globals(computer.world());
    if (!g.ready || !computer.disparo) return;
    // Set before firing so that before_shots returns early from then on.
    computer.activada = true;
    computer.fire();
}

// ---- The READY buttons -----------------------------------------------------------------------------

void ReadyButton::on_create() {
    const Globals& g = globals(world());
    sprite = &art::spr_ready_quendra;
    frame = 2;
    frame_speed = 0;
    depth = -50;
    mensaje = g.spanish() ? "LISTO" : "READY";
    // The first decrement comes after one step, the later ones every 70 steps.
    if (side_ == Side::left && g.ai) inicio_timer_.start(1);
    if (side_ == Side::right && g.ai) {
        // The computer needs no tap: its cowboy is ready at once, and its undrawn button slides
        // away like a tapped one, so the controller is not kept waiting.
        if (auto* p2 = world().first<P2>()) p2->get_ready();
        mover = true;
    }
}

void ReadyButton::count_down() {
    // The timer is not restarted here, so the number freezes and the player has to tap.
    if (!counting_) return;
    inicio -= 1;
    inicio_timer_.start(70);
}

void ReadyButton::on_step() {
    // The overlay stops the countdown for the rest of the round.
    if (world().exists<obj_tutorial_how_quendra>()) counting_ = false;
    if (!mover) return;
    const double target = side_ == Side::left ? -280 : world().room_width() + 280;
    // Covers a tenth of the remaining distance each step, so the target itself is only approached;
    // the button is destroyed about 31 px short of it. From x = 200 the left one goes to 152, then
    // 108.8, and is gone after about 27 steps.
    x += (target - x) / 10;
    if (side_ == Side::left ? x < -249 : x > world().room_width() + 249) destroy();
}

void ReadyButton::on_release(int) {
    // Ignores releases while the intro zoom hides the button and after it has started to leave.
    if (!visible || mover) return;
    if (side_ == Side::left && world().exists<obj_tutorial_how_quendra>()) return;
    if (side_ == Side::right && globals(world()).ai) return;
    tap();
}

void ReadyButton::tap() {
    World& w = world();
    Cowboy* c = side_ == Side::left ? static_cast<Cowboy*>(w.first<P1>()) : w.first<P2>();
    if (c) c->get_ready();
    play(*this, art::snd_carga);
    mover = true;
}

void ReadyButton::on_draw(Draw& pen) {
    const Globals& g = globals(world());
    if (side_ == Side::right && g.ai) return;  // never drawn
    draw_self(pen);
    pen.text({x + 5, y - 33}, mensaje,
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.4, 0.4}});
    if (side_ != Side::left || !g.ai) return;
    pen.text({x, y + 100}, std::to_string(inicio),
             {.font = &shell::fnt_marcadore_best(),
              .halign = HAlign::centre,
              .scale = {0.3, 0.3},
              .color = colors::black});
    // Drawing changes the game here: when the count reaches 0 the left cowboy is readied as if
    // tapped. Setting mover makes this happen once.
    if (inicio <= 0 && !mover) {
        World& w = world();
        if (auto* p1 = w.first<P1>()) p1->get_ready();
        if (g.musica && !audio().is_playing(art::snd_carga)) audio().play(art::snd_carga);
        mover = true;
    }
}

// ---- The intro zoom and the how-to overlay ---------------------------------------------------------

namespace {
// How far the view's centre stands above and left of the zoom at the start: the zoom sits in the view's lower
// right, so that the opening frames the left cowboy from hat to boots.
constexpr Vec2 intro_border{150, 290};
}  // namespace

void obj_zoom_quendra::on_create() {
    World& w = world();
    Globals& g = globals(w);
    if (g.tutorial) {
        w.create<obj_tutorial_how_quendra>(centre_x, centre_y);
        // Saved straight away, so the overlay does not return at the next start even if this round
        // is never finished.
        g.tutorial = false;
        save_ini_quendra(w);
    }
}

void obj_zoom_quendra::on_step() {
    World& w = world();
    age_ += 1;
    if (age_ <= 60) {
        if (age_ % 3 == 0)
            set_position(Vec2{centre_x, centre_y + 150} + Vec2{rng().real(-2, 2), rng().real(-2, 2)});
    } else {
        tocar = true;
        // After 60 trembling steps the factor climbs from 0.4 by 0.01 a step, passing 1 about 61
        // steps later. The READY buttons stay hidden until then.
        zoom_factor = 0.4 + 0.01 * (age_ - 60);
    }
    const bool done = zoom_factor > 1;
    if (done) zoom_factor = 1;
    w.each<ReadyButton>([done](ReadyButton& b) { b.visible = done; });
    if (done) {
        // The last step writes the resting view itself, so the result does not depend on
        // on_end_step still running for a destroyed zoom.
        w.view().size = {900, 1600};
        w.view().position = {0, 0};
        destroy();
    }
}

void obj_zoom_quendra::on_end_step() {
    // The view follows the zoom as a view with a border does: it starts with the zoom near its lower right
    // corner, which frames the left cowboy, trembles with it, and opens out to rest at the origin.
    View& v = world().view();
    v.size = Vec2{900, 1600} * zoom_factor;
    // Runs from 0 to 1 as the factor goes from 0.4 to 1. At 0.4 without tremble the view is 360 x
    // 640 centred on (300, 660), so its corner is at (120, 340); at 1 the corner is (0, 0).
    const double opened = (zoom_factor - 0.4) / 0.6;
    const Vec2 tremble = position() - Vec2{centre_x, centre_y + 150};
    const Vec2 start = Vec2{centre_x, centre_y + 150} - intro_border + tremble;
    const Vec2 centre = start + (Vec2{centre_x, centre_y} - start) * opened;
    v.position = centre - v.size / 2;
}

void obj_tutorial_how_quendra::on_create() {
    sprite = &art::spr_tutorial_how_quendra;
    frame = globals(world()).spanish() ? 0 : 1;
    frame_speed = 0;
    alpha = 0;
    depth = -400;
}

void obj_tutorial_how_quendra::on_step() {
    if (fading_out) {
        shown_ -= 1;
        alpha = shown_ * 0.02;
        // Fading in waits for the zoom to end and takes 50 steps of 0.02.
        if (shown_ <= 0) destroy();
    } else if (!world().exists<obj_zoom_quendra>() && shown_ < 50) {
        shown_ += 1;
        alpha = shown_ * 0.02;
    }
    hint_zoom += growing_ ? 0.01 : -0.01;
    // The hint pulses between 0.6 and 1; the small tolerance absorbs rounding from the repeated
    // 0.01 steps, which could otherwise turn it a step late.
    if (hint_zoom >= 1 - 1e-9) growing_ = false;
    if (hint_zoom <= 0.6 + 1e-9) growing_ = true;
    counter += 0.2;
}

void obj_tutorial_how_quendra::on_press_anywhere(int) {
    // A press counts only once the overlay is fully shown, so an early tap cannot dismiss it
    // unread.
    if (shown_ == 50 && !fading_out) fading_out = true;
}

void obj_tutorial_how_quendra::on_draw(Draw& pen) {
    pen.rect({0, 0, 900, 1600}, colors::black, alpha - 0.3);
    draw_self(pen);
    const Vec2 hint_at = frame_index() == 0 ? Vec2{680, 770} : Vec2{570, 770};
    pen.sprite(art::spr_fire_tuto, 0, hint_at, {hint_zoom, hint_zoom}, 0, colors::white, alpha);
    pen.sprite(art::spr_win_1, counter, {690, 650}, {0.5, 0.5}, 0, colors::white, alpha);
}

// ---- The countdown and the FIRE sign ---------------------------------------------------------------

void obj_conteo_quendra::on_create() {
    sprite = &art::spr_conteo_quendra;
    frame_speed = 0;
    scale = {0, 0};
    depth = -60;
}

void obj_conteo_quendra::on_step() {
    // Grows from 0 past 1.2 in about 30 steps, half the gap between pop-ups, so one is gone before
    // the next appears.
    scale.x = scale.y = scale.x + 0.04;
    if (scale.x > 1.2) destroy();
}

void obj_fire_quendra::on_create() {
    sprite = &art::spr_conteo_quendra;
    frame = 3;
    frame_speed = 0;
    visible = false;
    depth = -60;
    wait_.start(2);
}

// At 60 steps a second this waits 1 to 180 steps, which keeps the signal from being predicted by
// rhythm.
void obj_fire_quendra::draw_wait() { show_.start(rng().integer(1, 3 * world().room_speed())); }

void obj_fire_quendra::show() {
    visible = shown = true;
    // The sign becomes visible and shots become valid in the same call; a press before this is a
    // false start.
    globals(world()).ready_dos = true;
    play(*this, art::snd_go);
    end_.start(180);
}

void obj_fire_quendra::on_step() {
    if (!shown) return;
    world().view().shake = {rng().real(-shake, shake), rng().real(-shake, shake)};
    shake *= 0.9;
    scale.x = scale.y = scale.x + 0.02;
    alpha -= 0.01;
}

void obj_fire_quendra::on_end_step() {
    // on_step sets a new random shake every step, so the view is stilled here, after it, once the
    // sign has grown to 1.3.
    if (shown && scale.x >= 1.3 - 1e-9) world().view().shake = {};
}

}  // namespace vexo::games::cowboy_duel
