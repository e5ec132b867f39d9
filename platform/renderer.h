#pragma once
// Shows a runtime draw list with SDL_Renderer: one geometry call per batch (or per run of it in one row of a
// sheet of several rows of frames), textures loaded on first use (the bands of those first met in the same
// frame decoded side by side), premultiplied alpha with linear filtering, the 900 x 1600 canvas letterboxed
// into any target.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/draw.h"
#include "runtime/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace vexo::platform {

/// A fault of the surroundings (no display, no renderer, a missing picture): the program cannot go on.
/// `what()` is the one line to print.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How the canvas sits in a target of some size: scaled to fit whole, centred, bars elsewhere.
struct Letterbox {
    double scale = 1;  // target px per canvas px
    Vec2 offset;       // target px of the canvas's top-left corner

    static Letterbox fit(Vec2 target_size);
    Vec2 to_target(Vec2 canvas) const { return canvas * scale + offset; }
    Vec2 to_canvas(Vec2 target) const { return (target - offset) / scale; }
    /// The canvas's area in target px.
    Rect canvas_rect() const { return Rect::from_size(offset, canvas_size * scale); }
};

/// An RGBA picture read back from a renderer, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel

    struct Pixel {
        int r, g, b, a;
    };
    Pixel at(int x, int y) const;
    /// Writes a PNG; false, with a line on stderr, when it cannot.
    bool save_png(const std::filesystem::path& file) const;
};

/// How many pictures a renderer keeps loaded: past the budget, those not drawn for a while are let go, the
/// longest unused first, and loaded again when next drawn.
struct TextureKeeping {
    std::size_t budget_bytes = std::size_t{48} << 20;
    std::uint64_t unused_frames = 120;  // drawn within this many frames, a picture stays
};

class Renderer {
public:
    /// Draws through `sdl`, which must outlive this; it should be an accelerated one, since the software
    /// renderer has no premultiplied blending.
    explicit Renderer(SDL_Renderer* sdl, TextureKeeping keeping = {});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Draws the lists, each over the one before, into the current target through `box`; the first list's
    /// clear colour fills the canvas and black the bars. Throws Failure when a picture is missing.
    void draw(std::span<const DrawList* const> lists, const Letterbox& box);
    void draw(const DrawList& list, const Letterbox& box);

    /// Renders the lists into a canvas-sized target and reads back `region` (canvas px; the whole canvas when
    /// unset). Throws Failure when the renderer cannot render to a texture or read it.
    Image read_canvas(std::span<const DrawList* const> lists, std::optional<Rect> region = {});

    /// A new room is showing: at the next frame, the pictures that frame does not draw are let go at once,
    /// the longest unused first, as far as its new ones would take the total past the budget, before those
    /// load.
    void begin_room() { room_began_ = true; }

    /// Pictures loaded now, and their bytes.
    std::size_t texture_count() const { return by_path_.size(); }
    std::size_t texture_bytes() const { return loaded_bytes_; }

private:
    struct Loaded {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t drawn = 0;           // the frame it was last drawn in
        bool written_at_run_time = false;  // let go as soon as a frame does not draw it
    };
    /// One texture: a font's atlas, or one row of frames of a sprite's sheet.
    struct Page {
        const void* record;  // the sprite or font
        int row;
        bool operator==(const Page&) const = default;
    };
    struct PageHash {
        std::size_t operator()(const Page& p) const noexcept {
            return std::hash<const void*>{}(p.record) ^
                   (static_cast<std::size_t>(p.row) * 0x9e3779b97f4a7c15u);
        }
    };
    /// A page's files: bands of pixel rows, top to bottom, that make a picture of this size.
    struct PageFiles {
        std::vector<std::filesystem::path> bands;
        int width = 0, height = 0;
        bool written_at_run_time = false;
    };
    static PageFiles files_of(const Batch& batch, int row);
    SDL_Texture* texture_for(const Batch& batch, int row);
    void load_missing(std::span<const DrawList* const> lists);
    /// Loads each page from its bands, decoded side by side.
    void load(const std::vector<PageFiles>& pages);
    /// Past the budget, with `incoming` bytes about to load, lets go of pictures undrawn for more than
    /// `unused_frames`, the longest unused first, until there is room for them.
    void let_go_unused(std::uint64_t unused_frames, std::size_t incoming);
    /// Lets go of the pictures loaded from these files.
    void let_go(const std::vector<std::string>& paths);

    SDL_Renderer* sdl_;
    TextureKeeping keeping_;
    SDL_Texture* canvas_target_ = nullptr;
    std::unordered_map<Page, Loaded*, PageHash> by_page_;  // into by_path_
    std::unordered_map<std::string, Loaded> by_path_;
    std::size_t loaded_bytes_ = 0;
    std::uint64_t frame_ = 0;  // draws so far
    bool room_began_ = false;
    std::vector<Vertex> row_vertices_;  // a run of a batch, its texture coordinates in its row's texture
};

/// An accelerated renderer without a visible window, for pictures taken with no window on screen. It uses
/// SDL's offscreen video driver unless SDL_VIDEODRIVER names another.
class OffscreenRenderer {
public:
    /// Throws Failure when no accelerated renderer can be made.
    OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    ~OffscreenRenderer();

    Renderer& renderer() { return *renderer_; }
    SDL_Renderer* sdl() const { return sdl_; }
    Image read(const DrawList& list, std::optional<Rect> region = {});

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace vexo::platform
