// The cannon: aim and fire, the powers, the end of the round and the display.

#include <cmath>
#include <string>

#include "assets/no_stop_ball.h"
#include "assets/shell_common.h"
#include "games/blocks/no_stop_ball/objects.h"
#include "runtime/collision.h"
#include "shell/round/panel.h"

namespace vexo::games::no_stop_ball {

namespace art = assets::no_stop_ball;

namespace {

constexpr int shot_sparks = 5;
constexpr double shot_spark_drop = 25;  // px below the new ball
constexpr double display_glow = 1350;   // px, after the first press

// The laser's sparks: pixels that drift and fade quickly.
ParticleType scr_particle_laser(Color color) {
    ParticleType t;
    t.shape = ParticleShape::pixel;
    t.size = {1, 4};
    t.color = color;
    t.alpha = {1, 1, 0};
    t.speed = {0.4, 1, -0.01};
    t.direction = {0, 360};
    t.additive = true;
    t.life_min = 10;
    t.life_max = 20;
    return t;
}

/// One glowing line: wide faint strokes in the colour under a bright core.
void draw_laser_nostop(Draw& pen, Vec2 a, Vec2 b, double w, Color color) {
    struct Stroke {
        double width, alpha;
    };
    // Widths are multiples of w: with the 3 that scr_laser_nostop passes, the strokes run from 24
    // px down to 4.5 px. They overlap, so the faint alphas add up toward the middle to about 0.61.
    constexpr Stroke strokes[] = {{8, 0.05}, {7, 0.05}, {6, 0.05}, {4, 0.1}, {3, 0.1}, {2, 0.2}, {1.5, 0.3}};
    for (const Stroke& s : strokes) pen.line(a, b, s.width * w, color, s.alpha);
    pen.set_blend(Blend::additive);
    pen.line(a, b, w, color, 0.6);
    // The blend mode stays set on the pen, so it has to go back to normal before the white core
    // and whatever is drawn next.
    pen.set_blend(Blend::normal);
    pen.line(a, b, w / 2, colors::white, 0.2);
}

}  // namespace

NoStopState& nostop(World& world) { return world.state<NoStopState>(); }

void ocanon_nostop::on_create() {
    sprite = &art::spr_canon_nostop;
    frame_speed = 0;
    // A new cannon means a new round: powers, difficulty and the star count shared through
    // nostop() all return to their defaults here.
    nostop(world()) = NoStopState{};
    ParticleSystems& particles = world().particles();
    sparks_ = particles.add_system({.depth = -8});
    spark_type_ = particles.add_type(scr_particle_laser(color));
    blink.start(30);
}

// Only the first finger starts the round. Until then on_draw shows the aiming glow and leaves out
// the bands and the display.
void ocanon_nostop::on_press_anywhere(int touch) {
    if (touch == 0) empezar = true;
}

void ocanon_nostop::on_step() {
    shell::Shell& sh = shell::shell(*this);
    // This comes before the return below, so the generator goes even while the panel is up;
    // firing, timers and the menu icon all wait behind that return.
    if (sh.game_over) world().destroy_all<ogencuadro_nostop>();
    if (world().exists<shell::obj_ctr_botones>()) return;
    NoStopState& st = nostop(world());

    const Touch& finger = input().touch(0);
    const Vec2 pointer = world().pointer();
    // The finger aims only between the top band and the cannon's own height, and no longer once
    // muerto is set. The aim follows it on each step, while the shot alarm and bolas decide
    // whether a ball leaves.
    if (finger.down && pointer.y > firing_top && pointer.y < y && !muerto) {
        frame_speed = 0.5;
        aim = point_direction(position(), pointer);
        if (bolas > 0 && !shot.running()) fire(pointer);
    }
    if (finger.released) {
        frame_speed = 0;
        frame = 0;
    }

    // The collecting methods only mark a power; its timer starts here. Collecting it again while
    // it runs sets the mark back to collected, so the timer is started afresh.
    if (st.bolagrande == NoStopState::Power::collected) {
        st.bolagrande = NoStopState::Power::running;
        big_ball_end.start(big_ball_steps);
    }
    if (st.laseron == NoStopState::Power::collected) {
        st.laseron = NoStopState::Power::running;
        laser_end.start(laser_steps);
    }

    // A block stays on the line for many steps. Without the running test each of them would start
    // the alarm over and it would never go off.
    if (!end.running() && in_rect<ocuadro_nostop>(world(), bottom_line)) end.start(end_delay);

    if (empezar && !sh.game_over && finger.down && menu_area.contains(pointer))
        end_by_menu();
    else
        girar_menu = 0;
}

// Expects bolas above zero and aim already turned to the finger, as on_step leaves them. The ball
// starts at the muzzle, not at the cannon's centre, and its direction is measured again from
// there.
void ocanon_nostop::fire(Vec2 toward) {
    NoStopState& st = nostop(world());
    --bolas;
    const Vec2 at = position() + lengthdir(muzzle, aim);
    auto& ball = world().create<obala_nostop>(at);
    // Collected counts as well as running, so a ball fired before the timer starts is already big.
    if (st.bolagrande != NoStopState::Power::off) ball.make_big();
    ball.motion_set(point_direction(at, toward), ball_speed);
    for (int i = 0; i < shot_sparks; ++i) {
        auto& spark = world().create<obj_particula_ball_nostop>(at + Vec2{0, shot_spark_drop});
        spark.scale = {0.2, 0.2};
        // 0 to 180 degrees is the upper half circle, so the sparks fly up and sideways but not
        // down.
        spark.set_direction(rng().integer(0, 180));
    }
    // The wait is read anew for each shot, so a change of difficulty shows from the next ball on.
    shot.start(st.difficulty.shot_wait());
}

// The item and the frame are judged separately: an extra_ball block on frame 1 drops two balls,
// one from each test. Direction 270 is straight down.
void ocanon_nostop::block_removed(const ocuadro_nostop& block) {
    NoStopState& st = nostop(world());
    const Vec2 corner = block.position() + Vec2{46, 46};
    switch (block.item) {
        case Item::extra_ball:
            world().create<obala_nostop>(corner).motion_set(270, ball_speed);
            st.difficulty.raise();
            break;
        case Item::star:
            world().create<oestrella_nostop>(corner);
            break;
        case Item::big_ball:
            collect_big_ball();
            break;
        case Item::laser:
            collect_laser();
            break;
        case Item::none:
            break;
    }
    if (block.frame_index() == 1) {
        const Rect box = block.bbox();
        world().create<obala_nostop>(block.position() + box.size() / 2).motion_set(270, ball_speed);
    }
    // Goes up by one for each removed block, whatever it held; on_draw writes this number at the
    // cannon.
    ++totalbolas;
}

void ocanon_nostop::collect_big_ball() { nostop(world()).bolagrande = NoStopState::Power::collected; }
void ocanon_nostop::collect_laser() { nostop(world()).laseron = NoStopState::Power::collected; }

void ocanon_nostop::end_by_line() {
    // Set before the round ends, so that on_step fires nothing more.
    muerto = true;
    round.end();
}

void ocanon_nostop::end_by_menu() {
    girar_menu += 20;
    audio().play_once(assets::shell_common::snd_bubble);
    muerto = true;
    if (world().exists<shell::obj_ctr_botones>()) return;
    // The blocks give what they hold as they go, like any removed block.
    world().each<ocuadro_nostop>([](ocuadro_nostop& b) { b.remove(); });
    // Must follow the removal of the blocks, which can drop new balls; this sweep takes those too.
    world().destroy_all<obala_nostop>();
    round.end_from_menu();
}

void ocanon_nostop::on_key_press(Key key) {
    if (key == Key::space) world().restart_game();
}

// ---- Drawing ---------------------------------------------------------------------------------------

void ocanon_nostop::scr_laser_effect(Draw& pen) {
    // The sine of 0 to 1 gives 0 to about 0.84, so the blue line is 0.1 to 25.3 px wide. All three
    // lines share one h and swell together, and a new one on each draw makes the beam flicker.
    const double h = std::sin(rng().real(0, 1));
    const Vec2 tip = position() + lengthdir(myLength, aim);
    pen.set_blend(Blend::additive);
    pen.line(position(), tip, 30 * h + 0.1, Color::rgb(0, 0, 255));
    pen.line(position(), tip, 19 * h + 0.1, Color::rgb(0, 255, 255));
    pen.line(position(), tip, 15 * h + 0.1, colors::white);
    pen.set_blend(Blend::normal);
}

// The two tests hold references to the walls, so the list is good only for this call; trace_laser
// uses it at once and only the segments are returned.
std::vector<LaserSegment> ocanon_nostop::laser_path() {
    std::vector<LaserWall> walls;
    world().each<owall_nostop>([&](owall_nostop& w) {
        walls.push_back({.angle = w.angle,
                         .contains = [&w](Vec2 p) { return touches_point(w, p, Precision::exact); },
                         .box_contains = [&w](Vec2 p) { return touches_point(w, p, Precision::box); },
                         .position = w.position()});
    });
    return trace_laser(position(), aim, laser_length, walls);
}

void ocanon_nostop::scr_laser_nostop(Draw& pen) {
    for (const LaserSegment& s : laser_path()) {
        draw_laser_nostop(pen, s.from, s.to, 3, color);
        // Sparks are made while drawing, one for each segment, so they appear only in frames that
        // show the laser.
        world().particles().burst(sparks_, s.spark, spark_type_, 1);
    }
}

// The order is the layering: the cannon covers the root of the beams, the black bands hide what
// runs past the field, the display lies on the bands, and the round's own drawing comes last, even
// after game over.
void ocanon_nostop::on_draw(Draw& pen) {
    const shell::Shell& sh = shell::shell(*this);
    const NoStopState& st = nostop(world());
    if (!sh.game_over) {
        if (empezar && st.laseron != NoStopState::Power::off && input().touch(0).down) {
            scr_laser_nostop(pen);
            myLength = display_glow;
            scr_laser_effect(pen);
        }
        if (!empezar) scr_laser_effect(pen);
        // The picture points up, so an aim of 90 degrees needs no turn.
        pen.sprite(art::spr_canon_nostop, frame, position(), {1, 1}, aim - 90);
        if (empezar) {
            pen.rect({-5, 0, 720, firing_top}, colors::black);
            pen.rect({-5, 1150, 720, 1280}, colors::black);
            pen.rect({0, 1150, 900, 1600}, colors::black);
        }
        // On the second firing frame the ball and the number sink 1 px along with the cannon.
        const double lower = frame_index() == 1 ? 1 : 0;
        pen.sprite(art::sbala_nostop, st.bolagrande != NoStopState::Power::off ? 1 : 0,
                   position() + Vec2{-20, -5 + lower});
        pen.text(position() + Vec2{2, -5 + lower}, std::to_string(totalbolas),
                 {.font = &art::fdebug, .valign = VAlign::middle, .scale = {0.5, 0.5}});
        const ocuadro_nostop* oldest = world().first<ocuadro_nostop>();
        // Only the first block is measured, by straight distance to the cannon, not by height;
        // with no blocks there is no warning.
        if (oldest && point_distance(oldest->position(), position()) <= red_zone_reach) {
            const Color red = Color::rgb(255, 0, 0);
            // The edge line is 0.5 stronger than the fill, so it needs its own test to vanish with
            // it when parpadeo is 0.
            if (parpadeo != 0) pen.rect({-5, 1055, 720, 1057}, red, parpadeo + 0.5);
            pen.rect({-5, 1055, 720, 1280}, red, parpadeo);
        }
        if (empezar) draw_display(pen);
    }
    round.draw(pen);
}

void ocanon_nostop::draw_display(Draw& pen) {
    const double cx = world().room_width() / 2;
    const std::string score = shell::score_text(shell::shell(*this).score());
    // The large score gives way to the panel; the small one below stays.
    if (!shell::panel_up(world()))
        pen.text({cx, 0}, score,
                 {.font = &art::fnt_stop_ball, .halign = HAlign::centre, .scale = {1.2, 1.2}});
    pen.text({55, 75}, "STAGE: " + std::to_string(nostop(world()).difficulty.stage()),
             {.font = &art::fnt_stop_ball_2, .halign = HAlign::centre, .scale = {0.7, 0.7}});
    pen.sprite(art::spr_menu_stop, 0, {cx + 315, 45}, {1, 1}, girar_menu);
    // Sits at star_target, where the flying stars end.
    pen.sprite(art::sestrella_nostop, 0, star_target);
    pen.text({cx - 260, 25}, score, {.font = &art::fdebug, .scale = {0.7, 0.7}});
}

}  // namespace vexo::games::no_stop_ball
