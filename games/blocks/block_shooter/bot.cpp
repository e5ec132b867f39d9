// The bot: it foresees a throw's bounces off the walls and blocks in sight, as a practised player does, and
// throws where the ball wears the blocks down most without leaving one to reach eleven.

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/blocks/block_shooter/block_shooter.h"
#include "games/blocks/block_shooter/objects.h"
#include "games/blocks/common/numbered_blocks.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::block_shooter {

namespace {

constexpr Vec2 start_press{360, 600};
constexpr int directions = 90;               // throws it weighs, evenly round the circle
constexpr int settle_steps = 70;             // steps it waits after a rest, for the growth and the new blocks
constexpr int hold_steps = 4;                // steps it holds its aim before letting go
constexpr double finger_reach = 90;          // px from the ball to its finger
constexpr double mark = 15;                  // points it plays for before clearing the grid
constexpr Rect button_band{0, 0, 900, 150};  // the top icons live here

struct SimBlock {
    Rect box;
    int points;
};

/// What a throw at `direction` would do: the points it scores and the blocks it leaves.
struct Outcome {
    int hits = 0;
    int left = 0;       // blocks still standing
    int strongest = 0;  // points of the strongest one left
};

Outcome foresee(Rect ball, double direction, std::vector<SimBlock> blocks, const std::vector<Rect>& walls) {
    blocks::Mover m{ball, lengthdir(throw_speed, direction)};
    Outcome out;
    for (double speed = throw_speed; speed > 0; speed -= slowdown) {
        std::erase_if(blocks, [](const SimBlock& b) { return b.points <= 0; });
        const double len = m.velocity.length();
        if (len > 0) m.velocity = m.velocity * (speed / len);
        m.box = {m.box.left + m.velocity.x, m.box.top + m.velocity.y, m.box.right + m.velocity.x,
                 m.box.bottom + m.velocity.y};
        auto blocked = [&](const Rect& r) {
            for (const Rect& w : walls)
                if (w.overlaps(r)) return true;
            for (const SimBlock& b : blocks)
                if (b.box.overlaps(r)) return true;
            return false;
        };
        for (const Rect& w : walls)
            if (m.box.overlaps(w)) blocks::bounce_out_of(m, w, blocked);
        for (SimBlock& b : blocks)
            if (m.box.overlaps(b.box)) {
                blocks::bounce_out_of(m, b.box, blocked);
                --b.points;
                ++out.hits;
            }
    }
    for (const SimBlock& b : blocks)
        if (b.points > 0) {
            ++out.left;
            out.strongest = std::max(out.strongest, b.points);
        }
    return out;
}

/// Throws when the ball rests and the blocks have settled, along the best of the throws it foresees.
class ShooterBot final : public Bot {
public:
    explicit ShooterBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        if (shell::panel_up(world) || shell::shell(world).game_over) return let_go(finger);
        const auto* c = world.first<obj_control_block_dd>();
        if (!c) return {};
        if (c->empezar) {
            if (finger.down) return {touch_up(world.to_screen(start_press))};
            return {touch_down(world.to_screen(start_press))};
        }
        const obj_ball_dd* ball = world.first<obj_ball_dd>();
        if (!ball) return let_go(finger);
        if (finger.down) {
            if (++held_ < hold_steps) return {touch_move(aim_)};
            held_ = 0;
            return {touch_up(aim_)};
        }
        if (!ball->next_tiro || ball->speed() > 0 || world.exists<obj_mask_bolck>()) {
            resting_ = 0;
            return {};
        }
        if (++resting_ < settle_steps) return {};
        resting_ = 0;
        aim_ = world.to_screen(finger_at(ball->position(), choose(world, *ball)));
        return {touch_down(aim_)};
    }

private:
    static std::vector<InputEvent> let_go(const Touch& finger) {
        if (!finger.down) return {};
        return {touch_up(finger.position)};
    }

    /// A point toward `direction` from the ball, clear of the top icons and inside the screen.
    static Vec2 finger_at(Vec2 ball, double direction) {
        for (double d = finger_reach; d > 2; d -= 4) {
            const Vec2 p = ball + lengthdir(d, direction);
            if (p.x > 0 && p.x < 900 && p.y > button_band.bottom && p.y < 1600) return p;
        }
        return ball + lengthdir(2, direction);
    }

    double choose(World& world, const obj_ball_dd& ball) {
        std::vector<SimBlock> blocks;
        world.each<obj_block_dd>([&](const obj_block_dd& b) { blocks.push_back({b.bbox(), b.puntos}); });
        std::vector<Rect> walls;
        world.each<obj_wall_dd>([&](const obj_wall_dd& w) { walls.push_back(w.bbox()); });
        const double score = shell::shell(world).score();
        const double offset = rng_.real(0, 360.0 / directions);
        double best = 0, best_value = -1e9;
        for (int k = 0; k < directions; ++k) {
            const double dir = offset + 360.0 * k / directions;
            const Outcome o = foresee(ball.bbox(), dir, blocks, walls);
            double value = o.hits;
            if (o.left == 0 && score + o.hits < mark) value -= 1000;  // the round would end short
            if (o.strongest >= losing_points - 1) value -= 500;       // it would reach eleven at the growth
            if (value > best_value) best_value = value, best = dir;
        }
        return best;
    }

    Rng rng_;
    int resting_ = 0;
    int held_ = 0;
    Vec2 aim_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<ShooterBot>(seed); }

}  // namespace vexo::games::block_shooter
