#pragma once
// Paths: lines through points in room px, made of straight segments or of a smooth curve through every
// point, open or closed, and the part that walks an instance along one.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/instance.h"

namespace vexo {

struct PathPoint {
    Vec2 at;           // room px, or px from the start for a path followed relative to its instance
    double speed = 1;  // factor of the follower's speed near this point
};

enum class PathCurve : std::uint8_t { straight, smooth };

/// A path asset: a constexpr table of points and how they are joined.
struct PathDef {
    std::string_view name;
    std::span<const PathPoint> points;
    PathCurve curve = PathCurve::straight;
    bool closed = false;
};

class Path {
public:
    Path() = default;
    explicit Path(std::span<const PathPoint> points, PathCurve curve = PathCurve::straight,
                  bool closed = false);
    explicit Path(const PathDef& def) : Path(def.points, def.curve, def.closed) {}
    /// Through plain points, each at the normal speed.
    static Path through(std::span<const Vec2> points, PathCurve curve = PathCurve::straight,
                        bool closed = false);

    void add_point(Vec2 at, double speed = 1);
    void clear();
    void set_curve(PathCurve curve);

    PathCurve curve() const { return curve_; }
    bool closed() const { return closed_; }
    std::size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    std::span<const PathPoint> points() const { return points_; }

    /// px along the whole line, the closing segment included.
    double length() const { return samples_.empty() ? 0 : samples_.back().distance; }
    /// The point at a fraction of the length: clamped into 0..1 on an open path, wrapped on a closed one.
    /// An empty path answers (0, 0); a path of one point, that point.
    Vec2 point_at(double fraction) const;
    /// The point `px` along the line from its start, clamped to its ends (wrapped when closed).
    Vec2 point_at_distance(double px) const;
    /// The speed factor at a fraction of the length, blended between the points' factors.
    double speed_at(double fraction) const;

private:
    struct Sample {
        Vec2 at;
        double speed;
        double distance;  // px from the start
    };
    void rebuild();
    const Sample* lookup(double px, double& blend) const;
    double wrap_fraction(double fraction) const;

    std::vector<PathPoint> points_;
    PathCurve curve_ = PathCurve::straight;
    bool closed_ = false;
    std::vector<Sample> samples_;  // the line as a polyline, fine enough for a smooth curve
};

/// What a follower does on reaching the end of its path (the start, when running backward).
enum class PathEnd : std::uint8_t {
    stop,         // stays at the end and stops following
    restart,      // jumps back to the start and goes on
    continue_on,  // goes on from where it is, the path moved so that its start lies at its end
    reverse,      // turns round and runs back
};

/// Walks its instance along a path in the motion phase, after plain motion. A rule that moves the
/// instance while it follows moves the rest of the path with it.
class PathFollower final : public Part {
public:
    explicit PathFollower(Instance& owner) : Part(owner) {}

    /// Starts at the path's start, `speed` px per step (negative runs backward from the end). Relative:
    /// the path's start is put where the instance stands; otherwise the instance goes to the path's start.
    void start(Path path, double px_per_step, PathEnd end_action = PathEnd::stop, bool relative = true);
    void start(const PathDef& def, double px_per_step, PathEnd end_action = PathEnd::stop,
               bool relative = true) {
        start(Path(def), px_per_step, end_action, relative);
    }
    void stop() { running_ = false; }
    bool running() const { return running_; }

    const Path& path() const { return path_; }
    /// Fraction of the path's length reached, 0..1.
    double position() const { return position_; }
    /// Puts the instance at a fraction of the path straight away.
    void set_position(double fraction);
    /// Where the path's coordinates (0, 0) lie in the room.
    Vec2 origin() const { return origin_; }

    double speed = 0;  // px per step
    PathEnd at_end = PathEnd::stop;

    void on_motion() override;
    void on_owner_gone() override { running_ = false; }

private:
    void place();

    Path path_;
    Vec2 origin_;
    Vec2 placed_;  // where the follower last put its instance
    double position_ = 0;
    bool running_ = false;
};

}  // namespace vexo
