// The play room: the giant ball, the paddle, the trampoline, the powers, the coins and the controller.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/finger_ball.h"
#include "assets/shell_common.h"
#include "games/ball/common/effects.h"
#include "games/ball/finger_ball/finger_ball.h"
#include "games/ball/finger_ball/objects.h"
#include "shell/effects/shake.h"
#include "shell/round/celebration.h"
#include "shell/round/panel.h"
#include "shell/state.h"

namespace vexo::games::finger_ball {

namespace art = assets::finger_ball;

// All the objects here share the one FingerState that the world holds, so a drain made by a wall
// is what the HUD's bar shows and what the power item's test reads. desaparecer marks the wait
// before play: it is true while the title shows and turns false in start_play().
FingerState& finger(World& world) { return world.state<FingerState>(); }

namespace {

constexpr Color dark_grey = Color::rgb(64, 64, 64);
constexpr double bob_step = 0.1174532925199433;  // radians per step
// The HUD's slide is cut to its rest after each frame and grows again before it is drawn: the room layer
// draws at rest with 3 more, the screen layer with 4 more. Its items stand at their places at that rest.
constexpr double hud_room_rest = hud_slide + 3, hud_screen_rest = hud_slide + 3 + 1;
constexpr double hud_score_rest = 238;  // room y of the running score

// Null when the room has no controller, and the_ball() likewise when it has no ball, so the code
// that uses either result tests it first.
obj_control_finger_ball* controller(World& w) { return w.first<obj_control_finger_ball>(); }
obj_giant_ball_finger* the_ball(World& w) { return w.first<obj_giant_ball_finger>(); }

constexpr std::array<double, 9> tenths{0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr std::array<double, 5> debris_scales{1, 2, 3, 0.5, 0.7};
constexpr shell::SparkLook spark_look{.sprite = &art::spr_spark, .frames = 5, .scales = tenths, .fade = 0.05};
constexpr shell::SparkLook glint_look{.sprite = &art::spr_coin_effect_finger,
                                      .frames = 6,
                                      .scales = tenths,
                                      .spin = -4,
                                      .fade = 0,
                                      .impulse = 0.015,
                                      .body_radius = 4,
                                      .body_density = 0.01};
constexpr shell::SparkLook debris_look{
    .sprite = &art::spr_explosion_trampolin, .frames = 3, .scales = debris_scales, .fade = 0.05};

/// Points into the running score, kept to a billionth, so that twenty steps of 0.05 make exactly one point
/// and the floor that the game shows does not lose it.
void score(World& w, double points) {
    shell::add_points(w, points);
    double& total = shell::shell(w).score();
    total = std::round(total * 1e9) / 1e9;
}

// The character frames hold a body of 107 px radius; the ball is drawn at its own 230.
constexpr double picture_scale = ball_radius / 107.5;

/// The paddle's crowned plate: its top, then its flat underside.
void add_plate(Body& body) {
    std::array<Vec2, paddle_crown.size() + 2> corners{};
    std::copy(paddle_crown.begin(), paddle_crown.end(), corners.begin());
    // The crown is listed from left to right, so the underside goes in from right to left. The
    // seven corners then run once round the outline; swapping these two would make its edges
    // cross.
    corners[paddle_crown.size()] = {paddle_half_width, -paddle_bottom};
    corners[paddle_crown.size() + 1] = {-paddle_half_width, -paddle_bottom};
    body.add_polygon(corners, {.friction = paddle_friction});
}

/// A whole number of seconds from a to b, in steps.
double seconds_between(World& w, int a, int b) { return w.rng().integer(a, b) * w.room_speed(); }

}  // namespace

obj_spark::obj_spark() : Spark(spark_look) {}
obj_coin_effect_finger::obj_coin_effect_finger() : Spark(glint_look) {}
obj_explosion_trampolin::obj_explosion_trampolin() : Spark(debris_look) {}

// ---- The stand and the trampoline ------------------------------------------------------------------

void obj_stack_finger::on_create() {
    sprite = &art::spr_stack_finger;
    frame_speed = 0;
    solid = true;
    body.create({.type = BodyType::fixed});
    body.add_box({90, 30}, {.friction = 0.8}, {0, -20});
}

void obj_trampolin::on_create() {
    sprite = &art::spr_trampolin;
    frame_speed = 0;
    visible = false;  // until play starts; it is a body all the same
    solid = true;
    depth = 5;
    body.create({.type = BodyType::fixed});
    body.add_box({280, 20}, {.friction = 0.5, .restitution = trampoline_restitution}, {0, -10});
}

// One landing of the ball. The wear starts from 3 and loses 0.7 each time: 2.3, 1.6, 0.9, 0.2,
// then -0.5, so the fifth bounce is the first to start the break timer. The sound and the loss of
// a life are not immediate but wait on their own timers.
void obj_trampolin::bounced() {
    World& w = world();
    FingerState& g = finger(w);
    g.pringa = true;
    splash_off_.start(20);
    g.resitencia -= trampoline_wear;
    shell::scr_shake(w, 0);
    if (g.resitencia < 0) break_.start(60);
    frame = 1;
    thump_.start(2);
    settle_.start(7);
}

void obj_trampolin::thump() { audio().play(art::snd_golpe); }

void obj_trampolin::settle() {
    // Ends the pressed-down picture that bounced() set, and only now, a few steps after the
    // contact, charges the life. Without a controller no life is counted.
    frame = 0;
    if (obj_control_finger_ball* c = controller(world())) c->lose_life();
}

void obj_trampolin::on_draw(Draw& pen) {
    draw_self(pen);
    if (finger(world()).pringa) pen.sprite(art::spr_pringa, 0, {x, y - 250});
}

// ---- The hand, the paddle and the camera ------------------------------------------------------------

void obj_control_mano::on_step() {
    const Touch& t = input().touch(0);
    const Vec2 at = world().pointer();
    // The gap between hand and finger is taken at the press and kept while the finger is down. A
    // finger that lands elsewhere therefore carries the paddle on from where it stands instead of
    // making it jump.
    if (t.pressed) offset_ = position() - at;
    if (t.down) set_position(at + offset_);
}

void obj_hold_ball::on_create() {
    sprite = &art::spr_hold_ball;
    frame_speed = 0;
    // The plain paddle starts unseen and at a tenth of its size; on_step() brings it to full size
    // in about 9 steps and to full opacity in about 20. The swap in obj_hold_ball2::on_step() sets
    // both to 1 to skip this.
    alpha = 0;
    scale = {0.1, 0.1};
    depth = -2;
    body.create({.type = BodyType::kinematic});
    add_plate(body);
}

void obj_hold_ball::on_step() {
    World& w = world();
    const Touch& t = input().touch(0);
    if (t.pressed) audio().play(assets::shell_common::snd_espada_agarra);
    if (t.released) audio().play(assets::shell_common::snd_espada_suelta);
    alpha = std::min(1.0, alpha + 0.05);
    if (scale.x < 1) scale = Vec2{1, 1} * std::min(1.0, scale.x + 0.1);
    const obj_giant_ball_finger* ball = the_ball(w);
    // Decided afresh each step, before the move below, which depends on it. With the ball at y 800
    // the paddle acts from y 1100 downward; with no ball it does not act at all.
    body.set_active(ball && y >= ball->y + paddle_window);
    // An acting paddle goes to its place by the physics, so that it meets the ball with its true speed; a
    // switched-off one is simply put there.
    const obj_control_mano* hand = w.first<obj_control_mano>();
    // A kinematic body keeps its velocity until it is told otherwise. Clearing it first makes the
    // paddle stand still when the finger is up, rather than drift on with the last step's
    // movement.
    body.set_velocity({});
    if (t.down && hand) {
        // The paddle is carried up and to the left of the hand, by 31 and 320 px: a hand at (500,
        // 1400) puts it at (469, 1080). Velocities are in px per step, so the plain difference of
        // places is the speed that arrives in one step.
        const Vec2 place = hand->position() - Vec2{paddle_left_of_hand, paddle_above_hand};
        if (body.active())
            body.set_velocity(place - position());
        else
            set_position(place);
    }
    if (w.exists<shell::obj_ctr_botones>()) destroy();
}

void obj_hold_ball2::on_create() {
    sprite = &art::spr_hold_ball;
    frame = 1;
    frame_speed = 0;
    depth = -2;
    // Same plate as the plain paddle, but this one's body is never switched off by its distance
    // from the ball, so on_step() can always move it by velocity.
    body.create({.type = BodyType::kinematic});
    add_plate(body);
}

void obj_hold_ball2::on_step() {
    World& w = world();
    FingerState& g = finger(w);
    const Touch& t = input().touch(0);
    if (t.pressed) audio().play(assets::shell_common::snd_espada_agarra);
    if (t.released) audio().play(assets::shell_common::snd_espada_suelta);
    const obj_control_mano* hand = w.first<obj_control_mano>();
    body.set_velocity({});
    if (t.down && hand) body.set_velocity(hand->position() - powered_from_hand - position());
    // The powered paddle lives on the bar: at 0.002 per step a full bar lasts about 500 steps. The
    // controller does not refill the bar while this paddle exists.
    g.estirar_banda -= powered_drain;
    if (g.estirar_banda < 0) {
        // The plain paddle takes over at the same spot, already opaque and full size, so the
        // change shows no fade. From its next step it moves to its own place, much higher above
        // the hand.
        auto& plain = w.create<obj_hold_ball>(position());
        plain.alpha = 1;
        plain.scale = {1, 1};
        destroy();
        // Leaves at once, so that nothing below runs for a paddle that has already been replaced
        // and destroyed.
        return;
    }
    if (w.exists<shell::obj_ctr_botones>()) destroy();
}

void scr_crear_efectos_finger(World& w, Vec2 at) {
    // The controller calls this every step, so the beams themselves are the guard: while one
    // exists, no second pair, emoji or cheer is added. A count of exactly 5 is not yet enough.
    if (finger(w).conteo <= cheer_from || w.exists<ball::obj_luces_policiales>()) return;
    auto& left = w.create<ball::obj_luces_policiales>(Vec2{w.view().position.x - 10, 1200});
    left.angle = -30;
    // The right beam mirrors the left one through its negative x scale. Both are placed from the
    // view and not from the room, so they flank what the player sees.
    auto& right = w.create<ball::obj_luces_policiales>(Vec2{w.view().position.x + 950, 1200});
    right.angle = -90;
    right.scale.x = -1;
    if (!w.exists<shell::obj_emoji_parriba>())
        for (int i = 0; i < 3; ++i) w.create<shell::obj_emoji_parriba>(at);
    w.audio().play(art::snd_yeath);
}

// Runs at the end of the step, after the controller's on_step() has set this object's x, so the
// view uses this step's place.
void obj_view_smooth::on_end_step() {
    World& w = world();
    View& view = w.view();
    // Centres the view on x without showing anything outside the room. The inner max keeps the
    // upper limit from falling below 0, which std::clamp requires; a view as wide as the 900 px
    // room has the range 0 to 0 and stays put.
    view.position.x = std::clamp(x - view.size.x / 2, 0.0, std::max(0.0, w.room_width() - view.size.x));
}

// ---- Powers and coins ------------------------------------------------------------------------------

void obj_coin_finger::on_create() {
    sprite = &art::spr_coin_finger;
    frame_speed = 0.1;
    depth = -1;
    body.create({.type = BodyType::kinematic});
    // A sensor reports the touch but does not push back, so the ball passes through the item
    // instead of bouncing off it.
    body.add_circle(50, {.sensor = true});
    sparkles_.start(5);
}

void obj_coin_finger::on_step() {
    if (world().exists<shell::obj_ctr_botones>()) destroy();
}

void obj_coin_finger::sparkle() {
    for (int i = 0; i < 3; ++i)
        world().create<obj_spark>(position() + Vec2{rng().real(-100, 100), rng().real(-100, 100)});
    // Restarts its own timer, which keeps the sparkles coming every 15 steps for as long as the
    // item lives.
    sparkles_.start(15);
}

void obj_coin_finger::on_draw(Draw& pen) {
    ++drawn_;
    // Only the picture bobs, 10 px either way in a cycle of about 44 draws. The position and the
    // sensor stay where they are, so the spot that counts as a touch does not move.
    pen.sprite(*sprite, frame, {x, y - 10 * std::sin(drawn_ / 7.0)}, scale, angle);
}

void PowerWall::on_step() {
    World& w = world();
    FingerState& g = finger(w);
    // Each wall drains the bar for itself, so a pair takes 0.002 per step and empties a full bar
    // in about 500 steps. When one wall finds it below zero the other soon does too, because the
    // controller refills nothing while any wall remains.
    g.estirar_banda -= wall_drain;
    if (g.estirar_banda < 0) {
        // The ball is stopped dead as the walls go, so it does not keep the sideways speed they
        // gave it and falls from rest.
        if (obj_giant_ball_finger* ball = the_ball(w)) ball->body.set_velocity({});
        destroy();
    }
}

void obj_pared_finger::on_create() {
    sprite = &art::spr_pared_finger;
    frame_speed = 0;
    depth = -3;
    solid = true;
    body.create({.type = BodyType::fixed});
}

// Must be called once after the wall is created: on_create() makes a body with no shape, since the
// box's offset depends on the side. Side 0 puts the post out to the left, any other value out to
// the right with the picture mirrored.
void obj_pared_finger::stand(int side) {
    lado = side;
    scale.x = side == 0 ? 1 : -1;
    body.add_box(tilted_wall_half, {.sensor = true}, {side == 0 ? -tilted_wall_out : tilted_wall_out, 0});
}

void obj_pared2::on_create() {
    sprite = &art::spr_pared2;
    frame_speed = 0;
    depth = -3;
    solid = true;
    body.create({.type = BodyType::kinematic});
    body.add_box({40, 650}, {.sensor = true});
    audio().play(art::snd_yeath);
}

void obj_pared2::on_step() {
    const double left_edge = world().view().position.x;
    // The walls keep to the edges of the view as it follows the ball, so their x is set again
    // every step and the x given at creation holds only until then.
    x = lado2 == 0 ? left_edge : left_edge + 900;
    // This override replaces the base step, so it has to call it; without the call the edge walls
    // would neither drain the bar nor ever go away.
    PowerWall::on_step();
}

void obj_coins_finger::on_create() {
    sprite = &art::spr_coins_finger;
    frame = 1;
    frame_speed = 0;
    scale = {0.2, 0.2};
    depth = -1;
    body.create({.type = BodyType::kinematic});
    body.add_circle(36, {.sensor = true});
}

void obj_coins_finger::take() {
    // The contact can be reported again while the coin flies off; the flag lets the first one
    // count and ignores the rest. From here on_step() does the work.
    if (taken) return;
    taken = true;
    if (!audio().is_playing(art::snd_coin_3)) audio().play(art::snd_coin_3);
}

void obj_coins_finger::on_step() {
    World& w = world();
    if (w.exists<shell::obj_ctr_botones>()) {
        destroy();
        return;
    }
    if (!taken) {
        // Grows by tenths and then snaps to exactly 1, since repeated additions of 0.1 do not add
        // up exactly.
        scale = Vec2{1, 1} * (scale.x > 0.9 ? 1.0 : scale.x + 0.1);
        // The sine is added to y as a speed, not used as an offset. One cycle takes about 53 steps
        // and swings the coin through about 34 px, and its body moves with it.
        y -= 2 * std::sin(phase_);
        phase_ += bob_step;
        return;
    }
    const Vec2 to{w.room_width() / 2, -200};
    // Covers a tenth of the remaining way each step, so it starts fast and slows down. It would
    // never quite reach -200, which is why the test below is at -180: from y 400 that takes 33
    // steps.
    set_position(position() + (to - position()) * 0.1);
    for (int i = 0; i < 2; ++i) w.create<obj_coin_effect_finger>(position());
    if (y < -180) {
        FingerState& g = finger(w);
        // The coin joins the purse on arrival and not when touched. bank_coin() is given the whole
        // new total, not the one coin.
        g.coins += 1;
        bank_coin(w.saves(), g.coins);
        destroy();
    }
}

void make_tilted_walls(World& w, Vec2 ball) {
    // The origins come to 20 px below the ball's centre: for a ball at (450, 800) they are (300,
    // 820) and (600, 820).
    const double wy = ball.y - ball_radius + 250;
    auto& left = w.create<obj_pared_finger>(Vec2{ball.x - 150, wy});
    left.stand(0);
    left.angle = 15;
    // The picture's angle and the body's rotation are given opposite signs, here and on the right
    // wall. Change them together, or the wall the player sees will lean differently from the one
    // the ball meets.
    left.body.set_rotation(-15);
    auto& right = w.create<obj_pared_finger>(Vec2{ball.x + 150, wy});
    right.stand(1);
    right.angle = -15;
    right.body.set_rotation(15);
}

// ---- The ball --------------------------------------------------------------------------------------

void obj_giant_ball_finger::on_create() {
    World& w = world();
    FingerState& g = finger(w);
    sprite = &art::spr_players;
    mask = &art::spr_giant_ball_shadow;  // the picture is drawn larger than its frame: the shadow is its size
    // Reads the character that the controller's on_create() loaded from the save file, so the
    // controller has to be created before the ball.
    frame = g.player_selected;
    frame_speed = 0;
    scale = {0.1, 0.1};
    solid = true;
    // A new ball means a new wait for play: the title shows, the splash is gone and the effect
    // count starts again from 0. The purse and the best count are left alone.
    g.desaparecer = true;
    g.despliegue = 0;
    g.pringa = false;
    g.conteo = 0;
    body.create({.angular_damping = ball_angular_damping});
    body.add_circle(ball_radius,
                    {.density = ball_density, .friction = ball_friction, .restitution = ball_restitution});
}

void obj_giant_ball_finger::on_step() {
    if (scale.x < 1) scale = Vec2{1, 1} * std::min(1.0, scale.x + 0.05);
    // Never let the physics put the ball to sleep: halted a hair off the crest of a still paddle it would
    // stay there for good, when it should slowly start to roll and then fall away.
    body.set_awake(true);
}

void obj_giant_ball_finger::hop() {
    // Upward is negative y. Against a fall of 0.35 px per step per step, 7 px per step lifts a
    // resting ball for about 20 steps and some 70 px.
    body.set_velocity(body.velocity() - Vec2{0, 7});
    finger(world()).despliegue = 1;
}

void obj_giant_ball_finger::on_paddle() { score(world(), paddle_points); }

void obj_giant_ball_finger::on_trampoline(obj_trampolin& t) {
    body.set_velocity(body.velocity() - Vec2{0, trampoline_kick});
    t.bounced();
}

void obj_giant_ball_finger::take_power(obj_coin_finger& power) {
    // A second contact with the same item may still come after it was destroyed; without this test
    // it would bring a second set of walls.
    if (!power.alive()) return;
    power.destroy();
    World& w = world();
    if (rng().chance(0.5)) {
        audio().play(art::snd_power_up);
        make_tilted_walls(w, position());
    } else {
        edge_walls_.start(1);
        const double left_edge = w.view().position.x;
        w.create<obj_pared2>(Vec2{left_edge, 650}).lado2 = 0;
        auto& right = w.create<obj_pared2>(Vec2{left_edge + 900, 650});
        right.lado2 = 1;
        right.scale = {-1, 1};
    }
}

// Makes only the sound: take_power() has already created both edge walls.
void obj_giant_ball_finger::make_edge_walls() { audio().play(art::snd_power_up); }

void obj_giant_ball_finger::on_wall(PowerWall& wall) {
    World& w = world();
    score(w, wall_points);
    audio().play(art::snd_rebote);
    Vec2 v = body.velocity();
    if (wall.left())
        v.x = wall.push();
    else
        v.x -= wall.push();
    body.set_velocity(v);
    // The cast gives null for an edge wall, so only the tilted walls throw sparks.
    if (auto* tilted = dynamic_cast<obj_pared_finger*>(&wall)) {
        w.create<obj_spark>(tilted->position() + Vec2{rng().real(-150, 150), rng().real(-200, 100)});
        w.create<ball::obj_spark2>(tilted->position() - Vec2{0, 80});
    }
}

void obj_giant_ball_finger::on_outside_room() {
    World& w = world();
    if (obj_control_finger_ball* c = controller(w)) {
        // end() may be asked many times while the ball is outside; only the call that answers
        // panel_made goes on, which lets the rest happen once. Removing the camera object then
        // holds the view still.
        if (c->round.end() == shell::RoundEnd::panel_made) {
            w.destroy_all<obj_view_smooth>();
            FingerState& g = finger(w);
            // Only whole counts are compared and stored. With a best of 7, a count of 7.5 floors
            // to 7 and writes nothing; 8 is needed.
            if (std::floor(g.conteo) > g.best_count) {
                g.best_count = std::floor(g.conteo);
                write_best_count(w.saves(), g.best_count);
            }
        }
    }
}

void obj_giant_ball_finger::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void obj_giant_ball_finger::on_draw(Draw& pen) {
    World& w = world();
    if (!shell::shell(w).game_over) {
        // The character's frame is drawn enlarged to the ball's size, over its shadow.
        pen.sprite(art::spr_giant_ball_shadow, 0, position() + Vec2{10, 14}, scale, 0, colors::white, 0.35);
        pen.sprite(*sprite, frame, position(), scale * picture_scale, angle);
    }
    if (finger(w).desaparecer) draw_title(pen);
}

void obj_giant_ball_finger::draw_title(Draw& pen) {
    World& w = world();
    const double cx = w.view().centre().x;
    // A frame number that grows by 0.05 per step, so each picture of the title's animations lasts
    // 20 steps.
    const double f = double(step_count()) * 0.05;
    title_d_ += 13;
    pen.sprite(art::spr_logo_finger, f, {cx, -250 + title_d_});
    pen.sprite(art::spr_h_score, f, {cx, -50 + title_d_});
    pen.text({cx, -45 + title_d_}, shell::score_text(shell::shell(w).best(), true),
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.4, 0.4}});
    // Cut only after the drawing, so at rest the title is drawn at 360 + 13 = 373: the logo at y
    // 123 and the best score's sign at y 323. Cutting before the drawing would move all of it up
    // by 13 px.
    title_d_ = std::min(title_d_, 360.0);
    FingerState& g = finger(w);
    balance_b_ = g.despliegue + 5;
    g.despliegue = std::min(g.despliegue, 3);
    pen.sprite(art::spr_logo_balance, f, {cx, w.room_height() / 2 + 70 + balance_b_});
}

// ---- The controller --------------------------------------------------------------------------------

void obj_control_finger_ball::on_create() {
    World& w = world();
    FingerState& g = finger(w);
    // Read once, here; afterwards the coins and the best count live in the shared state and are
    // written back when they change.
    const Purse p = read_purse(w.saves());
    g.estirar_banda = 1;
    g.y_m_i = first_press_top;
    g.y_m_f = first_press_bottom;
    g.vel = 0;
    g.coins = p.coins;
    g.player_selected = p.player_selected;
    g.best_count = p.best_count;
    sparkles_.start(5);
    power_.start(seconds_between(w, 6, 10));
    coin_.start(seconds_between(w, 5, 9));
    // The three rows start at different steps and then each repeats every 30, so they keep their
    // stagger: row 1 at 15, 45 and 75, row 0 at 25 and 55, row 2 at 30 and 60.
    puff1_.start(25);
    puff2_.start(15);
    puff3_.start(30);
    auto& shop = w.create<obj_botones>(Vec2{465 + w.view().position.x / 2, 1800});
    shop.frame = obj_botones::shop;
}

bool input_held(World& world) { return world.exists<obj_carga>() || world.exists<obj_quitar_panel>(); }

void obj_control_finger_ball::on_press_anywhere(int touch) {
    World& w = world();
    FingerState& g = finger(w);
    // Only the first finger can start play, and only once, because start_play() clears
    // desaparecer. The height must lie strictly between the two limits, so a press at y 1300 does
    // nothing.
    if (touch != 0 || !g.desaparecer || input_held(w)) return;
    const Vec2 at = w.pointer();
    if (at.y <= g.y_m_i || at.y >= g.y_m_f) return;
    start_play(at);
}

void obj_control_finger_ball::start_play(Vec2 at) {
    World& w = world();
    FingerState& g = finger(w);
    w.destroy_all<obj_stack_finger>();
    // The stand pulled away never lets the ball fall quite straight: it leaves with a slight sideways drift,
    // a few px by the time it lands, so that no paddle, however still, catches it exactly on the crest.
    if (obj_giant_ball_finger* ball = the_ball(w)) {
        // Between 0.3 and 0.6 px per step, to the left or right with equal chance, so never zero.
        const double drift =
            rng().real(first_drop_drift.x, first_drop_drift.y) * (rng().chance(0.5) ? 1 : -1);
        ball->body.set_velocity(ball->body.velocity() + Vec2{drift, 0});
    }
    g.desaparecer = false;
    w.each<obj_trampolin>([](obj_trampolin& t) {
        t.visible = true;
        // The trampoline gets its strength here and not in its on_create(), so every start of play
        // begins with full wear to spend.
        finger(t.world()).resitencia = trampoline_strength;
    });
    if (!w.exists<obj_hold_ball>()) {
        // The hand stands under the finger, and the paddle follows the hand from its first step.
        // The paddle needs both a hand and a finger that is down before it moves.
        w.create<obj_control_mano>(at);
        w.create<obj_hold_ball>(at - Vec2{0, paddle_above_hand});
    }
}

void obj_control_finger_ball::on_release_anywhere(int touch) {
    if (touch == 0 && !input_held(world())) sparkles_on_ = false;
}

void obj_control_finger_ball::sparkle() {
    // Returns without restarting the timer, so the first accepted release ends the sparkles for
    // good and not just for one round of them.
    if (!sparkles_on_) return;
    World& w = world();
    const Vec2 c = w.view().centre();
    for (int i = 0; i < 3; ++i)
        w.create<obj_spark>(Vec2{c.x + rng().real(-220, 225), c.y - 630 + rng().real(-100, 100)});
    sparkles_.start(15);
}

void obj_control_finger_ball::on_step() {
    World& w = world();
    FingerState& g = finger(w);
    // Refills 0.01 per step, so an empty bar is full again after about 100 steps, and stops at 1.
    // While a power is in use its drain must be the only change, or the power would not run out.
    if (!w.exists<PowerWall>() && !w.exists<obj_hold_ball2>())
        g.estirar_banda = std::min(1.0, g.estirar_banda + bar_refill);
    if (!g.desaparecer) {
        const obj_giant_ball_finger* ball = the_ball(w);
        if (ball)
            w.each<obj_view_smooth>([&](obj_view_smooth& cam) { cam.x = (ball->x + w.pointer().x) / 2; });
    }
    if (const obj_giant_ball_finger* ball = the_ball(w)) scr_crear_efectos_finger(w, ball->position());
    // With no lives left, one more piece of debris appears every step at a random spot around each
    // trampoline, for as long as the trampoline remains.
    if (num_vidas < 1) {
        w.each<obj_trampolin>([&w](obj_trampolin& t) {
            w.create<obj_explosion_trampolin>(t.position() +
                                              Vec2{w.rng().real(-280, 280), w.rng().real(-200, 80)});
        });
    }
}

void obj_control_finger_ball::place_power_item() {
    World& w = world();
    // One item at a time, and only with a full bar, so a new power never starts on what is left of
    // the last one. The timer restarts whether or not an item was placed.
    if (!w.exists<obj_coin_finger>() && finger(w).estirar_banda >= 1)
        w.create<obj_coin_finger>(Vec2{rng().choose({180.0, 736.0}), 350});
    power_.start(seconds_between(w, 6, 10));
}

void obj_control_finger_ball::place_coin() {
    World& w = world();
    if (w.exists<obj_coins_finger>() || finger(w).desaparecer) {
        coin_.start(seconds_between(w, 3, 5));
        return;
    }
    const Vec2 at{rng().real(150, w.room_width() - 150), rng().real(125, 800)};
    bool taken = false;
    w.each<Instance>([&](Instance& i) {
        // A point inside any solid object is refused, which covers the ball, the stand, the
        // trampoline and the walls. Their visibility does not matter.
        if (i.solid && i.contains_point(at)) taken = true;
    });
    if (taken) {
        // Every way out of this method restarts the timer; one that did not would end the coins
        // for the rest of the round.
        coin_.start(1);  // another spot next step
        return;
    }
    w.create<obj_coins_finger>(at);
    coin_.start(seconds_between(w, 3, 5));
}

void obj_control_finger_ball::puffs(int which) {
    World& w = world();
    struct Puff {
        Vec2 at;
        double speed;
    };
    // Places are measured from the ball's centre. Puffs on the left move right and those on the
    // right move left, so both blow in toward the ball. The last row has a single puff, and speed
    // 0 marks its empty slot.
    static constexpr std::array<std::array<Puff, 2>, 3> rows{{
        {{{{-125, 80}, 8}, {{125, -40}, -10}}},
        {{{{-125, 0}, 8}, {{125, 40}, -10}}},
        {{{{-125, -80}, 8}, {{}, 0}}},
    }};
    // The number picks both the row and the timer to restart, and is used as an index unchecked,
    // so it must be 0, 1 or 2.
    const auto& row = rows[std::size_t(which)];
    if (const obj_giant_ball_finger* ball = the_ball(w)) {
        for (const Puff& p : row) {
            if (p.speed == 0) continue;
            w.create<obj_viento>(ball->position() + p.at).set_hspeed(p.speed);
        }
    }
    Timer& t = which == 0 ? puff1_ : which == 1 ? puff2_ : puff3_;
    t.start(30);
}

void obj_control_finger_ball::on_key_press(Key key) {
    if (key == Key::up) finger(world()).estirar_banda += 0.005;
}

void obj_control_finger_ball::on_draw(Draw& pen) {
    World& w = world();
    if (!finger(w).desaparecer && !shell::shell(w).game_over) {
        // The first part of the HUD's growth in a frame: 135 + 3 = 138 at rest, which puts the
        // score at y 238. Before that it stands higher and slides down 4 px per frame.
        hud_ += 3;
        pen.text({w.view().centre().x, hud_score_rest - hud_room_rest + hud_},
                 shell::score_text(shell::shell(w).score(), true),
                 {.font = &shell::fnt_puntos_king(),
                  .halign = HAlign::centre,
                  .scale = {0.5, 0.5},
                  .color = dark_grey,
                  .alpha = 0.3});
    }
    round.draw(pen);
}

void obj_control_finger_ball::on_draw_screen(Draw& pen) {
    World& w = world();
    const FingerState& g = finger(w);
    if (!g.desaparecer && !shell::shell(w).game_over) {
        hud_ += 1;
        // Negative while the HUD slides in and 0 at rest, so the numbers below are the final
        // screen places. It relies on on_draw() having added its 3 first.
        const double up = hud_ - hud_screen_rest;
        pen.sprite(art::spr_menu_inventario, 1, {840, 46 + up}, {0.7, 0.7});
        pen.text({745, 14 + up}, shell::score_text(g.coins, true),
                 {.font = &shell::fnt_marcadore_best(),
                  .halign = HAlign::centre,
                  .scale = {0.3, 0.3},
                  .color = dark_grey});
        pen.sprite(art::spr_life_bar_finger, 0, {450, 44 + up});
        // The bar can dip just below 0 before the power ends and can be pushed above 1 by a key,
        // so it is limited before it becomes a width.
        pen.sprite(art::spr_life_bar_finger, 1, {450, 44 + up}, {std::clamp(g.estirar_banda, 0.0, 1.0), 1});
        for (int i = 0; i < start_lives; ++i) {
            const Vec2 at{54.0 + 60 * i, 45 + up};
            // The empty mark is drawn for every life and the full one over it for those left: with
            // 2 lives, the marks at x 54 and 114 are full and the one at 174 is empty.
            pen.sprite(assets::shell_common::spr_life_car, 1, at);
            if (i < num_vidas) pen.sprite(assets::shell_common::spr_life_car, 0, at);
        }
    }
    // Runs in every frame, with or without the HUD shown, and comes last so that the next frame
    // starts from 135 at most.
    hud_ = std::min(hud_, hud_slide);
}

// ---- Decorations -----------------------------------------------------------------------------------

void obj_viento::on_create() {
    sprite = &art::spr_viento;
    frame = rng().integer(0, 4);
    frame_speed = 0;
    depth = 1;
}

void obj_viento::on_step() {
    alpha -= 0.04;
    scale.x += 0.1;
    // From full opacity this is reached in about 25 steps, by which time the puff has stretched by
    // about 2.5 in width.
    if (alpha < 0) destroy();
}

}  // namespace vexo::games::finger_ball
