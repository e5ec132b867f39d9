// The cost of a frame of 10,000 moving sprites through the world's step and the renderer, beside a bare
// loop that moves the same quads and fills one geometry call with them. Run with rasterising off
// (GALLIUM_NOOP=1 SDL_VIDEODRIVER=offscreen) to measure the CPU's share; the world's path should cost at
// most twice the bare loop.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/renderer.h"
#include "runtime/world.h"

namespace vexo {
namespace {

constexpr int sprite_count = 10'000;
constexpr SpriteDef spr_dot{.name = "spr_dot", .bundle = "draw_bench", .size = {16, 16}, .origin = {8, 8}};

/// A 16 x 16 picture in a folder of its own, named to the benchmark's process.
std::filesystem::path write_picture() {
    auto root = std::filesystem::temp_directory_path() / ("vexo_draw_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "draw_bench");
    platform::Image dot{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)};
    dot.save_png(root / "draw_bench" / "spr_dot.png");
    setenv("VEXO_ASSETS", root.c_str(), 1);
    return root;
}

/// A sprite that drifts and wraps around the canvas.
class obj_dot final : public Instance {
public:
    void on_create() override { sprite = &spr_dot; }
    void on_step() override {
        if (x > 900) x -= 900;
        if (x < 0) x += 900;
        if (y > 1600) y -= 1600;
        if (y < 0) y += 1600;
    }
};

Vec2 start_of(int i) { return {(i * 37) % 900 * 1.0, (i * 53) % 1600 * 1.0}; }
Vec2 speed_of(int i) { return {(i % 7) - 3.0, (i % 5) - 2.0}; }

void WorldStepAndRenderer(benchmark::State& state) {
    const auto root = write_picture();
    platform::OffscreenRenderer offscreen;
    SDL_Renderer* sdl = offscreen.sdl();
    World world;
    world.add_room({.name = "dots", .setup = [](World& w) {
                        for (int i = 0; i < sprite_count; ++i)
                            w.create<obj_dot>(start_of(i)).set_velocity(speed_of(i));
                    }});
    world.start();
    for (auto _ : state) {
        world.step();
        offscreen.renderer().draw(world.draw_list(), platform::Letterbox{});
        SDL_RenderPresent(sdl);
    }
    std::filesystem::remove_all(root);
}

void BareGeometryBatch(benchmark::State& state) {
    const auto root = write_picture();
    platform::OffscreenRenderer offscreen;
    SDL_Renderer* sdl = offscreen.sdl();
    SDL_Texture* texture = IMG_LoadTexture(sdl, (root / "draw_bench" / "spr_dot.png").c_str());
    std::vector<Vec2> position(sprite_count), speed(sprite_count);
    for (int i = 0; i < sprite_count; ++i)
        position[std::size_t(i)] = start_of(i), speed[std::size_t(i)] = speed_of(i);
    std::vector<SDL_Vertex> vertices(sprite_count * 6);
    for (auto _ : state) {
        for (std::size_t i = 0; i < position.size(); ++i) {
            Vec2& p = position[i];
            p += speed[i];
            if (p.x > 900) p.x -= 900;
            if (p.x < 0) p.x += 900;
            if (p.y > 1600) p.y -= 1600;
            if (p.y < 0) p.y += 1600;
            const float l = float(p.x - 8), t = float(p.y - 8), r = l + 16, b = t + 16;
            const SDL_Color c{255, 255, 255, 255};
            SDL_Vertex* v = &vertices[i * 6];
            v[0] = {{l, t}, c, {0, 0}};
            v[1] = {{r, t}, c, {1, 0}};
            v[2] = {{r, b}, c, {1, 1}};
            v[3] = v[0];
            v[4] = v[2];
            v[5] = {{l, b}, c, {0, 1}};
        }
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), nullptr, 0);
        SDL_RenderPresent(sdl);
    }
    SDL_DestroyTexture(texture);
    std::filesystem::remove_all(root);
}

BENCHMARK(WorldStepAndRenderer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareGeometryBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexo
