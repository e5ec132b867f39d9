// The snake: its climb in one-pixel sub-steps, its hits and meals, its body along the trail and the camera.

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/shell_common.h"
#include "assets/snake_circle.h"
#include "games/blocks/snake_circle/objects.h"
#include "runtime/collision.h"

namespace vexo::games::snake_circle {

namespace art = assets::snake_circle;

namespace {

constexpr int lost_ball_splinters = 20;
// Caps the one-pixel moves per ball and step, so a ball wedged between obstacles can't loop
// forever.
constexpr int most_push_moves = 51;

}  // namespace

// ---- Balls -----------------------------------------------------------------------------------------

void o_ball_snake_circle::on_create() {
    sprite = &art::s_ball_snake_circle;
    frame_speed = 0;
    depth = -2;
}

// Called once the ball is out of `snake`. The splinters start from its position, spread up to 80
// either side of 270, so it is destroyed last.
void o_ball_snake_circle::lose() {
    for (int i = 0; i < lost_ball_splinters; ++i)
        world()
            .create<o_ball_part_snake_circle>(position())
            .motion_set(270 + rng().integer(-80, 80), 5 + rng().integer(0, 5));
    scr_play_sound_snake(world(), art::snd_ball_lost_snake_circle);
    destroy();
}

void o_ball_part_snake_circle::on_create() {
    sprite = &art::s_ball_part_snake_circle;
    frame_speed = 0.3;
    depth = -3;
}

void o_ball_part_snake_circle::on_step() { bounce_off<o_object_snake_circle>(*this, Precision::box); }

// ---- The snake -------------------------------------------------------------------------------------

void o_player_snake_circle::on_create() {
    depth = -5;  // its count over the blocks it pushes into
    if (const DevicePort* device = world().ports().device; device && device->device_type() == 2)
        speed_factor = 2;
    for (int i = 0; i < first_balls; ++i)
        snake.emplace_back(world().create<o_ball_snake_circle>(x, y + ball_spacing * i));
}

// Null once the last ball is lost, so callers test it.
o_ball_snake_circle* o_player_snake_circle::head() { return snake.empty() ? nullptr : snake.front().get(); }

void o_player_snake_circle::on_step() {
    World& w = world();
    SnakeState& st = snake_state(w);
    if (st.pause) return;
    const Touch& finger = input().touch(0);
    const Vec2 pointer = w.pointer();
    if (finger.pressed) {
        clicked = true;
        // Starting the drag at the pointer makes the first sideways move 0 instead of a jump.
        c = pointer;
    }
    if (!finger.down) {
        clicked = false;
        c = {0, 0};
    }
    o_ball_snake_circle* h = head();
    if (h) {
        const View& v = w.view();
        // `c` is renewed every step, so this is the drag since the last step, not since the press.
        double vx = clicked ? speed_factor * (pointer.x - c.x) : 0;
        if (h->x + vx - edge_margin < v.position.x) {
            vx = 0;
            h->x = v.position.x + edge_margin;
        } else if (h->x + vx > v.position.x + v.size.x - edge_margin) {
            vx = 0;
            h->x = v.position.x + v.size.x - edge_margin;
        }
        c = pointer;
        // With vx 24 and speed 7, n is 25: 25 sub-steps of (0.96, -0.28). The clamp below keeps
        // the speed at 7 or more between steps, so n doesn't reach 0.
        const Vec2 way{vx, -st.wormSpeed};
        const double n = way.length();
        set_position(h->position());
        climb(way / n, static_cast<int>(std::ceil(n)));
        lay_body();
    }
    st.wormSpeed = std::clamp(st.wormSpeed, slowest, fastest);
    // Fetched again because the climb may have cost the last ball.
    if ((h = head())) {
        View& v = w.view();
        // Moves the view up only. On a 1280 px view the head is held 768 px from the top, and a
        // head below that line leaves the view alone.
        if (h->y - v.position.y < camera_line * v.size.y) v.position.y = h->y - camera_line * v.size.y;
    }
    st.snake_size = balls();
}

// Probes sideways (a) and ahead (b) separately from the same spot, so a head blocked on one axis
// can still move along the other.
void o_player_snake_circle::climb(Vec2 dir, int sub_steps) {
    SnakeState& st = snake_state(world());
    for (int k = 0; k < sub_steps; ++k) {
        o_ball_snake_circle* h = head();
        if (!h) return;
        o_object_snake_circle* a = touching_at<o_object_snake_circle>(*h, {h->x + dir.x, h->y});
        o_object_snake_circle* b = touching_at<o_object_snake_circle>(*h, {h->x, h->y + dir.y});
        if (!a && !b) {
            h->x += dir.x;
            h->y += dir.y;
            st.wormSpeed += speed_gain;
            continue;
        }
        // Blocked at the side only: the head keeps climbing along the obstacle, and a pickup met
        // this way is eaten too.
        if (!b) {
            h->y += dir.y;
            st.wormSpeed += speed_gain;
            if (auto* pickup = dynamic_cast<o_new_ball_snake_circle*>(a)) eat(*pickup);
            continue;
        }
        if (!a) h->x += dir.x;
        if (auto* pickup = dynamic_cast<o_new_ball_snake_circle*>(b)) {
            eat(*pickup);
        } else if (auto* block = dynamic_cast<o_block_snake_circle*>(b)) {
            hit(*block);
            return;  // a block takes at most one ball a step
        } else {
            // A wall's end under the head: it slides off, away from the wall's line.
            h->x += h->x >= b->x ? 1 : -1;
        }
    }
}

void o_player_snake_circle::eat(o_new_ball_snake_circle& pickup) {
    scr_play_sound_snake(world(), assets::shell_common::snd_pickup_snake_circle);
    for (int i = 0; i < pickup.my_value; ++i) {
        // New balls are stacked on the tail. lay_body leaves them there while the trail is too
        // short and draws them out one by one as the snake climbs.
        const Vec2 tail = snake.back()->position();
        snake.emplace_back(world().create<o_ball_snake_circle>(tail));
    }
    pickup.destroy();
}

void o_player_snake_circle::hit(o_block_snake_circle& block) {
    World& w = world();
    SnakeState& st = snake_state(w);
    block.set_value(block.my_value - 1);
    o_ball_snake_circle* old_head = head();
    // Each ball takes the place of the one before it, and the whole snake is pushed back.
    std::vector<Vec2> places;
    // Copied before the erase: afterwards snake[i] is the old ball i + 1 and takes places[i]. At
    // speed 7 it also lands 35 px lower.
    for (auto& ball : snake) places.push_back(ball->position());
    snake.erase(snake.begin());
    for (std::size_t i = 0; i < snake.size(); ++i)
        snake[i]->set_position(places[i] + Vec2{0, hit_push * st.wormSpeed});
    w.view().position.y += hit_view_drop;
    st.wormSpeed -= speed_loss;
    shell::add_points(w, 1);
    old_head->lose();
}

// Puts ball i at 48 * i px along the line through the old positions, copied first so that moving
// balls doesn't bend it. If the head climbed 7 px straight, the first segment is 55 long and ball
// 1 stops 48 along it, 7 px higher than before.
void o_player_snake_circle::lay_body() {
    if (snake.size() < 2) return;
    std::vector<Vec2> trail;
    for (auto& ball : snake) trail.push_back(ball->position());
    // Carried over from ball to ball, since the wanted distance only grows. A segment isn't passed
    // until it is too short, so it can hold several balls.
    std::size_t seg = 0;
    double walked = 0;  // along the trail, to the start of segment `seg`
    for (std::size_t i = 1; i < snake.size(); ++i) {
        const double want = ball_spacing * static_cast<double>(i);
        // Used when the trail ends before the wanted distance.
        Vec2 at = trail.back();
        while (seg + 1 < trail.size()) {
            const double len = (trail[seg + 1] - trail[seg]).length();
            if (walked + len >= want) {
                // Stacked balls give segments of length 0, which must not be divided by.
                const double t = len > 0 ? (want - walked) / len : 0;
                at = trail[seg] + (trail[seg + 1] - trail[seg]) * t;
                break;
            }
            walked += len;
            ++seg;
        }
        snake[i]->set_position(at);
        push_out(*snake[i].get());
    }
}

// Moves the ball 1 px at a time away from the position of an obstacle it touches, looking again
// after each move as another may be in the way. Balls below the view's bottom are left alone.
void o_player_snake_circle::push_out(o_ball_snake_circle& ball) {
    const View& v = world().view();
    if (ball.y >= v.position.y + v.size.y) return;
    for (int k = 0; k < most_push_moves; ++k) {
        const o_obstacle_snake_circle* o = touching<o_obstacle_snake_circle>(ball);
        if (!o) return;
        ball.set_position(ball.position() + lengthdir(1, point_direction(o->position(), ball.position())));
    }
}

void o_player_snake_circle::on_draw(Draw& pen) {
    const o_ball_snake_circle* h = snake.empty() ? nullptr : snake.front().get();
    if (!h) return;
    pen.text(h->position() + Vec2{0, -73}, std::to_string(balls()),
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.2, 0.2}});
}

}  // namespace vexo::games::snake_circle
