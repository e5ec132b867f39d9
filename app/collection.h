#pragma once
// The collection: every room of the shell and of the games, in the order the world starts them.

#include "runtime/world.h"

namespace vexo {

/// Adds every room of the collection to a fresh world.
void add_collection(World& world);

}  // namespace vexo
