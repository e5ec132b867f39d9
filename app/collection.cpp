#include "app/collection.h"

#include "shell/startup/startup.h"

namespace vexo {

void add_collection(World& world) {
    // The start-up room comes first: the collection starts there.
    shell::add_startup_rooms(world);
}

}  // namespace vexo
