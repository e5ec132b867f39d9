// The bot: it picks a stage by the seed, then plays the bottom half with one finger on its paddle. It lines
// up behind the puck as seen from the top mouth and strikes through it, and guards its own mouth while the
// puck is in the other half.

#include <algorithm>

#include "games/blocks/air_hockey/air_hockey.h"
#include "games/blocks/air_hockey/objects.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::air_hockey {

namespace {

constexpr double mouth_y = 60;         // px: a little beyond the top mouth
constexpr double aim_side = 80;        // px either side of the centre line: the open side of the mouth
constexpr double reach = 34 + 44;      // px between the puck's and the paddle's centres when they touch
constexpr double line_up_gap = 30;     // px behind the puck, beyond touching, where a strike starts
constexpr double strike_through = 70;  // px past the puck's centre that a strike aims at
constexpr double glide = 32;           // px the finger moves per step while lining up
constexpr double strike_speed = 40;    // px the finger moves per step in a strike
constexpr int strike_steps = 4;
constexpr Rect own_half{70, 700, 650, 1110};

Vec2 clamp_to(const Rect& r, Vec2 p) {
    return {std::clamp(p.x, r.left, r.right), std::clamp(p.y, r.top, r.bottom)};
}

class HockeyBot final : public Bot {
public:
    explicit HockeyBot(std::uint64_t seed) : rng_(seed), stage_(static_cast<int>(seed % stages.size())) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        if (world.room_name() == rm_menu_hockey) return menu(world, finger);
        if (shell::panel_up(world))
            return finger.down ? std::vector{touch_up(finger.position)} : std::vector<InputEvent>{};
        const auto* game = world.first<o_game_hockey>();
        const o_input_hockey* me = game ? game->input_p1.get() : nullptr;
        const o_paddle_hockey* paddle = me ? me->pad.get() : nullptr;
        if (!paddle) return finger.down ? std::vector{touch_up(finger.position)} : std::vector<InputEvent>{};
        if (!finger.down) return {touch_down(world.to_screen(paddle->position()))};
        const Vec2 to = clamp_to(own_half, aim(world, paddle->position()));
        return {touch_move(world.to_screen(to))};
    }

private:
    std::vector<InputEvent> menu(World& world, const Touch& finger) {
        if (finger.down) return {touch_up(finger.position)};
        if (tapped_) {  // a press one step, its release the next
            tapped_ = false;
            return {};
        }
        Instance* target = nullptr;
        const auto* picture = world.first<obj_publi_hockey>();
        if (stage_ == 0) {
            world.each<o_button_hockey>([&](o_button_hockey& b) {
                if (!b.two_players()) target = &b;
            });
        } else if (picture && picture->frame_index() != stage_) {
            target = world.first<obj_next_hockey>();
        } else {
            target = world.first<obj_change_room_hockey>();
        }
        if (!target) return {};
        tapped_ = true;
        const Vec2 at = world.to_screen(target->bbox().centre());
        return {touch_down(at)};
    }

    Vec2 aim(World& world, Vec2 paddle) {
        const auto* puck = world.first<o_puck_hockey>();
        const Vec2 guard{360, 1060};
        if (!puck) return step_toward(paddle, guard);
        const Vec2 p = puck->position();
        if (p.y < 600) return step_toward(paddle, {std::clamp(p.x, 250.0, 470.0), guard.y});
        // Aim at the side of the mouth that the computer's paddle leaves open.
        const auto* game = world.first<o_game_hockey>();
        const o_paddle_hockey* keeper = game && game->input_p2 ? game->input_p2->pad.get() : nullptr;
        const double aim_x = 360 + (keeper && keeper->x > 360 ? -aim_side : aim_side);
        Vec2 dir = p - Vec2{aim_x, mouth_y};
        dir = dir / std::max(dir.length(), 1.0);
        const Vec2 behind = p + dir * (reach + line_up_gap);
        if (striking_ > 0) {
            --striking_;
            return step_toward(paddle, strike_to_, strike_speed);
        }
        if (point_distance(paddle, behind) < 14) {
            striking_ = strike_steps;
            strike_to_ = p - dir * strike_through + Vec2{rng_.real(-12, 12), 0};
            return step_toward(paddle, strike_to_, strike_speed);
        }
        // From the wrong side of the puck, go round it first.
        if (paddle.y < p.y + 10) {
            const double side = paddle.x < p.x ? -1 : 1;
            return step_toward(paddle, {p.x + side * (reach + 40), p.y + reach});
        }
        return step_toward(paddle, behind);
    }

    static Vec2 step_toward(Vec2 from, Vec2 to, double speed = glide) {
        const Vec2 d = to - from;
        const double n = d.length();
        return n <= speed ? to : from + d * (speed / n);
    }

    Rng rng_;
    int stage_;
    bool tapped_ = false;
    int striking_ = 0;  // steps of the strike still to come
    Vec2 strike_to_;    // room px the strike drives the finger to
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<HockeyBot>(seed); }

}  // namespace vexo::games::air_hockey
