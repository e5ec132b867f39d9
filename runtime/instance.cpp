/*
 * Implements the parts of an instance's life that it handles itself: registration of its parts,
 * timers and contacts, destruction, switching off, motion, animation and collision geometry.
 * Parts, timers and contacts put their address in the owner's lists when constructed and take it
 * out when destroyed, so the owner must outlive them. Timers store the step they fire at, which
 * set_active moves on after a pause. Shapes are worked out anew from the current position, scale
 * and angle at each query.
 */
#include "runtime/instance.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "runtime/shape.h"
#include "runtime/world.h"

namespace vexo {

// ---- Parts, timers and contacts register with their owner -------------------------------------------

// The world counts those of its instances (it adds a new instance's own when it takes it in).

Part::Part(Instance& owner) : owner_(owner) {
    // The order of registration is the order in which on_motion and on_owner_gone run. While the
    // instance's own members are being constructed world_ is still null, so the count below covers
    // parts made later.
    owner_.parts_.push_back(this);
    if (owner_.world_) ++owner_.world_->part_count_;
}
Part::~Part() {
    std::erase(owner_.parts_, this);
    if (owner_.world_) --owner_.world_->part_count_;
}

Timer::Timer(Instance& owner, std::function<void()> on_fire) : owner_(owner), on_fire_(std::move(on_fire)) {
    owner_.timers_.push_back(this);
    if (owner_.world_) ++owner_.world_->timer_count_;
}
Timer::~Timer() {
    std::erase(owner_.timers_, this);
    if (owner_.world_) --owner_.world_->timer_count_;
}

// A switched-off owner's timers count from the step it was switched off in, where they stand still.
void Timer::start(double steps) {
    // Rounds to whole steps and waits at least one: start(2.5) at step 100 fires at 103, and
    // start(0) at 101.
    const auto n = std::max<std::int64_t>(1, std::llround(steps));
    const std::int64_t now =
        !owner_.active_ ? owner_.switched_off_at_ : (owner_.world_ ? owner_.world_->step_count() : 0);
    fires_at_ = now + n;
}

std::int64_t Timer::remaining() const {
    // -1 marks a timer that is not running. For a switched-off owner the result stays constant,
    // because both terms of the subtraction stand still.
    if (!running()) return -1;
    const std::int64_t now =
        !owner_.active_ ? owner_.switched_off_at_ : (owner_.world_ ? owner_.world_->step_count() : 0);
    return fires_at_ - now;
}

ContactBase::ContactBase(Instance& owner) : owner_(owner) {
    owner_.contacts_.push_back(this);
    if (owner_.world_) ++owner_.world_->contact_count_;
}
ContactBase::~ContactBase() {
    std::erase(owner_.contacts_, this);
    if (owner_.world_) --owner_.world_->contact_count_;
}

// ---- Identity ----------------------------------------------------------------------------------------

std::string_view Instance::class_name() const {
    if (!class_name_.empty()) return class_name_;
    // Demangled once per class; the names outlive every world.
    static std::mutex lock;
    // Entries are never erased, and an unordered_map keeps its elements in place when it grows, so
    // the returned views stay valid after the lock is released.
    static std::unordered_map<std::type_index, std::string> names;
    const std::type_index type(typeid(*this));
    std::lock_guard guard(lock);
    auto it = names.find(type);
    if (it == names.end()) {
        int status = 0;
        // __cxa_demangle returns a malloc'd buffer, hence std::free. If it fails, the raw type
        // name is used.
        std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
        std::string name = status == 0 && d ? d.get() : type.name();
        if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
        it = names.emplace(type, std::move(name)).first;
    }
    // Asked from a base's constructor the type is not yet the instance's own: remember only a made one's.
    if (world_) class_name_ = it->second;
    return it->second;
}

// alive_ is cleared before the handler runs, so a destroy() called from on_destroy returns at once
// and dead_ is raised once. The parts let go after the handler, which can therefore still use
// them. The object itself is not freed here.
void Instance::destroy() {
    if (!alive_) return;
    alive_ = false;
    if (world_) ++world_->dead_;
    on_destroy();
    destroy_parts();
}

void Instance::destroy_parts() {
    // An on_owner_gone must not add or remove parts of this instance, as that would invalidate the
    // loop's iterator.
    for (Part* part : parts_) part->on_owner_gone();
}

void Instance::set_active(bool on) {
    // Needed for correct timers: a second switch-off would overwrite switched_off_at_, and a
    // second switch-on would shift the timers again.
    if (on == active_) return;
    active_ = on;
    // Timers stand still while their owner is switched off, and go on from where they were.
    const std::int64_t now = world_ ? world_->step_count() : 0;
    if (!on) {
        switched_off_at_ = now;
        return;
    }
    // A timer due at step 130, switched off at 110 and on again at 150, moves to 170 and still has
    // its 20 steps left.
    for (Timer* timer : timers_)
        if (timer->running()) timer->fires_at_ += now - switched_off_at_;
}

// These accessors dereference world_ unchecked, so they must not be called from an instance's
// constructor, where it is still null.
Input& Instance::input() const { return world_->input(); }
Audio& Instance::audio() const { return world_->audio(); }
Rng& Instance::rng() const { return world_->rng(); }
std::int64_t Instance::step_count() const { return world_->step_count(); }

// ---- Motion ------------------------------------------------------------------------------------------

void Instance::set_velocity(Vec2 v) {
    velocity_ = v;
    // A zero vector has no angle, so direction_ keeps its last value and a later set_speed sets
    // off the same way.
    if (v.x != 0 || v.y != 0) direction_ = point_direction({}, v);
}

void Instance::set_direction(double degrees) {
    direction_ = wrap_degrees(degrees);
    velocity_ = lengthdir(velocity_.length(), direction_);
}

void Instance::move_towards(Vec2 target, double step) {
    const Vec2 d = target - position();
    const double len = d.length();
    // Landing exactly on the target avoids overshooting, and for a step of zero or more it also
    // keeps a zero length out of the division. From 10 px away with step 4, the moves are 4, 4 and
    // 2.
    if (len <= step)
        set_position(target);
    else
        set_position(position() + d * (step / len));
}

void Instance::apply_plain_motion() {
    // Friction comes before gravity and scales the velocity, so the direction is kept. The clamp
    // stops it from reversing the motion: speed 0.3 with friction 0.5 gives 0.
    if (friction != 0) {
        const double s = speed();
        if (s > 0) velocity_ = velocity_ * (std::max(0.0, s - friction) / s);
    }
    if (gravity != 0) set_velocity(velocity_ + lengthdir(gravity, gravity_direction));
    x += velocity_.x;
    y += velocity_.y;
}

void Instance::advance_parts() {
    // Indexed with the size read again each time, because on_motion may add parts; the loop ends
    // as soon as one destroys the instance.
    for (std::size_t i = 0; i < parts_.size() && alive_; ++i) parts_[i]->on_motion();
}

namespace {

// Frames; a sum of decimal speeds drifts below the whole number it should reach (10 x 0.1 < 1).
constexpr double frame_tolerance = 1e-9;

}  // namespace

void Instance::advance_animation() {
    if (!sprite || sprite->frames <= 0) return;
    frame += frame_speed;
    const double n = sprite->frames;
    // Negative when the animation runs backwards: with 4 frames, frame -0.5 gives -1 lap and wraps
    // to 3.5.
    const double laps = std::floor(frame / n + frame_tolerance);
    if (laps != 0) {
        // The tolerance can count a lap slightly early, leaving a tiny negative remainder that the
        // clamp turns into 0. The frame is wrapped before the handler, which runs once even if
        // several laps passed.
        frame = std::max(0.0, frame - laps * n);
        on_animation_end();
    }
}

int Instance::frame_index() const {
    if (!sprite || sprite->frames <= 0) return 0;
    const int n = sprite->frames;
    // The % operator keeps the sign of its left side, so with 4 frames a frame of -1 gives -1 and
    // is lifted to 3 below.
    const int f = static_cast<int>(std::floor(frame + frame_tolerance)) % n;
    return f < 0 ? f + n : f;
}

void Instance::draw_self(Draw& d) const {
    if (sprite) d.sprite(*sprite, frame, position(), scale, angle, tint, alpha);
}

// ---- Shape -------------------------------------------------------------------------------------------

namespace {

Shape shape_of(const Instance& inst) {
    Shape s;
    const SpriteDef* m = inst.mask ? inst.mask : inst.sprite;
    if (!m || m->mask == MaskKind::none) return s;
    const Rotation turn = Rotation::of(inst.angle);
    // Origin and scale apply before the turn, so the picture turns about its origin. Unturned at x
    // 100, with origin x 4 and scale 2, a point at x 10 lands at 112.
    auto to_room = [&](Vec2 p) {
        const Vec2 local{(p.x - m->origin.x) * inst.scale.x, (p.y - m->origin.y) * inst.scale.y};
        return inst.position() + turn(local);
    };
    switch (m->mask) {
        case MaskKind::circle: {
            s.kind = Shape::Kind::circle;
            s.centre = to_room(m->circle_centre);
            // A circle stays a circle under uneven scale by taking the larger factor: radius 5 at
            // scale (2, -3) becomes 15.
            s.radius = m->circle_radius * std::max(std::abs(inst.scale.x), std::abs(inst.scale.y));
            break;
        }
        case MaskKind::polygon: {
            s.kind = Shape::Kind::polygon;
            // Points beyond the fixed capacity of Shape are dropped.
            s.count = std::min(m->polygon.size(), s.points.size());
            for (std::size_t i = 0; i < s.count; ++i) s.points[i] = to_room(m->polygon[i]);
            break;
        }
        case MaskKind::box: {
            // A box with neither width nor height stands for the whole picture. bbox repeats this
            // rule in its short path, so the two must change together.
            const Rect b = m->box.width() > 0 || m->box.height() > 0 ? m->box : Rect::from_size({}, m->size);
            s.kind = Shape::Kind::polygon;
            s.count = 4;
            s.points[0] = to_room({b.left, b.top});
            s.points[1] = to_room({b.right, b.top});
            s.points[2] = to_room({b.right, b.bottom});
            s.points[3] = to_room({b.left, b.bottom});
            break;
        }
        case MaskKind::none:
            break;
    }
    return s;
}

}  // namespace

Shape Instance::shape() const { return shape_of(*this); }

bool Instance::has_shape() const {
    const SpriteDef* m = mask ? mask : sprite;
    return m && m->mask != MaskKind::none;
}

Rect Instance::bbox() const {
    // Without a shape the box is empty and lies at the instance's position.
    if (!has_shape()) return Rect{x, y, x, y};
    const SpriteDef& m = mask ? *mask : *sprite;
    if (m.mask == MaskKind::box && angle == 0) {
        // The common case, without building the shape: an unturned box.
        const Rect b = m.box.width() > 0 || m.box.height() > 0 ? m.box : Rect::from_size({}, m.size);
        const double x0 = x + (b.left - m.origin.x) * scale.x, x1 = x + (b.right - m.origin.x) * scale.x;
        const double y0 = y + (b.top - m.origin.y) * scale.y, y1 = y + (b.bottom - m.origin.y) * scale.y;
        // A negative scale swaps the edges: at x 50 and scale -1, with origin 0, a box from 0 to
        // 10 gives 50 and 40, sorted here to 40 and 50.
        return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    }
    return shape_of(*this).bounds();
}

bool Instance::contains_point(Vec2 p) const { return has_shape() && shape_of(*this).contains(p); }

// Purely geometric: neither alive_ nor active_ is looked at, so callers must filter on those
// themselves.
bool Instance::overlaps(const Instance& other) const {
    if (!has_shape() || !other.has_shape()) return false;
    return shapes_overlap(shape_of(*this), shape_of(other));
}

}  // namespace vexo
