#pragma once
// Drawing records a draw list; showing it is the platform's business. Every command ends up as
// triangles in the 900 x 1600 screen canvas, batched by texture and blend, ready for one geometry call.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets.h"
#include "runtime/color.h"
#include "runtime/geometry.h"

namespace vexo {

inline constexpr Vec2 canvas_size{900, 1600};

enum class Blend : std::uint8_t { normal, additive };

/// A colour with its opacity, as the screen blends it: each channel already multiplied by the opacity.
struct PremultipliedColor {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;

    /// Alpha is clamped to 0..1; each channel is rounded to the nearest step.
    static PremultipliedColor of(Color c, double alpha) {
        const float k = alpha > 0 ? (alpha < 1 ? static_cast<float>(alpha) : 1.0f) : 0.0f;
        auto channel = [k](std::uint8_t v) {
            return static_cast<std::uint8_t>(static_cast<float>(v) * k + 0.5f);
        };
        return {channel(c.r), channel(c.g), channel(c.b), static_cast<std::uint8_t>(k * 255 + 0.5f)};
    }
    /// The colour before the opacity was applied, as near as the rounding allows; black where fully clear.
    Color color() const;
    double alpha() const { return a / 255.0; }
    constexpr bool operator==(const PremultipliedColor&) const = default;
};

/// A corner of a triangle, laid out as the platform's geometry call reads it (position, colour, texture
/// coordinate), so that a batch reaches the screen without being copied.
struct Vertex {
    float x, y;  // canvas px
    PremultipliedColor paint;
    float u, v;  // 0..1 across the texture

    /// Left unset, so that a batch grows by many vertices without writing each one twice.
    Vertex() {}
    constexpr Vertex(float x_, float y_, PremultipliedColor paint_, float u_, float v_)
        : x(x_), y(y_), paint(paint_), u(u_), v(v_) {}
    Vertex(Vec2 position, Vec2 uv, Color color, double alpha)
        : Vertex(static_cast<float>(position.x), static_cast<float>(position.y),
                 PremultipliedColor::of(color, alpha), static_cast<float>(uv.x), static_cast<float>(uv.y)) {}

    Vec2 position() const { return {x, y}; }
    Vec2 uv() const { return {u, v}; }
    Color color() const { return paint.color(); }
    double alpha() const { return paint.alpha(); }
};

/// A run of triangles that share a texture and a blend mode.
struct Batch {
    const SpriteDef* sprite = nullptr;  // the texture, or none for flat colour
    const FontDef* font = nullptr;      // a font atlas as the texture
    Blend blend = Blend::normal;
    std::vector<Vertex> vertices;  // three per triangle
};

struct DrawList {
    std::vector<Batch> batches;
    std::vector<std::string> texts;  // every string drawn, in order
    Color clear = colors::black;
    /// Vertex buffers of earlier frames, emptied but kept, so that a frame of many sprites allocates nothing.
    std::vector<std::vector<Vertex>> spare_vertices;

    void clear_all(Color background);
    std::uint64_t hash() const;
};

enum class HAlign : std::uint8_t { left, centre, right };
enum class VAlign : std::uint8_t { top, middle, bottom };

struct TextStyle {
    const FontDef* font = nullptr;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    Vec2 scale{1, 1};
    double angle = 0;
    Color color = colors::white;
    double alpha = 1;
    double outline = 0;  // px; 0 for none
    Color outline_color = colors::black;
    double line_spacing = -1;  // px between line tops; -1 for the font's own
};

/// A point of a textured strip: where it is and how far along the texture it lies.
struct StripPoint {
    Vec2 position;
    double u = 0;  // texture repeats: 0..1 is one copy
    double v = 0;
    Color color = colors::white;
    double alpha = 1;
};

/// Maps a space (a room's view, or a screen layer of a stated size) onto the canvas.
struct Space {
    Vec2 origin;              // top-left of the visible region, in the space's own px
    Vec2 size = canvas_size;  // visible region, in the space's own px
    double angle = 0;         // view rotation, degrees

    Vec2 to_canvas(Vec2 p) const {
        if (angle != 0) return to_canvas_turned(p);
        return {(p.x - origin.x) * (canvas_size.x / size.x), (p.y - origin.y) * (canvas_size.y / size.y)};
    }
    Vec2 to_canvas_turned(Vec2 p) const;
    Vec2 from_canvas(Vec2 p) const;
    double scale() const { return canvas_size.x / size.x; }
};

/// The drawing handlers' pen. Positions are in the current space; nothing here keeps a colour, alpha or
/// font between calls.
class Draw {
public:
    explicit Draw(DrawList& list, Space space = {}) : list_(list) { set_space(space); }

    const Space& space() const { return space_; }
    /// Switches to a screen layer of the given size (900 x 1600 or 720 x 1280), fixed to the screen.
    void screen_layer(Vec2 size);
    void set_space(const Space& s) {
        space_ = s;
        stretch_ = {canvas_size.x / s.size.x, canvas_size.y / s.size.y};
    }

    void set_blend(Blend b) { blend_ = b; }
    Blend blend() const { return blend_; }

    void sprite(const SpriteDef& sprite, double frame, Vec2 position, Vec2 scale = {1, 1}, double angle = 0,
                Color tint = colors::white, double alpha = 1);
    /// Draws the part `source` (frame px) of a frame, with its top-left at `position`.
    void sprite_part(const SpriteDef& sprite, double frame, const Rect& source, Vec2 position,
                     Vec2 scale = {1, 1}, Color tint = colors::white, double alpha = 1);
    /// Tiles a sprite over the whole visible region, offset by `offset`.
    void sprite_tiled(const SpriteDef& sprite, double frame, Vec2 offset, Color tint = colors::white,
                      double alpha = 1, bool tile_x = true, bool tile_y = true);

    /// A "#" starts a new line.
    void text(Vec2 position, std::string_view text, const TextStyle& style);
    static Vec2 text_size(std::string_view text, const TextStyle& style);

    void rect(const Rect& r, Color color, double alpha = 1);
    void rect_outline(const Rect& r, Color color, double width = 1, double alpha = 1);
    void circle(Vec2 centre, double radius, Color color, double alpha = 1);
    void circle_outline(Vec2 centre, double radius, Color color, double width = 1, double alpha = 1);
    void line(Vec2 a, Vec2 b, double width, Color color, double alpha = 1);
    void polygon_outline(std::span<const Vec2> points, bool closed, Color color, double width = 1,
                         double alpha = 1);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color, double alpha = 1);
    void triangle_strip(std::span<const StripPoint> points);
    void triangle_fan(std::span<const StripPoint> points);
    /// Separate flat triangles, three vertices each, already in canvas px: for callers that draw thousands of
    /// small shapes and map them onto the canvas themselves.
    void canvas_triangles(std::span<const Vertex> vertices);
    /// A textured strip: pairs of points along a ribbon. With `repeat`, u beyond 0..1 repeats the texture.
    void textured_strip(const SpriteDef& sprite, double frame, std::span<const StripPoint> points,
                        bool repeat);

private:
    Batch& batch(const SpriteDef* sprite, const FontDef* font);
    /// A point of the current space on the canvas.
    Vec2 map(Vec2 p) const {
        if (space_.angle != 0) return space_.to_canvas_turned(p);
        return {(p.x - space_.origin.x) * stretch_.x, (p.y - space_.origin.y) * stretch_.y};
    }
    void quad(const SpriteDef* sprite, const FontDef* font, const Vec2 (&corners)[4], const Rect& uv,
              Color tint, double alpha);
    /// Where a whole frame lies in its texture; remembered, since runs of one sprite and frame are common.
    const Rect& whole_frame_uv(const SpriteDef& s, int frame);
    /// A sprite neither turned nor in a turned space.
    void upright_sprite(const SpriteDef& s, double frame, double x, double y, double scale_x, double scale_y,
                        Color tint, double alpha);
    /// Two triangles over four corners already in canvas px, clockwise from the one at uv's top-left.
    static void put_quad(Batch& batch, const Vec2 (&canvas)[4], const Rect& uv, PremultipliedColor paint);

    DrawList& list_;
    Space space_;
    Vec2 stretch_;  // canvas px per px of the space, while it is upright
    struct UvKey {
        const SpriteDef* sprite = nullptr;
        int frame = 0, frames = 0, padding = 0;
        Vec2 size;
        bool operator==(const UvKey&) const = default;
    };
    UvKey uv_key_;
    Rect uv_;  // of the frame that uv_key_ names
    Blend blend_ = Blend::normal;
};

}  // namespace vexo
