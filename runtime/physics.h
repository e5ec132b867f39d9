#pragma once
// The physics world of a room, in pixels, pixels per step and degrees. The engine behind it is private
// to the runtime's physics sources.
//
// Units. Positions and fixture geometry are room px (y down). Linear speeds are px per step. Rotations
// are degrees growing clockwise on the screen, so an instance's angle is minus its body's rotation.
// Angular speeds are degrees per second, clockwise. Densities, impulses, forces and torques are in the
// world's own units (kg/m^2, N s, N, N m) at the world's pixel scale. A step lasts 1 / room speed seconds,
// split evenly into the world's updates.
//
// Speed limit. A body moves at most 2 m per update: 20, 64 and 200 px at 0.1, 1/32 and 0.01 m per px,
// times the updates per step. Choose the scale (or more updates) so that the fastest body stays below it.
//
// Collisions. Two bodies collide only if the class of one declares a Contact of the other's class; with
// a handler the contact also runs it, once per pair of instances per step, on both sides, for as long as
// they touch. Fixtures of one nonzero collision group always collide (positive) or never (negative).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "runtime/color.h"
#include "runtime/draw.h"
#include "runtime/geometry.h"
#include "runtime/instance.h"
#include "runtime/room.h"

namespace vexo {

class World;
class PhysicsWorld;
struct BodyCore;
struct JointCore;
class Joint;
class Body;
struct RevoluteDef;
struct WheelDef;
struct PrismaticDef;

enum class BodyType : std::uint8_t {
    fixed,      // never moves by itself; only teleports move it
    kinematic,  // moves by its velocity, pushed by nothing
    dynamic,
};

struct BodyDef {
    BodyType type = BodyType::dynamic;
    bool fixed_rotation = false;
    bool bullet = false;  // continuous collision against other moving bodies
    bool active = true;   // an inactive body neither moves nor collides until activated
    bool awake = true;
    double linear_damping = 0;  // per second
    double angular_damping = 0;
};

struct FixtureDef {
    double density = 1;  // kg/m^2; fixtures without area (edges, chains) have no mass
    double friction = 0.2;
    double restitution = 0;
    /// px per step: a contact that closes slower than this does not bounce, so that a body can come to
    /// rest. Two fixtures meet at the lower of theirs; 0 keeps the engine's 1 m/s.
    double bounce_threshold = 0;
    bool sensor = false;  // reports contacts, pushes nothing
    int group = 0;        // collision group; 0 for none
};

/// A fixture of a body, for removing it or changing it later. `none` names no fixture.
enum class FixtureId : std::uint32_t { none = 0 };

/// Where two bodies touch, during their contact handlers. Sensors have no points.
struct ContactPoints {
    int count = 0;
    Vec2 points[2];  // room px
    Vec2 normal;     // unit, from the handler's own body toward the other
};

/// The physics body of an instance, declared as a member: `Body body{*this};`, then `body.create(...)` and
/// fixtures, in the creation handler or later. The instance's x, y and angle follow the body after every
/// update; moving the instance (or setting its angle) between updates teleports the body there. A switched-
/// off instance switches its body off too. The body ends with its instance, or with its room's world (a
/// persistent instance then moves by plain motion until it makes a new body).
class Body final : public Part {
public:
    explicit Body(Instance& owner);
    ~Body() override;

    /// Makes the body at the owner's position and angle, in the room's physics world (one with default
    /// settings is made if the room has none). Making it again replaces the old body, its fixtures and
    /// joints.
    void create(const BodyDef& def = {});
    /// Removes the body, its fixtures and its joints; the instance moves by plain motion again.
    void destroy();
    bool created() const;
    PhysicsWorld* physics() const;

    // Fixtures: geometry in px in the body's own frame, relative to its origin. Each returns `none`, and
    // adds nothing, when the shape cannot be made (too few points, no area, not on a body).
    FixtureId add_circle(double radius, const FixtureDef& def = {}, Vec2 centre = {});
    FixtureId add_box(Vec2 half_size, const FixtureDef& def = {}, Vec2 centre = {}, double rotation = 0);
    /// The convex hull of the points, welded and cut down to at most 8 corners.
    FixtureId add_polygon(std::span<const Vec2> points, const FixtureDef& def = {});
    FixtureId add_edge(Vec2 a, Vec2 b, const FixtureDef& def = {});
    /// A chain blocks from one side only: the left of its direction of travel on screen, so a loop drawn
    /// clockwise on screen blocks from outside. Points closer than the engine allows are dropped.
    FixtureId add_chain(std::span<const Vec2> points, bool closed, const FixtureDef& def = {});
    void remove_fixture(FixtureId fixture);
    void remove_fixtures();
    int fixture_count() const;
    void set_friction(FixtureId fixture, double friction);
    /// Every fixture of the body.
    void set_friction(double friction);

    // Place and motion.
    Vec2 position() const;
    double rotation() const;  // degrees, clockwise
    void set_position(Vec2 p);
    void set_rotation(double degrees);
    Vec2 velocity() const;  // px per step
    void set_velocity(Vec2 v);
    double angular_velocity() const;  // degrees per second, clockwise
    void set_angular_velocity(double degrees_per_second);
    double mass() const;  // kg

    /// At a point of the room (px), in world units.
    void apply_impulse(Vec2 at, Vec2 impulse);
    void apply_force(Vec2 at, Vec2 force);
    /// At a point of the body's own frame (px), along a direction of its own frame.
    void apply_local_impulse(Vec2 at, Vec2 impulse);
    void apply_local_force(Vec2 at, Vec2 force);
    void apply_torque(double torque);  // positive turns clockwise

    BodyType type() const;
    void set_type(BodyType type);
    bool active() const;
    void set_active(bool on);
    bool awake() const;
    void set_awake(bool on);
    bool bullet() const;
    bool fixed_rotation() const;
    void set_fixed_rotation(bool on);

    /// The contact whose handler is running now; empty outside contact handlers.
    const ContactPoints& contact() const;

    /// The outlines of the body's fixtures, in room px.
    void draw_outline(Draw& d, Color color, double width = 1, double alpha = 1) const;

    void on_owner_gone() override { destroy(); }

private:
    friend class PhysicsWorld;
    friend Joint join_revolute(Body&, Body&, const RevoluteDef&);
    friend Joint join_wheel(Body&, Body&, const WheelDef&);
    friend Joint join_prismatic(Body&, Body&, const PrismaticDef&);
    std::unique_ptr<BodyCore> core_;
};

struct RevoluteDef {
    Vec2 anchor;  // room px
    bool collide_connected = false;
    bool limits = false;
    double lower = 0, upper = 0;  // degrees, clockwise, relative to the angle at joining
    bool motor = false;
    double motor_speed = 0;  // degrees per second, clockwise
    double max_motor_torque = 0;
};

struct WheelDef {
    Vec2 anchor;      // room px
    Vec2 axis{0, 1};  // the direction the second body slides along, in the room at joining
    bool collide_connected = false;
    bool motor = false;
    double motor_speed = 0;  // degrees per second, clockwise
    double max_motor_torque = 0;
    double frequency = 0;  // Hz of the spring along the axis; 0 for none: the body slides freely
    double damping = 0;    // damping ratio of the spring
};

struct PrismaticDef {
    Vec2 anchor;      // room px
    Vec2 axis{1, 0};  // in the room at joining
    bool collide_connected = false;
    bool limits = false;
    double lower = 0, upper = 0;  // px along the axis
    bool motor = false;
    double motor_speed = 0;  // px per step
    double max_motor_force = 0;
};

/// A handle to a joint that knows when it is gone: destroyed, one of its bodies destroyed, or its world
/// ended. Every call on a gone joint does nothing.
class Joint {
public:
    Joint() = default;
    bool alive() const { return !core_.expired(); }
    explicit operator bool() const { return alive(); }
    void destroy();

    void set_motor_speed(double speed);  // degrees per second (revolute, wheel); px per step (prismatic)
    /// A wheel joint's spring.
    void set_spring(double frequency_hz, double damping_ratio);
    double spring_frequency() const;
    double angle() const;  // degrees, clockwise, of the second body against the first

private:
    friend class PhysicsWorld;
    friend Joint join_revolute(Body&, Body&, const RevoluteDef&);
    friend Joint join_wheel(Body&, Body&, const WheelDef&);
    friend Joint join_prismatic(Body&, Body&, const PrismaticDef&);
    explicit Joint(std::weak_ptr<JointCore> core) : core_(std::move(core)) {}
    std::weak_ptr<JointCore> core_;
};

/// Joins two made bodies of one world; gives a gone handle otherwise.
Joint join_revolute(Body& a, Body& b, const RevoluteDef& def);
Joint join_wheel(Body& a, Body& b, const WheelDef& def);
Joint join_prismatic(Body& a, Body& b, const PrismaticDef& def);

class PhysicsWorld {
public:
    PhysicsWorld(World& world, const PhysicsSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsSettings& settings() const { return settings_; }
    double metres_per_px() const { return settings_.metres_per_px; }
    /// m/s^2, y down. Wakes every body when it changes; the same value again costs nothing.
    void set_gravity(Vec2 gravity);
    /// Remakes the world at a new scale, keeping every body's place, rotation and speed in px, its
    /// fixtures in px and its joints. The same value again costs nothing.
    void set_scale(double metres_per_px);
    void set_iterations(int velocity, int position);
    void set_updates_per_step(int updates);
    /// All of the above at once.
    void configure(const PhysicsSettings& settings);

    int body_count() const;
    int joint_count() const;

    /// The motion phase: every update of this step.
    void step();
    /// Runs the contact handlers of the contacts collected during the step's updates.
    void dispatch_contacts();

    /// The contact whose handler is running now, seen from the handler's owner.
    const ContactPoints& contact() const { return current_contact_; }

    struct Engine;

private:
    friend class Body;
    friend class Joint;
    friend Joint join_revolute(Body&, Body&, const RevoluteDef&);
    friend Joint join_wheel(Body&, Body&, const WheelDef&);
    friend Joint join_prismatic(Body&, Body&, const PrismaticDef&);

    World& world_;
    PhysicsSettings settings_;
    std::unique_ptr<Engine> engine_;
    ContactPoints current_contact_;
};

}  // namespace vexo
