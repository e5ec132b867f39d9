// vexo-drive: the real collection under the driver, with pictures from the off-screen renderer.
#include "app/collection.h"
#include "platform/offscreen.h"
#include "tools/drive/driver.h"

int main(int argc, char** argv) {
    return vexo::drive::run_driver(argc, argv, vexo::add_collection, vexo::drive::collection_hooks(),
                                   [](const vexo::DrawList& list, const std::filesystem::path& file) {
                                       return vexo::platform::render_to_png(list, file);
                                   });
}
