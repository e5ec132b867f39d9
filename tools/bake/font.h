#pragma once
// Font atlases: every glyph of a set rendered white with its coverage as alpha, packed into one picture,
// with the metrics that lay it out. Capitals sit in the middle of the line.

#include <filesystem>
#include <vector>

#include "tools/bake/asset_list.h"
#include "tools/bake/image.h"

namespace vexo::bake {

struct BakedGlyph {
    char32_t code = 0;
    int advance = 0;                               // px
    int left = 0, top = 0, right = 0, bottom = 0;  // in the atlas
    int offset_x = 0, offset_y = 0;                // from the pen on the line's top to the image's top-left
};

struct BakedFont {
    Image atlas;
    std::vector<BakedGlyph> glyphs;  // sorted by code
    int point_size = 0;              // the face's size that gives the asked capitals
};

BakedFont bake_font(const FontEntry& entry, const std::filesystem::path& face_file,
                    const std::filesystem::path& list_file);

}  // namespace vexo::bake
