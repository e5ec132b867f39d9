#pragma once
// Records of the pictures, fonts and sounds that a folder bakes. The build generates one header of these per
// folder from its asset list, so a misnamed asset does not compile; the rules read the records without
// loading any image or sound.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "runtime/geometry.h"

namespace vexo {

/// The collision shape that a sprite gives the instances that wear it, in frame pixels from the
/// frame's top-left corner.
enum class MaskKind { none, box, circle, polygon };

/// Largest side of a baked picture, px. Some GPUs create no larger texture, so a sheet's frames wrap into
/// rows to stay within it.
inline constexpr int max_sheet_side = 4096;

/// Tallest band of a baked picture, px. A picture is baked in bands of pixel rows, a file each, so that the
/// program decodes a large one on several threads at once.
inline constexpr int max_band_height = 512;

/// Where the frames of a baked sheet lie: cells of one padded frame each, `columns` to a row, in order
/// left to right and then top to bottom.
struct SheetLayout {
    int cell_w = 0, cell_h = 0, columns = 1, rows = 1;

    static constexpr SheetLayout of(int frame_w, int frame_h, int frames, int padding) {
        SheetLayout l{frame_w + 2 * padding, frame_h + 2 * padding, 1, 1};
        const int n = frames > 0 ? frames : 1;
        const int fit = l.cell_w > 0 ? std::max(1, max_sheet_side / l.cell_w) : n;
        l.rows = (n + fit - 1) / fit;
        l.columns = (n + l.rows - 1) / l.rows;  // as many to a row as the rows need, no more
        return l;
    }
    constexpr int width() const { return cell_w * columns; }
    constexpr int height() const { return cell_h * rows; }
    constexpr int cell_x(int frame) const { return frame % columns * cell_w; }
    constexpr int cell_y(int frame) const { return frame / columns * cell_h; }

    // The bands: each row of cells is cut into bands of equal height (the last of a row may be a little
    // shorter), no taller than `max_band_height`; band b's file is "<name>.<b>.png", or "<name>.png" when the
    // sheet is one band. Each row of cells is a texture of its own, loaded when one of its frames is first
    // drawn.
    constexpr int bands_per_row() const {
        return std::max(1, (cell_h + max_band_height - 1) / max_band_height);
    }
    constexpr int bands() const { return rows * bands_per_row(); }
    constexpr int band_height() const { return (cell_h + bands_per_row() - 1) / bands_per_row(); }
    /// The band's first pixel row, and the height, within its row of cells.
    constexpr int band_top(int band) const { return band % bands_per_row() * band_height(); }
    constexpr int band_height(int band) const { return std::min(band_height(), cell_h - band_top(band)); }
    std::string band_stem(std::string_view name, int band) const {
        return bands() == 1 ? std::string(name) : std::string(name) + "." + std::to_string(band);
    }
};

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
    // The baked picture lays the frames out as `layout()` says, each with `padding` px of its own edge
    // copied around it, so that filtering never reaches into a neighbouring frame.
    int padding = 0;
    // A picture that the program writes while it runs, such as a screenshot, rather than one the build
    // bakes: one file, "<name>.png", read again each time it is shown anew.
    bool written_at_run_time = false;

    constexpr SheetLayout layout() const {
        return SheetLayout::of(static_cast<int>(size.x), static_cast<int>(size.y), frames, padding);
    }
    /// Px of the baked picture.
    constexpr Vec2 texture_size() const {
        const SheetLayout l = layout();
        return {static_cast<double>(l.width()), static_cast<double>(l.height())};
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
