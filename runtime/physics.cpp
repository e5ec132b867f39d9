#include "runtime/physics.h"

namespace vexo {

PhysicsWorld::PhysicsWorld(World& world, const PhysicsSettings& settings) : world_(world), settings_(settings) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step() {}
void PhysicsWorld::dispatch_contacts() {}

}  // namespace vexo
