// The bot: it sees the car and the track, and holds a finger down while the road ahead bends further left
// than the car is turning.
#include <cmath>
#include <numbers>

#include "games/vehicles/turn_left/objects.h"
#include "games/vehicles/turn_left/track.h"
#include "games/vehicles/turn_left/turn_left.h"
#include "runtime/rng.h"

namespace vexo::games::turn_left {

namespace {

constexpr double lane_radius = (outer_radius + inner_radius) / 2;  // px: the middle of the lane on a bend
constexpr double bend_length = std::numbers::pi * lane_radius;
constexpr double straight_length = 2 * straight_half;
constexpr double lap = 2 * straight_length + 2 * bend_length;
constexpr Vec2 top_bend{track_centre.x, track_centre.y - straight_half};
constexpr Vec2 bottom_bend{track_centre.x, track_centre.y + straight_half};
constexpr Vec2 finger{450, 1300};  // anywhere works; below the track's middle, clear of the top buttons

/// Px along the lane's middle, counter-clockwise from the middle of the right-hand straight, of the point
/// nearest to `p`.
double lane_distance(Vec2 p) {
    const double dy = p.y - track_centre.y;
    if (std::abs(dy) <= straight_half) {
        if (p.x >= track_centre.x) return std::fmod(-dy + lap, lap);
        return straight_half + bend_length + straight_half + dy;
    }
    if (dy < 0) {
        const double a = wrap_degrees(point_direction(top_bend, p));  // 0 on the right .. 180 on the left
        const double along = (a > 270 ? 0 : std::min(a, 180.0)) / 180 * bend_length;
        return straight_half + along;
    }
    const double a = wrap_degrees(point_direction(bottom_bend, p));  // 180 on the left .. 360 on the right
    const double along = (a < 90 ? 180 : std::max(a, 180.0) - 180) / 180 * bend_length;
    return straight_half + bend_length + straight_length + along;
}

/// The point of the lane's middle at `s` px along it.
Vec2 lane_point(double s) {
    s = std::fmod(std::fmod(s, lap) + lap, lap);
    if (s < straight_half) return {track_centre.x + lane_radius, track_centre.y - s};
    s -= straight_half;
    if (s < bend_length) return top_bend + lengthdir(lane_radius, s / bend_length * 180);
    s -= bend_length;
    if (s < straight_length) return {track_centre.x - lane_radius, top_bend.y + s};
    s -= straight_length;
    if (s < bend_length) return bottom_bend + lengthdir(lane_radius, 180 + s / bend_length * 180);
    s -= bend_length;
    return {track_centre.x + lane_radius, bottom_bend.y - s};
}

class TurnLeftBot final : public Bot {
public:
    explicit TurnLeftBot(std::uint64_t seed) : rng_(seed) {
        look_ahead_ = rng_.real(150, 190);
        anticipation_ = rng_.real(5, 7);
    }

    std::vector<InputEvent> act(World& world) override {
        obj_car_left* car = world.first<obj_car_left>();
        if (!car) return hold(false);
        if (!started_) {
            started_ = true;
            return {{.kind = InputEvent::Kind::touch_down, .position = finger},
                    {.kind = InputEvent::Kind::touch_up, .position = finger}};
        }
        const double heading = car->angle;
        const double yaw = angle_difference(heading, last_heading_);  // degrees per step, left positive
        last_heading_ = heading;
        const Vec2 target = lane_point(lane_distance(car->position()) + look_ahead_);
        const double wanted = point_direction(car->position(), target);
        return hold(angle_difference(wanted, heading + yaw * anticipation_) > 0);
    }

private:
    std::vector<InputEvent> hold(bool on) {
        if (on == holding_) return {};
        holding_ = on;
        return {{.kind = on ? InputEvent::Kind::touch_down : InputEvent::Kind::touch_up, .position = finger}};
    }

    Rng rng_;
    double look_ahead_;    // px along the lane
    double anticipation_;  // steps of the present turn counted in ahead of time
    double last_heading_ = car_start_heading;
    bool started_ = false;
    bool holding_ = false;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<TurnLeftBot>(seed); }

}  // namespace vexo::games::turn_left
