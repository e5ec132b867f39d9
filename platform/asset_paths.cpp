/*
 * Joins bundle and file names onto an asset root taken from the environment, or else worked out
 * once per process.
 */
#include "platform/asset_paths.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace vexo::platform {

namespace {

std::filesystem::path program_asset_root() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where /proc cannot be read, the folder fixed at build time serves.
    if (error) return VEXO_BUILD_ASSET_DIR;
    const std::filesystem::path bin = program.parent_path();
    // Only this candidate is checked for existence; the build-relative one below is returned
    // regardless.
    if (std::filesystem::path installed = bin / VEXO_INSTALLED_ASSET_DIR;
        std::filesystem::is_directory(installed))
        return installed.lexically_normal();
    return (bin / VEXO_BUILD_RELATIVE_ASSET_DIR).lexically_normal();
}

}  // namespace

std::filesystem::path asset_root() {
    // Read on every call; an empty value counts as unset.
    if (const char* env = std::getenv("VEXO_ASSETS"); env && *env) return env;
    static const std::filesystem::path beside_program = program_asset_root();
    return beside_program;
}

std::filesystem::path asset_file(std::string_view bundle, std::string_view name, std::string_view extension) {
    // The extension brings its own dot: "ui", "click", ".wav" give ui/click.wav.
    return asset_root() / std::string(bundle) / (std::string(name) + std::string(extension));
}

}  // namespace vexo::platform
