#include "runtime/particles.h"

namespace vexo {

void ParticleSystems::step() {}
void ParticleSystems::draw(Draw&) {}
void ParticleSystems::clear() {}

}  // namespace vexo
