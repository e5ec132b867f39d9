#pragma once
// RGBA pictures in straight (not premultiplied) alpha, as PNG files hold them.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "runtime/assets.h"

namespace vexo::bake {

using vexo::SheetLayout;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* at(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

/// Px bounds of the pixels that are not fully transparent; empty (right <= left) when there are none.
struct PixelBounds {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

Image load_png(const std::filesystem::path& file);
void save_png(const Image& image, const std::filesystem::path& file);

/// Lays the `frames` frames of `frame_w` x `frame_h` that `strip` holds side by side into the cells of
/// `layout`, each with `padding` px of its own edge copied around it, so that linear filtering of one
/// frame never reads its neighbour.
Image pad_frames(const Image& strip, int frames, int frame_w, int frame_h, int padding,
                 const SheetLayout& layout);

/// Gives fully transparent pixels the colour of their nearest visible neighbours, so that filtering with
/// straight alpha pulls no dark fringe into an edge.
void bleed_colour(Image& image);

PixelBounds opaque_bounds(const Image& image, int x0, int y0, int w, int h);

}  // namespace vexo::bake
