// The charging bar and the sparks of a hit.

#include <string>

#include "assets/quick_charger.h"
#include "games/arcade/common/coin_sube_charger.h"
#include "games/arcade/quick_charger/objects.h"
#include "shell/effects/effects.h"

namespace vexo::games::quick_charger {

namespace art = assets::quick_charger;

namespace {

constexpr int sparks_per_hit = 25;
constexpr Vec2 score_at{360, 250};
constexpr Vec2 percent_at{360, 850};
constexpr double text_scale = 0.5;

/// The bar that was made last: it alone draws the score, which every bar would draw alike.
bool is_newest(World& world, const obj_bar_charger& bar) {
    const obj_bar_charger* newest = nullptr;
    // Each bar visited replaces the one before, so the last one stays. This relies on each() going
    // through the bars in the order they were made.
    world.each<obj_bar_charger>([&](obj_bar_charger& b) { newest = &b; });
    return newest == &bar;
}

}  // namespace

// ---- The bar ---------------------------------------------------------------------------------------

void obj_bar_charger::on_create() {
    sprite = &art::spr_bar_charger;  // frame 0, the fill, scaled upward from the bar's foot
    frame_speed = 0;
    set_charge(0);
}

// Charge and height are changed together here, so the fill matches the number: 37 gives a scale of
// 0.37. Writing charge_ directly would leave the bar at its old height.
void obj_bar_charger::set_charge(int hundredths) {
    charge_ = hundredths;
    scale.y = charge_ / 100.0;
}

void obj_bar_charger::on_step() {
    // A bar that was hit takes no more charge. It shrinks until its charge is below 1, then stands
    // idle while creacion keeps it out of play.
    if (creacion) {
        if (encoger) {
            if (charge_ >= 1)
                set_charge(charge_ - shrink_per_step);
            else
                encoger = false;
        }
        return;
    }
    if (!input().any_held() || charge_ > full_charge) return;
    // A release clears soltar, so holding again cannot add charge to a bar that has been let go.
    if (soltar) set_charge(charge_ + 1);
    audio().play_once(art::snd_quick_charger);
}

// Every bar hears the release, so those already hit leave first. The miss sound starts before the
// judging, and score_hit stops it again on a hit. Once missed is set, later releases are not
// judged.
void obj_bar_charger::on_release_anywhere(int) {
    if (creacion) return;
    soltar = false;
    audio().play(art::snd_quick_perdio);
    if (!missed) judge();
}

// Judged once, at the release, so that a gliding marker cannot turn a miss into a hit.
void obj_bar_charger::judge() {
    const auto* marker = world().first<obj_barrita_punto>();
    // Without a marker the release counts as neither a hit nor a miss, and the end timer is not
    // started.
    if (!marker) return;
    if (is_hit(bbox(), marker->position())) {
        score_hit(marker->position());
        return;
    }
    missed = true;
    audio().stop(art::snd_quick_charger);
    end.start_if_idle(end_delay);
}

void obj_bar_charger::score_hit(Vec2 at) {
    shell::add_points(world(), 1);
    audio().play(art::snd_charger_full);
    audio().stop(art::snd_quick_perdio);
    // creacion takes the bar out of play and encoger starts its shrinking; both must be set for
    // on_step to bring it down.
    encoger = creacion = soltar = true;
    for (int i = 0; i < sparks_per_hit; ++i) world().create<obj_charger_particulas>(at);
    world().create<shell::obj_fade_out>(at);
    world().create<arcade::obj_coin_sube_charger>(at);
    // The next target is asked for only if there is a controller; the point and the effects do not
    // depend on one.
    if (auto* controller = world().first<obj_control_quick>())
        controller->call_target(obj_control_quick::next_target_delay);
}

void obj_bar_charger::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

// The fill comes first, then the texts, and frame 1 last, over them. That frame is drawn without
// the bar's scale, so it keeps its size while the fill grows. The percentage is shown only on a
// live bar.
void obj_bar_charger::on_draw(Draw& pen) {
    draw_self(pen);
    const auto* controller = world().first<obj_control_quick>();
    if (controller && !controller->title_up()) {
        TextStyle text{
            .font = &shell::fnt_puntos_king(), .halign = HAlign::centre, .scale = {text_scale, text_scale}};
        if (is_newest(world(), *this))
            pen.text(score_at, shell::score_text(shell::shell(*this).score()), text);
        if (live()) {
            text.font = &art::fnt_color;
            text.color = Color::hex(0xffd23f);
            pen.text(percent_at, std::to_string(charge_) + "%", text);
        }
    }
    pen.sprite(art::spr_bar_charger, 1, position());
}

// ---- The sparks ------------------------------------------------------------------------------------

void obj_charger_particulas::on_create() {
    sprite = &art::spr_charger_particulas;
    frame = 1;
    frame_speed = 0;
    depth = -20;
    gravity = 0.5;
    girar = rng().choose({-5.0, 5.0});
    angle = girar;
    // One value serves both axes, so a spark varies in size but keeps its shape.
    const double s = rng().choose({0.1, 0.2, 0.3, 0.4, 0.5});
    scale = {s, s};
    motion_set(rng().integer(0, 180), rng().real(8, 16));
    fade.start(rng().integer(30, 60));
}

// Does nothing until desaparecer is set. Then an alpha of 1 lasts about eleven steps, as the spark
// goes only once it is below zero.
void obj_charger_particulas::on_step() {
    if (!desaparecer) return;
    alpha -= 0.1;
    if (alpha < 0) destroy();
}

}  // namespace vexo::games::quick_charger
