// The bot: it watches the bird, the spikes of the wall ahead, the floor and the ceiling, as a player does,
// and taps with one finger.

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/arcade/dont_touch_spike/dont_touch_spike.h"
#include "games/arcade/dont_touch_spike/objects.h"
#include "runtime/shape.h"
#include "shell/round/round.h"

namespace vexo::games::dont_touch_spike {

namespace {

constexpr Vec2 finger{450, 1300};                  // screen px: anywhere does
constexpr double swing = 76;                       // px: half the height a steady hover sweeps
constexpr int horizon = 70;                        // steps it looks ahead
constexpr double wall_left = 4, wall_right = 716;  // px: the walls' inner faces
constexpr double out_left_tip = 33, out_right_tip = 691;
constexpr double target_top = 190, target_bottom = 890;

/// Hovers the bird about the middle of the widest gap of the wall ahead and, looking ahead along the
/// flight that a tap now or none would give, takes the one that meets no spike. It may be made afresh at
/// any step: it reads everything from the screen.
class SpikeBot final : public Bot {
public:
    std::vector<InputEvent> act(World& world) override {
        if (world.input().touch(0).down) return {touch_up(finger)};
        const obj_player_bird_spike* bird = world.first<obj_player_bird_spike>();
        if (shell::panel_up(world) || !bird) return {};
        if (!bird->mover) return {touch_down(finger)};
        hazards_.clear();
        const bool right = bird->hspeed() > 0;
        // The spikes of the wall ahead, as they stand once they are out.
        if (right)
            world.each<obj_spike_right2>([&](obj_spike_right2& s) { add(s, out_right_tip - s.x); });
        else
            world.each<obj_spike_left2>([&](obj_spike_left2& s) { add(s, out_left_tip - s.x); });
        world.each<obj_spike_techo2>([&](obj_spike_techo2& s) { add(s, 0); });
        world.each<obj_spike_floor2>([&](obj_spike_floor2& s) { add(s, 0); });
        target_ = aim(world, right, bird->y);
        radius_ = bird->bbox().width() / 2;

        const bool wanted = hover_tap(bird->y, bird->vspeed());
        const int kept = survives(*bird, wanted);
        if (kept >= horizon) return press(wanted);
        const int other = survives(*bird, !wanted);
        return press(other > kept ? !wanted : wanted);
    }

private:
    void add(const Instance& spike, double dx) { hazards_.push_back(spike.shape().translated({dx, 0})); }

    static std::vector<InputEvent> press(bool tap) {
        if (!tap) return {};
        return {touch_down(finger)};
    }

    bool hover_tap(double y, double vy) const { return vy > 0 && y > target_ + swing; }

    /// The middle of the longest run of empty slots of the wall ahead (the nearest of equal runs).
    static double aim(World& world, bool right, double y) {
        bool taken[wall_spikes] = {};
        auto mark = [&](const Instance& s) {
            const int slot = static_cast<int>(std::lround((s.y - first_slot_y) / slot_pitch));
            if (slot >= 0 && slot < wall_spikes) taken[slot] = true;
        };
        if (right)
            world.each<obj_spike_right2>(mark);
        else
            world.each<obj_spike_left2>(mark);
        double best = (target_top + target_bottom) / 2;
        int best_len = 0;
        for (int a = 0; a < wall_spikes;) {
            if (taken[a]) {
                ++a;
                continue;
            }
            int b = a;
            while (b + 1 < wall_spikes && !taken[b + 1]) ++b;
            const int len = b - a + 1;
            const double mid = std::clamp((slot_y(a) + slot_y(b)) / 2, target_top, target_bottom);
            if (len < wall_spikes &&
                (len > best_len || (len == best_len && std::abs(mid - y) < std::abs(best - y)))) {
                best = mid;
                best_len = len;
            }
            a = b + 1;
        }
        return best;
    }

    /// The steps the bird lives through on the flight that follows a tap now, or none, and then the hover.
    int survives(const obj_player_bird_spike& bird, bool tap_now) const {
        Vec2 p = bird.position();
        double vx = bird.hspeed(), vy = bird.vspeed(), g = bird.gravity;
        int next_tap = 0;
        for (int t = 0; t < horizon; ++t) {
            const bool tap = t == 0 ? tap_now : (t >= next_tap && hover_tap(p.y, vy));
            if (tap) {
                vy = jump_speed;
                g = bird_gravity;
                next_tap = t + 2;
            }
            if ((vx > 0 && p.x + radius_ >= wall_right) || (vx < 0 && p.x - radius_ <= wall_left)) vx = -vx;
            vy += g;
            p += Vec2{vx, vy};
            const Shape me = Shape::circle(p, radius_ + 4);
            for (const Shape& h : hazards_)
                if (shapes_overlap(me, h)) return t;
        }
        return horizon;
    }

    std::vector<Shape> hazards_;
    double target_ = 540;
    double radius_ = 22;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t) { return std::make_unique<SpikeBot>(); }

}  // namespace vexo::games::dont_touch_spike
