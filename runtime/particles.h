#pragma once
// Particle systems of a room: types, emitters, bursts and streams, drawn over or under the instances.

#include "runtime/draw.h"

namespace vexo {

class World;

class ParticleSystems {
public:
    explicit ParticleSystems(World& world) : world_(world) {}
    void step();
    void draw(Draw& pen);
    void clear();

private:
    World& world_;
};

}  // namespace vexo
