#pragma once
// The asset list of a folder (assets.txt): one line per sprite, font, sprite font or sound. The format is
// described in docs/assets.md.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vexo::bake {

/// A fault in the inputs, reported as "file:line: what" and ending the bake.
class BakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Mask { none, box, circle, polygon };

struct SpriteEntry {
    std::string name;
    int line = 0;
    int frames = 1;
    int width = 0, height = 0;  // one frame, px
    double origin_x = 0, origin_y = 0;
    Mask mask = Mask::box;
    bool narrow_box = false;
    double box[4] = {0, 0, 0, 0};  // left, top, right, bottom
    double circle[3] = {0, 0, 0};  // centre x, centre y, radius
    std::vector<std::pair<double, double>> polygon;
};

struct FontEntry {
    std::string name;
    int line = 0;
    std::string face;
    int line_height = 0;  // px
    int caps = 0;         // px of a capital's height
    std::u32string glyphs;
    bool exact_glyphs = false;  // a listed glyph that the face lacks is an error
};

struct SpriteFontEntry {
    std::string name;
    int line = 0;
    std::string sprite;
    std::u32string glyphs;
    double spacing = 0;  // px
};

struct SoundEntry {
    std::string name;
    int line = 0;
    std::string recipe;  // file, relative to the list's folder
};

struct AssetList {
    std::filesystem::path file;
    std::vector<SpriteEntry> sprites;
    std::vector<FontEntry> fonts;
    std::vector<SpriteFontEntry> sprite_fonts;
    std::vector<SoundEntry> sounds;
};

AssetList read_asset_list(const std::filesystem::path& file);

/// Decodes UTF-8; a malformed sequence is an error.
std::u32string decode_utf8(const std::string& s);

}  // namespace vexo::bake
