// The player: the hang, the pillar groups ahead, the coins, the spikes and the TIME bar.

#include <cmath>
#include <numbers>

#include "assets/haa_haa.h"
#include "assets/shell_common.h"
#include "games/arcade/haa_haa/objects.h"
#include "shell/state.h"

namespace vexo::games::haa_haa {

namespace art = assets::haa_haa;

namespace {

constexpr int sparks_per_coin = 15;
constexpr int sparks_on_spike = 15;
constexpr double tuto_frames_per_draw = 0.04;
constexpr double tuto_fade_in = 0.015;  // per drawn frame
constexpr double tuto_veil = 0.7;
constexpr Vec2 coin_pop_offset{0, -50};
constexpr double arm_lean = 60;  // px ahead of the player where its arm meets the ceiling

double view_centre_x(const World& w) { return w.view().position.x + w.view().size.x / 2; }
double view_centre_y(const World& w) { return w.view().size.y / 2; }

}  // namespace

void obj_player_haa::on_create() {
    sprite = &art::spr_player_haa;
    frame_speed = 0;
    depth = -10;
    distance = group_spacing * world().view().size.x;
    const double r = player_radius * metres_per_px;
    body.create({.fixed_rotation = true, .bullet = true, .active = false});
    body.add_circle(player_radius, {.density = player_mass / (std::numbers::pi * r * r),
                                    .friction = 0,
                                    .restitution = hang_bounce,
                                    .bounce_threshold = rest_below});
    puff();
}

void obj_player_haa::puff() {
    world().create<obj_smoke_haa>(position());
    smoke.start(smoke_every);
}

void obj_player_haa::on_step() {
    if (y > fall_line) {
        lose();
        return;
    }
    View& view = world().view();
    view.position.x = x - view.size.x / 2 + ride_offset;
    if (x > limit) spawn_group();

    if (input().touch(0).pressed) {
        body.set_active(true);
        probe(world().touch_position(0).y);
    }
    settle();
    if (grab) {
        sprung = true;
        grab = input().touch(0).down;
        body.apply_force(position(), hang_force);
        body.set_velocity(clamp_hang(body.velocity()));
    }
    frame = grab ? 1 : 0;
}

// The physics world bounces every landing as one from a hang; a bounce that follows a bounce, with no hang
// in between, is cut down to its own share of the landing speed.
void obj_player_haa::settle() {
    Vec2 v = body.velocity();
    if (last_vy > 0 && v.y < 0) {
        if (!sprung) {
            v.y *= loose_bounce / hang_bounce;
            body.set_velocity(v);
        }
        sprung = false;
    }
    last_vy = v.y;
}

void obj_player_haa::spawn_group() {
    const double xx = view_centre_x(world()) + group_ahead;
    const double yy = view_centre_y(world());
    Rng& r = rng();
    const double px = xx + r.real(-group_jitter, group_jitter);
    world().create<obj_wall_haa>(px, yy + r.real(group_low_min, group_low_max));
    for (int i = 0; i < spikes_per_group; ++i)
        world().create<obj_puyas_haa>(xx + spike_spacing * i, yy + spike_row_y);
    limit += distance;
}

// A line up from just ahead of the player, leaning a hair to the right, looks for the ceiling; pillars are
// passed over.
void obj_player_haa::probe(double touch_y) {
    const Vec2 start{x + probe_ahead, y};
    const Vec2 lean = Vec2{1, -touch_y - y}.normalized();
    for (int i = 0; i < probe_length; ++i) {
        const Vec2 p = start + lean * i;
        bool found = false;
        world().each<obj_block_haa>(
            [&](obj_block_haa& c) { found = found || (c.sol && c.contains_point(p)); });
        if (found) {
            grab = true;
            return;
        }
    }
}

void obj_player_haa::take(obj_coin_haa& c) {
    world().state<HaaState>().aumento = true;
    if (auto* controller = world().first<obj_control_haa>()) controller->pulse_score();
    shell::add_points(world(), 1);
    audio().play(art::snd_bubble2);
    world().create<shell::obj_coin_sube>(position() + coin_pop_offset);
    for (int i = 0; i < sparks_per_coin; ++i) world().create<obj_spark_haa>(position());
    v_reduce += bar_per_coin;
    c.destroy();
}

void obj_player_haa::on_spike() {
    for (int i = 0; i < sparks_on_spike; ++i) world().create<shell::obj_spark_hoop_side>(position());
    lose();
}

void obj_player_haa::lose() {
    shell::end_round(world(), round_style, position());
    destroy();
}

void obj_player_haa::on_draw(Draw& pen) {
    World& w = world();
    const double cx = view_centre_x(w), cy = view_centre_y(w);
    pen.text({cx, cy - 785}, "TIME", {.font = &art::fnt_haa, .halign = HAlign::centre});
    v_reduce = std::min(v_reduce, 1.0);
    pen.sprite(art::spr_life_haa, 1, {cx, 140});
    if (grab) {
        // Its stretched arm, up to where the ceiling holds it.
        const Vec2 hold{x + arm_lean, ceiling_y + 90};
        pen.line(position(), hold, 10, Color::hex(0x221f45));
        pen.line(position(), hold, 4, Color::hex(0x22c9a6));
    }
    draw_self(pen);
    if (!shell::shell(*this).haa_haa_tuto) {
        parpadeo += tuto_frames_per_draw;
        alpha_tuto = std::min(alpha_tuto + tuto_fade_in, tuto_veil);
        pen.rect(w.view().rect(), colors::black, alpha_tuto);
        pen.sprite(art::spr_tuto_haa_haa, parpadeo, {cx, cy + 50});
        pen.text({cx, cy - 500}, "HAA HAA", {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre});
    }
    if (w.state<HaaState>().play) return;
    v_reduce -= bar_drain;
    pen.sprite(art::spr_life_haa, 0, {cx, 140}, {std::max(v_reduce, 0.0), 1});
    if (v_reduce <= 0) lose();
}

}  // namespace vexo::games::haa_haa
