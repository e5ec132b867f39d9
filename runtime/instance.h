#pragma once
// An instance: one object of a room, with its picture, its motion, its timers and its handlers.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/assets.h"
#include "runtime/color.h"
#include "runtime/draw.h"
#include "runtime/geometry.h"
#include "runtime/input.h"
#include "runtime/ref.h"
#include "runtime/shape.h"
#include "runtime/timer.h"

namespace vexo {

class Audio;
class Body;
class Instance;
class Rng;
class World;
struct AsyncEvent;

/// A declaration that instances of one class touch instances of another. It makes the two collide in
/// the physics world too; without a handler it only does that.
class ContactBase {
public:
    ContactBase(Instance& owner);
    ContactBase(const ContactBase&) = delete;
    ContactBase& operator=(const ContactBase&) = delete;
    virtual ~ContactBase();

    virtual bool matches(const Instance& other) const = 0;
    virtual void touch(Instance& other) = 0;
    virtual bool has_handler() const = 0;

protected:
    Instance& owner_;
};

/// Something an instance carries that takes part in its motion or must go with it: a body, a path.
/// Declared as a member of the instance.
class Part {
public:
    explicit Part(Instance& owner);
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    virtual ~Part();

    /// The motion phase, after plain motion.
    virtual void on_motion() {}
    /// The instance was destroyed or its room ended: let go of what the part holds in the world.
    virtual void on_owner_gone() {}
    Instance& owner() const { return owner_; }

protected:
    Instance& owner_;
};

template <class T>
class Contact final : public ContactBase {
public:
    explicit Contact(Instance& owner, std::function<void(T&)> on_touch = {})
        : ContactBase(owner), on_touch_(std::move(on_touch)) {}
    bool matches(const Instance& other) const override;
    void touch(Instance& other) override {
        if (on_touch_) on_touch_(static_cast<T&>(other));
    }
    bool has_handler() const override { return static_cast<bool>(on_touch_); }

private:
    std::function<void(T&)> on_touch_;
};

class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    virtual ~Instance() = default;

    // Handlers, in the order a step runs them. Each is empty unless a class gives it a body.
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_async(const AsyncEvent&) {}
    virtual void on_begin_step() {}
    virtual void on_key_press(Key) {}
    virtual void on_key_release(Key) {}
    /// A touch started or ended on this instance's picture.
    virtual void on_press(int /*touch*/) {}
    virtual void on_release(int /*touch*/) {}
    /// A touch started or ended anywhere.
    virtual void on_press_anywhere(int /*touch*/) {}
    virtual void on_release_anywhere(int /*touch*/) {}
    virtual void on_wheel(int /*direction*/) {}
    virtual void on_step() {}
    virtual void on_path_end() {}
    virtual void on_outside_room() {}
    virtual void on_end_step() {}
    virtual void on_animation_end() {}
    /// Room space, by depth.
    virtual void on_draw(Draw& d) { draw_self(d); }
    /// After every instance's room-space drawing.
    virtual void on_draw_late(Draw&) {}
    /// The screen layer; call d.screen_layer() to state its size if it is not 900 x 1600.
    virtual void on_draw_screen(Draw&) {}
    virtual void on_room_end() {}

    // Identity.
    InstanceId id() const { return id_; }
    std::string_view class_name() const;
    World& world() const { return *world_; }
    bool alive() const { return alive_; }
    /// Runs the destruction handler once and hides the instance from every later test and contact.
    void destroy();

    // Place and motion. Speed and direction are views of one velocity; the direction survives a stop.
    double x = 0, y = 0;
    double xstart = 0, ystart = 0;
    double xprevious = 0, yprevious = 0;
    double gravity = 0;              // px per step per step
    double gravity_direction = 270;  // degrees; 270 is down
    double friction = 0;             // px per step taken off the speed each step

    Vec2 position() const { return {x, y}; }
    void set_position(Vec2 p) { x = p.x, y = p.y; }
    Vec2 velocity() const { return velocity_; }
    void set_velocity(Vec2 v);
    double hspeed() const { return velocity_.x; }
    double vspeed() const { return velocity_.y; }
    void set_hspeed(double v) { set_velocity({v, velocity_.y}); }
    void set_vspeed(double v) { set_velocity({velocity_.x, v}); }
    double speed() const { return velocity_.length(); }
    double direction() const { return direction_; }
    void set_speed(double s) { velocity_ = lengthdir(s, direction_); }
    void set_direction(double degrees);
    void motion_set(double degrees, double speed) { set_direction(degrees), set_speed(speed); }
    void motion_add(double degrees, double speed) { set_velocity(velocity_ + lengthdir(speed, degrees)); }
    /// Moves straight toward a point by at most `step` px.
    void move_towards(Vec2 target, double step);

    // Picture.
    const SpriteDef* sprite = nullptr;
    const SpriteDef* mask = nullptr;  // collision shape; the sprite's own when null
    double frame = 0;                 // image index
    double frame_speed = 1;           // frames per step
    Vec2 scale{1, 1};
    double angle = 0;  // degrees counter-clockwise
    Color tint = colors::white;
    double alpha = 1;
    bool visible = true;
    int depth = 0;  // lower draws later, in front
    bool persistent = false;
    bool solid = false;

    void draw_self(Draw& d) const;
    int frame_index() const;

    // Collision shape in room px.
    bool has_shape() const;
    Shape shape() const;
    Rect bbox() const;
    bool contains_point(Vec2 p) const;
    bool overlaps(const Instance& other) const;

    bool active() const { return active_; }
    /// Switches this instance off, as a region switch does; a region switch brings it back.
    void deactivate() { set_active(false); }
    Body* body() const { return body_; }

    // The world's services, for handlers.
    Input& input() const;
    Audio& audio() const;
    Rng& rng() const;
    std::int64_t step_count() const;

protected:
    template <class T>
    friend class Ref;

private:
    friend class World;
    void set_active(bool on);
    void destroy_parts();
    void apply_plain_motion();
    void advance_parts();
    void advance_animation();

    friend class Timer;
    friend class ContactBase;
    friend class Part;
    friend class Body;
    friend class PhysicsWorld;

    World* world_ = nullptr;
    InstanceId id_;
    std::uint64_t serial_ = 0;  // creation order
    bool alive_ = true;
    bool active_ = true;
    std::uint64_t born_in_phase_ = 0;  // the world's phase count when it was made; 0 outside a step
    bool outside_ = false;
    std::int64_t switched_off_at_ = 0;  // the step it was last switched off in
    std::uint16_t handlers_ = 0xffff;   // the handlers its class gives a body, as the world reads them
    Vec2 velocity_;
    double direction_ = 0;
    std::vector<Timer*> timers_;
    std::vector<ContactBase*> contacts_;
    std::vector<Part*> parts_;
    Body* body_ = nullptr;                 // set by the body part, if any
    mutable std::string_view class_name_;  // looked up on first use: a name search walks every instance
};

template <class T>
bool Contact<T>::matches(const Instance& other) const {
    return dynamic_cast<const T*>(&other) != nullptr;
}

template <class T>
Ref<T>::Ref(T& target) : world_(&target.world()), id_(target.id()) {}

}  // namespace vexo
