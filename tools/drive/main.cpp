// vexo-drive: the real collection under the driver, with pictures from the off-screen renderer.
#include "app/collection.h"
#include "platform/offscreen.h"
#include "tools/drive/driver.h"

int main(int argc, char** argv) {
    return vexo::drive::run_driver(
        argc, argv, [](vexo::World& world) { vexo::add_collection(world); }, vexo::drive::collection_hooks(),
        vexo::platform::render_to_png);
}
