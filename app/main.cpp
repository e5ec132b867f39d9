// The program: the collection in a desktop window. Exits 0 when the window is closed, and 1 with one line
// on stderr when the surroundings will not let it run (no display, a missing picture).
#include <cstdio>
#include <random>

#include "app/collection.h"
#include "platform/desktop.h"
#include "runtime/world.h"

int main() {
    using namespace vexo;
    try {
        platform::Desktop desktop;

        // The device's services (settings, sound, web, the in-window stand-ins) are made here: they are
        // handed to the world as its ports, to the desktop as overlays and as its step hook.
        WorldConfig config{.seed = std::random_device{}(), .ports = {.screen = &desktop}};

        World world(config);
        add_collection(world);
        // A catalogue without rooms opens on an empty black room.
        if (world.rooms().empty()) world.add_room({.name = "empty"});
        world.start();
        desktop.run(world);
        return 0;
    } catch (const platform::Failure& failure) {
        std::fprintf(stderr, "vexo: %s\n", failure.what());
        return 1;
    }
}
