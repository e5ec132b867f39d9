// The match: its controller, the rink, the puck and its trail, the goal title and the light bars.

#include <algorithm>
#include <cmath>

#include "assets/air_hockey.h"
#include "assets/shell_launcher.h"
#include "games/blocks/air_hockey/objects.h"
#include "runtime/particles.h"
#include "shell/effects/effects.h"
#include "shell/state.h"

namespace vexo::games::air_hockey {

namespace art = assets::air_hockey;

namespace {

// A puck moving 40 px per step advances 10 px per update, well under its 34 px radius, which keeps
// contacts with the thin rink lines accurate.
constexpr int updates_per_step = 4;  // 240 a second
constexpr double puck_radius = 34;   // px
constexpr double puck_density = 1;   // so that the rink's kick of 5 adds about 3 px per step
constexpr double puck_restitution = 0.75;
constexpr double puck_damping = 0.05;  // per second: it glides, so that it never comes to rest
constexpr double wall_kick = 5;        // world units on each axis, away from the contact
constexpr double bar_half_length = 110, bar_half_width = 12;  // px
// Steps from the controller's creation to the first sparkle, then between one sparkle and the
// next.
constexpr int effects_first = 15, effects_every = 120;

// Zero stays zero, so a contact exactly in line with the puck on one axis gives no kick along that
// axis.
double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

// ---- The rink --------------------------------------------------------------------------------------

void scr_create_fixture_lines(const LineList& list, Body& body) {
    // Without friction a glancing contact neither slows the puck along the wall nor spins it; the
    // restitution matches the puck's own.
    for (const Segment& s : list) body.add_edge(s.a, s.b, {.friction = 0, .restitution = puck_restitution});
}

// Builds two fixed bodies: the rink's outline on this object and the goal mouths on a separate
// o_paddle_wall. A goal needs the puck to pass beyond the mouth, so contacts with the mouth lines
// have to be told apart from those with the walls.
void o_wall_hockey::on_create() {
    x2 = world().room_width();
    y2 = world().room_height() - rink_top;
    lines = scr_create_wall_hockey(x1, y1, x2, y2, marg, marg, hole);
    p_lines = mouth_lines(x1, y1, x2, y2, hole);
    // The body has to exist before the edges are added to it; the same order holds for the mouths
    // below.
    body.create({.type = BodyType::fixed});
    scr_create_fixture_lines(lines, body);
    auto& mouths = world().create<o_paddle_wall>(position());
    mouths.body.create({.type = BodyType::fixed});
    scr_create_fixture_lines(p_lines, mouths.body);
}

void o_wall_hockey::on_draw(Draw& pen) {
    // The lines are a debugging aid: without a device port, or with its debug mode off, nothing is
    // drawn here.
    const DevicePort* device = world().ports().device;
    if (!device || !device->debug_mode()) return;
    for (const Segment& s : lines) pen.line(s.a, s.b, 2, colors::red);
    for (const Segment& s : p_lines) pen.line(s.a, s.b, 2, Color::rgb(0, 128, 0));
}

// ---- The puck --------------------------------------------------------------------------------------

void o_puck_hockey::on_create() {
    sprite = &art::spr_puck_hockey;
    frame = 0;
    frame_speed = 0;
    // Starts invisible; on_step() adds 0.05 a step, so the puck is fully opaque after 20 steps.
    alpha = 0;
    depth = -10;
    // bullet asks the physics for continuous collision, so that a fast puck does not jump across
    // an edge between two updates.
    body.create({.bullet = true, .linear_damping = puck_damping});
    body.add_circle(puck_radius, {.density = puck_density, .friction = 0, .restitution = puck_restitution});
    audio().play(art::snd_inicio_bola);
    ParticleSystems& ps = world().particles();
    sys = ps.add_system({.depth = -20});
    // This type belongs to the puck and serves twice: for the burst at its appearance here, and,
    // rewritten by goal_burst(), for the one at a goal.
    part = ps.add_type({.shape = ParticleShape::pixel,
                        .size = {0.1, 5, 0.02},
                        .speed = {0.1, 1, 0.1},
                        .direction = {0, 360},
                        .alpha = {1, 0},
                        .life_min = 5,
                        .life_max = 50});
    ps.burst(sys, position(), part, 60);
    trail_.start(1);
}

void o_puck_hockey::on_step() {
    alpha = std::min(1.0, alpha + 0.05);
    // Affects the picture alone: the collision circle keeps its radius of 34 px while the drawn
    // puck settles to full size.
    draw_scale = std::max(1.0, draw_scale - 0.03);
}

void o_puck_hockey::on_draw(Draw& pen) {
    pen.sprite(*sprite, 0, position(), {draw_scale, draw_scale}, angle, colors::white, alpha);
}

void o_puck_hockey::leave_trail() {
    world().create<obj_cola_hockey>(position());
    // Restarting the timer keeps the trail going, with five steps between dots after the first.
    trail_.start(5);
}

void o_puck_hockey::kick_off_wall() {
    audio().play_once(art::snd_ball2);
    const ContactPoints& c = body.contact();
    // Without a contact point there is no direction to push in, so the hit is heard but gives no
    // kick.
    if (c.count == 0) return;
    const Vec2 at = c.points[0];
    // The direction counts, not the distance. A contact straight above the puck gives (0, 5),
    // pushing it down; one up and to the left gives (5, 5), a stronger push of about 7 along the
    // diagonal.
    body.apply_impulse(at, {wall_kick * sign(x - at.x), wall_kick * sign(y - at.y)});
}

// Changes the puck's own particle type in place and then bursts it at the puck's position, so it
// has to run while the puck still exists; score_goal() calls it before destroying the pucks.
void o_puck_hockey::goal_burst(double wiggle) {
    ParticleSystems& ps = world().particles();
    if (ParticleType* t = ps.type(part)) {
        t->sprite = &art::spr_spark_hockey;
        t->frames = SpriteFrames::animated;
        t->color = ParticleColors(Color::rgb(0, 128, 0), Color::rgb(255, 255, 0));
        t->life_min = 5;
        t->life_max = 30;
        t->direction = {0, 360, 0, wiggle};
        t->speed = {2, 4, 1};
    }
    ps.burst(sys, position(), part, 50);
}

void obj_cola_hockey::on_create() {
    sprite = &art::spr_cola_hockey;
    frame_speed = 0;
    alpha = 0.4;
    depth = -5;
}

void obj_cola_hockey::on_step() {
    // From a scale of 1 a dot lasts about 25 steps; with a new one every five steps, about five
    // follow the puck at a time.
    scale.x = scale.y = scale.x - 0.04;
    if (scale.x < 0) destroy();
}

// ---- The goal title --------------------------------------------------------------------------------

void o_goal_title_hockey::on_create() {
    sprite = &art::spr_goal_title_hockey;
    frame_speed = 0;
    scale = {0.5, 0.5};
    depth = -50;
    end_.start(60);
}

void o_goal_title_hockey::on_step() {
    // Over the 60 steps of end_ this makes 720 degrees, two whole turns, so the title finishes at
    // the angle it started from. That keeps the half turn score_goal() gives it for the top
    // player. The scale meanwhile grows from 0.5 to 1.7.
    angle += 12;
    scale.x = scale.y = scale.x + 0.02;
}

// ---- The light bars --------------------------------------------------------------------------------

obj_line_blue_v::obj_line_blue_v() : LightBar(art::spr_line_blue_v, Color::rgb(0, 0, 255)) {}
obj_line_green_v::obj_line_green_v() : LightBar(art::spr_line_green_v, Color::rgb(0, 128, 0)) {}
obj_line_red_v::obj_line_red_v() : LightBar(art::spr_line_red_v, Color::rgb(255, 0, 0)) {}
obj_line_yellow_v::obj_line_yellow_v() : LightBar(art::spr_line_yellow_v, Color::rgb(255, 255, 0)) {}

void LightBar::on_create() {
    sprite = &bar_;
    frame_speed = 0;
    depth = -2;
    body.create({.type = BodyType::fixed});
    // The box takes half sizes, so the bar's body is 24 px wide and 220 px long.
    body.add_box({bar_half_width, bar_half_length}, {.friction = 0, .restitution = puck_restitution});
    ParticleSystems& ps = world().particles();
    // Each bar owns its particle system and type, because the sparks take the bar's own colour.
    sys_ = ps.add_system({.depth = -30});
    part_ = ps.add_type({.sprite = &art::spr_spark_hockey,
                         .frames = SpriteFrames::animated,
                         .size = {0.1, 0.8, 0, 0.02},
                         .speed = {1, 5, -0.02, 0.04},
                         .direction = {0, 360},
                         .color = colour_,
                         .alpha = {0.9, 1, 0},
                         .additive = true,
                         .life_min = 10,
                         .life_max = 90});
}

void LightBar::on_step() {
    // alfa moves before the limits are tested. At rest it is 0, and testing first would clear the
    // delta that hit_by_puck() has just set, so the bar would not light up.
    alfa += delta;
    // Turns the flash round at full brightness: about five steps up at 0.2 a step and about five
    // down, after which delta is 0 and the bar rests.
    if (alfa >= 1) alfa = 1, delta = -0.2;
    if (alfa <= 0) alfa = 0, delta = 0;
}

void LightBar::hit_by_puck(o_puck_hockey& puck) {
    // A hit during the fade brightens the bar again from its present level, without a jump to
    // dark.
    delta = 0.2;
    ParticleSystems& ps = world().particles();
    ps.burst(sys_, puck.position(), part_, 55);
    ps.effect(Effect::ring, puck.position(), EffectSize::large, colour_);
}

void LightBar::on_draw(Draw& pen) {
    pen.sprite(bar_, 0, position(), scale, angle);
    // The second frame is the lit bar, laid over the plain one with alfa as its opacity.
    pen.sprite(bar_, 1, position(), scale, angle, colors::white, alfa);
}

// ---- The controller --------------------------------------------------------------------------------

void o_game_hockey::on_create() {
    World& w = world();
    if (PhysicsWorld* physics = w.physics()) physics->set_updates_per_step(updates_per_step);
    const Vec2 room = w.room_size();
    walls = Ref<o_wall_hockey>(w.create<o_wall_hockey>(0.0, 0.0));
    auto make_input = [&](Vec2 at, int player) -> o_input_hockey& {
        auto& input = w.create<o_input_hockey>(at);
        input.player = player;
        // Each input covers half the room at full width: player 1's starts at mid-height, player
        // 2's at the top.
        input.width = room.x;
        input.height = room.y / 2;
        return input;
    };
    o_input_hockey& p1 = make_input({0, room.y / 2}, 1);
    o_input_hockey& p2 = make_input({0, 0}, 2);
    input_p1 = Ref<o_input_hockey>(p1);
    input_p2 = Ref<o_input_hockey>(p2);
    // The marks the bottom side has left. Each goal of the top side takes one, and on_draw() shows
    // them.
    m_puntos = 3;
    const bool two_players = globals(w).game_mode == 1;
    p1.ai = false;
    p2.ai = !two_players;
    // set_up() comes after the player number, the size and the ai flag have been filled in.
    p1.set_up();
    p2.set_up();
    game_over = false;
    // Neither paddles nor a puck exist yet; serve() brings them in once the delay is over.
    spawn_.start(spawn_delay);
    effects_.start(effects_first);
}

// Adds a puck without looking for an old one, so the previous puck must be gone first. Both
// score_goal() and the side-wall case in on_step() destroy it before starting their timers.
void o_game_hockey::serve() {
    if (auto* p1 = input_p1.get()) p1->spawn();
    if (auto* p2 = input_p2.get()) p2->spawn();
    world().create<o_puck_hockey>(world().room_size() / 2);
}

// The inputs outlive their paddles, so code that follows an input's pad must expect null between
// rounds.
void o_game_hockey::clear_paddles() { world().destroy_all<o_paddle_hockey>(); }

void o_game_hockey::sparkle() {
    for (const Effect kind : {Effect::ring, Effect::flare}) {
        const Vec2 at{rng().real(0, 720), rng().real(0, 1280)};
        world().particles().effect(kind, at, effect_size(rng().real(0.1, 2)), colors::white,
                                   EffectLayer::beneath);
    }
    effects_.start(effects_every);
}

void o_game_hockey::on_step() {
    World& w = world();
    const Vec2 room = w.room_size();
    // Holding space while touching drags the puck to the pointer. Its speed is cleared so that it
    // stays there, and the goal test below sees the new position in the same step.
    if (input().key_held(Key::space) && input().touch(0).down)
        w.each<o_puck_hockey>([&](o_puck_hockey& puck) {
            puck.set_position(w.pointer());
            puck.body.set_velocity({});
        });
    w.each<o_puck_hockey>([&](o_puck_hockey& puck) {
        // score_goal() destroys pucks during this loop, so a puck already dead must be passed
        // over; after the end of the match no further goal counts.
        if (!puck.alive() || game_over) return;
        // The puck's centre has to leave the room, not just its edge. Beyond the top is a goal for
        // the bottom side, beyond the bottom one for the top side.
        if (puck.y < 0) {
            score_goal(puck, true);
        } else if (puck.y > room.y) {
            score_goal(puck, false);
        } else if (puck.x < 0 || puck.x > room.x) {
            // Out over a side wall: served again at the centre, without a goal.
            puck.destroy();
            // A countdown already running is left alone, not pushed back.
            reserve_.start_if_idle(goal_pause);
        }
    });
}

void o_game_hockey::score_goal(o_puck_hockey& puck, bool bottom_scored) {
    World& w = world();
    o_input_hockey* p1 = input_p1.get();
    o_input_hockey* p2 = input_p2.get();
    if (!p1 || !p2) return;
    // Copied now because the puck is destroyed below, while end_match() still needs the place.
    const Vec2 at = puck.position();
    if (bottom_scored) {
        // The round's score counts the bottom side's goals alone; a goal of the top side costs a
        // mark instead.
        round.add_points(1);
        p1->points += 1;
    } else {
        p2->points += 1;
        m_puntos -= 1;
    }
    audio().play(art::snd_goal);
    w.create<shell::obj_fade_out>(at);
    puck.goal_burst(bottom_scored ? 5 : 4);
    auto& title = w.create<o_goal_title_hockey>(w.room_size() / 2);
    // Turned upside down to be read from the top side of the screen.
    if (!bottom_scored) title.angle = 180;
    // The puck is still beyond the edge, so leaving it would score the same goal again on the next
    // step.
    w.destroy_all<o_puck_hockey>();
    // Goals of the bottom side do not end the match, however many there are. Returning here also
    // skips the timer below, so no new round follows the last goal.
    if (!bottom_scored && p2->points >= globals(w).point_limit) {
        end_match(at);
        return;
    }
    clear_.start(goal_pause);
}

void o_game_hockey::end_match(Vec2 at) {
    // The controller's own flag, which stops the goal tests in on_step(); on_draw() reads the
    // shell's separate one.
    game_over = true;
    round.end(at);
    clear_paddles();
    world().destroy_all<o_puck_hockey>();
}

// ---- The snow showers ------------------------------------------------------------------------------

void o_game_hockey::snow(Snow shower) {
    ParticleSystems& ps = world().particles();
    // Stops an earlier shower first, so that a single emitter runs at a time. The particle system
    // is kept and reused.
    end_snow();
    if (!ps.exists(snow_sys_)) snow_sys_ = ps.add_system({.depth = -40});
    const bool win = shower == Snow::win;
    // Golden flakes drift up from the bottom for a win; pale blue ones drift down from the top for a loss.
    ParticleType flake{.sprite = &art::spr_snow_hockey,
                       .frames = SpriteFrames::still,
                       .random_frame = true,
                       .size = {0.4, 1.1},
                       .orientation = {0, 360, 2, 0},
                       .speed = {2, 5},
                       .direction = {win ? 80.0 : 260.0, win ? 100.0 : 280.0, 0, 12},
                       .color = win ? ParticleColors(Color::rgb(255, 240, 150), colors::white)
                                    : ParticleColors(Color::rgb(170, 210, 255), Color::rgb(230, 240, 255)),
                       .alpha = {0.9, 1, 0},
                       .life_min = 240,
                       .life_max = 360};
    // The flake differs between win and loss, so the old type is replaced and not left behind.
    if (ps.type(flake_)) ps.remove_type(flake_);
    flake_ = ps.add_type(flake);
    const Vec2 room = world().room_size();
    // The line lies 20 px outside the room, so that flakes drift into view and do not pop up at
    // the edge.
    const double edge = win ? room.y + 20 : -20;
    snow_stream_ =
        ps.add_emitter(snow_sys_, {.area = Rect{0, edge, room.x, edge}, .shape = RegionShape::line});
    ps.stream(snow_stream_, flake_, 3);
    audio().play(win ? art::snd_gano : art::snd_perdio);
}

void o_game_hockey::end_snow() {
    // With no shower running this does nothing, which lets snow() call it unconditionally. Just
    // the emitter goes; the system and the flake type stay.
    if (!snow_stream_) return;
    world().particles().remove_emitter(snow_stream_);
    snow_stream_ = {};
}

void o_game_hockey::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void o_game_hockey::on_draw(Draw& pen) {
    const shell::Shell& s = shell::shell(*this);
    if (!s.game_over) {
        const Vec2 c = world().room_size() / 2;
        const int goals = input_p1 ? input_p1->points : 0;
        pen.text({c.x, c.y - 350}, std::to_string(goals),
                 {.font = &art::ft_text, .halign = HAlign::centre, .scale = {2, 2}});
        namespace launcher = assets::shell_launcher;
        for (int i = 0; i < 3; ++i) {
            const Vec2 at{c.x + 280, c.y + 100 + 36 * i};
            // All three marks are drawn faintly and those left again at full strength: after one
            // goal of the top side m_puntos is 2, so the lowest mark stays dim.
            pen.sprite(launcher::spr_background_vexo, 0, at, {0.7, 0.7}, 0, colors::white, 0.3);
            if (i < m_puntos) pen.sprite(launcher::spr_background_vexo, 0, at, {0.7, 0.7});
        }
    }
    // Drawn outside the test above, so the round's own display still appears once the goals and
    // marks are hidden.
    round.draw(pen);
}

}  // namespace vexo::games::air_hockey
