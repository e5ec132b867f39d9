#pragma once
// Where the baked pictures, fonts and sounds are: <root>/<bundle>/<name>.png or .wav. The root is the
// build's asset folder unless VEXO_ASSETS names another.

#include <filesystem>
#include <string_view>

namespace vexo::platform {

std::filesystem::path asset_root();
std::filesystem::path asset_file(std::string_view bundle, std::string_view name, std::string_view extension);

}  // namespace vexo::platform
