#pragma once
// Records of the pictures, fonts and sounds that a folder bakes. The build generates one header of these per
// folder from its asset list, so a misnamed asset does not compile; the rules read the records without
// loading any image or sound.

#include <span>
#include <string_view>

#include "runtime/geometry.h"

namespace vexo {

/// The collision shape that a sprite gives the instances that wear it, in frame pixels from the
/// frame's top-left corner.
enum class MaskKind { none, box, circle, polygon };

struct SpriteDef {
    std::string_view name;    // also the baked file's stem
    std::string_view bundle;  // the folder that bakes it
    int frames = 1;
    Vec2 size;    // one frame, px
    Vec2 origin;  // px from the frame's top-left corner
    MaskKind mask = MaskKind::box;
    Rect box;                       // box mask; the whole frame unless the record narrows it
    Vec2 circle_centre;             // circle mask
    double circle_radius = 0;       // circle mask, px
    std::span<const Vec2> polygon;  // polygon mask, convex, counter-clockwise on screen
    // The baked picture lays the frames side by side, each with `padding` px of its own edge copied
    // around it, so that filtering never reaches into a neighbouring frame.
    int padding = 0;

    /// Px of the baked picture.
    constexpr Vec2 texture_size() const {
        return {(size.x + 2 * padding) * (frames > 0 ? frames : 1), size.y + 2 * padding};
    }
    constexpr bool operator==(const SpriteDef& o) const { return name == o.name && bundle == o.bundle; }
};

/// Advance and placement of one glyph of a baked font, px at scale 1.
struct Glyph {
    char32_t code = 0;
    double advance = 0;
    Rect source;    // in the font's atlas
    Vec2 offset;    // from the pen position on the line's top to the glyph image's top-left
    int frame = 0;  // a sprite font's frame that holds the glyph; `source` is in that frame's px
};

struct FontDef {
    std::string_view name;
    std::string_view bundle;
    double line_height = 0;             // px at scale 1
    Vec2 atlas_size;                    // px of the baked atlas; a sprite font has none
    std::span<const Glyph> glyphs;      // sorted by code
    const SpriteDef* sprite = nullptr;  // a sprite font draws its glyphs from these frames
    double spacing = 0;                 // extra px between glyphs
};

struct SoundDef {
    std::string_view name;
    std::string_view bundle;
    int steps = 0;  // length at 60 steps a second, rounded up
    constexpr bool operator==(const SoundDef& o) const { return name == o.name && bundle == o.bundle; }
};

}  // namespace vexo
