/*
 * Moves pictures between PNG files and Image, and prepares sprite sheets for linear filtering.
 * pad_frames surrounds each frame with copies of its own edge, bleed_colour then gives clear
 * pixels a neighbour's colour, and opaque_bounds measures what is visible. Bleeding leaves alpha
 * alone, so measuring gives the same bounds before and after it. Failures to read, convert or
 * write a picture are thrown as BakeError.
 */
#include "tools/bake/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "tools/bake/asset_list.h"

namespace vexo::bake {

Image load_png(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw BakeError(file.string() + ": cannot read the picture (" + IMG_GetError() + ")");
    // Brings whatever pixel format the file has to four bytes a pixel, so the row copy below fits
    // Image.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw BakeError(file.string() + ": cannot convert the picture");
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            image.at(0, y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

void save_png(const Image& image, const std::filesystem::path& file) {
    // The surface borrows the image's pixels instead of copying them; freeing it leaves them with
    // the image. The const_cast serves SDL's signature, as saving only reads.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) throw BakeError(file.string() + ": cannot make the picture (" + SDL_GetError() + ")");
    // Writing beside the target and renaming at the end means an interrupted write never leaves
    // half a picture under the final name, where a later bake could take it as up to date.
    const std::filesystem::path partial = file.string() + ".part";
    const int rc = IMG_SavePNG(s, partial.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw BakeError(file.string() + ": cannot write the picture (" + IMG_GetError() + ")");
    std::filesystem::rename(partial, file);
}

Image pad_frames(const Image& strip, int frames, int frame_w, int frame_h, int padding,
                 const SheetLayout& layout) {
    Image out(layout.width(), layout.height());
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < layout.cell_h; ++y)
            for (int x = 0; x < layout.cell_w; ++x) {
                // The clamp repeats the edge: with padding 2 and 32 px frames, frame 1 reads strip
                // column 32 for x = 0 to 2 and column 63 from x = 33 on. The strip must be at
                // least frames * frame_w wide and frame_h high.
                const int sx = f * frame_w + std::clamp(x - padding, 0, frame_w - 1);
                const int sy = std::clamp(y - padding, 0, frame_h - 1);
                std::memcpy(out.at(layout.cell_x(f) + x, layout.cell_y(f) + y), strip.at(sx, sy), 4);
            }
    return out;
}

void bleed_colour(Image& image) {
    // A few rings outward are enough: filtering reads at most one pixel past an edge at any scale.
    constexpr int rings = 4;
    std::vector<std::uint8_t> known(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            known[static_cast<std::size_t>(y) * image.width + x] = image.at(x, y)[3] > 0;
    for (int ring = 0; ring < rings; ++ring) {
        // Newly coloured pixels are marked in a copy, so one ring reads only colours known before
        // it began. Marking them in place would smear colour along the scan direction.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (known[static_cast<std::size_t>(y) * image.width + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                        if (!known[static_cast<std::size_t>(ny) * image.width + nx]) continue;
                        const std::uint8_t* p = image.at(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                        ++n;
                    }
                if (n == 0) continue;
                std::uint8_t* p = image.at(x, y);
                // Alpha stays 0, so the pixel remains invisible: red values 200 and 101 give 301 /
                // 2 = 150.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / n);
                next[static_cast<std::size_t>(y) * image.width + x] = 1;
            }
        known.swap(next);
    }
}

PixelBounds opaque_bounds(const Image& image, int x0, int y0, int w, int h) {
    // Starts inside out, so the first visible pixel sets all four sides. Right and bottom are
    // exclusive and relative to x0, y0: a lone pixel at (5, 7) gives 5, 7, 6, 8. The rectangle
    // must lie within the image.
    PixelBounds b{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.at(x0 + x, y0 + y)[3] > 0) {
                b.left = std::min(b.left, x), b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1), b.bottom = std::max(b.bottom, y + 1);
            }
    if (b.empty()) return {};
    return b;
}

}  // namespace vexo::bake
