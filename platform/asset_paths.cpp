#include "platform/asset_paths.h"

#include <cstdlib>
#include <string>

namespace vexo::platform {

std::filesystem::path asset_root() {
    if (const char* env = std::getenv("VEXO_ASSETS"); env && *env) return env;
    return VEXO_DEFAULT_ASSET_DIR;
}

std::filesystem::path asset_file(std::string_view bundle, std::string_view name, std::string_view extension) {
    return asset_root() / std::string(bundle) / (std::string(name) + std::string(extension));
}

}  // namespace vexo::platform
