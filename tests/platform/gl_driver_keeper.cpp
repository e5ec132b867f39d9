// The GL driver holds its allocations from its own globals, and SDL unloads it with the last window: the leak
// checker, run at exit, then sees those allocations as lost. One hidden renderer kept for the whole run keeps
// the driver loaded, so that only real leaks are reported.
#include <gtest/gtest.h>

#include "platform/renderer.h"

namespace vexo::platform {
namespace {

class KeepDriverLoaded : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        kept = new OffscreenRenderer();
    }
    static OffscreenRenderer* kept;
};
OffscreenRenderer* KeepDriverLoaded::kept = nullptr;

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new KeepDriverLoaded);

}  // namespace
}  // namespace vexo::platform
