// The baked assets of the tests' own bundle, and how text and shapes are laid out from their records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "assets/runtime_test.h"
#include "runtime/draw.h"

namespace vexo {
namespace {

namespace baked = assets::runtime_test;
const std::filesystem::path asset_dir = VEXO_TEST_ASSET_DIR;

std::vector<std::uint8_t> read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t big_endian(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 |
           b[at + 3];
}

std::uint32_t little_endian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

/// Width and height from a PNG's header.
Vec2 png_size(const std::filesystem::path& file) {
    const auto b = read_file(file);
    if (b.size() < 24 || b[1] != 'P' || b[12] != 'I' || b[13] != 'H') return {};
    return {static_cast<double>(big_endian(b, 16)), static_cast<double>(big_endian(b, 20))};
}

struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
};

Wav read_wav(const std::filesystem::path& file) {
    const auto b = read_file(file);
    Wav w;
    if (b.size() < 44) return w;
    w.channels = static_cast<int>(little_endian(b, 22, 2));
    w.rate = static_cast<int>(little_endian(b, 24, 4));
    w.bits = static_cast<int>(little_endian(b, 34, 2));
    const std::uint32_t bytes = little_endian(b, 40, 4);
    for (std::size_t i = 44; i + 1 < b.size() && i < 44 + bytes; i += 2)
        w.samples.push_back(static_cast<std::int16_t>(little_endian(b, i, 2)));
    return w;
}

TEST(BakedAssets, EveryRecordHasItsFileAtItsSize) {
    for (const SpriteDef* s : baked::all_sprites) {
        SCOPED_TRACE(std::string(s->name));
        // A sheet of several bands is one file a band, and no other.
        const SheetLayout l = s->layout();
        if (l.bands() > 1) {
            EXPECT_FALSE(std::filesystem::exists(asset_dir / (std::string(s->name) + ".png")));
        }
        for (int b = 0; b < l.bands(); ++b)
            EXPECT_EQ(png_size(asset_dir / (l.band_stem(s->name, b) + ".png")),
                      (Vec2{static_cast<double>(l.width()), static_cast<double>(l.band_height(b))}));
        EXPECT_GT(s->padding, 0);
    }
    for (const FontDef* f : baked::all_fonts) {
        SCOPED_TRACE(std::string(f->name));
        ASSERT_FALSE(f->glyphs.empty());
        EXPECT_TRUE(std::is_sorted(f->glyphs.begin(), f->glyphs.end(),
                                   [](const Glyph& a, const Glyph& b) { return a.code < b.code; }));
        if (f->sprite) continue;  // drawn from its sprite's picture
        EXPECT_EQ(png_size(asset_dir / (std::string(f->name) + ".png")), f->atlas_size);
        for (const Glyph& g : f->glyphs)
            EXPECT_TRUE(g.source.left >= 0 && g.source.top >= 0 && g.source.right <= f->atlas_size.x &&
                        g.source.bottom <= f->atlas_size.y);
    }
    for (const SoundDef* s : baked::all_sounds) {
        SCOPED_TRACE(std::string(s->name));
        const Wav w = read_wav(asset_dir / (std::string(s->name) + ".wav"));
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        ASSERT_GT(w.rate, 0);
        const auto samples = static_cast<long long>(w.samples.size());
        EXPECT_EQ(s->steps, (samples * 60 + w.rate - 1) / w.rate);
    }
}

TEST(BakedAssets, MasksFollowTheList) {
    EXPECT_EQ(baked::spr_test_ball.mask, MaskKind::circle);
    EXPECT_EQ(baked::spr_test_ball.origin, (Vec2{32, 32}));
    EXPECT_DOUBLE_EQ(baked::spr_test_ball.circle_radius, 28);
    EXPECT_EQ(baked::spr_test_panel.box, (Rect{4, 4, 92, 36}));
    EXPECT_EQ(baked::spr_test_digits.mask, MaskKind::none);
    // Listed clockwise on screen; the record holds it counter-clockwise, as the mask needs.
    const auto poly = baked::spr_test_arrow.polygon;
    ASSERT_EQ(poly.size(), 4u);
    double area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) area += poly[i].cross(poly[(i + 1) % poly.size()]);
    EXPECT_LT(area, 0);
}

TEST(SpriteSheet, FramesPastOneRowWrapIntoRowsThatTheBakerAndTheDrawingAgreeOn) {
    const SpriteDef& s = baked::spr_test_ticks;  // 40 frames of 110 x 8, a 114 x 12 cell each
    EXPECT_EQ(s.texture_size(), (Vec2{20 * 114, 2 * 12}));
    // Frame f holds a bar f + 1 px wide: the baker found each frame's own pixels where it put them.
    const FontDef& font = baked::fnt_test_ticks;
    ASSERT_EQ(font.glyphs.size(), 40u);
    for (const Glyph& g : font.glyphs) {
        SCOPED_TRACE(g.frame);
        EXPECT_EQ(g.source, (Rect{3, 1, 4.0 + g.frame, 7}));
    }
    // Each frame is drawn from its own cell: left to right, then the next row.
    for (int f = 0; f < s.frames; ++f) {
        SCOPED_TRACE(f);
        DrawList list;
        Draw(list).sprite(s, f, {0, 0});
        ASSERT_EQ(list.batches.size(), 1u);
        Rect uv{1e9, 1e9, -1e9, -1e9};
        for (const Vertex& v : list.batches[0].vertices) {
            uv.left = std::min(uv.left, v.uv().x), uv.right = std::max(uv.right, v.uv().x);
            uv.top = std::min(uv.top, v.uv().y), uv.bottom = std::max(uv.bottom, v.uv().y);
        }
        const int column = f % 20, row = f / 20;
        const double x = column * 114 + 2, y = row * 12 + 2;
        EXPECT_NEAR(uv.left * 2280, x, 1e-3);
        EXPECT_NEAR(uv.right * 2280, x + 110, 1e-3);
        EXPECT_NEAR(uv.top * 24, y, 1e-4);
        EXPECT_NEAR(uv.bottom * 24, y + 8, 1e-4);
    }
}

TEST(SpriteSheet, NoSheetPassesTheLargestSideAndFewCellsAreLeftEmpty) {
    struct Case {
        int w, h, frames, columns, rows;
    };
    // 64 cells of 228 px fit 17 to a row, so four rows; they hold 16 each rather than 17, 17, 17 and 13.
    for (const Case& c : {Case{224, 100, 64, 16, 4}, Case{4092, 10, 3, 1, 3}, Case{10, 10, 1, 1, 1},
                          Case{2044, 10, 5, 2, 3}, Case{100, 10, 39, 39, 1}}) {
        SCOPED_TRACE(c.frames);
        const SheetLayout l = SheetLayout::of(c.w, c.h, c.frames, 2);
        EXPECT_EQ(l.columns, c.columns);
        EXPECT_EQ(l.rows, c.rows);
        EXPECT_LE(l.width(), max_sheet_side);
        EXPECT_GE(l.columns * l.rows, c.frames);
        EXPECT_EQ(l.cell_x(c.frames - 1), (c.frames - 1) % c.columns * (c.w + 4));
        EXPECT_EQ(l.cell_y(c.frames - 1), (c.frames - 1) / c.columns * (c.h + 4));
    }
}

TEST(SpriteSheet, EachRowOfCellsIsCutIntoEvenBandsNoTallerThanTheLargest) {
    struct Case {
        int h, frames, bands_per_row, band_height, last_height;
    };
    // Cells are 4 px taller than their frames.
    for (const Case& c :
         {Case{100, 1, 1, 104, 104}, Case{508, 1, 1, 512, 512}, Case{509, 1, 2, 257, 256},
          Case{1600, 1, 4, 401, 401}, Case{2400, 1, 5, 481, 480}, Case{600, 3, 2, 302, 302}}) {
        SCOPED_TRACE(c.h);
        const SheetLayout l = SheetLayout::of(2000, c.h, c.frames, 2);
        EXPECT_EQ(l.bands_per_row(), c.bands_per_row);
        EXPECT_EQ(l.bands(), l.rows * c.bands_per_row);
        for (int b = 0; b < l.bands(); ++b) {
            const bool last = b % l.bands_per_row() == l.bands_per_row() - 1;
            EXPECT_EQ(l.band_height(b), last ? c.last_height : c.band_height) << "band " << b;
            EXPECT_EQ(l.band_top(b), b % l.bands_per_row() * c.band_height) << "band " << b;
        }
    }
    EXPECT_EQ(SheetLayout::of(10, 10, 1, 2).band_stem("spr_a", 0), "spr_a");
    EXPECT_EQ(SheetLayout::of(10, 1600, 1, 2).band_stem("spr_a", 3), "spr_a.3");
}

TEST(SpriteFont, EachGlyphIsAsWideAsItsImagePlusSpacing) {
    TextStyle style{.font = &baked::fnt_test_digits};
    struct Case {
        const char* text;
        double width;
    };
    // "1" is 10 px wide, "0" 28 px, and the empty frame of " " keeps the frame's 40 px; 5 px between glyphs.
    for (const Case& c : {Case{"1", 10}, Case{"0", 28}, Case{"10", 43}, Case{"1 1", 70}, Case{"", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Draw::text_size(c.text, style), (Vec2{c.width, 48}));
    }
    style.scale = {0.5, 2};
    EXPECT_EQ(Draw::text_size("10", style), (Vec2{21.5, 96}));
}

/// The bounds of each glyph quad drawn, in drawing order.
std::vector<Rect> glyph_quads(const DrawList& list) {
    std::vector<Rect> quads;
    for (const Batch& b : list.batches)
        for (std::size_t i = 0; i + 6 <= b.vertices.size(); i += 6) {
            Rect r{1e9, 1e9, -1e9, -1e9};
            for (std::size_t k = i; k < i + 6; ++k) {
                const Vec2 p = b.vertices[k].position();
                r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
                r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
            }
            quads.push_back(r);
        }
    return quads;
}

TEST(TextLayout, LineBreaksAndAlignment) {
    struct Case {
        HAlign h;
        VAlign v;
        Rect first_line_1, second_line_1;  // the "1" glyph of each line of "10#1"
    };
    // A glyph's image starts 8 px below its line's top and is 32 px high; lines are 48 px apart.
    const Case cases[] = {
        {HAlign::left, VAlign::top, {100, 208, 110, 240}, {100, 256, 110, 288}},
        {HAlign::centre, VAlign::middle, {78.5, 160, 88.5, 192}, {95, 208, 105, 240}},
        {HAlign::right, VAlign::bottom, {57, 112, 67, 144}, {90, 160, 100, 192}},
    };
    for (const Case& c : cases) {
        DrawList list;
        Draw pen(list);
        pen.text({100, 200}, "10#1",
                 TextStyle{.font = &baked::fnt_test_digits, .halign = c.h, .valign = c.v});
        const auto quads = glyph_quads(list);
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_EQ(quads[0], c.first_line_1);
        EXPECT_EQ(quads[2], c.second_line_1);
        ASSERT_EQ(list.batches.size(), 1u);
        EXPECT_EQ(list.batches[0].sprite, &baked::spr_test_digits);
        EXPECT_EQ(list.texts, std::vector<std::string>{"10#1"});
    }
}

TEST(TextLayout, TheScoreFontsCapitalsSitInTheMiddleOfItsLine) {
    const FontDef& font = baked::fnt_test_score;
    EXPECT_EQ(font.line_height, 150);
    const auto h =
        std::find_if(font.glyphs.begin(), font.glyphs.end(), [](const Glyph& g) { return g.code == U'H'; });
    ASSERT_NE(h, font.glyphs.end());
    // The image has one clear px around the letter.
    const double cap_top = h->offset.y + 1, cap_height = h->source.height() - 2;
    EXPECT_NEAR(cap_height, 85, 1);
    EXPECT_NEAR(cap_top, (150 - cap_height) / 2, 1);
    const TextStyle style{.font = &font, .scale = {0.2, 0.2}};
    EXPECT_DOUBLE_EQ(Draw::text_size("HH#H", style).y, 60);
}

TEST(TextLayout, OutlineCopiesLieBehindTheText) {
    DrawList list;
    Draw pen(list);
    pen.text({0, 0}, "1",
             TextStyle{.font = &baked::fnt_test_digits,
                       .color = colors::white,
                       .outline = 3,
                       .outline_color = colors::ink});
    const auto quads = glyph_quads(list);
    ASSERT_GE(quads.size(), 9u);
    const auto& v = list.batches.back().vertices;
    EXPECT_EQ(v.back().color(), colors::white);
    EXPECT_EQ(v.front().color(), colors::ink);
    EXPECT_EQ(quads.back(), (Rect{0, 8, 10, 40}));
    for (std::size_t i = 0; i + 1 < quads.size(); ++i)
        EXPECT_NEAR(std::hypot(quads[i].left - 0, quads[i].top - 8), 3, 1e-5);
}

TEST(Shapes, CirclesAndWideLinesFadeOverOnePixelAtTheirEdges) {
    DrawList list;
    Draw pen(list);
    pen.circle({450, 800}, 100, colors::sun);
    // Apart from the centre, the opaque vertices lie half a px inside the rim and the clear ones half
    // outside.
    for (const Vertex& v : list.batches.at(0).vertices) {
        const double r = (v.position() - Vec2{450, 800}).length();
        if (r == 0) continue;
        EXPECT_NEAR(r, v.alpha() == 1 ? 99.5 : 100.5, 1e-4);
        EXPECT_TRUE(v.alpha() == 1 || v.alpha() == 0);
    }

    // A screen layer of 720 x 1280 draws 1.25 times larger; the feather stays one canvas px.
    DrawList lines;
    Draw small(lines);
    small.screen_layer({720, 1280});
    small.line({100, 100}, {300, 100}, 8, colors::ink);
    // From 125 to 375 px, 10 px wide: opaque inside by half a px, clear outside by half a px, ends too.
    for (const Vertex& v : lines.batches.at(0).vertices) {
        const double off = std::abs(v.y - 125), x = v.x;
        if (v.alpha() == 1) {
            EXPECT_NEAR(off, 4.5, 1e-4);
            EXPECT_TRUE(std::abs(x - 125.5) < 1e-4 || std::abs(x - 374.5) < 1e-4) << x;
        } else {
            EXPECT_EQ(v.alpha(), 0);
            EXPECT_TRUE(std::abs(off - 5.5) < 1e-4 || std::abs(x - 124.5) < 1e-4 ||
                        std::abs(x - 375.5) < 1e-4);
        }
    }
}

TEST(BakedSounds, AnEffectPeaksNearMinusSixDecibelsAndEndsWithoutAClick) {
    const Wav w = read_wav(asset_dir / "snd_test_blip.wav");
    ASSERT_FALSE(w.samples.empty());
    int peak = 0;
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(20 * std::log10(peak / 32767.0), -6, 0.1);
    EXPECT_LT(std::abs(w.samples.front()), 400);
    EXPECT_EQ(w.samples.back(), 0);
}

TEST(BakedSounds, AMusicLoopHasItsExactLengthAndNoSeam) {
    const Wav w = read_wav(asset_dir / "snd_test_loop.wav");
    // Eight beats at 120 a minute.
    ASSERT_EQ(w.samples.size(), static_cast<std::size_t>(4 * w.rate));
    EXPECT_EQ(baked::snd_test_loop.steps, 240);
    // At the end only the hum and the hiss that last the whole loop still sound; from the last sample to
    // the first they must move no more than they do from sample to sample before it.
    int largest_step = 0;
    for (std::size_t i = w.samples.size() - 400; i < w.samples.size(); ++i)
        largest_step = std::max(largest_step, std::abs(w.samples[i] - w.samples[i - 1]));
    EXPECT_GT(largest_step, 0);
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), largest_step);
}

}  // namespace
}  // namespace vexo
