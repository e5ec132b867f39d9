/*
 * Draws one list with a renderer made for this call, saves the picture, and turns a Failure into a
 * message and false.
 */
#include "platform/offscreen.h"

#include <cstdio>

#include "platform/renderer.h"

namespace vexo::platform {

bool render_to_png(const DrawList& list, const std::filesystem::path& file, std::optional<Rect> region) {
    try {
        OffscreenRenderer offscreen;
        return offscreen.read(list, region).save_png(file);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "vexo: %s\n", failure.what());
        return false;
    }
}

}  // namespace vexo::platform
