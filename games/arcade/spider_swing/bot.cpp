// The bot: it looks at the spider and the columns in sight, as a player does, tries a few ways of holding and
// letting go over the next second, and follows the one that keeps the spider clear longest.

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/spider_swing.h"
#include "games/arcade/spider_swing/objects.h"
#include "games/arcade/spider_swing/spider_swing.h"
#include "runtime/rng.h"
#include "runtime/shape.h"
#include "shell/round/round.h"

namespace vexo::games::spider_swing {

namespace {

constexpr Vec2 finger{450, 1000};   // screen px; the rope leans toward it by well under a degree
constexpr int horizon = 60;         // steps looked ahead
constexpr double body_radius = 24;  // px: a little more than the spider's own, for a margin
constexpr int switch_points[] = {2, 5, 9, 14, 20, 28, 40, horizon};

struct Walls {
    std::vector<Shape> shapes;
    std::vector<Shape> ceilings;
    std::vector<Rect> ceiling_boxes;
};

struct Flight {
    Vec2 p, v;
    bool grab;
    Vec2 anchor;
    double gravity;
};

enum class Act { hold, release, repress };

class SpiderBot final : public Bot {
public:
    explicit SpiderBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const bool holding = world.input().touch(0).down;
        const auto* spider = world.first<obj_spider>();
        if (shell::panel_up(world) || !spider) return holding ? std::vector{touch_up(finger)} : none();
        // While the countdown shows, presses do nothing; the spider's glide is watched to know its speed.
        const Vec2 at = spider->position();
        const Vec2 moved = seen_ ? at - last_ : Vec2{glide_speed, 0};
        last_ = at;
        seen_ = true;
        if (world.exists<obj_conteo>()) return none();

        // What a player sees: the spider, how it moved in the last step, the rope while it holds (drawn from
        // the spider to where it caught), the columns, and the power trail that means a lighter fall.
        const Walls walls = look(world, spider->x);
        const double falling_gravity = power_trail_on(world) ? power_fall : fall;
        const Flight now{at, moved, spider->grab && holding, spider->anchor, pressed_ ? falling_gravity : 0};
        double best = -1;
        Act choice = Act::release;
        for (const Act first : {Act::hold, Act::release, Act::repress}) {
            if (first == Act::repress && !holding) continue;
            for (const int k : switch_points) {
                const double s = score(walls, now, holding, first, k, falling_gravity);
                if (s > best + 1e-9) best = s, choice = first;
            }
        }
        if (choice != Act::release && !holding) pressed_ = true;
        switch (choice) {
            case Act::hold:
                return holding ? none() : std::vector{touch_down(finger)};
            case Act::release:
                return holding ? std::vector{touch_up(finger)} : none();
            case Act::repress:
                return {touch_up(finger)};  // and, next step, a fresh press if still best
        }
        return none();
    }

private:
    static std::vector<InputEvent> none() { return {}; }

    static bool power_trail_on(World& world) {
        bool on = false;
        world.each<obj_trail>(
            [&](obj_trail& t) { on = on || t.look.sprite == &assets::spider_swing::spr_trail_power; });
        return on;
    }

    static Walls look(World& world, double x) {
        Walls w;
        world.each<obj_block_top_spider>([&](obj_block_top_spider& c) {
            if (c.x < x - 300 || c.x > x + 1100) return;
            w.shapes.push_back(c.shape());
            w.ceilings.push_back(c.shape());
            w.ceiling_boxes.push_back(c.bbox());
        });
        world.each<obj_block_down_spider>([&](obj_block_down_spider& c) {
            if (c.x < x - 300 || c.x > x + 1100) return;
            w.shapes.push_back(c.shape());
        });
        return w;
    }

    static bool hits(const Walls& w, Vec2 p) {
        const Shape body = Shape::circle(p, body_radius);
        for (const Shape& s : w.shapes)
            if (shapes_overlap(s, body)) return true;
        return false;
    }

    /// The rope from just ahead, straight up to the first ceiling column.
    static bool cast(const Walls& w, Vec2 p, Vec2& anchor) {
        const double ax = p.x + rope_ahead;
        double best_y = -1e9;
        bool found = false;
        for (std::size_t i = 0; i < w.ceilings.size(); ++i) {
            const Rect& b = w.ceiling_boxes[i];
            if (ax < b.left || ax > b.right) continue;
            // The lowest point of this column on the line, found by stepping up from the spider.
            for (double y = std::min(p.y, b.bottom); y > p.y - rope_length && y > b.top; y -= 4)
                if (w.ceilings[i].contains({ax, y})) {
                    if (y > best_y) best_y = y;
                    found = true;
                    break;
                }
        }
        if (found) anchor = {ax, best_y};
        return found;
    }

    /// How well a plan does: the steps it stays clear, then how central it ends between the walls.
    static double score(const Walls& w, Flight f, bool holding, Act first, int switch_at, double g) {
        bool finger_down = holding;
        int survived = 0;
        const double start_x = f.p.x;
        for (int t = 0; t < horizon; ++t) {
            // The finger this step, as the plan has it.
            bool want;
            if (first == Act::repress)
                want = t >= 1 && t < switch_at;
            else
                want = (first == Act::hold) == (t < switch_at);
            const bool pressed = want && !finger_down;
            finger_down = want;
            const bool held = f.grab;
            if (pressed) {
                f.gravity = g;
                Vec2 a;
                if (cast(w, f.p, a)) f.anchor = a, f.grab = true;
            }
            if (held) {
                f.grab = finger_down;
                const Vec2 to = f.anchor - f.p;
                const double len = to.length();
                if (len > 0) f.v = f.v + to * (pull / len);
                const double s = f.v.length();
                if (s > max_speed) f.v = f.v * (max_speed / s);
            }
            const double s = f.v.length();
            if (s > 0) f.v = f.v * (std::max(0.0, s - friction) / s);
            f.v.y += f.gravity;
            f.p = f.p + f.v;
            if (hits(w, f.p)) break;
            ++survived;
        }
        // Between two plans that both stay clear, the one that ends nearer the middle of the opening there.
        double centre = 640, top = 0, bottom = 1280;
        for (const Shape& s : w.shapes) {
            const Rect b = s.bounds();
            if (f.p.x < b.left || f.p.x > b.right) continue;
            if (b.bottom < f.p.y + 1) top = std::max(top, b.bottom);
            if (b.top > f.p.y - 1) bottom = std::min(bottom, b.top);
        }
        centre = (top + bottom) / 2;
        // Going on counts too: a spider that hangs still is not swinging.
        return survived * 1000.0 - std::abs(f.p.y - centre) + (f.p.x - start_x) * 2;
    }

    Rng rng_;
    Vec2 last_;
    bool seen_ = false;
    bool pressed_ = false;  // gravity acts from the first press
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<SpiderBot>(seed); }

}  // namespace vexo::games::spider_swing
