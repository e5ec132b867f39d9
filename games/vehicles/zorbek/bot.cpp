// The bot: it presses play, starts the truck, and holds the right side to drive, letting go while the truck
// is in the air or the ball sits high in the bed, and braking on steep drops at speed.

#include <cmath>

#include "games/vehicles/zorbek/objects.h"
#include "games/vehicles/zorbek/zorbek.h"
#include "runtime/rng.h"

namespace vexo::games::zorbek {

namespace {

constexpr Vec2 play_button{360, 1200};  // room px on the title
constexpr double ball_high = 38;        // px above its resting height in the bed at which it eases off
constexpr double top_speed = 8;         // px per step: above this it eases off
constexpr double look_ahead = 160;      // px ahead of the truck where it reads the ground
constexpr double bend = 12;             // degrees of change in the ground ahead that make a crest or a valley
constexpr double bend_speed = 4;        // px per step over a bend
constexpr double slack = 2;             // px per step over its speed before it drives back to slow down

class ZorbekBot final : public Bot {
public:
    explicit ZorbekBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        const auto* controller = world.first<obj_controlador_zorbek>();
        const auto* truck = world.first<obj_truck_zorbek>();
        if (!controller || !truck || shell::panel_up(world))
            return finger.down ? std::vector{touch_up(finger.position)} : std::vector<InputEvent>{};
        const View& v = world.view();
        const Vec2 right = world.to_screen({v.position.x + v.size.x * 0.85, v.position.y + v.size.y * 0.7});
        const Vec2 left = world.to_screen({v.position.x + v.size.x * 0.15, v.position.y + v.size.y * 0.7});
        if (!controller->Estado) {
            if (finger.down) return {touch_up(finger.position)};
            return {touch_down(world.to_screen(play_button))};
        }
        if (!truck->Puede)
            return finger.down ? std::vector{touch_up(finger.position)} : std::vector<InputEvent>{};
        if (!truck->start)
            return finger.down ? std::vector{touch_up(finger.position)} : std::vector{touch_down(right)};
        const Drive want = choose(world, *truck, fast_);
        const double line = v.position.x + v.size.x * 4 / 7;
        const bool on_right = finger.down && world.to_room(finger.position).x > line;
        const bool on_left = finger.down && !on_right;
        if (want == Drive::forward) {
            if (on_left) return {touch_up(finger.position)};
            if (!finger.down) return {touch_down(right)};
        } else if (want == Drive::backward) {
            if (on_right) return {touch_up(finger.position)};
            if (!finger.down) return {touch_down(left)};
        } else if (finger.down) {
            return {touch_up(finger.position)};
        }
        return {};
    }

private:
    /// Forward, or nothing, or back to slow down: it keeps below a speed that is lower where the ground ahead
    /// bends (a crest or a valley), and lets the truck roll while it is in the air or the ball rides high.
    static Drive choose(World& world, const obj_truck_zorbek& truck, double fast) {
        const auto* ball = world.first<obj_zorbek>();
        if (!ball) return Drive::none;
        const Vec2 rel = rotated(ball->position() - truck.position(), -truck.angle);
        const bool ball_up = -rel.y > 23 + ball_high;
        const bool airborne = truck.contact_buffer < 0.5;
        if (airborne) return Drive::none;
        const double now = ground_slope(world, truck.x);
        const double ahead = ground_slope(world, truck.x + look_ahead);
        const double limit = std::abs(ahead - now) > bend ? bend_speed : fast;
        if (truck.hspeed() > limit + slack) return Drive::backward;
        if (ball_up || truck.hspeed() >= limit) return Drive::none;
        return Drive::forward;
    }

    /// The ground's fall in degrees (down is positive) where it passes x, from the segments in sight.
    static double ground_slope(World& world, double x) {
        double slope = 0;
        world.each<o_platform_zorbek>([&](o_platform_zorbek& s) {
            if (s.start.x <= x && x < s.end.x)
                slope = to_degrees(std::atan2(s.end.y - s.start.y, s.end.x - s.start.x));
        });
        return slope;
    }

    Rng rng_;
    double fast_ = rng_.real(top_speed - 1, top_speed + 1);  // px per step, its own
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<ZorbekBot>(seed); }

}  // namespace vexo::games::zorbek
