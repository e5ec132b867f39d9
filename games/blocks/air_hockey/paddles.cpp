// The paddles and the two inputs: a human's touch or keys, or the computer player.

#include <algorithm>

#include "assets/air_hockey.h"
#include "games/blocks/air_hockey/objects.h"
#include "runtime/particles.h"

namespace vexo::games::air_hockey {

namespace art = assets::air_hockey;

namespace {

constexpr double paddle_radius = 44;  // px
constexpr double paddle_density = 5;  // heavy beside the puck, so that a hit sends the puck off
constexpr double paddle_restitution = 0.3;
constexpr int fade_in_steps = 20;  // 0.05 of opacity per step
constexpr int spawn_jitter = 5;    // px either side of the spawn point

}  // namespace

// ---- The paddle ------------------------------------------------------------------------------------

void o_paddle_hockey::on_create() {
    sprite = &art::spr_paddle_hockey;
    frame_speed = 0;
    alpha = 0;
    depth = -8;
    body.create({.fixed_rotation = true, .bullet = true});
    body.add_circle(paddle_radius,
                    {.density = paddle_density, .friction = 0, .restitution = paddle_restitution});
}

void o_paddle_hockey::on_step() {
    // Twenty additions of 0.05 can end a rounding error below 1, and ready() tests for alpha >= 1.
    // The tolerance snaps the last step to exactly 1, so the fade takes 20 steps.
    alpha = alpha + 1.0 / fade_in_steps >= 1 - 1e-9 ? 1 : alpha + 1.0 / fade_in_steps;
}

void o_paddle_hockey::touch_puck() {
    audio().play_once(art::snd_ball);
    world().particles().effect(Effect::ring, position(), EffectSize::medium, colors::white);
    // The flag stays up until the input's on_step clears it, which lets the computer notice the
    // hit on its next step.
    puck_hit = true;
}

void scr_pad_moveto(o_paddle_hockey& paddle, Vec2 target, double cap) {
    paddle.body.set_velocity(pad_velocity(paddle.position(), target, cap));
}

// ---- The input -------------------------------------------------------------------------------------

void o_input_hockey::set_up() {
    const bool bottom = player == 1;
    pad_type = bottom ? Color::rgb(255, 0, 0) : Color::rgb(0, 0, 255);
    pad_spawn = {x + width / 2, bottom ? y + height * 2 / 3 : y + height / 3};
    ai_goal = {x + width / 2, bottom ? y + height : y};
    targ = pad_spawn;
    if (!bottom) key_up = Key::w, key_left = Key::a, key_right = Key::d, key_down = Key::s;
}

void o_input_hockey::spawn() {
    auto& paddle = world().create<o_paddle_hockey>(pad_spawn.x + rng().integer(-spawn_jitter, spawn_jitter),
                                                   pad_spawn.y);
    paddle.type = pad_type;
    paddle.frame = player == 1 ? 0 : 1;
    pad = Ref<o_paddle_hockey>(paddle);
}

void o_input_hockey::on_step() {
    if (ai)
        scr_ai_input_hockey();
    else
        scr_player_input();
    o_paddle_hockey* paddle = pad.get();
    // The target is still updated while the paddle fades in, but the paddle gets no velocity until
    // it is opaque.
    if (!paddle || !paddle->ready()) return;
    const Rect r = area();
    // Keeps the paddle's centre in its own half, even when a captured touch or the puck crosses
    // the line.
    targ = {std::clamp(targ.x, r.left, r.right), std::clamp(targ.y, r.top, r.bottom)};
    // A human's paddle covers the whole distance in one step; the computer's is capped by the mode
    // just chosen.
    scr_pad_moveto(*paddle, targ, ai ? max_speed(mode) : -1);
    // Cleared only after scr_ai_input_hockey has had its chance to read it.
    paddle->puck_hit = false;
}

void o_input_hockey::scr_player_input() {
    o_paddle_hockey* paddle = pad.get();
    if (!paddle) {
        targ = pad_spawn;
        return;
    }
    const Input& in = input();
    const double dx = (in.key_held(key_right) ? 1 : 0) - (in.key_held(key_left) ? 1 : 0);
    const double dy = (in.key_held(key_down) ? 1 : 0) - (in.key_held(key_up) ? 1 : 0);
    // The target is measured from the paddle itself, so with no key held it equals the current
    // position and the paddle stops. Two keys on different axes give about 28 px per step.
    targ = paddle->position() + Vec2{dx, dy} * pad_speed;
    if (device < 0) {
        // A touch is captured only if it begins in this half, and then followed wherever it goes
        // until lifted. This lets two players share the screen.
        for (int i = 0; i < max_touches; ++i)
            if (in.touch(i).pressed && area().contains(world().touch_position(i))) device = i;
    } else if (!in.touch(device).down) {
        device = -1;
    }
    if (device >= 0) targ = world().touch_position(device);
}

void o_input_hockey::scr_ai_input_hockey() {
    o_paddle_hockey* paddle = pad.get();
    if (!paddle) return;
    o_puck_hockey* puck = world().nearest<o_puck_hockey>(paddle->position());
    if (!puck) return;
    ai_targ = Ref<o_puck_hockey>(*puck);
    const double now = clock_ms(world());
    const Rect r =
        area().expanded(0.5);  // edges included: a puck served on the centre line is in both halves
    const bool in_range = puck->x >= r.left && puck->x <= r.right && puck->y >= r.top && puck->y <= r.bottom;
    mode = choose_mode(in_range, now - ai_hit_time, mode);
    if (mode == AiMode::retreat) {
        // Waits halfway between the puck and its own goal: a puck at y 300 and a goal line at y 0
        // give y 150.
        targ = (puck->position() + ai_goal) / 2;
        // Ends the rest early when the puck barely moves vertically and the paddle is in place.
        // The chase test below is a separate if, so the chase starts in this same step.
        if (std::abs(puck->vspeed()) <= ai_slow_puck &&
            point_distance(paddle->position(), targ) <= ai_retreat_near)
            mode = AiMode::chase;
    }
    if (mode == AiMode::chase) {
        targ = puck->position();
        if (paddle->puck_hit) {
            ai_hit_time = now;
            // The target remains the puck for this step, but on_step already applies the retreat's
            // cap of 10 instead of 20.
            mode = AiMode::retreat;
        }
    } else if (mode == AiMode::guard) {
        // Slides along the spawn line under the puck's x.
        targ = {puck->x, pad_spawn.y};
    }
}

}  // namespace vexo::games::air_hockey
