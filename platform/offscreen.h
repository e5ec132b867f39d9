#pragma once
// Renders a draw list without a window, through the same renderer as the window, into a PNG.

#include <filesystem>
#include <optional>

#include "runtime/draw.h"
#include "runtime/geometry.h"

namespace vexo::platform {

/// Writes the 900 x 1600 picture of `list` (or the part `region` of it, canvas px) to a PNG file.
/// Returns false, with a line on stderr, when it cannot.
bool render_to_png(const DrawList& list, const std::filesystem::path& file, std::optional<Rect> region = {});

}  // namespace vexo::platform
