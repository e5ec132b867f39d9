/*
 * Ties game instances to Box2D bodies: pixels and degrees go in, the engine works in metres and
 * radians, and the results are written back to the instances. Body and Joint wrap engine objects
 * and keep enough of their definitions in BodyCore and JointCore for Engine::rebuild to remake the
 * whole engine world at another scale. PhysicsWorld::step brings in teleports, runs the updates,
 * copies the motion out and gathers contacts, and dispatch_contacts then runs the instances'
 * handlers. Contacts are queued, not handled in the engine's callbacks, because Box2D locks its
 * world while stepping and a handler may create or destroy bodies.
 */
#include "runtime/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "runtime/world.h"

namespace vexo {

namespace {

// Picks the branch in Engine::build, and with it which fields of a FixtureRecord are read.
enum class ShapeKind : std::uint8_t { circle, box, polygon, edge, chain };
// Tells the concrete engine class behind JointCore::joint; the static_casts in Joint and
// rebuild_joint rely on it matching the def the joint was made from.
enum class JointKind : std::uint8_t { revolute, wheel, prismatic };

// Pair flags of two classes, worked out once per pair of classes.
constexpr std::uint8_t pair_known = 1;
// Set when either instance declares a contact that matches the other; one side is enough.
constexpr std::uint8_t pair_collide = 2;
// Set on top of pair_collide when such a contact also has a handler. Pairs without it still
// collide, but record skips them.
constexpr std::uint8_t pair_notify = 4;

// Points of a chain closer than this (m) are welded: the engine aborts under its linear slop.
constexpr double chain_weld = 1.5 * b2_linearSlop;
// The smallest half-extent (m) of a box, and the smallest area (m^2) of a polygon, that the engine takes.
constexpr double min_half_extent = b2_linearSlop;
// At a slop of 0.005 m this is 0.000025 m^2.
constexpr double min_polygon_area = b2_linearSlop * b2_linearSlop;

// Scale is metres per pixel for places and 1 for values already in engine units, such as forces
// and directions: 40 px at 0.1 gives 4 m. The y axis is not flipped, so with y pointing down a
// positive engine angle turns clockwise on screen.
b2Vec2 to_b2(Vec2 v, double scale) {
    return {static_cast<float>(v.x * scale), static_cast<float>(v.y * scale)};
}
// Divides by the same scale to_b2 multiplies by, so 4 m at 0.1 comes back as 40 px.
Vec2 from_b2(b2Vec2 v, double scale) { return {v.x / scale, v.y / scale}; }
// The engine aborts on what a non-finite number does to it; such input is ignored.
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(double v) { return std::isfinite(v); }

/// The convex hull, counter-clockwise in the engine's frame, of points in metres; empty when it has no
/// area worth the name. Near points are welded, flat corners dropped and the hull cut down to the
/// engine's 8 corners by dropping the corner that adds least area.
std::vector<Vec2> valid_hull(const std::vector<Vec2>& pts) {
    // The first of a cluster of near points is the one kept, so the input order can decide which
    // corner survives.
    std::vector<Vec2> welded;
    for (Vec2 p : pts) {
        bool near = false;
        for (Vec2 q : welded) near |= (p - q).length_squared() < b2_linearSlop * b2_linearSlop;
        // A NaN point compares as not near to anything, so it has to be turned away by its own
        // test.
        if (!near && std::isfinite(p.x) && std::isfinite(p.y)) welded.push_back(p);
    }
    if (welded.size() < 3) return {};
    // The chain below needs the points from left to right, with ties in x broken by y.
    std::sort(welded.begin(), welded.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain.
    std::vector<Vec2> hull(2 * welded.size());
    // k is the number of corners on the hull so far; slots past it hold leftovers until the
    // resize.
    std::size_t k = 0;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a - o).cross(b - o); };
    for (Vec2 p : welded) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        // The loop above has popped corners that turn clockwise or lie on a straight line, so the
        // corners kept turn counter-clockwise.
        hull[k++] = p;
    }
    // The second half runs back from the point before the rightmost one. t keeps it from popping
    // the finished first half.
    for (std::size_t i = welded.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // The way back ends on the starting point, so the last entry repeats the first and is cut off.
    hull.resize(k > 0 ? k - 1 : 0);
    // Drop corners that barely stand out of the line of their neighbours, and cut down to 8 corners.
    auto corner_area = [&](std::size_t i) {
        // The modulo wraps the neighbours of the first and last corner. The cross product is twice
        // the area of the triangle they form, which is positive on a counter-clockwise hull.
        const std::size_t n = hull.size();
        return cross(hull[(i + n - 1) % n], hull[i], hull[(i + 1) % n]);
    };
    // Drops one corner per pass and measures again, because removing a corner changes the
    // triangles of both its neighbours.
    while (hull.size() >= 3) {
        std::size_t worst = 0;
        double worst_area = corner_area(0);
        for (std::size_t i = 1; i < hull.size(); ++i)
            if (const double a = corner_area(i); a < worst_area) worst = i, worst_area = a;
        const std::size_t n = hull.size();
        const double chord = (hull[(worst + 1) % n] - hull[(worst + n - 1) % n]).length();
        // Twice the triangle's area over its base is its height, so this asks how far the corner
        // stands out of the line. A bump of 0.001 m on a 1 m side gives 0.001 / 1, under half a
        // slop of 0.005 m, and goes; a corner of a 1 m square gives 1 / 1.41 = 0.71 and stays.
        const bool flat = chord <= 0 || worst_area / chord < 0.5 * b2_linearSlop;
        // Both conditions must hold to stop: a hull with 10 clear corners still loses its two
        // least ones.
        if (!flat && n <= static_cast<std::size_t>(b2_maxPolygonVertices)) break;
        hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(worst));
    }
    // The loop above can strip a sliver down to two corners.
    if (hull.size() < 3) return {};
    double area = 0;
    // Shoelace sum, twice the area, positive because the hull runs counter-clockwise.
    for (std::size_t i = 0; i < hull.size(); ++i) area += hull[i].cross(hull[(i + 1) % hull.size()]);
    if (area / 2 < min_polygon_area) return {};
    return hull;
}

}  // namespace

// What a fixture was asked to be, kept in pixels so that rebuild can make it again at another
// scale from the original numbers. The engine shape may have fewer points than the record, after
// welding and cutting down.
struct FixtureRecord {
    FixtureId id = FixtureId::none;
    ShapeKind kind = ShapeKind::circle;
    FixtureDef def;
    // Polygon, edge and chain use this. An edge has exactly two, which build reads without
    // checking.
    std::vector<Vec2> points;  // px, body frame
    Vec2 centre;               // circle and box
    Vec2 half_size;            // box
    double radius = 0;         // circle
    double rotation = 0;       // box, degrees clockwise
    bool closed = false;       // chain
    // Null when the shape was too small to build at the scale of the last rebuild; the record
    // stays, and a later rebuild tries again. Code that walks the records therefore tests it.
    b2Fixture* fixture = nullptr;
};

// The engine side of a Body. A blank core, with a null body, means not created; destroy and
// ~PhysicsWorld put it back to that state rather than freeing it.
struct BodyCore {
    PhysicsWorld* physics = nullptr;
    b2Body* body = nullptr;
    std::vector<FixtureRecord> fixtures;
    // Goes up only when a fixture is built, and starts at 1 again with each create, so an id means
    // something only for the body it was given by.
    std::uint32_t next_fixture = 1;
    // Row and column of this instance's class in Engine::pairs, fixed when the body is created.
    int class_id = 0;
    // The body's own switch, kept apart from the instance's active state; the engine body is
    // enabled only while both are on.
    bool user_active = true;
    // What the body last wrote to its instance (or read from it): a difference is a teleport.
    double synced_x = 0, synced_y = 0, synced_angle = 0;
};

// Engine::joints owns these and a Joint handle holds a weak reference, so dropping the entry there
// makes the handles go dead.
struct JointCore {
    PhysicsWorld* physics = nullptr;
    b2Joint* joint = nullptr;
    Body* a = nullptr;
    Body* b = nullptr;
    JointKind kind = JointKind::revolute;
    // Kept because the engine stores only stiffness and damping worked out from the masses, and
    // rebuild has to work them out again for the new masses.
    double frequency = 0;  // wheel spring, Hz
    double damping = 0;    // wheel spring, ratio
};

namespace {

// One sighting of two touching instances. It holds ids, not pointers, because either instance may
// be gone by the time it is dispatched.
struct ContactRecord {
    std::uint64_t first_serial = 0, second_serial = 0;  // first is the older instance
    InstanceId first, second;
    ContactPoints points;  // normal from first to second
    // Place in the list when recorded, so the sort in dispatch_contacts keeps records of the same
    // pair in time order.
    std::uint32_t order = 0;
};

}  // namespace

// Owns the Box2D world and serves as its contact filter and listener. Since the world holds a
// pointer back to it, it must stay at one address while the world lives.
struct PhysicsWorld::Engine final : b2ContactFilter, b2ContactListener {
    explicit Engine(PhysicsWorld& w) : owner(w) {}

    // Settings are read through here each time, so rebuild can change the scale and call build
    // again.
    PhysicsWorld& owner;
    std::unique_ptr<b2World> world;
    std::vector<Body*> bodies;  // creation order, so a remade world is built alike
    std::vector<std::shared_ptr<JointCore>> joints;
    std::unordered_map<std::type_index, int> class_ids;
    // Row a, column b, at a * class_capacity + b. Both halves are filled, so a lookup works in
    // either order.
    std::vector<std::uint8_t> pairs;  // class_capacity x class_capacity flags
    int class_capacity = 0;
    std::vector<ContactRecord> contacts;
    bool in_update = false;
    // Which update of the current step is running; EndContact treats the first one differently.
    int update_index = 0;

    // Used for the first world and for each rebuild, so a remade world asks the same filter and
    // reports to the same listener.
    std::unique_ptr<b2World> make_world() {
        auto w = std::make_unique<b2World>(to_b2(owner.settings_.gravity, 1));
        w->SetContactFilter(this);
        w->SetContactListener(this);
        return w;
    }

    // Numbers classes from 0 in the order they first get a body, and grows the pair table when a
    // number falls outside it.
    int class_id(const Instance& inst) {
        const auto [it, made] =
            class_ids.try_emplace(std::type_index(typeid(inst)), static_cast<int>(class_ids.size()));
        if (made && it->second >= class_capacity) {
            // The row length changes with the capacity, so cells are copied one by one: growing
            // from 8 to 16 moves the pair (2, 3) from index 19 to index 35. New cells are 0, which
            // means not worked out yet.
            const int cap = std::max(8, class_capacity * 2);
            std::vector<std::uint8_t> grown(static_cast<std::size_t>(cap * cap), 0);
            for (int a = 0; a < class_capacity; ++a)
                for (int b = 0; b < class_capacity; ++b)
                    grown[static_cast<std::size_t>(a * cap + b)] =
                        pairs[static_cast<std::size_t>(a * class_capacity + b)];
            pairs = std::move(grown);
            class_capacity = cap;
        }
        return it->second;
    }

    // Reads back the address that Body::create stored in the user data. A Body must therefore not
    // move in memory while it is created.
    static Body* body_of(b2Fixture* f) {
        return reinterpret_cast<Body*>(f->GetBody()->GetUserData().pointer);
    }

    // Looks up what two classes do on meeting and works it out on the first call. The answer then
    // holds for all instances of both classes, so their contacts have to be declared before the
    // first of them meet.
    std::uint8_t pair_flags(Body& a, Body& b) {
        std::uint8_t& flags =
            pairs[static_cast<std::size_t>(a.core_->class_id * class_capacity + b.core_->class_id)];
        if (flags & pair_known) return flags;
        // Marks the cell even when no contact matches, so a pair that ignores each other is not
        // searched again.
        flags = pair_known;
        auto declares = [&flags](const Instance& self, const Instance& other) {
            for (const ContactBase* c : self.contacts_) {
                if (!c->matches(other)) continue;
                flags |= pair_collide;
                if (c->has_handler()) flags |= pair_notify;
            }
        };
        declares(a.owner(), b.owner());
        declares(b.owner(), a.owner());
        pairs[static_cast<std::size_t>(b.core_->class_id * class_capacity + a.core_->class_id)] = flags;
        return flags;
    }

    // Replaces Box2D's own filter, so category and mask bits play no part. Two fixtures in the
    // same non-zero group collide if it is positive and pass through each other if it is negative;
    // otherwise the classes decide.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const b2Filter& a = fa->GetFilterData();
        const b2Filter& b = fb->GetFilterData();
        if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
        return pair_flags(*body_of(fa), *body_of(fb)) & pair_collide;
    }

    // Queues one sighting of a touching pair. The same pair may be queued many times in a step;
    // dispatch_contacts folds them into one.
    void record(b2Contact* contact) {
        Body* a = body_of(contact->GetFixtureA());
        Body* b = body_of(contact->GetFixtureB());
        if (!(pair_flags(*a, *b) & pair_notify)) return;
        ContactRecord r;
        r.first = a->owner().id();
        r.second = b->owner().id();
        r.first_serial = a->owner().serial_;
        r.second_serial = b->owner().serial_;
        const double scale = owner.settings_.metres_per_px;
        // Sensors and contacts that have just parted have no manifold points, and their record
        // goes in without any.
        if (contact->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            r.points.count = contact->GetManifold()->pointCount;
            for (int i = 0; i < r.points.count; ++i) r.points.points[i] = from_b2(wm.points[i], scale);
            // A unit direction, so unlike the points it is not scaled.
            r.points.normal = {wm.normal.x, wm.normal.y};
        }
        // Box2D's order of fixtures says nothing about age, so the older instance is put first and
        // the normal turned with it: serials 9 and 4 with normal (1, 0) become 4 and 9 with (-1,
        // 0).
        if (r.first_serial > r.second_serial) {
            std::swap(r.first, r.second);
            std::swap(r.first_serial, r.second_serial);
            r.points.normal = -r.points.normal;
        }
        r.order = static_cast<std::uint32_t>(contacts.size());
        contacts.push_back(r);
    }

    void BeginContact(b2Contact* contact) override { record(contact); }
    // Outside an update a contact ends because a body or fixture went away: nothing touched then.
    // In the first update of a step an ending contact last touched in the step before, which saw it.
    void EndContact(b2Contact* contact) override {
        // Sensors get no PreSolve call, so a sensor contact from an earlier step that ends in
        // update 1 is recorded only here, though it did touch during update 0.
        if (in_update && update_index > 0) record(contact);
    }
    // Called in each update for solid contacts that touch, which is how the points follow the
    // bodies through the step.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { record(contact); }

    b2Fixture* build(b2Body* body, const FixtureRecord& rec) const;
    void destroy_joint(JointCore& joint);
    void destroy_body(Body& body);
    void rebuild(double new_scale);
    b2Joint* rebuild_joint(b2World& target, const JointCore& joint, double k) const;
};

// ---- Fixtures ----------------------------------------------------------------------------------------

b2Fixture* PhysicsWorld::Engine::build(b2Body* body, const FixtureRecord& rec) const {
    // Read afresh, as rebuild stores the new scale before calling build.
    const double s = owner.settings_.metres_per_px;
    b2FixtureDef fd;
    // Negative and NaN densities both become 0, since std::max returns its first argument when the
    // comparison fails.
    fd.density = static_cast<float>(std::max(0.0, rec.def.density));
    fd.friction = static_cast<float>(rec.def.friction);
    fd.restitution = static_cast<float>(rec.def.restitution);
    // From pixels per step to metres per second: 2 px at 0.1 m/px and 30 steps a second is 6 m/s.
    // Zero or less leaves the engine's default.
    if (rec.def.bounce_threshold > 0 && std::isfinite(rec.def.bounce_threshold))
        fd.restitutionThreshold =
            static_cast<float>(rec.def.bounce_threshold * s * std::max(1, owner.world_.room_speed()));
    fd.isSensor = rec.def.sensor;
    // Without the clamp a group of 40000 would wrap to -25536 and turn a group that collides into
    // one that does not.
    fd.filter.groupIndex = static_cast<int16>(std::clamp(rec.def.group, -32768, 32767));
    // Fields the shape does not use hold their finite defaults and pass. Points are checked in the
    // branches that use them.
    if (!finite(rec.centre) || !finite(rec.half_size) || !finite(rec.radius) || !finite(rec.rotation))
        return nullptr;
    switch (rec.kind) {
        case ShapeKind::circle: {
            b2CircleShape shape;
            shape.m_p = to_b2(rec.centre, s);
            // A negative radius counts as its size, and zero is raised to half the slop.
            shape.m_radius = static_cast<float>(std::max(std::abs(rec.radius) * s, 0.5 * b2_linearSlop));
            fd.shape = &shape;
            // CreateFixture copies the shape, so a local one will do here and in the other
            // branches.
            return body->CreateFixture(&fd);
        }
        case ShapeKind::box: {
            b2PolygonShape shape;
            // SetAsBox takes half-extents, so the record's half size goes in undivided; a flat box
            // gets the least thickness the engine takes.
            shape.SetAsBox(static_cast<float>(std::max(std::abs(rec.half_size.x) * s, min_half_extent)),
                           static_cast<float>(std::max(std::abs(rec.half_size.y) * s, min_half_extent)),
                           to_b2(rec.centre, s), static_cast<float>(to_radians(rec.rotation)));
            fd.shape = &shape;
            return body->CreateFixture(&fd);
        }
        case ShapeKind::polygon: {
            std::vector<Vec2> metres;
            // Scaled first, because the tolerances in valid_hull are in metres. The same pixels
            // can thus give a polygon at one scale and nothing at a smaller one.
            for (Vec2 p : rec.points) metres.push_back(p * s);
            const std::vector<Vec2> hull = valid_hull(metres);
            if (hull.empty()) return nullptr;
            // Fits, because valid_hull returns at most b2_maxPolygonVertices corners.
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < hull.size(); ++i) v[i] = to_b2(hull[i], 1);
            b2PolygonShape shape;
            shape.Set(v, static_cast<int32>(hull.size()));
            fd.shape = &shape;
            return body->CreateFixture(&fd);
        }
        case ShapeKind::edge: {
            const b2Vec2 a = to_b2(rec.points[0], s), b = to_b2(rec.points[1], s);
            if (!a.IsValid() || !b.IsValid() || b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop)
                return nullptr;
            b2EdgeShape shape;
            shape.SetTwoSided(a, b);
            fd.shape = &shape;
            return body->CreateFixture(&fd);
        }
        case ShapeKind::chain: {
            std::vector<b2Vec2> v;
            for (Vec2 p : rec.points) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
                const b2Vec2 m = to_b2(p, s);
                // Measured from the last point kept, not the last one seen: at a slop of 0.005 m,
                // points at 0, 0.005 and 0.010 m weld to 0 and 0.010.
                if (!v.empty() && b2Distance(v.back(), m) < chain_weld) continue;
                v.push_back(m);
            }
            // A loop joins its last point to its first, so that gap must be wide enough too. A
            // caller who repeats the first point at the end loses the repeat here.
            if (rec.closed)
                while (v.size() > 1 && b2Distance(v.back(), v.front()) < chain_weld) v.pop_back();
            const std::size_t need = rec.closed ? 3 : 2;
            if (v.size() < need) return nullptr;
            b2ChainShape shape;
            const auto n = static_cast<int32>(v.size());
            if (rec.closed) {
                shape.CreateLoop(v.data(), n);
            } else {
                // Ghost points straight on past each end, so the ends collide like the middle.
                const b2Vec2 prev = v[0] + (v[0] - v[1]);
                // With the last two points at (2, 0) and (3, 0) this is (4, 0).
                const b2Vec2 next = v[v.size() - 1] + (v[v.size() - 1] - v[v.size() - 2]);
                shape.CreateChain(v.data(), n, prev, next);
            }
            fd.shape = &shape;
            return body->CreateFixture(&fd);
        }
    }
    return nullptr;
}

// ---- Bodies --------------------------------------------------------------------------------------------

Body::Body(Instance& owner) : Part(owner) {}
// Does nothing when the physics world went first, since ~PhysicsWorld has blanked the core by
// then.
Body::~Body() { destroy(); }

// Makes an engine body at the instance's present place. Calling it again replaces the old body
// together with its fixtures and joints.
void Body::create(const BodyDef& def) {
    destroy();
    if (!owner_.world_) return;  // not placed in a world yet
    PhysicsWorld* pw = owner_.world().physics();
    // A world without physics gets one with default settings on its first body.
    if (!pw) pw = &owner_.world().physics(PhysicsSettings{});
    PhysicsWorld::Engine& e = *pw->engine_;
    const double s = pw->settings_.metres_per_px;
    if (!core_) core_ = std::make_unique<BodyCore>();
    BodyCore& c = *core_;
    c = BodyCore{};
    b2BodyDef bd;
    switch (def.type) {
        case BodyType::fixed:
            bd.type = b2_staticBody;
            break;
        case BodyType::kinematic:
            bd.type = b2_kinematicBody;
            break;
        case BodyType::dynamic:
            bd.type = b2_dynamicBody;
            break;
    }
    // A non-finite place leaves the body at the engine's origin.
    if (finite(owner_.position())) bd.position = to_b2(owner_.position(), s);
    // Instance angles run counter-clockwise and engine angles clockwise on screen, hence the minus
    // here and wherever the two meet.
    if (finite(owner_.angle)) bd.angle = static_cast<float>(to_radians(-owner_.angle));
    bd.fixedRotation = def.fixed_rotation;
    bd.bullet = def.bullet;
    bd.awake = def.awake;
    bd.enabled = def.active && owner_.active();
    bd.linearDamping = static_cast<float>(def.linear_damping);
    bd.angularDamping = static_cast<float>(def.angular_damping);
    bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    c.physics = pw;
    c.body = e.world->CreateBody(&bd);
    c.user_active = def.active;
    c.class_id = e.class_id(owner_);
    // Starts in step with the instance, so the first step sees no teleport.
    c.synced_x = owner_.x, c.synced_y = owner_.y, c.synced_angle = owner_.angle;
    e.bodies.push_back(this);
    owner_.body_ = this;
}

// Callers hold their own shared_ptr to the core, since the erase may drop the last one the engine
// has.
void PhysicsWorld::Engine::destroy_joint(JointCore& joint) {
    if (joint.joint) world->DestroyJoint(joint.joint);
    joint.joint = nullptr;
    std::erase_if(joints, [&joint](const std::shared_ptr<JointCore>& j) { return j.get() == &joint; });
}

// The joints go first: Box2D deletes the joints of a body along with it, which would leave their
// JointCores pointing at freed memory.
void PhysicsWorld::Engine::destroy_body(Body& body) {
    std::vector<std::shared_ptr<JointCore>> gone;
    // Gathered before any is destroyed, because destroy_joint erases from the list being walked.
    for (const auto& j : joints)
        if (j->a == &body || j->b == &body) gone.push_back(j);
    for (const auto& j : gone) destroy_joint(*j);
    world->DestroyBody(body.core_->body);
    std::erase(bodies, &body);
}

// May be called at any time and any number of times; the blank core it leaves makes further calls
// return at once.
void Body::destroy() {
    if (!core_ || !core_->body) return;
    core_->physics->engine_->destroy_body(*this);
    *core_ = BodyCore{};
    if (owner_.body_ == this) owner_.body_ = nullptr;
}

bool Body::created() const { return core_ && core_->body; }
PhysicsWorld* Body::physics() const { return created() ? core_->physics : nullptr; }

namespace {

// Shared end of the add_ methods. A shape the engine cannot take is neither stored nor given an
// id, and the caller gets FixtureId::none.
FixtureId add_fixture(BodyCore* core, FixtureRecord rec, const PhysicsWorld::Engine& engine) {
    rec.id = static_cast<FixtureId>(core->next_fixture);
    rec.fixture = engine.build(core->body, rec);
    if (!rec.fixture) return FixtureId::none;
    ++core->next_fixture;
    core->fixtures.push_back(std::move(rec));
    return core->fixtures.back().id;
}

}  // namespace

FixtureId Body::add_circle(double radius, const FixtureDef& def, Vec2 centre) {
    if (!created()) return FixtureId::none;
    FixtureRecord rec{.kind = ShapeKind::circle, .def = def, .centre = centre, .radius = radius};
    return add_fixture(core_.get(), std::move(rec), *core_->physics->engine_);
}

FixtureId Body::add_box(Vec2 half_size, const FixtureDef& def, Vec2 centre, double rotation) {
    if (!created()) return FixtureId::none;
    FixtureRecord rec{
        .kind = ShapeKind::box, .def = def, .centre = centre, .half_size = half_size, .rotation = rotation};
    return add_fixture(core_.get(), std::move(rec), *core_->physics->engine_);
}

// The order of the points does not matter, and a concave outline becomes its convex hull.
FixtureId Body::add_polygon(std::span<const Vec2> points, const FixtureDef& def) {
    if (!created()) return FixtureId::none;
    FixtureRecord rec{.kind = ShapeKind::polygon, .def = def, .points = {points.begin(), points.end()}};
    return add_fixture(core_.get(), std::move(rec), *core_->physics->engine_);
}

FixtureId Body::add_edge(Vec2 a, Vec2 b, const FixtureDef& def) {
    if (!created()) return FixtureId::none;
    FixtureRecord rec{.kind = ShapeKind::edge, .def = def, .points = {a, b}};
    return add_fixture(core_.get(), std::move(rec), *core_->physics->engine_);
}

// Points are joined in the order given; closed also joins the last to the first.
FixtureId Body::add_chain(std::span<const Vec2> points, bool closed, const FixtureDef& def) {
    if (!created()) return FixtureId::none;
    FixtureRecord rec{
        .kind = ShapeKind::chain, .def = def, .points = {points.begin(), points.end()}, .closed = closed};
    return add_fixture(core_.get(), std::move(rec), *core_->physics->engine_);
}

// An id that is not on this body is ignored.
void Body::remove_fixture(FixtureId fixture) {
    if (!created()) return;
    auto& list = core_->fixtures;
    auto it =
        std::find_if(list.begin(), list.end(), [fixture](const FixtureRecord& r) { return r.id == fixture; });
    if (it == list.end()) return;
    if (it->fixture) core_->body->DestroyFixture(it->fixture);
    list.erase(it);
}

// Leaves next_fixture alone, so ids handed out before are not used again by this body.
void Body::remove_fixtures() {
    if (!created()) return;
    for (FixtureRecord& r : core_->fixtures)
        if (r.fixture) core_->body->DestroyFixture(r.fixture);
    core_->fixtures.clear();
}

// Counts records, including those that could not be built at the present scale.
int Body::fixture_count() const { return created() ? static_cast<int>(core_->fixtures.size()) : 0; }

void Body::set_friction(FixtureId fixture, double friction) {
    if (!created()) return;
    for (FixtureRecord& r : core_->fixtures) {
        if (r.id != fixture) continue;
        // Stored in the record as well, so that a rebuild keeps the new value.
        r.def.friction = friction;
        if (!r.fixture) continue;
        r.fixture->SetFriction(static_cast<float>(friction));
        // Contacts keep the friction they were made with.
        for (b2ContactEdge* ce = core_->body->GetContactList(); ce; ce = ce->next)
            if (ce->contact->GetFixtureA() == r.fixture || ce->contact->GetFixtureB() == r.fixture)
                ce->contact->ResetFriction();
    }
}

void Body::set_friction(double friction) {
    if (!created()) return;
    for (FixtureRecord& r : core_->fixtures) {
        r.def.friction = friction;
        if (r.fixture) r.fixture->SetFriction(static_cast<float>(friction));
    }
    // Contacts keep the friction they were made with.
    for (b2ContactEdge* ce = core_->body->GetContactList(); ce; ce = ce->next) ce->contact->ResetFriction();
}

// ---- Place and motion ----------------------------------------------------------------------------------

namespace {

// Needs a created body, as a blank core has no physics.
double scale_of(const BodyCore& c) { return c.physics->settings().metres_per_px; }
// Seconds per step.
double step_seconds(const World& w) { return 1.0 / std::max(1, w.room_speed()); }

}  // namespace

// The body's place while there is one, otherwise the instance's own.
Vec2 Body::position() const {
    return created() ? from_b2(core_->body->GetPosition(), scale_of(*core_)) : owner_.position();
}

double Body::rotation() const { return created() ? to_degrees(core_->body->GetAngle()) : -owner_.angle; }

// Moves the instance even when there is no body. With one, it updates the synced place too, so
// step does not take the move for a teleport.
void Body::set_position(Vec2 p) {
    if (!finite(p)) return;
    owner_.set_position(p);
    if (!created()) return;
    core_->body->SetTransform(to_b2(p, scale_of(*core_)), core_->body->GetAngle());
    core_->synced_x = p.x, core_->synced_y = p.y;
}

// Takes degrees clockwise, the opposite sense of the instance's angle.
void Body::set_rotation(double degrees) {
    if (!finite(degrees)) return;
    owner_.angle = -degrees;
    if (!created()) return;
    core_->body->SetTransform(core_->body->GetPosition(), static_cast<float>(to_radians(degrees)));
    core_->synced_angle = owner_.angle;
}

// From metres per second to pixels per step: 6 m/s at 0.1 m/px and 30 steps a second is 6 / 30 /
// 0.1 = 2.
Vec2 Body::velocity() const {
    if (!created()) return {};
    const b2Vec2 v = core_->body->GetLinearVelocity();
    const double k = step_seconds(owner_.world()) / scale_of(*core_);
    return {v.x * k, v.y * k};
}

// The inverse of velocity(): 2 pixels per step times 0.1 * 30 is 6 m/s.
void Body::set_velocity(Vec2 v) {
    if (!created() || !finite(v)) return;
    const double k = scale_of(*core_) / step_seconds(owner_.world());
    core_->body->SetLinearVelocity(to_b2(v, k));
}

// Degrees clockwise per second, whereas velocity() counts per step.
double Body::angular_velocity() const {
    return created() ? to_degrees(core_->body->GetAngularVelocity()) : 0;
}

void Body::set_angular_velocity(double degrees_per_second) {
    if (created() && finite(degrees_per_second))
        core_->body->SetAngularVelocity(static_cast<float>(to_radians(degrees_per_second)));
}

double Body::mass() const { return created() ? core_->body->GetMass() : 0; }

// The place is in room pixels, but the impulse goes through unscaled in engine units (N s), so its
// effect in pixels changes with the scale. A sleeping body is woken.
void Body::apply_impulse(Vec2 at, Vec2 impulse) {
    if (created() && finite(at) && finite(impulse))
        core_->body->ApplyLinearImpulse(to_b2(impulse, 1), to_b2(at, scale_of(*core_)), true);
}

// The force is in newtons and acts in all updates of the next step, which clears it at the end.
void Body::apply_force(Vec2 at, Vec2 force) {
    if (created() && finite(at) && finite(force))
        core_->body->ApplyForce(to_b2(force, 1), to_b2(at, scale_of(*core_)), true);
}

// Both vectors are in the body's frame, so they turn with it: at 90 degrees a local (1, 0) pushes
// along (0, 1).
void Body::apply_local_impulse(Vec2 at, Vec2 impulse) {
    if (!created() || !finite(at) || !finite(impulse)) return;
    b2Body* b = core_->body;
    b->ApplyLinearImpulse(b->GetWorldVector(to_b2(impulse, 1)), b->GetWorldPoint(to_b2(at, scale_of(*core_))),
                          true);
}

void Body::apply_local_force(Vec2 at, Vec2 force) {
    if (!created() || !finite(at) || !finite(force)) return;
    b2Body* b = core_->body;
    b->ApplyForce(b->GetWorldVector(to_b2(force, 1)), b->GetWorldPoint(to_b2(at, scale_of(*core_))), true);
}

void Body::apply_torque(double torque) {
    if (created() && finite(torque)) core_->body->ApplyTorque(static_cast<float>(torque), true);
}

// Dynamic is also the answer when there is no body.
BodyType Body::type() const {
    if (!created()) return BodyType::dynamic;
    switch (core_->body->GetType()) {
        case b2_staticBody:
            return BodyType::fixed;
        case b2_kinematicBody:
            return BodyType::kinematic;
        case b2_dynamicBody:
            break;
    }
    return BodyType::dynamic;
}

void Body::set_type(BodyType type) {
    if (!created()) return;
    switch (type) {
        case BodyType::fixed:
            core_->body->SetType(b2_staticBody);
            break;
        case BodyType::kinematic:
            core_->body->SetType(b2_kinematicBody);
            break;
        case BodyType::dynamic:
            core_->body->SetType(b2_dynamicBody);
            break;
    }
}

// Reports the body's own switch, so it stays true while a switched-off instance keeps the engine
// body disabled.
bool Body::active() const { return created() && core_->user_active; }

void Body::set_active(bool on) {
    if (!created()) return;
    core_->user_active = on;
    // Applied at once here; step applies it again, since the instance's side can change without
    // this call.
    core_->body->SetEnabled(on && owner_.active());
}

bool Body::awake() const { return created() && core_->body->IsAwake(); }
void Body::set_awake(bool on) {
    if (created()) core_->body->SetAwake(on);
}
bool Body::bullet() const { return created() && core_->body->IsBullet(); }
bool Body::fixed_rotation() const { return created() && core_->body->IsFixedRotation(); }
void Body::set_fixed_rotation(bool on) {
    if (created()) core_->body->SetFixedRotation(on);
}

const ContactPoints& Body::contact() const {
    // Static because a reference is returned and must outlive the call.
    static const ContactPoints none;
    return created() ? core_->physics->contact() : none;
}

// Draws the shapes as the engine holds them, after welding and hull cutting, which may differ from
// the points that were given.
void Body::draw_outline(Draw& d, Color color, double width, double alpha) const {
    if (!created()) return;
    const b2Body* b = core_->body;
    const double s = scale_of(*core_);
    std::vector<Vec2> pts;
    auto world_point = [&](b2Vec2 local) { return from_b2(b->GetWorldPoint(local), s); };
    for (const FixtureRecord& r : core_->fixtures) {
        // This fixture had no valid shape at the present scale.
        if (!r.fixture) continue;
        const b2Shape* shape = r.fixture->GetShape();
        pts.clear();
        switch (shape->GetType()) {
            case b2Shape::e_circle: {
                const auto* c = static_cast<const b2CircleShape*>(shape);
                d.circle_outline(world_point(c->m_p), c->m_radius / s, color, width, alpha);
                continue;
            }
            case b2Shape::e_polygon: {
                const auto* p = static_cast<const b2PolygonShape*>(shape);
                for (int i = 0; i < p->m_count; ++i) pts.push_back(world_point(p->m_vertices[i]));
                d.polygon_outline(pts, true, color, width, alpha);
                continue;
            }
            case b2Shape::e_edge: {
                const auto* e = static_cast<const b2EdgeShape*>(shape);
                d.line(world_point(e->m_vertex1), world_point(e->m_vertex2), width, color, alpha);
                continue;
            }
            case b2Shape::e_chain: {
                const auto* c = static_cast<const b2ChainShape*>(shape);
                for (int i = 0; i < c->m_count; ++i) pts.push_back(world_point(c->m_vertices[i]));
                // Passed as open even for a closed chain: CreateLoop stores the first vertex again
                // at the end, so the outline closes by itself.
                d.polygon_outline(pts, false, color, width, alpha);
                continue;
            }
            case b2Shape::e_typeCount:
                break;
        }
    }
}

// ---- Joints --------------------------------------------------------------------------------------------

namespace {

// Box2D needs two different bodies of the same world; anything else gives the caller an empty
// Joint.
bool joinable(Body& a, Body& b, Vec2 anchor) {
    return &a != &b && a.created() && b.created() && a.physics() == b.physics() && finite(anchor);
}

}  // namespace

// The anchor is in room pixels. Initialize takes the bodies' present angles as zero, so the limits
// count from the pose at the time of joining.
Joint join_revolute(Body& a, Body& b, const RevoluteDef& def) {
    if (!joinable(a, b, def.anchor)) return {};
    PhysicsWorld& pw = *a.core_->physics;
    b2RevoluteJointDef jd;
    jd.Initialize(a.core_->body, b.core_->body, to_b2(def.anchor, pw.metres_per_px()));
    jd.collideConnected = def.collide_connected;
    jd.enableLimit = def.limits;
    // Limits may come in either order: 30 and -10 give -10 to 30.
    jd.lowerAngle = static_cast<float>(to_radians(std::min(def.lower, def.upper)));
    jd.upperAngle = static_cast<float>(to_radians(std::max(def.lower, def.upper)));
    jd.enableMotor = def.motor;
    jd.motorSpeed = static_cast<float>(to_radians(def.motor_speed));
    jd.maxMotorTorque = static_cast<float>(def.max_motor_torque);
    auto core = std::make_shared<JointCore>(
        JointCore{&pw, pw.engine_->world->CreateJoint(&jd), &a, &b, JointKind::revolute, 0, 0});
    pw.engine_->joints.push_back(core);
    return Joint(core);
}

Joint join_wheel(Body& a, Body& b, const WheelDef& def) {
    if (!joinable(a, b, def.anchor)) return {};
    PhysicsWorld& pw = *a.core_->physics;
    b2WheelJointDef jd;
    // An axis of zero or NaN length falls back to vertical.
    const Vec2 axis = def.axis.length() > 0 ? def.axis.normalized() : Vec2{0, 1};
    jd.Initialize(a.core_->body, b.core_->body, to_b2(def.anchor, pw.metres_per_px()), to_b2(axis, 1));
    jd.collideConnected = def.collide_connected;
    jd.enableMotor = def.motor;
    jd.motorSpeed = static_cast<float>(to_radians(def.motor_speed));
    jd.maxMotorTorque = static_cast<float>(def.max_motor_torque);
    // Stiffness comes from the frequency and the bodies' masses at this moment, so fixtures should
    // be added before joining. A later change of mass is not followed until set_spring or a
    // rebuild.
    b2LinearStiffness(jd.stiffness, jd.damping, static_cast<float>(def.frequency),
                      static_cast<float>(def.damping), jd.bodyA, jd.bodyB);
    auto core = std::make_shared<JointCore>(JointCore{&pw, pw.engine_->world->CreateJoint(&jd), &a, &b,
                                                      JointKind::wheel, def.frequency, def.damping});
    pw.engine_->joints.push_back(core);
    return Joint(core);
}

Joint join_prismatic(Body& a, Body& b, const PrismaticDef& def) {
    if (!joinable(a, b, def.anchor)) return {};
    PhysicsWorld& pw = *a.core_->physics;
    const double s = pw.metres_per_px();
    b2PrismaticJointDef jd;
    // Here the fallback is horizontal.
    const Vec2 axis = def.axis.length() > 0 ? def.axis.normalized() : Vec2{1, 0};
    jd.Initialize(a.core_->body, b.core_->body, to_b2(def.anchor, s), to_b2(axis, 1));
    jd.collideConnected = def.collide_connected;
    jd.enableLimit = def.limits;
    jd.lowerTranslation = static_cast<float>(std::min(def.lower, def.upper) * s);
    jd.upperTranslation = static_cast<float>(std::max(def.lower, def.upper) * s);
    jd.enableMotor = def.motor;
    // Pixels per step to metres per second, as in set_velocity: 3 at 0.1 m/px and 30 steps a
    // second is 9 m/s. The limits above are lengths and need only the scale.
    jd.motorSpeed = static_cast<float>(def.motor_speed * s / step_seconds(pw.world_));
    jd.maxMotorForce = static_cast<float>(def.max_motor_force);
    auto core = std::make_shared<JointCore>(
        JointCore{&pw, pw.engine_->world->CreateJoint(&jd), &a, &b, JointKind::prismatic, 0, 0});
    pw.engine_->joints.push_back(core);
    return Joint(core);
}

// Does nothing once the joint is gone, whether by an earlier call or because one of its bodies was
// destroyed.
void Joint::destroy() {
    if (auto c = core_.lock()) c->physics->engine_->destroy_joint(*c);
}

// Degrees per second for revolute and wheel joints, pixels per step for prismatic ones. It sets
// the speed but does not switch a motor on.
void Joint::set_motor_speed(double speed) {
    auto c = core_.lock();
    if (!c) return;
    const auto radians = static_cast<float>(to_radians(speed));
    switch (c->kind) {
        case JointKind::revolute:
            static_cast<b2RevoluteJoint*>(c->joint)->SetMotorSpeed(radians);
            break;
        case JointKind::wheel:
            static_cast<b2WheelJoint*>(c->joint)->SetMotorSpeed(radians);
            break;
        case JointKind::prismatic: {
            const double k = c->physics->metres_per_px() / step_seconds(c->physics->world_);
            static_cast<b2PrismaticJoint*>(c->joint)->SetMotorSpeed(static_cast<float>(speed * k));
            break;
        }
    }
}

// Only wheel joints have a spring. The two numbers are kept for rebuild, and the engine's values
// are worked out from the bodies' present masses.
void Joint::set_spring(double frequency_hz, double damping_ratio) {
    auto c = core_.lock();
    if (!c || c->kind != JointKind::wheel) return;
    c->frequency = frequency_hz;
    c->damping = damping_ratio;
    auto* j = static_cast<b2WheelJoint*>(c->joint);
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, static_cast<float>(frequency_hz), static_cast<float>(damping_ratio),
                      j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

double Joint::spring_frequency() const {
    auto c = core_.lock();
    return c ? c->frequency : 0;
}

// A prismatic joint keeps its bodies from turning against each other, so it reports 0, as does a
// dead handle.
double Joint::angle() const {
    auto c = core_.lock();
    if (!c) return 0;
    switch (c->kind) {
        case JointKind::revolute:
            return to_degrees(static_cast<b2RevoluteJoint*>(c->joint)->GetJointAngle());
        case JointKind::wheel:
            return to_degrees(static_cast<b2WheelJoint*>(c->joint)->GetJointAngle());
        case JointKind::prismatic:
            break;
    }
    return 0;
}

// ---- The world -----------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world, const PhysicsSettings& settings)
    : world_(world), settings_(settings), engine_(std::make_unique<Engine>(*this)) {
    // Written as a negation so that NaN is caught along with zero and negative scales.
    if (!(settings_.metres_per_px > 0)) settings_.metres_per_px = PhysicsSettings{}.metres_per_px;
    engine_->world = engine_->make_world();
}

// Blanking the cores also keeps a later Body::destroy from reaching into the engine that goes away
// here.
PhysicsWorld::~PhysicsWorld() {
    // Bodies that outlive the world (persistent instances) let go of it and move by plain motion again.
    for (Body* b : engine_->bodies) {
        *b->core_ = BodyCore{};
        if (b->owner_.body_ == b) b->owner_.body_ = nullptr;
    }
    // Expires the Joint handles still held by game code.
    engine_->joints.clear();
}

int PhysicsWorld::body_count() const { return static_cast<int>(engine_->bodies.size()); }
int PhysicsWorld::joint_count() const { return static_cast<int>(engine_->joints.size()); }

// In m/s^2, not pixels. Sleeping bodies are woken, as the engine does not apply gravity to them.
void PhysicsWorld::set_gravity(Vec2 gravity) {
    if (gravity == settings_.gravity || !finite(gravity)) return;
    settings_.gravity = gravity;
    engine_->world->SetGravity(to_b2(gravity, 1));
    for (Body* b : engine_->bodies) b->core_->body->SetAwake(true);
}

void PhysicsWorld::set_scale(double metres_per_px) {
    // An unchanged scale returns here, which spares a full rebuild.
    if (metres_per_px == settings_.metres_per_px || !(metres_per_px > 0)) return;
    engine_->rebuild(metres_per_px);
}

void PhysicsWorld::set_iterations(int velocity, int position) {
    settings_.velocity_iterations = std::max(1, velocity);
    settings_.position_iterations = std::max(1, position);
}

void PhysicsWorld::set_updates_per_step(int updates) { settings_.updates_per_step = std::max(1, updates); }

// Goes through the setters, so the same refusals and clamps apply as when they are called singly.
void PhysicsWorld::configure(const PhysicsSettings& settings) {
    set_gravity(settings.gravity);
    set_scale(settings.metres_per_px);
    set_iterations(settings.velocity_iterations, settings.position_iterations);
    set_updates_per_step(settings.updates_per_step);
}

// Copies a joint of the old world into target, with k the new scale over the old. The cores of
// both bodies must already point at their new engine bodies. Lengths are multiplied by k; angles,
// axes and torques are carried over as they are.
b2Joint* PhysicsWorld::Engine::rebuild_joint(b2World& target, const JointCore& joint, double k) const {
    b2Body* a = joint.a->core_->body;
    b2Body* b = joint.b->core_->body;
    const auto kf = static_cast<float>(k);
    switch (joint.kind) {
        case JointKind::revolute: {
            const auto* j = static_cast<const b2RevoluteJoint*>(joint.joint);
            b2RevoluteJointDef d;
            d.bodyA = a, d.bodyB = b;
            d.collideConnected = j->GetCollideConnected();
            d.localAnchorA = kf * j->GetLocalAnchorA();
            d.localAnchorB = kf * j->GetLocalAnchorB();
            // Copied rather than taken from the present pose, as Initialize would do, so the
            // joint's zero angle and limits stay where they were.
            d.referenceAngle = j->GetReferenceAngle();
            d.enableLimit = j->IsLimitEnabled();
            d.lowerAngle = j->GetLowerLimit();
            d.upperAngle = j->GetUpperLimit();
            d.enableMotor = j->IsMotorEnabled();
            d.motorSpeed = j->GetMotorSpeed();
            d.maxMotorTorque = j->GetMaxMotorTorque();
            return target.CreateJoint(&d);
        }
        case JointKind::wheel: {
            const auto* j = static_cast<const b2WheelJoint*>(joint.joint);
            b2WheelJointDef d;
            d.bodyA = a, d.bodyB = b;
            d.collideConnected = j->GetCollideConnected();
            d.localAnchorA = kf * j->GetLocalAnchorA();
            d.localAnchorB = kf * j->GetLocalAnchorB();
            d.localAxisA = j->GetLocalAxisA();
            d.enableLimit = j->IsLimitEnabled();
            d.lowerTranslation = kf * j->GetLowerLimit();
            d.upperTranslation = kf * j->GetUpperLimit();
            d.enableMotor = j->IsMotorEnabled();
            d.motorSpeed = j->GetMotorSpeed();
            d.maxMotorTorque = j->GetMaxMotorTorque();
            // Worked out anew, because mass follows area: doubling the scale makes a body four
            // times as heavy, and the old stiffness would give a softer spring.
            b2LinearStiffness(d.stiffness, d.damping, static_cast<float>(joint.frequency),
                              static_cast<float>(joint.damping), a, b);
            return target.CreateJoint(&d);
        }
        case JointKind::prismatic: {
            const auto* j = static_cast<const b2PrismaticJoint*>(joint.joint);
            b2PrismaticJointDef d;
            d.bodyA = a, d.bodyB = b;
            d.collideConnected = j->GetCollideConnected();
            d.localAnchorA = kf * j->GetLocalAnchorA();
            d.localAnchorB = kf * j->GetLocalAnchorB();
            d.localAxisA = j->GetLocalAxisA();
            d.referenceAngle = j->GetReferenceAngle();
            d.enableLimit = j->IsLimitEnabled();
            d.lowerTranslation = kf * j->GetLowerLimit();
            d.upperTranslation = kf * j->GetUpperLimit();
            d.enableMotor = j->IsMotorEnabled();
            // A linear speed in metres per second, so it scales, unlike the motor speeds of the
            // other two kinds.
            d.motorSpeed = kf * j->GetMotorSpeed();
            d.maxMotorForce = j->GetMaxMotorForce();
            return target.CreateJoint(&d);
        }
    }
    return nullptr;
}

// Changes the scale by making a second world and moving everything over, so that places and speeds
// in pixels stay the same.
void PhysicsWorld::Engine::rebuild(double new_scale) {
    const double k = new_scale / owner.settings_.metres_per_px;
    const auto kf = static_cast<float>(k);
    // Set before any fixture is made, because build reads the scale from the settings.
    owner.settings_.metres_per_px = new_scale;
    std::unique_ptr<b2World> fresh = make_world();
    std::vector<b2Body*> old_bodies;
    old_bodies.reserve(bodies.size());
    for (Body* body : bodies) {
        BodyCore& c = *body->core_;
        b2Body* ob = c.body;
        old_bodies.push_back(ob);
        b2BodyDef bd;
        bd.type = ob->GetType();
        // Going from 0.1 to 0.05 m/px gives k = 0.5: a body at 4 m moves to 2 m, which is still 40
        // px.
        bd.position = kf * ob->GetPosition();
        bd.angle = ob->GetAngle();
        bd.linearVelocity = kf * ob->GetLinearVelocity();
        bd.angularVelocity = ob->GetAngularVelocity();
        bd.linearDamping = ob->GetLinearDamping();
        bd.angularDamping = ob->GetAngularDamping();
        bd.allowSleep = ob->IsSleepingAllowed();
        bd.awake = ob->IsAwake();
        bd.fixedRotation = ob->IsFixedRotation();
        bd.bullet = ob->IsBullet();
        bd.enabled = ob->IsEnabled();
        bd.gravityScale = ob->GetGravityScale();
        // Carries the Body's address over, which body_of needs in the new world.
        bd.userData = ob->GetUserData();
        c.body = fresh->CreateBody(&bd);
        for (FixtureRecord& r : c.fixtures) r.fixture = build(c.body, r);
    }
    // The joints read their settings from the old world, so it goes last.
    for (std::size_t i = 0; i < joints.size(); ++i) {
        JointCore& j = *joints[i];
        j.joint = rebuild_joint(*fresh, j, k);
    }
    // Pending sightings are dropped; the new world finds the touching pairs again in its next
    // step.
    contacts.clear();
    world = std::move(fresh);
}

// One game step: instances to bodies, the engine updates, bodies to instances, then a last look at
// what touches. Records that were not dispatched since the last step are dropped.
void PhysicsWorld::step() {
    Engine& e = *engine_;
    e.contacts.clear();
    const double s = settings_.metres_per_px;
    // Bring in what game code changed since the last update: teleports and switched-off instances.
    for (Body* b : e.bodies) {
        BodyCore& c = *b->core_;
        Instance& inst = b->owner_;
        const bool enabled = c.user_active && inst.active_;
        // Compared first, since switching a body makes or destroys its broad-phase entries.
        if (c.body->IsEnabled() != enabled) c.body->SetEnabled(enabled);
        // An exact comparison is right here, as both sides were assigned the same double. A
        // non-finite place is left for a later step, with the body where it was.
        if ((inst.x != c.synced_x || inst.y != c.synced_y || inst.angle != c.synced_angle) &&
            finite(inst.position()) && finite(inst.angle)) {
            c.body->SetTransform(to_b2(inst.position(), s), static_cast<float>(to_radians(-inst.angle)));
            c.body->SetAwake(true);
            c.synced_x = inst.x, c.synced_y = inst.y, c.synced_angle = inst.angle;
        }
    }
    const int updates = std::max(1, settings_.updates_per_step);
    // The updates share one step's time: 30 steps a second and 4 updates give 1/120 s each.
    const auto dt = static_cast<float>(step_seconds(world_) / updates);
    // A force given during the step acts through all of its updates, then is spent.
    e.world->SetAutoClearForces(false);
    e.in_update = true;
    for (e.update_index = 0; e.update_index < updates; ++e.update_index)
        e.world->Step(dt, settings_.velocity_iterations, settings_.position_iterations);
    e.in_update = false;
    e.world->ClearForces();
    for (Body* b : e.bodies) {
        BodyCore& c = *b->core_;
        // The engine does not move static bodies, and copying back would only round the instance's
        // doubles to float.
        if (c.body->GetType() == b2_staticBody) continue;
        Instance& inst = b->owner_;
        const b2Vec2 p = c.body->GetPosition();
        // Instance and synced value get the same number, so a difference in the next step can only
        // come from game code.
        inst.x = c.synced_x = p.x / s;
        inst.y = c.synced_y = p.y / s;
        inst.angle = c.synced_angle = -to_degrees(c.body->GetAngle());
        // The instance's own speed and direction read the body's, for rules and tools that ask it.
        inst.set_velocity(b->velocity());
    }
    // Contacts that go on touching, sleeping ones and sensors included.
    for (b2Contact* c = e.world->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) e.record(c);
}

// Runs the handlers for the contacts gathered by step, once per pair of instances and in order of
// their serials, so the order does not hang on the engine's lists.
void PhysicsWorld::dispatch_contacts() {
    Engine& e = *engine_;
    if (e.contacts.empty()) return;
    std::vector<ContactRecord> found;
    // Taken out of the engine first: a handler that changes the scale makes rebuild clear the
    // engine's list, and this walk must not notice.
    found.swap(e.contacts);
    std::sort(found.begin(), found.end(), [](const ContactRecord& a, const ContactRecord& b) {
        if (a.first_serial != b.first_serial) return a.first_serial < b.first_serial;
        if (a.second_serial != b.second_serial) return a.second_serial < b.second_serial;
        return a.order < b.order;
    });
    auto run = [this](Instance& self, Instance& other, const ContactPoints& points) {
        for (std::size_t i = 0; i < self.contacts_.size(); ++i) {
            // Asked before each handler, as the one before may have destroyed either instance or
            // asked for a room change. A destroyed instance must stay allocated until the dispatch
            // is over, because alive_ is still read here.
            if (!self.alive_ || !other.alive_ || world_.room_change_pending()) return;
            ContactBase* c = self.contacts_[i];
            if (!c->has_handler() || !c->matches(other)) continue;
            // Set just for the length of the handler's call and emptied afterwards.
            current_contact_ = points;
            c->touch(other);
            current_contact_ = {};
        }
    };
    for (std::size_t i = 0; i < found.size();) {
        // Sorting has put the records of a pair side by side; end stops at the first one of
        // another pair.
        std::size_t end = i + 1;
        while (end < found.size() && found[end].first_serial == found[i].first_serial &&
               found[end].second_serial == found[i].second_serial)
            ++end;
        // The latest record with points tells where they touch.
        const ContactRecord* best = &found[end - 1];
        for (std::size_t j = i; j < end; ++j)
            if (found[j].points.count > 0) best = &found[j];
        i = end;
        // Looked up by id, since a handler for an earlier pair may have removed either of them.
        Instance* a = world_.find(best->first);
        Instance* b = world_.find(best->second);
        if (!a || !b || !a->active_ || !b->active_) continue;
        run(*a, *b, best->points);
        // Each side sees the normal pointing from itself to the other, so the younger instance
        // gets it turned round.
        ContactPoints flipped = best->points;
        flipped.normal = -flipped.normal;
        run(*b, *a, flipped);
        if (world_.room_change_pending()) break;
    }
}

}  // namespace vexo
