// The ball: its kicks, its fire, its baskets.

#include <numbers>

#include "assets/ball_common.h"
#include "assets/bounce_hoops.h"
#include "assets/shell_common.h"
#include "games/ball/bounce_hoops/objects.h"
#include "games/ball/common/effects.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"

namespace vexo::games::bounce_hoops {

namespace art = assets::bounce_hoops;

namespace {

// Drives the ball from the press that wakes its body to the basket that sends in the next hoop.
// Its steps wrap it around the sides and note in paso whether it is above the waiting hoop's
// sensor; the sensor contacts read that note before they call basket. Streak, fire and life bar
// sit in the shared BounceState, where the controller finishes what is begun here: the countdown,
// the clamps and the end of the round.
constexpr int hoop_sparks = 15;
constexpr double fire_spark_reach = 100;  // px either way
constexpr Vec2 column_spots[] = {{120, 800}, {450, 800}, {800, 800}};

}  // namespace

void obj_bounce_ball::on_create() {
    sprite = &art::spr_bounce_ball;
    frame_speed = 0;
    depth = -1;
    const double r = ball_radius * metres_per_px;
    body.create({.bullet = true, .active = false});
    // Dividing the mass by the disc's area in square metres gives the body 1.5 kg whatever the
    // radius: at 28 px, r is 0.28 m, the area about 0.246 and the density about 6.1.
    body.add_circle(ball_radius, {.density = ball_mass / (std::numbers::pi * r * r),
                                  .friction = 0.3,
                                  .restitution = ball_restitution});
    trail_.start(trail_every);
}

void obj_bounce_ball::leave_trail() {
    auto& dot = world().create<ball::obj_cola_ball_king>(position());
    dot.frame = 1;
    trail_.start(trail_every);
}

void obj_bounce_ball::on_press_anywhere(int) {
    if (world().exists<shell::obj_ctr_botones>()) return;
    body.set_active(true);
    const double side = bounce(world()).cambio == 0 ? 1 : -1;
    // The push lands 8 px behind the centre, so it sets the ball spinning; the next line
    // overwrites the speed it gave, which makes the kick's arc the same however fast the ball was
    // falling.
    body.apply_impulse(position() + Vec2{-kick_offset * side, 0}, {kick_impulse.x * side, kick_impulse.y});
    body.set_velocity({kick_velocity.x * side, kick_velocity.y});
    audio().play(art::snd_basket2S);
}

void obj_bounce_ball::on_step() {
    World& w = world();
    BounceState& g = bounce(w);
    const double half = sprite->size.x * scale.x / 2;
    if (x < -half) x += w.room_width();
    if (x > w.room_width() + half) x -= w.room_width();
    if (const Vec2 v = body.velocity(); v.x > right_speed_cap) body.set_velocity({right_speed_cap, v.y});
    const Instance* sensor = g.cambio == 0 ? static_cast<Instance*>(w.first<ball::obj_cambio_bounce>())
                                           : static_cast<Instance*>(w.first<ball::obj_cambio_bounce2>());
    // y grows downward, so this holds while the centre is level with the sensor or above it. With
    // no sensor it is false and no basket can count.
    paso = sensor && y <= sensor->y;
    if (g.activar_fuego) {
        w.each<ball::obj_cola_ball_king>([](ball::obj_cola_ball_king& dot) { dot.sprite = &art::spr_fuego; });
        w.each<shell::obj_coin_sube>([](shell::obj_coin_sube& coin) {
            coin.sprite = &assets::ball_common::spr_puntos_gui_basket;
            coin.frame = 2;
        });
        frame = 1;
        w.create<ball::obj_spark_start_reverse>(position() +
                                                Vec2{rng().real(-fire_spark_reach, fire_spark_reach),
                                                     rng().real(-fire_spark_reach, fire_spark_reach)});
    } else {
        frame = 0;
        w.destroy_all<ball::obj_spark_start_reverse>();
    }
    // The controller counts conteo down as it draws with both slots full. Clearing the streak here
    // lets its next step remove the columns and its next draw, seeing the slots empty, refill the
    // count.
    if (g.conteo <= 0) {
        g.max_score = 0;
        g.activar_fuego = false;
        g.num_balls = 0;
    }
}

void obj_bounce_ball::on_wall() {
    bounce(world()).bar_xscale -= wall_drain;
    audio().play_once(art::snd_eff_basket_metal);
}

void obj_bounce_ball::on_rim() {
    BounceState& g = bounce(world());
    g.max_score = 0;
    g.activar_fuego = false;
    g.num_balls = 0;
}

void obj_bounce_ball::on_board() { audio().play_once(assets::ball_common::snd_bounce); }

void obj_bounce_ball::basket(bool right) {
    World& w = world();
    BounceState& g = bounce(w);
    g.max_score += 1;
    g.num_balls += 1;
    // The sensor contacts ask for the side that was waiting, so once this has turned, a ball still
    // inside the same sensor cannot score twice.
    g.cambio = right ? 1 : 0;
    audio().play(art::snd_espada_agarra_new);
    const double next_y = rng().real(next_hoop_top, next_hoop_bottom);
    // The scored hoop's carrier, found before its sensor goes.
    ball::SlideCarrier* scored = nullptr;
    // Two hoops of one side can be present, an old one on its way out and a new one, so the
    // overlap with the ball tells which was scored.
    const auto find = [&](ball::SlideCarrier& c) {
        const ball::Hoop* h = c.aro.get();
        if (h && h->sensors[0] && h->sensors[0]->overlaps(*this)) scored = &c;
    };
    if (right) {
        w.each<ball::obj_aro_soporte>(find);
        w.create<ball::obj_aro_soporte2>(Vec2{left_carrier_x, next_y});
    } else {
        w.each<ball::obj_aro_soporte2>(find);
        w.create<ball::obj_aro_soporte>(Vec2{right_carrier_x, next_y});
    }
    shell::add_points(w, 1);
    g.bar_xscale += basket_refill;
    g.aumento = true;
    g.flash = true;
    auto* control = w.first<obj_control_bounce_hoops>();
    if (control) control->basket_timers();
    if (right) {
        w.destroy_all<ball::obj_cambio_bounce>();
        w.destroy_all<ball::obj_solido_hoop_side1>();
    } else {
        w.destroy_all<ball::obj_cambio_bounce2>();
        w.destroy_all<ball::obj_solido_hoop_side2>();
    }
    if (scored) {
        scored->slide_out.start(slide_out_after);
        scored->remove_side.start(right ? remove_right_after : remove_left_after);
    }
    w.create<shell::obj_coin_sube>(position());
    for (int i = 0; i < hoop_sparks; ++i) w.create<shell::obj_spark_hoop_side>(position());
    if (!w.exists<shell::obj_explosion_reverse>()) w.create<shell::obj_explosion_reverse>(position());
    // The first basket makes the streak 1 and pays 1; the second makes it 2 and pays 1 + 5 = 6, as
    // does each later one until the streak breaks.
    if (g.max_score >= 2) {
        g.activar_fuego = true;
        shell::add_points(w, fire_bonus);
        audio().play(art::snd_fuego_bounce);
        // Three spots with two columns each make six. A right-hand basket adds none while some
        // still stand.
        if (!right || !w.exists<obj_barra_efect_bounce>())
            for (const Vec2 at : column_spots)
                for (int k = 0; k < 2; ++k) w.create<obj_barra_efect_bounce>(at);
        if (control) control->start_rising();
    }
}

}  // namespace vexo::games::bounce_hoops
