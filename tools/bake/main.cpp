// vexo_bake: bakes one folder's assets. It reads the folder's asset list, turns each sprite's SVG into a
// padded PNG strip, each font into an atlas, each sound recipe into a WAV, and writes the header of
// records that the folder's code includes. Any fault ends it with "file:line: what" and a failure code.
//
//   vexo_bake --list DIR/assets.txt --bundle NAME --out ASSET_DIR/NAME --header FILE.h
//             --rsvg PATH --face NAME=FILE...

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "tools/bake/asset_list.h"
#include "tools/bake/font.h"
#include "tools/bake/image.h"
#include "tools/bake/synth.h"

namespace vexo::bake {
namespace {

namespace fs = std::filesystem;

// Px of each frame's edge copied around it in a baked strip.
constexpr int frame_padding = 2;

// What the command line gave. faces maps the name that a font entry uses to its font file.
struct Options {
    fs::path list, out, header, rsvg;
    std::string bundle;
    std::map<std::string, fs::path> faces;
};

// The prefix that points an error at a line of the asset list.
std::string where(const AssetList& list, int line) {
    return list.file.string() + ":" + std::to_string(line) + ": ";
}

// Runs the converter directly, without a shell, so paths with spaces or quotes arrive as single
// arguments. Waits for it to end, so the PNG is complete on return.
void run_rsvg(const fs::path& rsvg, const fs::path& svg, const fs::path& png) {
    const std::string a0 = rsvg.string(), a1 = "--format=png", a2 = "--output=" + png.string(),
                      a3 = svg.string();
    // The pointers refer to the strings above, which must stay alive until execv has run in the
    // child.
    std::vector<char*> argv{const_cast<char*>(a0.c_str()), const_cast<char*>(a1.c_str()),
                            const_cast<char*>(a2.c_str()), const_cast<char*>(a3.c_str()), nullptr};
    const pid_t pid = fork();
    if (pid < 0) throw BakeError("cannot start " + a0);
    if (pid == 0) {
        execv(argv[0], argv.data());
        // Reached only if execv fails. Without it the child would go on as a second bake; _exit
        // also skips the exit handlers and buffers inherited from the parent. The parent sees 127
        // as a failure like any other.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw BakeError(svg.string() + ": rsvg-convert could not draw it");
}

// True when the output exists and no input is later than it; equal times count as up to date. A
// missing output gives false, while a missing input throws.
bool newer_than(const fs::path& out, std::initializer_list<fs::path> inputs) {
    std::error_code ec;
    const auto t = fs::last_write_time(out, ec);
    if (ec) return false;
    for (const fs::path& in : inputs)
        if (fs::last_write_time(in) > t) return false;
    return true;
}

/// The files a sheet is written to, one a band (see SheetLayout).
std::vector<fs::path> sheet_files(const fs::path& out, const std::string& name, const SheetLayout& layout) {
    std::vector<fs::path> files;
    for (int b = 0; b < layout.bands(); ++b) files.push_back(out / (layout.band_stem(name, b) + ".png"));
    return files;
}

/// The first pixel row of band `band` in the whole sheet.
int sheet_top(const SheetLayout& layout, int band) {
    // The integer division comes first: with 2 bands per row, bands 2 and 3 both start from 1 *
    // cell_h before band_top is added.
    return band / layout.bands_per_row() * layout.cell_h + layout.band_top(band);
}

Image load_sheet(const std::vector<fs::path>& files, const SheetLayout& layout) {
    // A sheet in a single file is taken as it is; only bands go through the size check below.
    if (files.size() == 1) return load_png(files.front());
    Image sheet(layout.width(), layout.height());
    for (std::size_t b = 0; b < files.size(); ++b) {
        const Image band = load_png(files[b]);
        const int top = sheet_top(layout, static_cast<int>(b));
        // Equal widths let a band be copied as one run of rows, and the height check keeps that
        // run inside its place in the sheet.
        if (band.width != sheet.width || band.height != layout.band_height(static_cast<int>(b)))
            throw BakeError(files[b].string() + " is not the size of its band");
        std::copy(band.rgba.begin(), band.rgba.end(),
                  sheet.rgba.begin() + static_cast<std::ptrdiff_t>(top) * sheet.width * 4);
    }
    return sheet;
}

// The inverse of load_sheet: both take a band's place from sheet_top and its height from
// band_height, so a change to one needs the same change to the other.
void save_sheet(const Image& sheet, const std::vector<fs::path>& files, const SheetLayout& layout) {
    if (files.size() == 1) return save_png(sheet, files.front());
    for (std::size_t b = 0; b < files.size(); ++b) {
        Image band(sheet.width, layout.band_height(static_cast<int>(b)));
        const auto from =
            sheet.rgba.begin() +
            static_cast<std::ptrdiff_t>(sheet_top(layout, static_cast<int>(b))) * sheet.width * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(band.rgba.size()), band.rgba.begin());
        save_png(band, files[b]);
    }
}

/// Bakes a sprite's strip; returns the visible bounds of each frame.
std::vector<PixelBounds> bake_sprite(const AssetList& list, const SpriteEntry& s, const Options& o,
                                     const fs::path& self) {
    const fs::path svg = list.file.parent_path() / (s.name + ".svg");
    if (!fs::exists(svg)) throw BakeError(where(list, s.line) + "no picture " + svg.string());
    const SheetLayout layout = SheetLayout::of(s.width, s.height, s.frames, frame_padding);
    // Checked before any drawing, so an oversized sprite fails with its list line and the sheet
    // size it would need.
    if (layout.width() > max_sheet_side || layout.height() > max_sheet_side)
        throw BakeError(where(list, s.line) + std::to_string(s.frames) + " frame(s) of " +
                        std::to_string(s.width) + "x" + std::to_string(s.height) + " px need a " +
                        std::to_string(layout.width()) + "x" + std::to_string(layout.height()) +
                        " px sheet; no side may pass " + std::to_string(max_sheet_side) + " px");
    const std::vector<fs::path> files = sheet_files(o.out, s.name, layout);
    Image baked;
    // The program itself counts as an input, so a rebuilt baker redraws the sprites. One stale or
    // missing band is enough to redraw the whole sheet.
    if (std::all_of(files.begin(), files.end(), [&](const fs::path& f) {
            return newer_than(f, {svg, list.file, self});
        })) {
        // Even an unchanged sheet is read back, because the bounds returned below are measured
        // from its pixels.
        baked = load_sheet(files, layout);
    } else {
        const fs::path raw = o.out / (s.name + ".raw.png");
        run_rsvg(o.rsvg, svg, raw);
        const Image strip = load_png(raw);
        fs::remove(raw);
        // pad_frames reads the strip without range checks, so the size must match exactly here: 4
        // frames of 32x48 need a picture of 128x48.
        if (strip.width != s.width * s.frames || strip.height != s.height) {
            throw BakeError(svg.string() + " is " + std::to_string(strip.width) + "x" +
                            std::to_string(strip.height) + " px; " + where(list, s.line) + "asks for " +
                            std::to_string(s.frames) + " frame(s) of " + std::to_string(s.width) + "x" +
                            std::to_string(s.height) + " side by side, " +
                            std::to_string(s.width * s.frames) + "x" + std::to_string(s.height) + " px");
        }
        baked = pad_frames(strip, s.frames, s.width, s.height, frame_padding, layout);
        // Comes after padding so that the copied edges get their colour too, and before saving so
        // that a sheet read back later already has it.
        bleed_colour(baked);
        save_sheet(baked, files, layout);
        if (files.size() > 1) fs::remove(o.out / (s.name + ".png"));  // as an earlier bake may have left it
    }
    std::vector<PixelBounds> bounds;
    // Measures inside the padding, so the bounds count from the frame's own top-left and the
    // copied edge pixels cannot widen them.
    for (int f = 0; f < s.frames; ++f)
        bounds.push_back(opaque_bounds(baked, layout.cell_x(f) + frame_padding,
                                       layout.cell_y(f) + frame_padding, s.width, s.height));
    return bounds;
}

// Writes a value as a C++ floating literal: 3 becomes 3.0, 0.25 stays as it is, and 1e+20 already
// has its exponent. Ten significant digits are kept.
std::string num(double v) {
    std::ostringstream s;
    s.precision(10);
    s << v;
    std::string t = s.str();
    if (t.find_first_of(".e") == std::string::npos) t += ".0";
    return t;
}

// Adds the quotes only; the text is not escaped, so it must hold no quote or backslash.
std::string literal(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Collects the generated header as text. Each call appends definitions and notes the name for the
// tables that finish writes at the end. The order of calls is the order of declarations, so a
// sprite must be added before a sprite font that points to it.
class Header {
public:
    explicit Header(const std::string& bundle) : bundle_(bundle) {
        out_ << "// Generated by vexo_bake from the asset list of the bundle '" << bundle << "'.\n"
             << "#pragma once\n\n#include <span>\n\n#include \"runtime/assets.h\"\n\nnamespace vexo::assets::"
             << bundle << " {\n\n";
    }

    void sprite(const SpriteEntry& s) {
        // The points need an array of their own, declared ahead of the SpriteDef that refers to
        // it.
        if (s.mask == Mask::polygon) {
            out_ << "inline constexpr Vec2 " << s.name << "_polygon[] = {";
            for (const auto& [x, y] : s.polygon) out_ << "{" << num(x) << ", " << num(y) << "}, ";
            out_ << "};\n";
        }
        // Indexed by the value of Mask, so the order here must follow that enum.
        static constexpr const char* kinds[] = {"none", "box", "circle", "polygon"};
        // C++ wants designated initialisers in declaration order, so the fields written from here
        // on must keep the order of SpriteDef's members, whichever of the mask fields are left
        // out.
        out_ << "inline constexpr SpriteDef " << s.name << "{.name = " << literal(s.name)
             << ", .bundle = " << literal(bundle_) << ", .frames = " << s.frames << ", .size = {" << s.width
             << ", " << s.height << "}, .origin = {" << num(s.origin_x) << ", " << num(s.origin_y)
             << "}, .mask = MaskKind::" << kinds[static_cast<int>(s.mask)];
        if (s.mask == Mask::box) {
            const double* b = s.box;
            // Without a narrowed box the mask covers the whole frame: a 32x48 sprite gets {0, 0,
            // 32, 48}.
            if (s.narrow_box)
                out_ << ", .box = {" << num(b[0]) << ", " << num(b[1]) << ", " << num(b[2]) << ", "
                     << num(b[3]) << "}";
            else
                out_ << ", .box = {0, 0, " << s.width << ", " << s.height << "}";
        }
        if (s.mask == Mask::circle)
            out_ << ", .circle_centre = {" << num(s.circle[0]) << ", " << num(s.circle[1])
                 << "}, .circle_radius = " << num(s.circle[2]);
        if (s.mask == Mask::polygon) out_ << ", .polygon = " << s.name << "_polygon";
        out_ << ", .padding = " << frame_padding << "};\n";
        sprites_.push_back(s.name);
    }

    // Glyph rows are positional: code, advance, atlas rectangle, offset. They must match the order
    // of Glyph's members, and they keep the sorted order that bake_font gives.
    void font(const FontEntry& f, const BakedFont& b) {
        out_ << "inline constexpr Glyph " << f.name << "_glyphs[] = {\n";
        for (const BakedGlyph& g : b.glyphs)
            out_ << "    {" << static_cast<unsigned>(g.code) << ", " << g.advance << ", {" << g.left << ", "
                 << g.top << ", " << g.right << ", " << g.bottom << "}, {" << g.offset_x << ", " << g.offset_y
                 << "}},\n";
        out_ << "};\n";
        out_ << "inline constexpr FontDef " << f.name << "{.name = " << literal(f.name)
             << ", .bundle = " << literal(bundle_) << ", .line_height = " << f.line_height
             << ", .atlas_size = {" << b.atlas.width << ", " << b.atlas.height << "}, .glyphs = " << f.name
             << "_glyphs};\n";
        fonts_.push_back(f.name);
    }

    // Makes a font from a sprite's frames: the nth listed glyph is frame n. bounds must hold an
    // entry for every listed glyph, as the lookup is by plain index.
    void sprite_font(const SpriteFontEntry& f, const SpriteEntry& s, const std::vector<PixelBounds>& bounds) {
        struct G {
            char32_t code;
            int frame;
        };
        std::vector<G> gs;
        // The frame number is tied to its glyph before sorting. For the list BA, B is frame 0 and
        // A is frame 1; sorted, the rows read A with frame 1, then B with frame 0.
        for (std::size_t i = 0; i < f.glyphs.size(); ++i) gs.push_back({f.glyphs[i], static_cast<int>(i)});
        std::sort(gs.begin(), gs.end(), [](const G& a, const G& b) { return a.code < b.code; });
        out_ << "inline constexpr Glyph " << f.name << "_glyphs[] = {\n";
        for (const G& g : gs) {
            // Blank columns at the sides are dropped, while the blank rows above stay as the y
            // offset so glyphs keep their height in the line. Bounds of 3, 5, 13, 20 give an
            // advance of 10 and an offset of {0, 5}.
            const PixelBounds& b = bounds[static_cast<std::size_t>(g.frame)];
            // Each glyph is as wide as its visible image; an empty frame keeps the frame's width.
            if (b.empty())
                out_ << "    {" << static_cast<unsigned>(g.code) << ", " << s.width << ", {}, {}, " << g.frame
                     << "},\n";
            else
                out_ << "    {" << static_cast<unsigned>(g.code) << ", " << b.right - b.left << ", {"
                     << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << "}, {0, " << b.top
                     << "}, " << g.frame << "},\n";
        }
        out_ << "};\n";
        out_ << "inline constexpr FontDef " << f.name << "{.name = " << literal(f.name)
             << ", .bundle = " << literal(bundle_) << ", .line_height = " << s.height
             << ", .glyphs = " << f.name << "_glyphs, .sprite = &" << s.name
             << ", .spacing = " << num(f.spacing) << "};\n";
        fonts_.push_back(f.name);
    }

    void sound(const SoundEntry& s, std::size_t samples) {
        // Length in sixtieths of a second, rounded up so the tail is not cut off. At a rate of
        // 48000, 48000 samples give 60 steps and 48001 give 61.
        const auto steps = static_cast<long long>((samples * 60 + sample_rate - 1) / sample_rate);
        out_ << "inline constexpr SoundDef " << s.name << "{.name = " << literal(s.name)
             << ", .bundle = " << literal(bundle_) << ", .steps = " << steps << "};\n";
        sounds_.push_back(s.name);
    }

    // Call it once, after everything is added: it appends the tables and closes the namespace in
    // the same stream.
    std::string finish() {
        auto table = [this](const char* type, const char* name, const std::vector<std::string>& items) {
            out_ << "\n/// Every " << type << " of the bundle.\n";
            // C++ has no arrays of length zero, so an empty list becomes an empty span without a
            // table.
            if (items.empty()) {
                out_ << "inline constexpr std::span<const " << type << "* const> " << name << ";\n";
                return;
            }
            out_ << "inline constexpr const " << type << "* " << name << "_table[] = {";
            for (const std::string& i : items) out_ << "&" << i << ", ";
            out_ << "};\ninline constexpr std::span<const " << type << "* const> " << name << " = " << name
                 << "_table;\n";
        };
        table("SpriteDef", "all_sprites", sprites_);
        table("FontDef", "all_fonts", fonts_);
        table("SoundDef", "all_sounds", sounds_);
        out_ << "\n}  // namespace vexo::assets::" << bundle_ << "\n";
        return out_.str();
    }

private:
    std::string bundle_;
    std::ostringstream out_;
    std::vector<std::string> sprites_, fonts_, sounds_;
};

// Leaves an identical file untouched, so its time stays the same and a build that goes by file
// times need not recompile the code that includes it.
void write_if_changed(const fs::path& file, const std::string& text) {
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        // A file that could not be opened leaves the stream failed, which counts as changed even
        // if the text were empty.
        if (in && old.str() == text) return;
    }
    fs::create_directories(file.parent_path());
    const fs::path partial = file.string() + ".part";
    // The temporary stream is closed at the end of this statement, so the text has been handed
    // over before the rename puts the file in place.
    std::ofstream(partial, std::ios::binary) << text;
    fs::rename(partial, file);
}

// Bakes everything in the list and writes the header last, so a fault on the way leaves the
// previous header as it was. Pictures and sounds finished before the fault stay on disk.
void bake(const Options& o, const fs::path& self) {
    const AssetList list = read_asset_list(o.list);
    fs::create_directories(o.out);
    Header header(o.bundle);
    std::map<std::string, std::vector<PixelBounds>> bounds;
    for (const SpriteEntry& s : list.sprites) {
        // Kept by sprite name, since a sprite font below needs the visible bounds of its sprite's
        // frames.
        bounds[s.name] = bake_sprite(list, s, o, self);
        header.sprite(s);
    }
    // Runs after all sprites, when both their bounds and their definitions in the header exist. No
    // file is written for a sprite font, which draws from the sprite's own sheet.
    for (const SpriteFontEntry& f : list.sprite_fonts) {
        const SpriteEntry& s = *std::find_if(list.sprites.begin(), list.sprites.end(),
                                             [&](const SpriteEntry& e) { return e.name == f.sprite; });
        header.sprite_font(f, s, bounds[s.name]);
    }
    for (const FontEntry& f : list.fonts) {
        const auto face = o.faces.find(f.face);
        if (face == o.faces.end()) {
            std::string known;
            // Lists the names given with --face, so a misspelt face shows up next to the valid
            // ones.
            for (const auto& [name, file] : o.faces) known += " " + name;
            throw BakeError(where(list, f.line) + "unknown face '" + f.face + "' (known:" + known + ")");
        }
        // Unlike sprites, fonts are baked on every run, with no check of file times; so are the
        // sounds below.
        const BakedFont baked = bake_font(f, face->second, list.file);
        save_png(baked.atlas, o.out / (f.name + ".png"));
        header.font(f, baked);
    }
    for (const SoundEntry& s : list.sounds) {
        const fs::path recipe = list.file.parent_path() / s.recipe;
        if (!fs::exists(recipe)) throw BakeError(where(list, s.line) + "no recipe " + recipe.string());
        const Sound sound = synthesise(recipe);
        write_wav(sound, o.out / (s.name + ".wav"));
        // The header needs just the number of samples, from which it works out the length in
        // steps.
        header.sound(s, sound.samples.size());
    }
    write_if_changed(o.header, header.finish());
}

Options parse_options(int argc, char** argv) {
    Options o;
    // Options come in pairs of key and value. A repeated key replaces the earlier value, except
    // that --face adds one entry per name. A key left without a value is not read here; the count
    // check after the loop catches it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--list")
            o.list = value;
        else if (key == "--bundle")
            o.bundle = value;
        else if (key == "--out")
            o.out = value;
        else if (key == "--header")
            o.header = value;
        else if (key == "--rsvg")
            o.rsvg = value;
        else if (key == "--face") {
            // Splits at the first equals sign, so the file name may contain more of them:
            // ui=fonts/a=b.ttf gives the face ui and the file fonts/a=b.ttf.
            const std::size_t eq = value.find('=');
            if (eq == std::string::npos) throw BakeError("--face takes NAME=FILE");
            o.faces[value.substr(0, eq)] = value.substr(eq + 1);
        } else
            throw BakeError("unknown option " + key);
    }
    // argc counts the program's name, so complete pairs make it odd: five options give 11. Faces
    // are not required, as a list without fonts needs none.
    if (argc % 2 == 0 || o.list.empty() || o.bundle.empty() || o.out.empty() || o.header.empty() ||
        o.rsvg.empty())
        throw BakeError(
            "usage: vexo_bake --list FILE --bundle NAME --out DIR --header FILE --rsvg PATH [--face "
            "NAME=FILE]...");
    return o;
}

}  // namespace
}  // namespace vexo::bake

int main(int argc, char** argv) {
    using namespace vexo::bake;
    // Parsing happens inside the try as well, so a wrong command line ends like a fault in the
    // inputs: one line on the error stream and exit code 1.
    try {
        const Options options = parse_options(argc, argv);
        if (TTF_Init() != 0)
            throw BakeError(std::string("cannot start the font renderer: ") + TTF_GetError());
        IMG_Init(IMG_INIT_PNG);
        // On Linux this link leads to the running program's file, whose time bake_sprite compares
        // with the finished sheets.
        bake(options, std::filesystem::canonical("/proc/self/exe"));
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
