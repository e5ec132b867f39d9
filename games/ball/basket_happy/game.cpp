// The controller: title, hoop, spawn patterns, catches, streak and fire; and the room.
#include <cmath>
#include <string>

#include "assets/basket_happy.h"
#include "assets/shell_common.h"
#include "games/ball/basket_happy/basket_happy.h"
#include "games/ball/basket_happy/objects.h"
#include "games/ball/common/effects.h"
#include "shell/effects/effects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"

namespace vexo::games::basket_happy {

namespace art = assets::basket_happy;

namespace {

// Runs a round from the title to the loss: it moves the hoop, throws objects in changing patterns,
// scores the catches and draws the title, the counters and the hoop's front. The first press
// starts play; from then on spawn_one() and next_pattern() each set their own timer again, one for
// the next throw and one for the next pattern. The falling objects call back into caught(),
// touched_peg() and lost(). Those write the streak and flags in HappyState, which the step and the
// drawing read to choose movement, fire look and effects.
constexpr Color dark_grey = Color::rgb(64, 64, 64);

// The fire particle of the balls, coins and bombs, and the colour balls' own.
constexpr ParticleType fire_type{
    .shape = ParticleShape::disk,
    .size = {2, 2.5, -0.08, 0.1},
    .speed = {2, 3},
    .direction = {71, 106, -0.02, 0.1},
    .color = {Color::rgb(255, 255, 0), Color::rgb(255, 160, 64), Color::rgb(255, 0, 0)},
    .alpha = 1,
    .additive = true,
    .life_min = 15,
    .life_max = 30,
};
constexpr ParticleType colour_type{
    .shape = ParticleShape::disk,
    .size = {2, 2.5, -0.08, 0.1},
    .speed = {2, 2},
    .direction = {82, 98},
    .color = {Color::rgb(0, 128, 0), Color::rgb(255, 0, 128), Color::rgb(0, 128, 192)},
    .alpha = 1,
    .additive = true,
    .life_min = 15,
    .life_max = 30,
};

}  // namespace

// Returns null when the room has no hoop, so each caller tests the result.
ball::obj_canasta_happy* obj_control_basket::hoop() { return world().first<ball::obj_canasta_happy>(); }

void obj_control_basket::on_create() {
    World& w = world();
    // The state belongs to the world and not to this object, so it is reset here to keep a former
    // round's streak or fire out of the new one.
    happy(w) = {};
    ParticleSystems& p = w.particles();
    // Unlike a colour ball's system, this one is not told to end with its last particle: its id
    // must stay good for flames made much later.
    flames = p.add_system({.depth = 0});
    fire_particle = p.add_type(fire_type);
    colour_particle = p.add_type(colour_type);
    if (auto* h = hoop()) {
        h->sprite = &art::spr_aro_reverse;
        h->frame_speed = 0;
        h->body.set_velocity({rng().choose({sway_speed, -sway_speed}), 0});
        // The links kick only while a ball and a coin are in the air.
        h->may_kick = [&w] { return w.exists<obj_ball_happy>() && w.exists<obj_coin_reverse>(); };
    }
    w.each<ball::obj_eslabon_happy>([](ball::obj_eslabon_happy& link) {
        link.sprite = &art::spr_eslabon_reverse;
        link.frame_speed = 0;
    });
}

// ---- Input and the hoop ----------------------------------------------------------------------------

void obj_control_basket::on_press_anywhere(int touch) {
    // Only the first finger steers, and presses are ignored once the panel's buttons exist.
    if (touch != 0 || world().exists<shell::obj_ctr_botones>()) return;
    if (!started) {
        started = true;
        // The title's frames hold the first spawn 15 steps off; a press before any title frame does too.
        spawn.start_if_idle(title_spawn_hold);
        HappyState& g = happy(world());
        // -1 means that no pattern has been chosen yet. The first press puts the state at 0 and
        // sets the pattern timer to one step, so next_pattern() draws the first real pattern
        // almost at once.
        if (g.estado == -1) {
            g.estado = 0;
            pattern.start(1);
        }
    }
    dragging_ = true;
}

// A released hoop stays where it is: its speed becomes zero, and the sway in drive_hoop() only
// changes the sign of the x speed, which leaves zero at zero. The sway from on_create() is
// therefore seen only until the first release or stop.
void obj_control_basket::on_release_anywhere(int touch) {
    if (touch != 0 || world().exists<shell::obj_ctr_botones>()) return;
    dragging_ = false;
    if (auto* h = hoop()) h->body.set_velocity({});
}

// Sets the hoop's speed for this step from the first case that holds: a shake overrides the
// finger, and the finger overrides the sway. With the panel's buttons up it changes nothing.
void obj_control_basket::drive_hoop() {
    ball::obj_canasta_happy* h = hoop();
    if (!h || world().exists<shell::obj_ctr_botones>()) return;
    Vec2 v = h->body.velocity();
    if (happy(world()).temblar) {
        v = {rng().choose({shake_speed, -shake_speed}), rng().choose({shake_speed, -shake_speed})};
    } else if (dragging_) {
        // The hoop is drawn to a point finger_above px over the finger, so that the hand does not
        // cover it.
        const Vec2 to = world().pointer() - Vec2{0, finger_above} - h->position();
        const double d = to.length();
        // A gap shorter than hoop_max_speed is used whole as the speed, which brings the hoop onto
        // its target in one step without overshooting; a longer gap keeps its direction and is cut
        // to the limit.
        v = d > hoop_max_speed ? to / d * hoop_max_speed : to;
    } else {
        // The sign is set by side and not flipped, so a hoop that is still outside the limit on
        // the next step keeps heading back in.
        if (h->x < sway_left) v.x = std::abs(v.x);
        if (h->x > sway_right) v.x = -std::abs(v.x);
    }
    h->body.set_velocity(v);
}

// Ends a shake. While temblar is set, drive_hoop() ignores the finger, so without this a clean
// colour ball would leave the hoop shaking until an object touched a peg.
void obj_control_basket::stop_hoop() {
    happy(world()).temblar = false;
    if (auto* h = hoop()) h->body.set_velocity({});
}

// ---- The step --------------------------------------------------------------------------------------

void obj_control_basket::on_step() {
    World& w = world();
    HappyState& g = happy(w);
    if (shell::shell(w).game_over) {
        // Repeated on each step after the end, because spawn_one() does not ask whether the round
        // is over. The return below also keeps the hoop and the fire mode from running.
        w.destroy_all<Falling>();
        // The net and the front rim draw after everything else: under the panel they hide.
        w.each<ball::obj_eslabon_happy>([](ball::obj_eslabon_happy& link) { link.visible = false; });
        return;
    }
    if (!started) {
        // Starting the timer again on each title step keeps it from running out, so nothing is
        // thrown before the first press.
        spawn.start(title_spawn_hold);
        g.max_score = g.coins = g.puntos = 0;
    }
    drive_hoop();
    fire_mode();
}

void obj_control_basket::fire_mode() {
    World& w = world();
    HappyState& g = happy(w);
    ball::obj_canasta_happy* h = hoop();
    // Comes before the flag is read, so a broken streak puts the fire out in this same step.
    if (g.max_score == 0) g.activar_fuego = false;
    if (g.activar_fuego) {
        w.layers()[0].sprite = &art::spr_fondo_fuego_happy;
        // This runs on each step of the fire, and a plain start would push the first columns back
        // for ever.
        column.start_if_idle(column_every);
        w.each<ball::obj_eslabon_happy>([](ball::obj_eslabon_happy& link) { link.frame = 1; });
        if (h) {
            h->sprite = &art::spr_aro_max_score;
            w.create<ball::obj_spark_start_reverse>(h->position() +
                                                    Vec2{rng().real(-150, 150), rng().real(-200, 100)});
        }
    } else {
        // The background and columns follow the fire flag alone, while the hoop and its chain get
        // their plain look back only when the streak is 0.
        w.layers()[0].sprite = &art::spr_fondo_happy;
        column.stop();
        w.destroy_all<obj_partis_sube_reverse>();
    }
    if (g.max_score == 0) {
        w.each<ball::obj_eslabon_happy>([](ball::obj_eslabon_happy& link) { link.frame = 0; });
        if (h) h->sprite = &art::spr_aro_reverse;
    }
}

void obj_control_basket::rise_columns() {
    for (int i = 0; i < columns_per_firing; ++i)
        world().create<obj_partis_sube_reverse>(rng().real(0, 900), rng().real(-20, 1600));
    // Sets its own timer again, so the columns keep coming until fire_mode() stops it.
    column.start(column_every);
}

void obj_control_basket::on_key_press(Key key) {
    if (key == Key::space) raise_state(1);
}

// ---- Patterns and spawns ---------------------------------------------------------------------------

void obj_control_basket::raise_state(int by) {
    HappyState& g = happy(world());
    // wrap_state() brings the sum back into the range of patterns, so callers may add without
    // checking for the last one.
    g.estado = wrap_state(g.estado + by);
}

void obj_control_basket::next_pattern() {
    HappyState& g = happy(world());
    // Both uses below need the plain sum: short_pattern() is asked about the value before
    // wrapping, and passing it g.estado could pick another length.
    const int sum = g.estado + rng().integer(0, 8);
    g.estado = wrap_state(sum);
    if (short_pattern(sum))
        pattern.start(short_pattern_steps);
    else
        pattern.start(rng().choose({720, 780, 840, 900}));
}

namespace {

enum class What : std::uint8_t { ball, colour, coin, bomb };

// Returns the common base type, so that spawn_one() can push any kind in the same way.
Falling& make(World& w, What what, Vec2 at) {
    switch (what) {
        case What::colour:
            return w.create<obj_color_ball_happy>(at);
        case What::coin:
            return w.create<obj_coin_reverse>(at);
        case What::bomb:
            return w.create<obj_bomba_happy>(at);
        default:
            return w.create<obj_ball_happy>(at);
    }
}

}  // namespace

// Each pattern fills in what to throw, where it starts, where it is pushed and how hard, and the
// steps until the next throw. What a case does not set stays a ball and 60 steps. A pattern of 720
// steps has room for about 12 throws at that pace and 8 at 90 steps.
void obj_control_basket::spawn_one() {
    World& w = world();
    Rng& r = rng();
    const double cx = w.room_width() / 2;
    What what = What::ball;
    // local is the offset from the centre at which the push acts, and it is what makes the object
    // spin. In pattern 2 a push of 5 down at 50 px to the right or left turns the ball one way or
    // the other while it falls straight.
    Vec2 at, local, impulse;
    int next = 60;
    switch (happy(w).estado) {
        case 0:
            at = {-50, r.real(-50, 1050)};
            local = {-50, 0};
            impulse = {r.choose({100.0, 120.0, 130.0}), r.choose({-40.0, -45.0})};
            break;
        case 1:
            what = r.integer(1, 6) == 1 ? What::coin : What::ball;
            at = {950, r.real(-50, 1050)};
            local = {-50, 0};
            impulse = {r.choose({-100.0, -120.0, -130.0}), r.choose({-40.0, -45.0})};
            break;
        case 2:
            what = What::colour;
            at = {cx, -60};
            local = {r.choose({50.0, -50.0}), 0};
            impulse = {0, 5};
            next = r.choose({13, 15});
            break;
        case 3:
            what = r.choose({What::ball, What::coin});
            at = {r.real(50, 850), -60};
            local = {r.choose({50.0, -50.0}), 0};
            impulse = {0, 5};
            break;
        case 4:
            what = What::colour;
            at = {850, -60};
            local = {5, 0};
            impulse = {-20, 30};
            next = 30;
            break;
        case 5:
            what = What::colour;
            at = {-50, -60};
            local = {5, 0};
            impulse = {20, 30};
            next = 30;
            break;
        case 6:
        case 7: {
            const bool left = happy(w).estado == 6;
            // Balls fill four of the six places, so a bomb and a coin each come once in six throws
            // on average.
            what = r.choose({What::bomb, What::ball, What::ball, What::ball, What::ball, What::coin});
            at = {left ? -50.0 : 950.0, r.real(-50, 1100)};
            local = {-50, 0};
            impulse = {(left ? 1 : -1) * r.choose({100.0, 120.0, 130.0}), r.choose({-35.0, -40.0})};
            next = 90;
            break;
        }
        case 8:
            what = r.choose({What::bomb, What::ball, What::coin});
            at = {r.real(50, 850), -60};
            local = {r.choose({100.0, -50.0}), 0};
            impulse = {0, 5};
            next = 90;
            break;
        case 9:
            at = {cx - 400, -80};
            local = {-50, 0};
            impulse = {80, r.choose({-40.0, -45.0})};
            next = 90;
            break;
        case 10:
            at = {cx + 400, -80};
            local = {50, 0};
            impulse = {-80, r.choose({-40.0, -45.0})};
            next = 90;
            break;
        // A state without a pattern, such as the -1 before play, throws nothing but keeps the
        // timer alive, so throwing resumes as soon as the state changes.
        default:
            spawn.start(next);
            return;
    }
    Falling& made = make(w, what, at);
    // The push has to follow make(), since the body is created in the object's on_create().
    made.body.apply_impulse(made.position() + local, impulse);
    spawn.start(next);
}

// ---- Catches ---------------------------------------------------------------------------------------

void obj_control_basket::coin_pop(Vec2 at, int look) {
    // look picks the frame of the pop: caught() passes 0 for a coin or a short streak, 1 for a
    // streak of 3 or 4, and 2 from 5 on.
    auto& pop = world().create<shell::obj_coin_sube>(at);
    pop.sprite = &art::spr_coin_sube_happy;
    pop.frame = look;
}

void obj_control_basket::streak_burst(Falling& object, int coin_frame) {
    World& w = world();
    happy(w).activar_fuego = true;
    for (int i = 0; i < sparks_per_catch; ++i) w.create<ball::obj_spark2>(object.position());
    w.create<obj_explosion_vidrio>(object.position());
    coin_pop(object.position(), coin_frame);
}

void obj_control_basket::caught(Falling& object) {
    World& w = world();
    HappyState& g = happy(w);
    // Falling::leave_bottom() reads this mark: with it a ball or coin may drop out of the room,
    // without it the round ends.
    object.scored = true;
    switch (object.kind()) {
        case FallingKind::ball:
        case FallingKind::colour_ball: {
            // The streak grows before the points are worked out, so the first ball after a break
            // is paid as a streak of 1. puntos gets the streak's points, while the round gets 1
            // for each catch.
            g.max_score += 1;
            g.puntos += ball_points(g.max_score);
            round.add_points(1);
            g.nivel += 1;
            audio().play(*rng().choose({&art::snd_catch_happy, &art::snd_catch2_happy}));
            hoop_stop.start(10);
            // Only a colour ball that came in without touching a peg shakes the hoop.
            if (object.kind() == FallingKind::colour_ball && !object.touched_peg) g.temblar = true;
            if (g.max_score >= 5)
                streak_burst(object, 2);
            else if (g.max_score >= 3)
                streak_burst(object, 1);
            else
                coin_pop(object.position(), 0);
            g.efecto = true;
            // Balls count towards the next pattern and coins do not. The count starts again from 0
            // and the pattern moves on by one, apart from the timed changes in next_pattern().
            if (g.nivel >= level_catches) {
                g.nivel = 0;
                raise_state(1);
            }
            break;
        }
        case FallingKind::coin:
            g.puntos += 1;
            round.add_points(1);
            // A coin's effect on the streak is left to streak_after_coin(); the fire test below
            // needs the new value.
            g.max_score = streak_after_coin(g.max_score);
            g.coins += 1;
            audio().play(assets::shell_common::snd_coin);
            hoop_stop.start(15);
            if (g.max_score >= 3) g.activar_fuego = true;
            for (int i = 0; i < sparks_per_catch; ++i) w.create<ball::obj_spark2>(object.position());
            coin_pop(object.position(), 0);
            g.efecto = true;
            break;
        case FallingKind::bomb:
            hoop_stop.start(60);
            // A bomb caught cleanly costs the streak and the fire but does not end the round, as
            // lost() is not called. One that touched a peg first does not explode.
            if (!object.touched_peg) {
                g.max_score = 0;
                g.temblar = true;
                g.explosion = true;
                g.activar_fuego = false;
                if (!w.exists<obj_explosion_vidrio>()) w.create<obj_explosion_vidrio>(object.position());
                audio().play(assets::shell_common::snd_muerte);
                object.destroy();
                w.destroy_all<obj_parent_happy>();
            } else if (g.max_score >= 3) {
                g.activar_fuego = true;
                g.efecto = true;
                for (int i = 0; i < sparks_per_catch; ++i) w.create<ball::obj_spark2>(object.position());
            }
            break;
    }
}

// Touching a rim breaks the streak: after a streak of 4, the next catch counts as 1 again. The
// mark left on the object also changes its later catch, since a marked colour ball does not shake
// the hoop and a marked bomb does not go off.
void obj_control_basket::touched_peg(Falling& object) {
    World& w = world();
    HappyState& g = happy(w);
    // Old sparks are wiped before new ones are added, so a ball that rattles on the pegs cannot
    // pile them up without limit.
    if (w.count<ball::obj_spark2>() >= peg_spark_limit) w.destroy_all<ball::obj_spark2>();
    for (int i = 0; i < sparks_per_peg; ++i) w.create<ball::obj_spark2>(object.position());
    g.activar_fuego = false;
    g.temblar = false;
    object.touched_peg = true;
    g.max_score = 0;
}

void obj_control_basket::clear_flames() {
    ParticleSystems& p = world().particles();
    // Only the particles go and the system stays, because flames is still the id that burst() is
    // given. The colour balls remove their systems whole and make new ones when needed.
    p.clear_particles(flames);
    world().each<obj_color_ball_happy>([](obj_color_ball_happy& c) { c.clear_flames(); });
}

// Reached from Falling::leave_bottom() when a ball or coin that was not caught passes the bottom
// line.
void obj_control_basket::lost() {
    clear_flames();
    if (auto* h = hoop()) h->body.set_velocity({});  // the hoop stays where the round ended
    round.end();
}

// ---- Drawing ---------------------------------------------------------------------------------------

void obj_control_basket::draw_title(Draw& pen) {
    const Vec2 room = world().room_size();
    const double t = drawn_;
    const double tuto_y = room.y / 2 + 450;
    if (!started) {
        ++title_frames_;
        // The logo drops 25 px a frame. The limit of 560 is applied after drawing, so at rest each
        // frame draws it with 585, at y 385.
        logo_s_ += 25;
        pen.sprite(art::spr_tuto_reverse, 0, {room.x / 2, tuto_y});
        pen.sprite(art::spr_tuto_reverse, 1, {room.x / 2 + 100 * std::sin(title_frames_ / 9.0), tuto_y});
        const double s = 1 + 0.03 * std::sin(0.1 * t);
        pen.sprite(art::spr_logo_reverse, 0, {room.x / 2, -200 + logo_s_}, {s, s}, 2 * std::sin(0.1 * t));
        logo_s_ = std::min(logo_s_, 560.0);
        return;
    }
    // After the first press the logo leaves upwards and the hint downwards. slide_u_ runs 1, 26,
    // 51 and so on to 1901, which is 77 frames, and then nothing more is drawn.
    if (slide_u_ > 1900) return;
    slide_u_ = slide_u_ == 0 ? 1 : slide_u_ + 25;
    const double s = 1 + 0.03 * std::sin(0.1 * t);
    pen.sprite(art::spr_logo_reverse, 0, {room.x / 2, 200 - slide_u_}, {s, s}, 2 * std::sin(0.1 * t));
    pen.sprite(art::spr_tuto_reverse, 0, {room.x / 2, tuto_y + slide_u_});
    pen.sprite(art::spr_tuto_reverse, 1,
               {room.x / 2 + 100 * std::sin(title_frames_ / 9.0), tuto_y + slide_u_});
}

void obj_control_basket::draw_hud(Draw& pen) {
    const HappyState& g = happy(world());
    const double cx = world().room_width() / 2;
    const Color c = g.activar_fuego ? colors::white : dark_grey;
    const FontDef& font = shell::fnt_marcadore_best();
    pen.text({cx, 100}, std::to_string(g.puntos), {.font = &font, .halign = HAlign::centre, .color = c});
    pen.text({cx + 300, 33}, std::to_string(g.coins),
             {.font = &font, .halign = HAlign::centre, .scale = {0.4, 0.4}, .color = c});
    pen.sprite(art::spr_coin_reverse, 0, {cx + 390, 70}, {0.7, 0.7});
    const double wobble = 0.03 * std::sin(0.1 * drawn_);
    // The streak is also the frame number for 0 to 2, with max() keeping a negative one off the
    // sprite. At exactly 3 the last frame is drawn larger and further left, and above 3 it returns
    // to nearly normal size.
    if (g.max_score < 3)
        pen.sprite(art::spr_powe_up, std::max(0, g.max_score), {cx - 305, 90});
    else if (g.max_score == 3)
        pen.sprite(art::spr_powe_up, 3, {cx - 320, 90}, {1.3 + wobble, 1.3 + wobble});
    else
        pen.sprite(art::spr_powe_up, 3, {cx - 305, 90}, {1 + wobble, 1 + wobble});
}

void obj_control_basket::on_draw(Draw& pen) {
    // Counts each draw, even after the round, and is the clock for the wobble of the logo and the
    // streak sign.
    ++drawn_;
    World& w = world();
    if (!shell::shell(w).game_over && w.first<shell::obj_botone_menu>() == nullptr) draw_title(pen);
    if (!shell::shell(w).game_over && started) draw_hud(pen);
    round.draw(pen);
}

void obj_control_basket::on_draw_late(Draw& pen) {
    World& w = world();
    HappyState& g = happy(w);
    ball::obj_canasta_happy* h = hoop();
    if (!h || shell::shell(w).game_over) return;
    // The ring widens by 0.2 a draw and ends on the eleventh, the first above 2. A catch in the
    // meantime only sets the flag again, so the ring carries on and does not restart.
    if (g.efecto) {
        ring_scale_ += 0.2;
        pen.sprite(art::spr_aro_reverse, 2, {h->x, h->y - 15}, {ring_scale_, 1}, 0, colors::white, 0.5);
        pen.sprite(art::spr_efect_chispa, ring_frame_, {h->x, h->y - 5}, {1, 1}, 0, colors::white, 0.5);
        if (ring_scale_ > 2) {
            g.efecto = false;
            ring_scale_ = 0;
            ring_frame_ = rng().integer(0, 2);
        }
    }
    if (g.activar_fuego)
        pen.sprite(art::spr_aro_max_score, 1, h->position());
    else
        pen.sprite(art::spr_aro_reverse, 1, h->position());
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    // The background has to stay the first layer, since fire_mode() swaps the sprite of
    // layers()[0].
    RoomDef room{.name = std::string(room_name),
                 .size = room_size,
                 .background = Color::rgb(255, 246, 229),
                 .layers = {{.sprite = &art::spr_fondo_happy, .stretch = true}},
                 .physics = PhysicsSettings{.metres_per_px = metres_per_px,
                                            .gravity = gravity,
                                            .velocity_iterations = velocity_iterations,
                                            .position_iterations = position_iterations,
                                            .updates_per_step = updates_per_step},
                 .setup = [](World& w) {
                     // The hoop must be made before the controller, whose on_create() gives it its
                     // sprite, its first sway and the rule for the chain's kicks.
                     w.create<ball::obj_canasta_happy>(hoop_start);
                     w.create<obj_control_basket>(450, 800);
                     // The court's benches along the bottom, under the line past which a ball is lost.
                     for (const double x : {150.0, 450.0, 750.0}) w.create<obj_block_happy>(Vec2{x, 1585});
                 }};
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::basket_happy
