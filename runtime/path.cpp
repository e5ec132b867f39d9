/*
 * Turns a list of points into a polyline whose samples carry their distance from the start, and
 * walks an instance along it. Changing the points or the curve rebuilds the samples; position and
 * speed queries then search them by distance, so equal fractions cover equal lengths however
 * unevenly the points lie. The follower keeps its progress as a fraction of the length and adds an
 * origin to the path's coordinates. Starting comes first, then one motion call per step advances
 * the fraction, handles the path's end and places the instance.
 */
#include "runtime/path.h"

#include <algorithm>
#include <cmath>

namespace vexo {

namespace {

constexpr int samples_per_curve = 16;  // polyline pieces per span of a smooth path

/// The curve through p1 and p2 that also passes through its neighbours p0 and p3 (Catmull-Rom), at t.
Vec2 through_four(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t) {
    // From t 0 to 1 the result runs from p1 to p2; p0 and p3 only bend it, the slope at p1 being
    // half of p2 - p0.
    const double t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5;
}

}  // namespace

Path::Path(std::span<const PathPoint> points, PathCurve curve, bool closed)
    : points_(points.begin(), points.end()), curve_(curve), closed_(closed) {
    rebuild();
}

Path Path::through(std::span<const Vec2> points, PathCurve curve, bool closed) {
    Path p;
    p.curve_ = curve;
    p.closed_ = closed;
    // Filling the list directly leaves a single rebuild for the end, where add_point would rebuild
    // for each point.
    for (Vec2 v : points) p.points_.push_back({v, 1});
    p.rebuild();
    return p;
}

void Path::add_point(Vec2 at, double speed) {
    points_.push_back({at, speed});
    rebuild();
}

void Path::clear() {
    points_.clear();
    samples_.clear();
}

void Path::set_curve(PathCurve curve) {
    curve_ = curve;
    rebuild();
}

void Path::rebuild() {
    samples_.clear();
    const std::size_t n = points_.size();
    if (n == 0) return;
    auto push = [this](Vec2 at, double speed) {
        // Distances never decrease, which the binary search in lookup relies on.
        const double d =
            samples_.empty() ? 0 : samples_.back().distance + point_distance(samples_.back().at, at);
        samples_.push_back({at, speed, d});
    };
    push(points_[0].at, points_[0].speed);
    if (n == 1) return;
    // A closed path has one more span, from the last point back to the first: 4 points give 4
    // spans, or 3 when open.
    const std::size_t spans = closed_ ? n : n - 1;
    // Neighbours beyond the ends wrap round on a closed path (-1 is the last point) and repeat the
    // end point on an open one.
    auto at = [&](std::ptrdiff_t i) -> const PathPoint& {
        const auto m = static_cast<std::ptrdiff_t>(n);
        if (closed_) return points_[static_cast<std::size_t>(((i % m) + m) % m)];
        return points_[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, m - 1))];
    };
    for (std::size_t s = 0; s < spans; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const PathPoint& a = at(i);
        const PathPoint& b = at(i + 1);
        if (curve_ == PathCurve::straight) {
            push(b.at, b.speed);
            continue;
        }
        const Vec2 before = at(i - 1).at, after = at(i + 2).at;
        for (int k = 1; k <= samples_per_curve; ++k) {
            const double t = static_cast<double>(k) / samples_per_curve;
            // The last sample takes the point itself, so rounding in the curve cannot shift it.
            push(k == samples_per_curve ? b.at : through_four(before, a.at, b.at, after, t),
                 lerp(a.speed, b.speed, t));
        }
    }
}

double Path::wrap_fraction(double fraction) const {
    if (!closed_) return std::clamp(fraction, 0.0, 1.0);
    // Exactly 1 stays 1 and means the end of the closing span; beyond that, 1.25 becomes 0.25 and
    // -0.25 becomes 0.75.
    if (fraction >= 0 && fraction <= 1) return fraction;
    const double f = fraction - std::floor(fraction);
    return f;
}

const Path::Sample* Path::lookup(double px, double& blend) const {
    // The sample that starts the piece holding `px`; `blend` is how far along that piece it lies.
    blend = 0;
    if (samples_.size() < 2) return samples_.empty() ? nullptr : &samples_.front();
    // With samples at 0, 10 and 30 px, 15 px yields the sample at 10 and a blend of 0.25.
    auto it = std::upper_bound(samples_.begin(), samples_.end(), px,
                               [](double d, const Sample& s) { return d < s.distance; });
    if (it == samples_.begin()) return &samples_.front();
    if (it == samples_.end()) {
        blend = 1;
        // The last but one sample with a full blend leaves callers a following sample to read.
        return &samples_[samples_.size() - 2];
    }
    const Sample& a = *(it - 1);
    const double piece = it->distance - a.distance;
    blend = piece > 0 ? (px - a.distance) / piece : 0;
    return &a;
}

Vec2 Path::point_at(double fraction) const { return point_at_distance(wrap_fraction(fraction) * length()); }

Vec2 Path::point_at_distance(double px) const {
    if (samples_.empty()) return {};
    const double len = length();
    if (len <= 0) return samples_.front().at;
    px = closed_ ? len * wrap_fraction(px / len) : std::clamp(px, 0.0, len);
    double blend = 0;
    const Sample* a = lookup(px, blend);
    if (a == &samples_.back()) return a->at;
    const Sample& b = *(a + 1);
    return a->at + (b.at - a->at) * blend;
}

double Path::speed_at(double fraction) const {
    if (samples_.empty()) return 1;
    const double len = length();
    if (len <= 0) return samples_.front().speed;
    double blend = 0;
    const Sample* a = lookup(wrap_fraction(fraction) * len, blend);
    if (a == &samples_.back()) return a->speed;
    return lerp(a->speed, (a + 1)->speed, blend);
}

// ---- Following -------------------------------------------------------------------------------------

void PathFollower::start(Path path, double px_per_step, PathEnd end_action, bool relative) {
    path_ = std::move(path);
    speed = px_per_step;
    at_end = end_action;
    position_ = speed < 0 ? 1 : 0;
    running_ = true;
    // A relative start leaves the instance in place; running backward, it is the path's end that
    // lies there.
    origin_ = relative ? owner_.position() - path_.point_at(position_) : Vec2{};
    place();
}

void PathFollower::set_position(double fraction) {
    position_ = std::clamp(fraction, 0.0, 1.0);
    place();
}

void PathFollower::place() {
    owner_.set_position(origin_ + path_.point_at(position_));
    // Read back after placing, so that on_motion can tell how far something else has moved the
    // instance since.
    placed_ = owner_.position();
}

void PathFollower::on_motion() {
    if (!running_) return;
    // This must come before place, which would otherwise overwrite that outside movement.
    origin_ += owner_.position() - placed_;
    const double len = path_.length();
    const bool forward = speed >= 0;
    double next = position_;
    // Pixels become a fraction of the length: speed 4 with factor 0.5 on 200 px adds 0.01. A path
    // without length counts as finished on the first step.
    if (len > 0)
        next += speed * path_.speed_at(position_) / len;
    else
        next = forward ? 1 : 0;
    // Progress in the direction of travel: it reaches 1 at the end that this run is heading for.
    const double progress = forward ? next : 1 - next;
    if (progress < 1) {
        position_ = next;
        place();
        return;
    }
    // A long step may pass the end several times; from 0.9, a step of 0.25 gives one lap and a
    // rest of 0.15, so restart lands on 0.15 and reverse on 0.85.
    const double laps = std::floor(progress);
    const double rest = progress - laps;
    double reached = 1;
    switch (at_end) {
        case PathEnd::stop:
            running_ = false;
            break;
        case PathEnd::restart:
            reached = rest;
            break;
        case PathEnd::continue_on: {
            const Vec2 span = path_.point_at(1) - path_.point_at(0);
            origin_ += span * (forward ? laps : -laps);
            reached = rest;
            break;
        }
        case PathEnd::reverse: {
            // An even number of laps ends in the original direction, so only an odd number flips
            // the speed.
            const bool turned = std::fmod(laps, 2.0) != 0;
            if (turned) speed = -speed;
            reached = turned ? 1 - rest : rest;
            break;
        }
    }
    // Uses the direction from before any turn, since reached was measured along it.
    position_ = forward ? reached : 1 - reached;
    place();
    // Called last, once per step however many laps passed, when position and speed are already
    // settled.
    owner_.on_path_end();
}

}  // namespace vexo
