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

Renderer::Renderer(SDL_Renderer* sdl, TextureKeeping keeping) : sdl_(sdl), keeping_(keeping) {}

Renderer::~Renderer() {
    for (auto& [path, loaded] : by_path_) SDL_DestroyTexture(loaded.texture);
    if (canvas_target_) SDL_DestroyTexture(canvas_target_);
}

Renderer::Loaded Renderer::load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw Failure("missing picture " + file.string() + " (" + SDL_GetError() + ")");
    // A picture already in the texture's layout is premultiplied where it lies, without a second copy.
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_ABGR8888
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba != loaded) SDL_FreeSurface(loaded);
    if (!rgba) throw Failure(sdl_error("cannot convert " + file.string()));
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
    SDL_Texture* texture =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
    if (!texture) {
        SDL_FreeSurface(rgba);
        throw Failure(sdl_error("cannot make a texture of " + file.string()));
    }
    SDL_UpdateTexture(texture, nullptr, rgba->pixels, rgba->pitch);
    const std::size_t bytes = static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4;
    SDL_FreeSurface(rgba);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, bytes, frame_};
}

void Renderer::let_go_unused() {
    if (loaded_bytes_ <= keeping_.budget_bytes) return;
    std::vector<std::pair<std::uint64_t, const std::string*>> idle;  // by the frame last drawn
    for (const auto& [path, loaded] : by_path_)
        if (frame_ - loaded.drawn > keeping_.unused_frames) idle.emplace_back(loaded.drawn, &path);
    if (idle.empty()) return;
    std::sort(idle.begin(), idle.end());
    std::vector<const Loaded*> gone;
    std::vector<std::string> paths;
    for (const auto& [drawn, path] : idle) {
        if (loaded_bytes_ <= keeping_.budget_bytes) break;
        const Loaded& loaded = by_path_.at(*path);
        loaded_bytes_ -= loaded.bytes;
        SDL_DestroyTexture(loaded.texture);
        gone.push_back(&loaded);
        paths.push_back(*path);
    }
    std::erase_if(by_def_, [&gone](const auto& entry) {
        return std::find(gone.begin(), gone.end(), entry.second) != gone.end();
    });
    for (const std::string& path : paths) by_path_.erase(path);
#if defined(__GLIBC__)
    malloc_trim(0);  // the freed pixels go back to the system, not only to the heap
#endif
}

SDL_Texture* Renderer::texture_for(const Batch& batch) {
    const void* def =
        batch.sprite ? static_cast<const void*>(batch.sprite) : static_cast<const void*>(batch.font);
    if (!def) return nullptr;
    if (auto it = by_def_.find(def); it != by_def_.end()) {
        it->second->drawn = frame_;
        return it->second->texture;
    }
    const std::filesystem::path file = batch.sprite
                                           ? asset_file(batch.sprite->bundle, batch.sprite->name, ".png")
                                           : asset_file(batch.font->bundle, batch.font->name, ".png");
    auto [it, made] = by_path_.try_emplace(file.string());
    if (made) {
        try {
            it->second = load(file);
        } catch (...) {
            by_path_.erase(it);
            throw;
        }
        loaded_bytes_ += it->second.bytes;
    }
    it->second.drawn = frame_;
    by_def_.emplace(def, &it->second);
    return it->second.texture;
}

void Renderer::draw(const DrawList& list, const Letterbox& box) {
    const DrawList* lists[] = {&list};
    draw(lists, box);
}

void Renderer::draw(std::span<const DrawList* const> lists, const Letterbox& box) {
    ++frame_;
    let_go_unused();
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

    for (const DrawList* list : lists) {
        for (const Batch& batch : list->batches) {
            if (batch.vertices.empty()) continue;
            SDL_Texture* texture = texture_for(batch);
            const SDL_BlendMode mode = blend_mode(batch.blend);
            if (texture)
                SDL_SetTextureBlendMode(texture, mode);
            else
                SDL_SetRenderDrawBlendMode(sdl_, mode);
            const Vertex* v = batch.vertices.data();
            constexpr int stride = sizeof(Vertex);
            SDL_RenderGeometryRaw(sdl_, texture, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->paint),
                                  stride, texture ? &v->u : nullptr, stride,
                                  static_cast<int>(batch.vertices.size()), nullptr, 0, 0);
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
