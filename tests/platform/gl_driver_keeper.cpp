// The GL driver holds its allocations from its own globals, and SDL unloads it with the last window: the leak
// checker, run at exit, then sees those allocations as lost. Before the tests, one renderer is made and every
// library it brought in is marked never to be unloaded, so that only real leaks are reported.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/renderer.h"

namespace vexo::platform {
namespace {

class KeepDriverLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        OffscreenRenderer renderer;
        std::ifstream maps("/proc/self/maps");
        std::set<std::string> libraries;
        for (std::string line; std::getline(maps, line);) {
            const auto slash = line.find('/');
            if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
                libraries.insert(line.substr(slash));
        }
        for (const std::string& library : libraries)
            dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new KeepDriverLoaded);

}  // namespace
}  // namespace vexo::platform
