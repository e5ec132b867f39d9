/*
 * Ends a round and shows its result. end_round makes the panel's controller and sets the flags in
 * Shell; from then on the Round part of the owning object reads those flags in two places. Its
 * draw checks for a record until the buttons are up, then draws the score display and keeps the
 * celebration going. Its on_motion answers the back key, lifts the owner over the panel and
 * prepares the room's speed and physics. Leaving clears the shared score and record flag for the
 * next round.
 */
#include "shell/round/round.h"

#include <cmath>
#include <cstdio>

#include "assets/shell_common.h"
#include "assets/shell_round.h"
#include "runtime/physics.h"
#include "shell/effects/effects.h"
#include "shell/round/celebration.h"
#include "shell/round/panel.h"
#include "shell/startup/saves.h"

namespace vexo::shell {

namespace art = assets::shell_round;

namespace {

constexpr PhysicsSettings celebration_world{.metres_per_px = 0.01, .gravity = {0, 30}};
constexpr int physics_firing_every = 120;  // steps
constexpr int plain_firing_short = 90;
constexpr int plain_firing_long = 120;
constexpr int physics_emoji = 5;
constexpr int plain_emoji = 2;
constexpr int plain_bursts = 2;
constexpr Vec2 won_text_at{0, 150};
constexpr std::string_view won_text = "YOU WON!";

/// A white flash with probability 4/7: a pick among 0, 0, 0, 1, 2, 3, 4 that is not 0.
bool flash_chance(World& world) { return world.rng().choose({0, 0, 0, 1, 2, 3, 4}) != 0; }

// The numbers are placed from centre, the marks and banners from top, which stays 0 where the
// placement ignores the view's height.
struct Frame {
    Vec2 centre;
    double top = 0;
};

Frame display_frame(World& world, Placement placement) {
    const View& v = world.view();
    switch (placement) {
        case Placement::view:
            return {v.centre(), v.position.y};
        case Placement::view_centre:
            return {v.centre(), 0};
        case Placement::room:
        case Placement::screen:
            break;
    }
    return {world.room_size() / 2, 0};
}

Vec2 horn_anchor(World& world, HornAnchor anchor) {
    const View& v = world.view();
    switch (anchor) {
        case HornAnchor::view_x:
            return {v.centre().x, 0};
        case HornAnchor::view:
            return {v.centre().x, v.position.y};
        case HornAnchor::room_x_view_top:
            return {world.room_width() / 2, v.position.y};
        case HornAnchor::half_view_top:
            return {v.centre().x, v.position.y / 2};
        case HornAnchor::room:
            break;
    }
    return {world.room_width() / 2, 0};
}

}  // namespace

const FontDef& fnt_marcadore_best() { return assets::shell_common::fnt_marcadore_best; }
const FontDef& fnt_puntos_king() { return art::fnt_puntos_king; }

// Asks for the buttons, not the controller, which comes 15 steps earlier. In those steps points
// still count and a record is still noticed; end_round asks for the controller instead, so a
// second call in that gap makes no second panel.
bool panel_up(World& world) { return world.exists<obj_botone_menu>(); }

bool add_points(World& world, double points) {
    // The score that the panel shows is the score that is stored: nothing counts behind the buttons.
    if (panel_up(world)) return false;
    shell(world).score() += points;
    return true;
}

void check_best(World& world) { scr_save_ini_vexo(world); }

RoundEnd end_round(World& world, const RoundStyle& style, Vec2 at, TimeUpTest test) {
    Shell& s = shell(world);
    if (test == TimeUpTest::test && s.reloj_activo == AdFree::ran_out) {
        // A record set in the round's last step is kept on the way out.
        check_best(world);
        world.goto_room(time_up_room);
        return RoundEnd::time_up;
    }
    if (world.exists<obj_ctr_botones>()) return RoundEnd::panel_was_up;
    // The controller has to be made before the flags are set. Its on_create puts option_room back
    // to full, which would undo a compact set earlier, and it picks the record sound only while
    // game_over is still false.
    world.create<obj_ctr_botones>(at);
    const bool compact = style.panel == PanelLayout::compact;
    switch (style.end_order) {
        case EndOrder::standard:
            s.game_over = true;
            if (compact) s.option_room = PanelLayout::compact;
            break;
        case EndOrder::option_room_first:
            if (compact) s.option_room = PanelLayout::compact;
            s.game_over = true;
            break;
        case EndOrder::without_game_over:
            if (compact) s.option_room = PanelLayout::compact;
            break;
    }
    return RoundEnd::panel_made;
}

void leave_round(World& world, const RoundStyle& style) {
    // Has to run before the score is cleared below, or the record check would see 0.
    if (style.best_check == BestCheck::every_frame) check_best(world);
    Shell& s = shell(world);
    s.score() = 0;
    s.best_score = false;
    if (s.reloj_activo == AdFree::ran_out) s.reloj_activo = AdFree::off;
    world.goto_room(launcher_room);
}

namespace {
bool back_key_ignored(World& world, const RoundStyle& style) {
    // While the buttons are up, every setting but always ignores the key. ignored_while_game_over
    // also covers the steps between game_over and the buttons.
    return (style.back_key != BackKey::always && panel_up(world)) ||
           (style.back_key == BackKey::ignored_while_game_over && shell(world).game_over);
}
}  // namespace

bool answer_back_key(World& world, const RoundStyle& style) {
    if (back_key_ignored(world, style)) return false;
    leave_round(world, style);
    return true;
}

std::string score_text(double score, bool round_down) {
    if (round_down) score = std::floor(score);
    char text[64];
    // Whole numbers lose their decimals: 12 gives "12" and 12.5 gives "12.50", or "12" when
    // rounded down first. From 1e15 on even whole numbers are written with two decimals.
    if (score == std::floor(score) && std::abs(score) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", score);
    else
        std::snprintf(text, sizeof text, "%.2f", score);
    return text;
}

// ---- Round -----------------------------------------------------------------------------------------

Round::Round(Instance& owner, const RoundStyle& style, std::function<void()> on_leave)
    : Part(owner),
      style_(style),
      on_leave_(std::move(on_leave)),
      celebration_(owner, [this] { fire_celebration(); }) {}

void Round::leave() {
    // The owner's callback comes first, while the score and the record flag still hold the round's
    // values.
    if (on_leave_) on_leave_();
    leave_round(owner_.world(), style_);
}

bool Round::showing_end() const {
    World& world = owner_.world();
    // A without_game_over style leaves the flag alone when it ends, so for it the buttons are
    // proof enough.
    const bool over = shell(world).game_over || style_.end_order == EndOrder::without_game_over;
    return over && panel_up(world);
}

double Round::pulse() const {
    // Swings between 1 - pulse_size and 1 + pulse_size: a size of 0.05 gives scales from 0.95 to
    // 1.05. v_time goes up by one per drawn end frame, so the rate is in radians per frame.
    return 1 + style_.pulse_size * std::sin(style_.pulse_rate * shell(owner_.world()).v_time);
}

double Round::tilt() const {
    return style_.tilt_degrees * std::sin(style_.tilt_rate * shell(owner_.world()).v_time);
}

bool Round::draw(Draw& pen) {
    World& world = owner_.world();
    if (!showing_end()) {
        // Styles that do not check every frame wait for game_over. Both stop at the buttons, since
        // the controller makes a last check just before it pins the score.
        const bool checking = style_.best_check == BestCheck::every_frame || shell(world).game_over;
        if (checking && !panel_up(world)) shell::check_best(world);
        return false;
    }
    shell(world).v_time += 1;
    const Space saved = pen.space();
    if (style_.placement == Placement::screen)
        pen.screen_layer(style_.panel == PanelLayout::compact ? Vec2{720, 1280} : Vec2{900, 1600});
    draw_display(pen);
    pen.set_space(saved);
    if (shell(world).best_score || style_.no_best == NoBestMark::you_won) celebrate();
    return true;
}

void Round::draw_display(Draw& pen) {
    World& world = owner_.world();
    const Shell& s = shell(world);
    const EndDisplay& d = style_.display
                              ? *style_.display
                              : (style_.panel == PanelLayout::compact ? compact_display : full_display);
    const Frame f = display_frame(world, style_.placement);
    const double p = pulse();
    const double a = tilt();
    auto from_centre = [&](Vec2 at) { return f.centre + at; };
    auto from_top = [&](Vec2 at) { return Vec2{f.centre.x + at.x, f.top + at.y}; };

    TextStyle text{.font = &assets::shell_common::fnt_marcadore_best, .halign = HAlign::centre};
    // A number too long for its box at the display's scale is drawn smaller, so that it stays inside.
    const ScoreBoxes boxes = score_boxes(style_.panel);
    auto number = [&](const DisplayItem& item, double value, double box) {
        const std::string digits = score_text(value, style_.round_down);
        // text is shared by both numbers and still holds the first one's k on the second call; the
        // formula below needs the size at scale 1.
        text.scale = {1, 1};
        const Vec2 size = Draw::text_size(digits, text);
        // With a 380 px box and item.scale 1, digits 500 px wide and 100 px high get k = 380 / 500
        // = 0.76 and are lowered by 100 * 0.24 / 2 = 12 px.
        const double k = size.x * item.scale > box ? box / size.x : item.scale;
        text.scale = {k, k};
        // Lowered by what it lost in height, so that it keeps the middle of the line it was given.
        pen.text(from_centre(item.at) + Vec2{0, size.y * (item.scale - k) / 2}, digits, text);
    };
    number(d.score, s.actual_score[static_cast<std::size_t>(s.juego)], boxes.score);
    number(d.best, s.best(), boxes.best);
    if (s.best_score) {
        pen.sprite(art::spr_new, 0, from_top(d.new_mark.at), Vec2{1, 1} * (d.new_mark.scale * p));
        pen.sprite(art::spr_new_banner, 0, from_top(d.banner_new.at), Vec2{1, 1} * (d.banner_new.scale * p),
                   a);
    } else if (style_.no_best == NoBestMark::you_won) {
        text.scale = {p, p};
        pen.text(from_top(won_text_at), won_text, text);
    } else {
        pen.sprite(art::spr_new_banner, 1, from_top(d.banner_plain.at),
                   Vec2{1, 1} * (d.banner_plain.scale * p), a);
    }
}

void Round::celebrate() {
    if (style_.celebration == Celebration::none) return;
    World& world = owner_.world();
    // celebrate runs on every drawn end frame, so the timer is started only when idle;
    // fire_celebration sets it again itself.
    if (style_.celebration != Celebration::horns_only) celebration_.start_if_idle(1);
    const bool horns =
        style_.celebration == Celebration::physics || style_.celebration == Celebration::horns_only;
    // The aim point stays in the room after its spray, so this test lets the horns come once. Made
    // together, the horns stop at step 20 and the aim sprays at step 25, when the left horn is
    // already in place.
    if (horns && !world.exists<obj_follow_corneta>()) {
        const Vec2 anchor = horn_anchor(world, style_.horns);
        world.create<obj_follow_corneta>(anchor + style_.horn_point);
        world.create<obj_control_confeti>(anchor + style_.confetti_point);
    }
}

void Round::fire_celebration() {
    World& world = owner_.world();
    const bool physics = style_.celebration == Celebration::physics;
    // An emoji_count of 0 means the default for the celebration, 5 with physics and 2 without.
    // These are generators that stay, so every firing adds to those already releasing emoji.
    const int emoji = style_.emoji_count > 0 ? style_.emoji_count : (physics ? physics_emoji : plain_emoji);
    const Vec2 at = owner_.position();
    for (int i = 0; i < emoji; ++i) world.create<obj_gen_emoji>(at);
    if (!physics)
        for (int i = 0; i < plain_bursts; ++i) world.create<obj_control_confeti_no_physics>(at);
    if (style_.flashes && flash_chance(world)) world.create<obj_fade_out>(at);
    if (physics)
        celebration_.start(physics_firing_every);
    else
        celebration_.start(world.rng().chance(0.5) ? plain_firing_long : plain_firing_short);
}

void Round::on_motion() {
    World& world = owner_.world();
    Shell& s = shell(world);
    if (style_.back_key != BackKey::manual && owner_.input().key_pressed(Key::backspace) &&
        !back_key_ignored(world, style_)) {
        leave();
        return;
    }
    // Unlike showing_end this does not wait for the buttons, so the owner is moved in front as
    // soon as the round has ended.
    const bool ended =
        s.game_over || (style_.end_order == EndOrder::without_game_over && world.exists<obj_ctr_botones>());
    if (style_.front_while_over) owner_.depth = ended ? depth_over_panel : style_.play_depth;
    if (!s.game_over) return;
    OverWorld over = style_.over_world;
    if (over == OverWorld::automatic)
        over = style_.celebration == Celebration::physics || style_.celebration == Celebration::horns_only
                   ? OverWorld::celebration
                   : OverWorld::none;
    if (over == OverWorld::none) return;
    // Every setting but none gets 60 steps per second, at which the 120 steps between physics
    // firings last 2 seconds. Only celebration goes on to replace the room's gravity and scale.
    world.set_room_speed(60);
    if (over != OverWorld::celebration) return;
    PhysicsWorld& physics = world.physics(celebration_world);
    physics.set_gravity(celebration_world.gravity);
    physics.set_scale(celebration_world.metres_per_px);
}

}  // namespace vexo::shell
