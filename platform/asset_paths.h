#pragma once
// Where the baked pictures, fonts and sounds are: <root>/<bundle>/<name>.png or .wav. The root is found
// beside the program, so that it runs from any working folder: <bin>/../share/vexo/assets once installed,
// <bin>/../assets in a build folder. VEXO_ASSETS names another.

#include <filesystem>
#include <string_view>

namespace vexo::platform {

std::filesystem::path asset_root();
std::filesystem::path asset_file(std::string_view bundle, std::string_view name, std::string_view extension);

}  // namespace vexo::platform
