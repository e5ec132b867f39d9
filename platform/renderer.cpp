#include "platform/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/asset_paths.h"

namespace vexo::platform {

namespace {

// Pictures are premultiplied on load and vertex colours on the way in, so linear filtering never pulls
// the colour of transparent texels into an edge.
SDL_BlendMode blend_mode(Blend blend) {
    static_assert(static_cast<int>(Blend::additive) == 1);
    if (blend == Blend::additive)
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A batch's vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position.x));
static_assert(offsetof(Vertex, y) == offsetof(SDL_Vertex, position.y));
static_assert(offsetof(Vertex, paint) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord.x));
static_assert(offsetof(Vertex, v) == offsetof(SDL_Vertex, tex_coord.y));
static_assert(sizeof(PremultipliedColor) == sizeof(SDL_Color));
static_assert(offsetof(PremultipliedColor, r) == offsetof(SDL_Color, r));
static_assert(offsetof(PremultipliedColor, g) == offsetof(SDL_Color, g));
static_assert(offsetof(PremultipliedColor, b) == offsetof(SDL_Color, b));
static_assert(offsetof(PremultipliedColor, a) == offsetof(SDL_Color, a));

std::string sdl_error(std::string_view what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

Letterbox Letterbox::fit(Vec2 target_size) {
    const double scale = std::min(target_size.x / canvas_size.x, target_size.y / canvas_size.y);
    return {scale, (target_size - canvas_size * scale) / 2};
}

Image::Pixel Image::at(int x, int y) const {
    const auto i = static_cast<std::size_t>((y * width + x) * 4);
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Image::save_png(const std::filesystem::path& file) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "vexo: cannot write %s: %s\n", file.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

Renderer::Renderer(SDL_Renderer* sdl, TextureKeeping keeping) : sdl_(sdl), keeping_(keeping) {
    IMG_Init(IMG_INIT_PNG);  // before any picture is decoded off this thread
#if defined(__GLIBC__)
    // Decoded pictures and textures are megabytes each. Left to itself the allocator raises its threshold
    // for mapping such blocks apart after the first is freed, and later ones then stay in the heap once
    // freed; held at a fixed size, every large block goes back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
}

Renderer::~Renderer() {
    for (auto& [path, loaded] : by_path_) SDL_DestroyTexture(loaded.texture);
    if (canvas_target_) SDL_DestroyTexture(canvas_target_);
}

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

/// A picture decoded into the texture's layout and premultiplied. Safe on any thread.
Surface decode(const std::filesystem::path& file) {
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) throw Failure("missing picture " + file.string() + " (" + SDL_GetError() + ")");
    // A picture already in the texture's layout is premultiplied where it lies, without a second copy.
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888)
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!loaded) throw Failure(sdl_error("cannot convert " + file.string()));
    SDL_Surface* rgba = loaded.get();
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            Uint8* p = row + x * 4;
            const unsigned a = p[3];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>((p[c] * a + 127) / 255);
        }
    }
    SDL_UnlockSurface(rgba);
    return loaded;
}

const void* record_of(const Batch& batch) {
    return batch.sprite ? static_cast<const void*>(batch.sprite) : static_cast<const void*>(batch.font);
}

/// Each row of a sprite's sheet is a texture of its own, loaded when one of its frames is first drawn.
int rows_of(const Batch& batch) { return batch.sprite ? batch.sprite->layout().rows : 1; }

/// Calls `run(row, first, count)` for each run of the batch's triangles that lie in one row of its sheet.
/// The texels of a triangle lie in one frame, so its centre tells the row.
template <class Run>
void for_each_row_run(const Batch& batch, int rows, Run run) {
    const std::vector<Vertex>& v = batch.vertices;
    if (rows == 1) return run(0, std::size_t{0}, v.size());
    const auto row_at = [&](std::size_t i) {
        const float centre = (v[i].v + v[i + 1].v + v[i + 2].v) / 3;
        return std::clamp(static_cast<int>(centre * static_cast<float>(rows)), 0, rows - 1);
    };
    std::size_t first = 0;
    int row = row_at(0);
    for (std::size_t i = 3; i + 3 <= v.size(); i += 3)
        if (const int r = row_at(i); r != row) {
            run(row, first, i - first);
            first = i;
            row = r;
        }
    run(row, first, v.size() - first);
}

}  // namespace

Renderer::PageFiles Renderer::files_of(const Batch& batch, int row) {
    if (!batch.sprite) {
        const FontDef& f = *batch.font;
        return {{asset_file(f.bundle, f.name, ".png")},
                static_cast<int>(f.atlas_size.x),
                static_cast<int>(f.atlas_size.y)};
    }
    const SpriteDef& s = *batch.sprite;
    if (s.written_at_run_time)
        return {{asset_file(s.bundle, s.name, ".png")},
                static_cast<int>(s.size.x),
                static_cast<int>(s.size.y),
                true};
    const SheetLayout layout = s.layout();
    PageFiles page{{}, layout.width(), layout.cell_h};
    for (int b = row * layout.bands_per_row(); b < (row + 1) * layout.bands_per_row(); ++b)
        page.bands.push_back(asset_file(s.bundle, layout.band_stem(s.name, b), ".png"));
    return page;
}

void Renderer::load(const std::vector<PageFiles>& pages) {
    // Decoding is most of a room's opening time, so the files are decoded a few at a time on other threads
    // (a few, so that the decoded copies waiting for their textures stay few) and each goes into its
    // texture here as it is ready.
    struct Band {
        const PageFiles* page;
        const std::filesystem::path* file;
    };
    std::vector<Band> bands;
    for (const PageFiles& page : pages)
        for (const std::filesystem::path& file : page.bands) bands.push_back({&page, &file});
    constexpr std::size_t at_once = 4;
    std::deque<std::future<Surface>> decoding;
    std::size_t next = 0;
    const auto start = [&] {
        const std::filesystem::path& f = *bands[next++].file;
        decoding.push_back(std::async(std::launch::async, [&f] {
            // SDL keeps an error message per thread; this thread is not SDL's, so its message is let go here.
            struct LetGoOfSdlThreadState {
                ~LetGoOfSdlThreadState() { SDL_TLSCleanup(); }
            } on_leaving;
            return decode(f);
        }));
    };
    SDL_Texture* texture = nullptr;  // of the page being filled, from its bands in turn
    int top = 0;
    try {
        while (next < bands.size() && decoding.size() < at_once) start();
        for (const auto& [page, file] : bands) {
            Surface band = decoding.front().get();  // a missing picture's failure goes on to the caller
            decoding.pop_front();
            if (next < bands.size()) start();
            if (!texture) {
                texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                            page->width, page->height);
                if (!texture) throw Failure(sdl_error("cannot make a texture of " + file->string()));
                top = 0;
            }
            if (band->w != page->width || top + band->h > page->height)
                throw Failure(file->string() + " does not fit its picture's size");
            const SDL_Rect rect{0, top, band->w, band->h};
            SDL_UpdateTexture(texture, &rect, band->pixels, band->pitch);
            top += band->h;
            if (file != &page->bands.back()) continue;
            if (top != page->height) throw Failure(file->string() + " does not fit its picture's size");
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            const std::size_t bytes =
                static_cast<std::size_t>(page->width) * static_cast<std::size_t>(page->height) * 4;
            by_path_.emplace(page->bands.front().string(),
                             Loaded{texture, bytes, frame_, page->written_at_run_time});
            loaded_bytes_ += bytes;
            texture = nullptr;
        }
    } catch (...) {
        if (texture) SDL_DestroyTexture(texture);
        throw;
    }
}

void Renderer::load_missing(std::span<const DrawList* const> lists) {
    // A new room asks for several pictures in its first frame; they load together.
    std::vector<PageFiles> wanted;
    std::size_t incoming = 0;  // their bytes
    for (const DrawList* list : lists)
        for (const Batch& batch : list->batches) {
            const void* record = record_of(batch);
            if (!record || batch.vertices.empty()) continue;
            for_each_row_run(batch, rows_of(batch), [&](int row, std::size_t, std::size_t) {
                if (auto it = by_page_.find({record, row}); it != by_page_.end()) {
                    it->second->drawn = frame_;
                    return;
                }
                PageFiles page = files_of(batch, row);
                if (auto it = by_path_.find(page.bands.front().string()); it != by_path_.end()) {
                    it->second.drawn = frame_;
                    return;
                }
                if (std::any_of(wanted.begin(), wanted.end(), [&page](const PageFiles& w) {
                        return w.bands.front() == page.bands.front();
                    }))
                    return;
                incoming += static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height) * 4;
                wanted.push_back(std::move(page));
            });
        }
    // The room before's pictures make way for the new room's before they load, rather than after.
    if (room_began_) let_go_unused(0, incoming);
    room_began_ = false;
    if (!wanted.empty()) load(wanted);
}

void Renderer::let_go_unused(std::uint64_t unused_frames, std::size_t incoming) {
    if (loaded_bytes_ + incoming <= keeping_.budget_bytes) return;
    std::vector<std::pair<std::uint64_t, const std::string*>> idle;  // by the frame last drawn
    for (const auto& [path, loaded] : by_path_)
        if (frame_ - loaded.drawn > unused_frames) idle.emplace_back(loaded.drawn, &path);
    if (idle.empty()) return;
    std::sort(idle.begin(), idle.end());
    std::vector<std::string> paths;
    std::size_t kept = loaded_bytes_;
    for (const auto& [drawn, path] : idle) {
        if (kept + incoming <= keeping_.budget_bytes) break;
        kept -= by_path_.at(*path).bytes;
        paths.push_back(*path);
    }
    let_go(paths);
}

void Renderer::let_go(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    for (const std::string& path : paths) {
        const auto it = by_path_.find(path);
        loaded_bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        std::erase_if(by_page_, [&it](const auto& entry) { return entry.second == &it->second; });
        by_path_.erase(it);
    }
#if defined(__GLIBC__)
    malloc_trim(0);  // the freed pixels go back to the system, not only to the heap
#endif
}

SDL_Texture* Renderer::texture_for(const Batch& batch, int row) {
    const Page page{record_of(batch), row};
    if (auto it = by_page_.find(page); it != by_page_.end()) {
        it->second->drawn = frame_;
        return it->second->texture;
    }
    const PageFiles files = files_of(batch, row);
    auto it = by_path_.find(files.bands.front().string());
    if (it == by_path_.end()) {
        load({files});
        it = by_path_.find(files.bands.front().string());
    }
    it->second.drawn = frame_;
    by_page_.emplace(page, &it->second);
    return it->second.texture;
}

void Renderer::draw(const DrawList& list, const Letterbox& box) {
    const DrawList* lists[] = {&list};
    draw(lists, box);
}

void Renderer::draw(std::span<const DrawList* const> lists, const Letterbox& box) {
    ++frame_;
    // A picture written at run time may be written anew while it is not shown, so it is read again.
    std::vector<std::string> rewritable;
    for (const auto& [path, loaded] : by_path_)
        if (loaded.written_at_run_time && frame_ - loaded.drawn > 1) rewritable.push_back(path);
    let_go(rewritable);
    let_go_unused(keeping_.unused_frames, 0);
    load_missing(lists);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    if (lists.empty()) return;
    // The canvas's area becomes the viewport and the clip, and the renderer's scale takes canvas px to
    // target px, so that the vertices go as they are. SDL scales a viewport or clip by the scale in force
    // when it is set, so both are set at a scale of 1.
    const Rect area = box.canvas_rect();
    const SDL_Rect viewport{static_cast<int>(std::lround(area.left)), static_cast<int>(std::lround(area.top)),
                            static_cast<int>(std::lround(area.width())),
                            static_cast<int>(std::lround(area.height()))};
    const SDL_Rect whole{0, 0, viewport.w, viewport.h};
    SDL_RenderSetScale(sdl_, 1, 1);
    SDL_RenderSetViewport(sdl_, &viewport);
    SDL_RenderSetClipRect(sdl_, &whole);
    const Color clear = lists.front()->clear;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(sdl_, &whole);
    const auto scale = static_cast<float>(box.scale);
    SDL_RenderSetScale(sdl_, scale, scale);

    constexpr int stride = sizeof(Vertex);
    const auto geometry = [this](SDL_Texture* texture, const Vertex* v, std::size_t count) {
        SDL_RenderGeometryRaw(sdl_, texture, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->paint),
                              stride, texture ? &v->u : nullptr, stride, static_cast<int>(count), nullptr, 0,
                              0);
    };
    for (const DrawList* list : lists) {
        for (const Batch& batch : list->batches) {
            if (batch.vertices.empty()) continue;
            const SDL_BlendMode mode = blend_mode(batch.blend);
            if (!record_of(batch)) {
                SDL_SetRenderDrawBlendMode(sdl_, mode);
                geometry(nullptr, batch.vertices.data(), batch.vertices.size());
                continue;
            }
            const int rows = rows_of(batch);
            for_each_row_run(batch, rows, [&](int row, std::size_t first, std::size_t count) {
                SDL_Texture* texture = texture_for(batch, row);
                SDL_SetTextureBlendMode(texture, mode);
                const Vertex* v = batch.vertices.data() + first;
                if (rows > 1) {  // from the sheet's texture coordinates to the row's
                    row_vertices_.assign(v, v + count);
                    for (Vertex& corner : row_vertices_)
                        corner.v = corner.v * static_cast<float>(rows) - static_cast<float>(row);
                    v = row_vertices_.data();
                }
                geometry(texture, v, count);
            });
        }
    }
    SDL_RenderSetScale(sdl_, 1, 1);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
}

Image Renderer::read_canvas(std::span<const DrawList* const> lists, std::optional<Rect> region) {
    const int w = static_cast<int>(canvas_size.x), h = static_cast<int>(canvas_size.y);
    if (!canvas_target_) {
        canvas_target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!canvas_target_) throw Failure(sdl_error("cannot render to a texture"));
    }
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, canvas_target_) != 0)
        throw Failure(sdl_error("cannot render to a texture"));
    draw(lists, Letterbox{});
    const Rect r = region.value_or(Rect::from_size({}, canvas_size));
    const int left = std::clamp(static_cast<int>(std::lround(r.left)), 0, w);
    const int top = std::clamp(static_cast<int>(std::lround(r.top)), 0, h);
    const int right = std::clamp(static_cast<int>(std::lround(r.right)), left, w);
    const int bottom = std::clamp(static_cast<int>(std::lround(r.bottom)), top, h);
    Image image{right - left, bottom - top, {}};
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    const SDL_Rect rect{left, top, image.width, image.height};
    const bool read =
        image.width == 0 || image.height == 0 ||
        SDL_RenderReadPixels(sdl_, &rect, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), image.width * 4) == 0;
    SDL_SetRenderTarget(sdl_, previous);
    if (!read) throw Failure(sdl_error("cannot read the picture back"));
    // A screen image is opaque, whatever the blending left in the target's alpha.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// ---- Without a window on screen ----------------------------------------------------------------------

OffscreenRenderer::OffscreenRenderer() {
    // The offscreen driver needs no display server; SDL_VIDEODRIVER, when set, wins over this default.
    const bool first = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (first) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (first) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) throw Failure(sdl_error("cannot start SDL's video"));
    window_ = SDL_CreateWindow("vexo offscreen", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window_)
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) {
        const std::string message = sdl_error("no accelerated renderer without a window");
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Failure(message);
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
}

OffscreenRenderer::~OffscreenRenderer() {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Image OffscreenRenderer::read(const DrawList& list, std::optional<Rect> region) {
    const DrawList* lists[] = {&list};
    return renderer_->read_canvas(lists, region);
}

}  // namespace vexo::platform
