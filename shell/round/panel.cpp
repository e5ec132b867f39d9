#include "shell/round/panel.h"

#include "shell/ads/share.h"

#include <algorithm>

#include "assets/shell_round.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::shell {

namespace art = assets::shell_round;

namespace {

/// Where the panel's pieces stand, from the centre of view 0, in each layout.
struct PanelGeometry {
    double buttons_y;
    double button_spacing;  // back to the right, share to the left of restart
    double start_scale, resting_scale, pressed_scale;
    Vec2 card;   // spr_best_score frame 0
    Vec2 plate;  // spr_best_score frame 1
    double card_scale;
};

constexpr PanelGeometry full_geometry{373, 200, 0.9, 0.95, 0.7, {0, -75}, {0, 335}, 1};
constexpr PanelGeometry compact_geometry{225, 140, 0.65, 0.65, 0.4, {0, -105}, {0, 200}, 0.7};

const PanelGeometry& geometry(const Shell& s) {
    return s.option_room == PanelLayout::compact ? compact_geometry : full_geometry;
}

// The card's boxes at scale 1 are 454 and 354 px wide inside their borders; a number keeps a margin there.
constexpr ScoreBoxes card_boxes{380, 290};

constexpr double button_growth_floor = 0.3;  // buttons ease toward their resting scale while above it
constexpr double button_ease = 0.1;

}  // namespace

ScoreBoxes score_boxes(PanelLayout layout) {
    const double k = (layout == PanelLayout::compact ? compact_geometry : full_geometry).card_scale;
    return {card_boxes.score * k, card_boxes.best * k};
}

// ---- obj_ctr_botones -------------------------------------------------------------------------------

void obj_ctr_botones::on_create() {
    depth = panel_depth;
    buttons_.start(button_delay);
    Shell& s = shell(*this);
    s.option_room = PanelLayout::full;
    // Chosen before the round's end sets game_over: a game that sets it first gets the crash sound.
    if (!s.game_over && s.best_score)
        audio().play_once(art::snd_new_record);
    else
        audio().play_once(art::snd_explocion_car);
}

void obj_ctr_botones::make_buttons() {
    World& w = world();
    Shell& s = shell(w);
    // A record set in the round's last step is kept before the score is pinned.
    check_best(w);
    pinned_ = true;
    pinned_score_ = s.score();
    const PanelGeometry& g = geometry(s);
    const Vec2 c = w.view().centre();
    const struct {
        obj_botone_menu::Role role;
        double dx;
    } buttons[] = {{obj_botone_menu::Role::back, g.button_spacing},
                   {obj_botone_menu::Role::restart, 0},
                   {obj_botone_menu::Role::share, -g.button_spacing}};
    for (const auto& b : buttons) {
        auto& button = w.create<obj_botone_menu>(c.x + b.dx, c.y + g.buttons_y);
        button.frame = static_cast<double>(b.role);
        button.scale = {g.start_scale, g.start_scale};
        button.resting_scale = g.resting_scale;
        button.pressed_scale = g.pressed_scale;
    }
}

void obj_ctr_botones::pin_score() {
    if (pinned_ && world().exists<obj_botone_menu>()) shell(*this).score() = pinned_score_;
}

void obj_ctr_botones::on_step() { pin_score(); }
void obj_ctr_botones::on_end_step() { pin_score(); }

double obj_ctr_botones::overlay() const { return std::min(overlay_frames_ * overlay_step, overlay_max); }

void obj_ctr_botones::on_draw(Draw& pen) {
    World& w = world();
    if (!w.exists<obj_botone_menu>()) return;
    pin_score();
    // Counted in frames, so that the overlay reaches exactly 0.85 on the 34th.
    if (overlay() < overlay_max) ++overlay_frames_;
    pen.rect(w.view().rect(), colors::black, overlay());
    const PanelGeometry& g = geometry(shell(w));
    const Vec2 c = w.view().centre();
    const Vec2 card_scale{g.card_scale, g.card_scale};
    pen.sprite(art::spr_best_score, 0, c + g.card, card_scale);
    pen.sprite(art::spr_best_score, 1, c + g.plate, card_scale);
}

// ---- obj_botone_menu -------------------------------------------------------------------------------

void obj_botone_menu::on_create() {
    sprite = &art::spr_botone_menu;
    frame_speed = 0;
    depth = obj_ctr_botones::panel_depth - 100;
}

void obj_botone_menu::on_step() {
    if (scale.x > button_growth_floor) {
        const double s = scale.x - (scale.x - resting_scale) * button_ease;
        scale = {s, s};
    }
}

void obj_botone_menu::on_press(int) {
    scale = {pressed_scale, pressed_scale};
    audio().play(art::snd_click_snake_circle);
}

void obj_botone_menu::on_release(int) { act_.start(act_delay); }

void obj_botone_menu::on_key_press(Key key) {
    if (key == Key::up) world().create<obj_fade_out>(x, y);
}

void restart_from_panel(World& world) {
    world.destroy_all<obj_ctr_botones>();
    world.destroy_all<obj_botone_menu>();
    Shell& s = shell(world);
    s.score() = 0;
    s.best_score = false;
    s.enable_ads -= 1;
    s.game_over = false;
    world.restart_room();
}

void back_from_panel(World& world) {
    Shell& s = shell(world);
    s.score() = 0;
    s.best_score = false;
    s.enable_ads -= 1;
    s.game_over = false;
    if (s.reloj_activo == AdFree::ran_out) s.reloj_activo = AdFree::off;
    world.goto_room(launcher_room);
}

void obj_botone_menu::act() {
    World& w = world();
    switch (role()) {
        case Role::restart:
            restart_from_panel(w);
            break;
        case Role::back:
            back_from_panel(w);
            break;
        case Role::share:
            share_score(w);
            break;
    }
}

}  // namespace vexo::shell
