#pragma once
// The physics world of a room, in pixels, pixels per step and degrees. The engine behind it is private
// to the runtime's physics sources.

#include "runtime/instance.h"
#include "runtime/room.h"

namespace vexo {

class World;

class PhysicsWorld {
public:
    PhysicsWorld(World& world, const PhysicsSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const PhysicsSettings& settings() const { return settings_; }
    /// The motion phase: every update of this step.
    void step();
    /// Runs the contact handlers of the contacts collected during the step's updates.
    void dispatch_contacts();

private:
    World& world_;
    PhysicsSettings settings_;
};

}  // namespace vexo
