/*
 * Turns one font entry into a white glyph atlas and the metrics to lay it out. bake_font first
 * searches for the point size whose capital H has the asked height, then renders each wanted glyph
 * on its own, trims it to its visible pixels, packs the trimmed images onto shelves and copies
 * them into one picture. Rendered carries a glyph between these steps, and its index in the vector
 * ties it to its place. SDL_ttf must be initialised before the call, since opening a face needs
 * it.
 */
#include "tools/bake/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vexo::bake {

namespace {

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

// Hinting changes the measured sizes, so the probes and the final font go through the same
// settings here.
FontPtr open(const std::filesystem::path& face, int size) {
    FontPtr f(TTF_OpenFont(face.c_str(), size), &TTF_CloseFont);
    if (!f) throw BakeError(face.string() + ": cannot open the face (" + TTF_GetError() + ")");
    TTF_SetFontHinting(f.get(), TTF_HINTING_LIGHT);
    TTF_SetFontKerning(f.get(), 0);
    return f;
}

// The top of H above the baseline, or 0 when it cannot be measured, which bake_font turns into an
// error.
int cap_height(TTF_Font* f) {
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(f, U'H', &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return maxy;
}

// A blank glyph such as the space keeps an empty image and zero offsets; only its advance counts.
struct Rendered {
    char32_t code;
    int advance;
    Image image;  // the glyph's visible pixels with one clear pixel around them
    int offset_x, offset_y;
};

// Pixels between glyphs in the atlas, so that filtering one never reads another.
constexpr int gap = 2;
constexpr int atlas_width = 2048;

}  // namespace

BakedFont bake_font(const FontEntry& entry, const std::filesystem::path& face_file,
                    const std::filesystem::path& list_file) {
    const std::string where = list_file.string() + ":" + std::to_string(entry.line) + ": ";
    if (!std::filesystem::exists(face_file)) throw BakeError(where + "no face file " + face_file.string());
    // Find the size whose capitals are `caps` px high.
    int size = entry.caps * 3 / 2;
    // Each round scales the size by asked over measured height: for caps 20 the first size is 30,
    // and if H then measures 22 the next is lround(30 * 20 / 22) = 27. Hinting and rounding can
    // keep an exact match out of reach, so four rounds bound the search and the last size stands.
    for (int round = 0; round < 4; ++round) {
        FontPtr probe = open(face_file, size);
        const int h = cap_height(probe.get());
        if (h <= 0) throw BakeError(where + face_file.string() + " has no capital H to measure");
        if (h == entry.caps) break;
        size = std::max(1, static_cast<int>(std::lround(size * static_cast<double>(entry.caps) / h)));
    }
    FontPtr font = open(face_file, size);
    // With a line height of 40 and capitals of 20 the baseline falls at (40 + 20 + 1) / 2 = 30,
    // leaving 10 px above and 10 below. An odd spare pixel goes above.
    const int ascent = TTF_FontAscent(font.get());
    // The baseline, from the line's top, that centres the capitals in the line.
    const int baseline = (entry.line_height + cap_height(font.get()) + 1) / 2;

    // The space is added even when unlisted, so with exact_glyphs the face must have one too.
    // Sorting puts duplicates side by side for unique and fixes the order of the final glyph list.
    std::u32string codes = entry.glyphs;
    if (codes.find(U' ') == std::u32string::npos) codes += U' ';
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());

    std::vector<Rendered> rendered;
    for (char32_t code : codes) {
        if (!TTF_GlyphIsProvided32(font.get(), code)) {
            if (entry.exact_glyphs)
                throw BakeError(where + "the face has no glyph U+" + [code] {
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(code));
                    return std::string(buf);
                }());
            continue;
        }
        int minx, maxx, miny, maxy, advance;
        TTF_GlyphMetrics32(font.get(), code, &minx, &maxx, &miny, &maxy, &advance);
        Rendered r{code, advance, {}, 0, 0};
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font.get(), code, SDL_Color{255, 255, 255, 255});
        if (s) {
            // On a little-endian machine this format lies in memory as R, G, B, A, the byte order
            // of Image.
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(s);
            Image full(c->w, c->h);
            SDL_LockSurface(c);
            // Rows are copied one by one because a surface's pitch may exceed its width times 4.
            for (int y = 0; y < c->h; ++y)
                std::memcpy(
                    full.at(0, y),
                    static_cast<const std::uint8_t*>(c->pixels) + static_cast<std::ptrdiff_t>(y) * c->pitch,
                    static_cast<std::size_t>(c->w) * 4);
            SDL_UnlockSurface(c);
            SDL_FreeSurface(c);
            const PixelBounds b = opaque_bounds(full, 0, 0, full.width, full.height);
            if (!b.empty()) {
                r.image = Image(b.right - b.left + 2, b.bottom - b.top + 2);
                for (int y = 0; y < r.image.height; ++y)
                    for (int x = 0; x < r.image.width; ++x) {
                        std::uint8_t* p = r.image.at(x, y);
                        p[0] = p[1] = p[2] = 255;
                        // Shifting by one pixel makes the clear border: visible columns 3 to 9
                        // give a 9 px wide image whose x = 0 reads column 2. The border may fall
                        // outside the cell, hence the range test.
                        const int sx = b.left + x - 1, sy = b.top + y - 1;
                        p[3] = sx >= 0 && sy >= 0 && sx < full.width && sy < full.height ? full.at(sx, sy)[3]
                                                                                         : 0;
                    }
                // The rendered cell starts at the pen (or at the glyph's left edge if it reaches behind the
                // pen) and at the face's ascent above the baseline.
                const int pen_x = std::min(0, minx);
                r.offset_x = pen_x + b.left - 1;
                // With baseline 30, ascent 28 and the first visible row at 8, the offset is 30 -
                // 28 + 8 - 1 = 9: the clear row lies at 9 and the glyph starts at 10.
                r.offset_y = baseline - ascent + b.top - 1;
            }
        }
        rendered.push_back(std::move(r));
    }

    // Shelf packing, tallest first.
    std::vector<std::size_t> order(rendered.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return rendered[a].image.height > rendered[b].image.height;
    });
    std::vector<std::pair<int, int>> place(rendered.size(), {0, 0});
    int x = gap, y = gap, shelf = 0;
    for (std::size_t i : order) {
        const Image& im = rendered[i].image;
        if (im.width == 0) continue;
        // The right-hand gap counts as well: at x = 2000 a 47 px image would end at 2049, so it
        // opens a new shelf below the tallest image of the current one.
        if (x + im.width + gap > atlas_width) x = gap, y += shelf + gap, shelf = 0;
        place[i] = {x, y};
        x += im.width + gap;
        shelf = std::max(shelf, im.height);
    }
    BakedFont out;
    out.point_size = size;
    out.atlas = Image(atlas_width, y + shelf + gap);
    // Clear pixels are white too, so filtering at an edge blends coverage only, not colour.
    for (std::size_t i = 0; i < out.atlas.rgba.size(); i += 4)
        out.atlas.rgba[i] = out.atlas.rgba[i + 1] = out.atlas.rgba[i + 2] = 255;
    // Goes in code order rather than packing order, which keeps the glyph list sorted.
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        const Rendered& r = rendered[i];
        BakedGlyph g{r.code, r.advance, 0, 0, 0, 0, r.offset_x, r.offset_y};
        if (r.image.width > 0) {
            const auto [px, py] = place[i];
            for (int yy = 0; yy < r.image.height; ++yy)
                std::memcpy(out.atlas.at(px, py + yy), r.image.at(0, yy),
                            static_cast<std::size_t>(r.image.width) * 4);
            g.left = px, g.top = py, g.right = px + r.image.width, g.bottom = py + r.image.height;
        }
        out.glyphs.push_back(g);
    }
    return out;
}

}  // namespace vexo::bake
