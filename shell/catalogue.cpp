/*
 * Keeps the catalogue in the world's state; setting it replaces the whole.
 */
#include "shell/catalogue.h"

namespace vexo::shell {

void set_catalogue(World& world, Catalogue catalogue) { world.state<Catalogue>() = std::move(catalogue); }

const Catalogue& catalogue(World& world) { return world.state<Catalogue>(); }

}  // namespace vexo::shell
