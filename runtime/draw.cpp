#include "runtime/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vexo {

// ---- Draw list ---------------------------------------------------------------------------------------

void DrawList::clear_all(Color background) {
    batches.clear();
    texts.clear();
    clear = background;
}

std::uint64_t DrawList::hash() const {
    // FNV-1a over what reaches the screen, with positions rounded to 1/64 px.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    auto fixed = [](double v) { return static_cast<std::uint64_t>(std::llround(v * 64)); };
    mix(clear.to_bgr());
    for (const Batch& b : batches) {
        for (char c : b.sprite ? b.sprite->name : std::string_view("-")) mix(static_cast<unsigned char>(c));
        for (char c : b.font ? b.font->name : std::string_view("-")) mix(static_cast<unsigned char>(c));
        mix(static_cast<std::uint64_t>(b.blend));
        for (const Vertex& v : b.vertices) {
            mix(fixed(v.position.x));
            mix(fixed(v.position.y));
            mix(fixed(v.uv.x * 1024));
            mix(fixed(v.uv.y * 1024));
            mix(v.color.to_bgr());
            mix(fixed(v.alpha));
        }
    }
    for (const std::string& t : texts)
        for (char c : t) mix(static_cast<unsigned char>(c));
    return h;
}

// ---- Spaces ------------------------------------------------------------------------------------------

Vec2 Space::to_canvas(Vec2 p) const {
    Vec2 local = p - origin;
    if (angle != 0) local = rotated(local - size / 2, -angle) + size / 2;
    return {local.x * canvas_size.x / size.x, local.y * canvas_size.y / size.y};
}

Vec2 Space::from_canvas(Vec2 p) const {
    Vec2 local{p.x * size.x / canvas_size.x, p.y * size.y / canvas_size.y};
    if (angle != 0) local = rotated(local - size / 2, angle) + size / 2;
    return local + origin;
}

void Draw::screen_layer(Vec2 size) { space_ = Space{{}, size, 0}; }

// ---- Batching ----------------------------------------------------------------------------------------

Batch& Draw::batch(const SpriteDef* sprite, const FontDef* font) {
    if (list_.batches.empty() || list_.batches.back().sprite != sprite || list_.batches.back().font != font ||
        list_.batches.back().blend != blend_) {
        list_.batches.push_back(Batch{sprite, font, blend_, {}});
    }
    return list_.batches.back();
}

void Draw::quad(const SpriteDef* sprite, const FontDef* font, const Vec2 (&corners)[4], const Rect& uv,
                Color tint, double alpha) {
    Batch& b = batch(sprite, font);
    const float a = static_cast<float>(alpha);
    const Vertex v0{space_.to_canvas(corners[0]), {uv.left, uv.top}, tint, a};
    const Vertex v1{space_.to_canvas(corners[1]), {uv.right, uv.top}, tint, a};
    const Vertex v2{space_.to_canvas(corners[2]), {uv.right, uv.bottom}, tint, a};
    const Vertex v3{space_.to_canvas(corners[3]), {uv.left, uv.bottom}, tint, a};
    b.vertices.insert(b.vertices.end(), {v0, v1, v2, v0, v2, v3});
}

namespace {

int wrap_frame(const SpriteDef& s, double frame) {
    const int n = std::max(1, s.frames);
    const int f = static_cast<int>(std::floor(frame)) % n;
    return f < 0 ? f + n : f;
}

Rect frame_uv(const SpriteDef& s, int f, const Rect& source) {
    const double n = std::max(1, s.frames);
    const double u0 = (f + source.left / s.size.x) / n;
    const double u1 = (f + source.right / s.size.x) / n;
    return {u0, source.top / s.size.y, u1, source.bottom / s.size.y};
}

}  // namespace

void Draw::sprite(const SpriteDef& s, double frame, Vec2 position, Vec2 scale, double angle, Color tint,
                  double alpha) {
    const Rect local{-s.origin.x * scale.x, -s.origin.y * scale.y, (s.size.x - s.origin.x) * scale.x,
                     (s.size.y - s.origin.y) * scale.y};
    const Vec2 corners[4] = {position + rotated({local.left, local.top}, angle),
                             position + rotated({local.right, local.top}, angle),
                             position + rotated({local.right, local.bottom}, angle),
                             position + rotated({local.left, local.bottom}, angle)};
    quad(&s, nullptr, corners, frame_uv(s, wrap_frame(s, frame), Rect::from_size({}, s.size)), tint, alpha);
}

void Draw::sprite_part(const SpriteDef& s, double frame, const Rect& source, Vec2 position, Vec2 scale,
                       Color tint, double alpha) {
    const Vec2 size{source.width() * scale.x, source.height() * scale.y};
    const Vec2 corners[4] = {position, position + Vec2{size.x, 0}, position + size, position + Vec2{0, size.y}};
    quad(&s, nullptr, corners, frame_uv(s, wrap_frame(s, frame), source), tint, alpha);
}

void Draw::sprite_tiled(const SpriteDef& s, double frame, Vec2 offset, Color tint, double alpha, bool tile_x,
                        bool tile_y) {
    const Vec2 view0 = space_.origin, view1 = space_.origin + space_.size;
    const double w = s.size.x, h = s.size.y;
    const double x0 = tile_x ? offset.x + std::floor((view0.x - offset.x) / w) * w : offset.x;
    const double y0 = tile_y ? offset.y + std::floor((view0.y - offset.y) / h) * h : offset.y;
    const double x1 = tile_x ? view1.x : offset.x + 1;
    const double y1 = tile_y ? view1.y : offset.y + 1;
    for (double yy = y0; yy < y1; yy += h)
        for (double xx = x0; xx < x1; xx += w)
            sprite_part(s, frame, Rect::from_size({}, s.size), {xx, yy}, {1, 1}, tint, alpha);
}

// ---- Shapes ------------------------------------------------------------------------------------------

void Draw::rect(const Rect& r, Color color, double alpha) {
    const Vec2 corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    quad(nullptr, nullptr, corners, {}, color, alpha);
}

void Draw::rect_gradient(const Rect& r, Color top, Color bottom, double alpha) {
    Batch& b = batch(nullptr, nullptr);
    const float a = static_cast<float>(alpha);
    const Vertex v0{space_.to_canvas({r.left, r.top}), {}, top, a};
    const Vertex v1{space_.to_canvas({r.right, r.top}), {}, top, a};
    const Vertex v2{space_.to_canvas({r.right, r.bottom}), {}, bottom, a};
    const Vertex v3{space_.to_canvas({r.left, r.bottom}), {}, bottom, a};
    b.vertices.insert(b.vertices.end(), {v0, v1, v2, v0, v2, v3});
}

void Draw::rect_outline(const Rect& r, Color color, double width, double alpha) {
    const Vec2 pts[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    polygon_outline(pts, true, color, width, alpha);
}

void Draw::line(Vec2 a, Vec2 b, double width, Color color, double alpha) {
    const Vec2 d = (b - a).normalized();
    if (d.x == 0 && d.y == 0) return;
    const Vec2 n = Vec2{-d.y, d.x} * (width / 2);
    const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    quad(nullptr, nullptr, corners, {}, color, alpha);
}

void Draw::polygon_outline(std::span<const Vec2> points, bool closed, Color color, double width, double alpha) {
    if (points.size() < 2) return;
    const std::size_t n = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < n; ++i) line(points[i], points[(i + 1) % points.size()], width, color, alpha);
}

void Draw::triangle(Vec2 a, Vec2 b, Vec2 c, Color color, double alpha) {
    Batch& bt = batch(nullptr, nullptr);
    const float al = static_cast<float>(alpha);
    bt.vertices.insert(bt.vertices.end(), {Vertex{space_.to_canvas(a), {}, color, al},
                                           Vertex{space_.to_canvas(b), {}, color, al},
                                           Vertex{space_.to_canvas(c), {}, color, al}});
}

void Draw::circle(Vec2 centre, double radius, Color color, double alpha) {
    const int segments = std::clamp(static_cast<int>(radius * space_.scale()), 12, 96);
    for (int i = 0; i < segments; ++i) {
        const double a0 = 360.0 * i / segments, a1 = 360.0 * (i + 1) / segments;
        triangle(centre, centre + lengthdir(radius, a0), centre + lengthdir(radius, a1), color, alpha);
    }
}

void Draw::circle_outline(Vec2 centre, double radius, Color color, double width, double alpha) {
    const int segments = std::clamp(static_cast<int>(radius * space_.scale()), 12, 96);
    for (int i = 0; i < segments; ++i) {
        const double a0 = 360.0 * i / segments, a1 = 360.0 * (i + 1) / segments;
        line(centre + lengthdir(radius, a0), centre + lengthdir(radius, a1), width, color, alpha);
    }
}

void Draw::triangle_strip(std::span<const StripPoint> points) {
    for (std::size_t i = 2; i < points.size(); ++i) {
        Batch& b = batch(nullptr, nullptr);
        for (std::size_t k = i - 2; k <= i; ++k)
            b.vertices.push_back({space_.to_canvas(points[k].position), {}, points[k].color,
                                  static_cast<float>(points[k].alpha)});
    }
}

void Draw::canvas_triangles(std::span<const Vertex> vertices) {
    const std::size_t n = vertices.size() / 3 * 3;
    if (n == 0) return;
    std::vector<Vertex>& out = batch(nullptr, nullptr).vertices;
    out.insert(out.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(n));
}

void Draw::triangle_fan(std::span<const StripPoint> points) {
    for (std::size_t i = 2; i < points.size(); ++i) {
        Batch& b = batch(nullptr, nullptr);
        for (std::size_t k : {std::size_t{0}, i - 1, i})
            b.vertices.push_back({space_.to_canvas(points[k].position), {}, points[k].color,
                                  static_cast<float>(points[k].alpha)});
    }
}

void Draw::textured_strip(const SpriteDef& s, double frame, std::span<const StripPoint> points, bool repeat) {
    const int f = wrap_frame(s, frame);
    const Rect full = frame_uv(s, f, Rect::from_size({}, s.size));
    auto vertex = [&](const StripPoint& p, double u) {
        return Vertex{space_.to_canvas(p.position), {lerp(full.left, full.right, u), lerp(full.top, full.bottom, p.v)},
                      p.color, static_cast<float>(p.alpha)};
    };
    // Texture coordinates outside 0..1 draw nothing, so a repeating strip is cut where u crosses a whole
    // number and each piece is mapped into one copy of the texture.
    for (std::size_t i = 0; i + 3 < points.size() + 0 && i + 3 <= points.size() - 1; i += 2) {
        const StripPoint& a0 = points[i];
        const StripPoint& a1 = points[i + 1];
        const StripPoint& b0 = points[i + 2];
        const StripPoint& b1 = points[i + 3];
        double u_from = a0.u, u_to = b0.u;
        if (!repeat) {
            u_from = std::clamp(u_from, 0.0, 1.0), u_to = std::clamp(u_to, 0.0, 1.0);
        }
        const double lo = std::min(u_from, u_to), hi = std::max(u_from, u_to);
        std::vector<double> cuts{lo};
        if (repeat)
            for (double k = std::floor(lo) + 1; k < hi; k += 1) cuts.push_back(k);
        cuts.push_back(hi);
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
            const double span = u_to - u_from;
            const double t0 = span != 0 ? (cuts[c] - u_from) / span : 0;
            const double t1 = span != 0 ? (cuts[c + 1] - u_from) / span : 1;
            const double base = repeat ? std::floor(std::min(cuts[c], cuts[c + 1]) + 1e-9) : 0;
            auto at = [](const StripPoint& p, const StripPoint& q, double t) {
                StripPoint r = p;
                r.position = p.position + (q.position - p.position) * t;
                r.alpha = lerp(p.alpha, q.alpha, t);
                return r;
            };
            const StripPoint p0 = at(a0, b0, t0), p1 = at(a1, b1, t0), q0 = at(a0, b0, t1), q1 = at(a1, b1, t1);
            const double u0 = cuts[c] - base, u1 = cuts[c + 1] - base;
            Batch& b = batch(&s, nullptr);
            const Vertex v0 = vertex(p0, u0), v1 = vertex(p1, u0), v2 = vertex(q0, u1), v3 = vertex(q1, u1);
            b.vertices.insert(b.vertices.end(), {v0, v1, v2, v1, v3, v2});
        }
    }
}

// ---- Text --------------------------------------------------------------------------------------------

namespace {

const Glyph* find_glyph(const FontDef& f, char32_t c) {
    for (const Glyph& g : f.glyphs)
        if (g.code == c) return &g;
    return nullptr;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '#' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

double line_width(const FontDef& f, std::string_view line) {
    double w = 0;
    bool first = true;
    for (unsigned char c : line) {
        if (const Glyph* g = find_glyph(f, c)) {
            if (!first) w += f.spacing;
            w += g->advance;
            first = false;
        }
    }
    return w;
}

}  // namespace

Vec2 Draw::text_size(std::string_view text, const TextStyle& style) {
    if (!style.font) return {};
    const auto lines = split_lines(text);
    double w = 0;
    for (auto l : lines) w = std::max(w, line_width(*style.font, l));
    const double lh = style.line_spacing > 0 ? style.line_spacing : style.font->line_height;
    return {w * style.scale.x, lh * static_cast<double>(lines.size()) * style.scale.y};
}

void Draw::text(Vec2 position, std::string_view text, const TextStyle& style) {
    list_.texts.emplace_back(text);
    if (!style.font) return;
    const FontDef& f = *style.font;
    const auto lines = split_lines(text);
    const double lh = style.line_spacing > 0 ? style.line_spacing : f.line_height;
    const double total_h = lh * static_cast<double>(lines.size());
    double top = 0;
    if (style.valign == VAlign::middle) top = -total_h / 2;
    if (style.valign == VAlign::bottom) top = -total_h;

    auto draw_pass = [&](Vec2 nudge, Color color) {
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const double w = line_width(f, lines[li]);
            double pen = 0;
            if (style.halign == HAlign::centre) pen = -w / 2;
            if (style.halign == HAlign::right) pen = -w;
            const double line_top = top + lh * static_cast<double>(li);
            bool first = true;
            for (unsigned char c : lines[li]) {
                const Glyph* g = find_glyph(f, c);
                if (!g) continue;
                if (!first) pen += f.spacing;
                first = false;
                const Vec2 local0{(pen + g->offset.x) * style.scale.x, (line_top + g->offset.y) * style.scale.y};
                const Vec2 gs{g->source.width() * style.scale.x, g->source.height() * style.scale.y};
                const Vec2 corners[4] = {
                    position + rotated(local0 + nudge, style.angle),
                    position + rotated(local0 + nudge + Vec2{gs.x, 0}, style.angle),
                    position + rotated(local0 + nudge + gs, style.angle),
                    position + rotated(local0 + nudge + Vec2{0, gs.y}, style.angle),
                };
                if (f.sprite) {
                    const int frame = static_cast<int>(&*g - f.glyphs.data());
                    quad(f.sprite, nullptr, corners, frame_uv(*f.sprite, frame, g->source), color, style.alpha);
                } else {
                    const Rect uv{g->source.left / f.atlas_size.x, g->source.top / f.atlas_size.y,
                                  g->source.right / f.atlas_size.x, g->source.bottom / f.atlas_size.y};
                    quad(nullptr, &f, corners, uv, color, style.alpha);
                }
                pen += g->advance;
            }
        }
    };
    if (style.outline > 0) {
        const double o = style.outline;
        for (Vec2 d : {Vec2{-o, 0}, Vec2{o, 0}, Vec2{0, -o}, Vec2{0, o}, Vec2{-o, -o}, Vec2{o, o}, Vec2{-o, o},
                       Vec2{o, -o}})
            draw_pass(d, style.outline_color);
    }
    draw_pass({}, style.color);
}

}  // namespace vexo
