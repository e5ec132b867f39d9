/*
 * Turns sprites, text and shapes into triangles in canvas pixels and appends them to the draw
 * list. A command maps its points through the current space (canvas_triangles takes them already
 * mapped), asks batch for a run with its texture and the current blend, and adds vertices with
 * premultiplied colour. Images and glyphs become quads, while lines and outlines go through
 * stroke, which feathers their edges. Drawing order is call order, so a change of texture or blend
 * starts a new batch. The space and the blend persist between calls and must be set before the
 * commands they are to affect.
 */
#include "runtime/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace vexo {

// ---- Draw list ---------------------------------------------------------------------------------------

Color PremultipliedColor::color() const {
    // Clear paint has lost its colour, and a zero alpha would divide by zero below.
    if (a == 0) return colors::black;
    // Adding a / 2 rounds the integer division to nearest: a stored 64 with a = 128 gives (16320 +
    // 64) / 128 = 128. The min holds back a channel larger than its alpha, which would otherwise
    // exceed 255 and wrap in rgb.
    auto channel = [this](std::uint8_t v) { return std::min(255, (v * 255 + a / 2) / a); };
    return Color::rgb(channel(r), channel(g), channel(b));
}

void DrawList::clear_all(Color background) {
    for (Batch& b : batches) {
        // Clearing keeps the buffer's capacity, and the move hands it to the spare list for batch
        // to take up again. This has to come before batches.clear(), which would free the buffers.
        b.vertices.clear();
        spare_vertices.push_back(std::move(b.vertices));
    }
    batches.clear();
    texts.clear();
    clear = background;
}

// Textures are mixed in by name, not by address, so the result does not depend on where their
// records lie in memory. The order of batches, vertices and texts matters.
std::uint64_t DrawList::hash() const {
    // FNV-1a over what reaches the screen, with positions rounded to 1/64 px.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    // A negative position wraps to a large unsigned number, which is well defined: -0.5 px rounds
    // to -32 and hashes the same each time.
    auto fixed = [](double v) { return static_cast<std::uint64_t>(std::llround(v * 64)); };
    mix(clear.to_bgr());
    for (const Batch& b : batches) {
        for (char c : b.sprite ? b.sprite->name : std::string_view("-")) mix(static_cast<unsigned char>(c));
        for (char c : b.font ? b.font->name : std::string_view("-")) mix(static_cast<unsigned char>(c));
        mix(static_cast<std::uint64_t>(b.blend));
        for (const Vertex& v : b.vertices) {
            mix(fixed(v.x));
            mix(fixed(v.y));
            // Texture coordinates span just 0..1, so they are scaled up first; the rounding step
            // becomes 1/65536 of the texture.
            mix(fixed(v.u * 1024));
            mix(fixed(v.v * 1024));
            // The cast keeps an alpha of 128 or more from making a negative int, which would set
            // the upper 32 bits when widened to 64.
            mix(v.paint.r | v.paint.g << 8 | v.paint.b << 16 | static_cast<std::uint32_t>(v.paint.a) << 24);
        }
    }
    for (const std::string& t : texts)
        for (char c : t) mix(static_cast<unsigned char>(c));
    return h;
}

// ---- Spaces ------------------------------------------------------------------------------------------

Vec2 Space::to_canvas_turned(Vec2 p) const {
    // Turns the point back by the view angle about the centre of the visible region, then scales
    // it. The region's centre therefore lands on the canvas centre at any angle.
    Vec2 local = rotated(p - origin - size / 2, -angle) + size / 2;
    return {local.x * canvas_size.x / size.x, local.y * canvas_size.y / size.y};
}

Vec2 Space::from_canvas(Vec2 p) const {
    // Undoes to_canvas in reverse order: scale, then turn, then origin. In an upright 720 x 1280
    // space at origin 0, canvas point (450, 800) comes back as (360, 640).
    Vec2 local{p.x * size.x / canvas_size.x, p.y * size.y / canvas_size.y};
    if (angle != 0) local = rotated(local - size / 2, angle) + size / 2;
    return local + origin;
}

// Replaces the whole space, including its origin and angle, and keeps no copy. A caller that wants
// the earlier one back must save space() first. The blend is left as it was.
void Draw::screen_layer(Vec2 size) { set_space(Space{{}, size, 0}); }

// ---- Batching ----------------------------------------------------------------------------------------

namespace {

/// Room for `n` more vertices at the end of a batch, for the caller to fill.
Vertex* extend(std::vector<Vertex>& vertices, std::size_t n) {
    const std::size_t at = vertices.size();
    // The new vertices are left unset, so the caller must write all n of them. The returned
    // pointer holds only until the vector next grows.
    vertices.resize(at + n);
    return vertices.data() + at;
}

}  // namespace

Batch& Draw::batch(const SpriteDef* sprite, const FontDef* font) {
    // Only the last batch can be extended; adding to an earlier one would change what covers what.
    // Sprites A, A, B, A thus make three batches. The returned reference lasts until another batch
    // is pushed, so callers fetch it anew for each command.
    if (list_.batches.empty() || list_.batches.back().sprite != sprite || list_.batches.back().font != font ||
        list_.batches.back().blend != blend_) {
        list_.batches.push_back(Batch{sprite, font, blend_, {}});
        // A spare buffer is already empty but has kept its capacity, so filling it need not
        // allocate.
        if (!list_.spare_vertices.empty()) {
            list_.batches.back().vertices = std::move(list_.spare_vertices.back());
            list_.spare_vertices.pop_back();
        }
    }
    return list_.batches.back();
}

void Draw::put_quad(Batch& b, const Vec2 (&c)[4], const Rect& uv, PremultipliedColor paint) {
    const auto u0 = static_cast<float>(uv.left), v0 = static_cast<float>(uv.top);
    const auto u1 = static_cast<float>(uv.right), v1 = static_cast<float>(uv.bottom);
    const auto x0 = static_cast<float>(c[0].x), y0 = static_cast<float>(c[0].y);
    const auto x2 = static_cast<float>(c[2].x), y2 = static_cast<float>(c[2].y);
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2, which is why
    // those two corners are converted once and written twice.
    Vertex* v = extend(b.vertices, 6);
    v[0] = {x0, y0, paint, u0, v0};
    v[1] = {static_cast<float>(c[1].x), static_cast<float>(c[1].y), paint, u1, v0};
    v[2] = {x2, y2, paint, u1, v1};
    v[3] = {x0, y0, paint, u0, v0};
    v[4] = {x2, y2, paint, u1, v1};
    v[5] = {static_cast<float>(c[3].x), static_cast<float>(c[3].y), paint, u0, v1};
}

void Draw::quad(const SpriteDef* sprite, const FontDef* font, const Vec2 (&corners)[4], const Rect& uv,
                Color tint, double alpha) {
    // Each corner is mapped separately, so a turned space needs no special case here.
    const Vec2 canvas[4] = {map(corners[0]), map(corners[1]), map(corners[2]), map(corners[3])};
    put_quad(batch(sprite, font), canvas, uv, PremultipliedColor::of(tint, alpha));
}

namespace {

int wrap_frame(const SpriteDef& s, double frame) {
    // Also keeps the remainder below from dividing by zero when a sprite has no frames.
    if (s.frames <= 1) return 0;
    // A frame reached by summing decimal speeds may fall just short of its whole number.
    const int f = static_cast<int>(std::floor(frame + 1e-9)) % s.frames;
    // The remainder takes the sign of its left side, so a negative frame has to be brought back
    // into range: frame -1 of 4 gives -1, then 3.
    return f < 0 ? f + s.frames : f;
}

Rect frame_uv(const SpriteDef& s, int f, const Rect& source) {
    const Vec2 texture = s.texture_size();
    const double kx = 1 / texture.x, ky = 1 / texture.y;
    // Frames lie side by side in one row, each with padding on both sides. With a width of 32 and
    // a padding of 2, frame 3 starts at 3 * 36 + 2 = 110 px.
    const double x0 = f * (s.size.x + 2 * s.padding) + s.padding, y0 = s.padding;
    return {(x0 + source.left) * kx, (y0 + source.top) * ky, (x0 + source.right) * kx,
            (y0 + source.bottom) * ky};
}

// Multisampling is lost when a frame is read back, so shapes fade out over this many canvas px at their
// edges instead of stopping hard.
constexpr double feather_px = 1;

/// Segments for a circle of `radius` canvas px whose chords stray no more than a quarter px from it.
int circle_segments(double radius) {
    // Keeps zero and negative radii away from the division below; the clamp would give tiny
    // circles the same 12.
    if (radius <= 1) return 12;
    // A chord that spans twice this angle strays radius * (1 - cos(step)) from the arc, and
    // setting that to 0.25 gives the step. A radius of 100 yields about 0.0707 radians, hence 45
    // segments.
    const double step = std::acos(std::max(-1.0, 1 - 0.25 / radius));
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 12, 512);
}

/// Strokes a polyline (canvas px) `width` px wide with mitred joins and feathered edges and ends. The
/// stroke is drawn as rails across it: feather, core, core, feather.
void stroke(Batch& batch, std::span<const Vec2> pts, bool closed, double width, Color color, double alpha) {
    const std::size_t n = pts.size();
    if (n < 2 || width <= 0) return;
    const double half = width / 2;
    // The fade is centred on the true edge: a width of 4 is solid out to 1.5 px from the centre
    // line and gone at 2.5 px.
    const double core = std::max(0.0, half - feather_px / 2), edge = half + feather_px / 2;
    // A stroke thinner than the feather has no solid core left, so it is made fainter instead: a
    // width of 0.5 gets half the opacity.
    const auto a = static_cast<float>(alpha * std::min(1.0, width / feather_px));
    const double offsets[4] = {-edge, -core, core, edge};
    const float alphas[4] = {0, a, a, 0};
    // The index wraps, so on a closed line the last point looks toward the first. Neighbouring
    // points must differ, or there is no direction to find.
    auto dir = [&](std::size_t i) { return (pts[(i + 1) % n] - pts[i]).normalized(); };
    auto normal = [](Vec2 d) { return Vec2{-d.y, d.x}; };
    // Per point: where the centre line runs and which way (with what stretch) the rails leave it.
    struct Station {
        Vec2 at, across;
    };
    std::vector<Station> stations;
    for (std::size_t i = 0; i < n; ++i) {
        const bool first = i == 0, last = i == n - 1;
        Vec2 across;
        if (!closed && (first || last)) {
            // An open end has one segment to follow, so its rails leave square to it; the last
            // point borrows the direction of the segment before it.
            across = normal(dir(first ? 0 : n - 2));
        } else {
            const Vec2 n0 = normal(dir((i + n - 1) % n)), n1 = normal(dir(i));
            const Vec2 m = (n0 + n1).normalized();
            // This is the cosine of half the turn, and dividing by it carries the rails out to
            // where the two offset edges meet: a right angle gives 0.707 and a stretch of 1.414.
            // The limit of 0.25 matches a stretch of 4, so the two cases join without a jump. A
            // zero m has no direction to stretch, so n1 stands in.
            const double c = m.dot(n1);
            // Joins sharper than the limit keep a shorter miter instead of a spike.
            across = c > 0.25 ? m / c : (m.x == 0 && m.y == 0 ? n1 : m * 4);
        }
        stations.push_back({pts[i], across});
    }
    auto rail = [&](const Station& s, int k, float scale_alpha) {
        return Vertex{s.at + s.across * offsets[k], {}, color, alphas[k] * scale_alpha};
    };
    // Fills the three strips between neighbouring rails from one station to the next. The factors
    // a0 and a1 scale the opacity at either end, so the same code draws the body with 1, 1 and the
    // end fades with 0, 1 or 1, 0.
    auto band = [&](const Station& s0, const Station& s1, float a0, float a1) {
        for (int k = 0; k < 3; ++k) {
            const Vertex p0 = rail(s0, k, a0), p1 = rail(s0, k + 1, a0);
            const Vertex q0 = rail(s1, k, a1), q1 = rail(s1, k + 1, a1);
            batch.vertices.insert(batch.vertices.end(), {p0, q0, q1, p0, q1, p1});
        }
    };
    if (!closed) {
        // Butt ends, feathered half inside and half outside the end point.
        const Vec2 d0 = dir(0), d1 = dir(n - 2);
        const Station outer0{pts[0] - d0 * (feather_px / 2), stations[0].across};
        const Station outer1{pts[n - 1] + d1 * (feather_px / 2), stations[n - 1].across};
        // Pulling an end in by at most half its segment keeps the two ends of a short line from
        // crossing: a 0.6 px line moves each by 0.3, and they meet in the middle. The stations are
        // changed before the body is drawn, so that it starts where the fade stops.
        stations[0].at += d0 * std::min(feather_px / 2, (pts[1] - pts[0]).length() / 2);
        stations[n - 1].at -= d1 * std::min(feather_px / 2, (pts[n - 1] - pts[n - 2]).length() / 2);
        band(outer0, stations[0], 0, 1);
        band(stations[n - 1], outer1, 1, 0);
    }
    // A closed line has one more segment, from the last point back to the first, which the wrapped
    // index below supplies.
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) band(stations[i], stations[(i + 1) % n], 1, 1);
}

}  // namespace

const Rect& Draw::whole_frame_uv(const SpriteDef& s, int frame) {
    // The record is compared as well as its address, in case a caller reuses one for another picture.
    const UvKey key{&s, frame, s.frames, s.padding, s.size};
    if (!(key == uv_key_)) {
        uv_key_ = key;
        uv_ = frame_uv(s, frame, Rect::from_size({}, s.size));
    }
    return uv_;
}

void Draw::upright_sprite(const SpriteDef& s, double frame, double x, double y, double scale_x,
                          double scale_y, Color tint, double alpha) {
    // The corners share two columns and two rows of the canvas.
    const auto left = static_cast<float>((x - s.origin.x * scale_x - space_.origin.x) * stretch_.x);
    const auto right =
        static_cast<float>((x + (s.size.x - s.origin.x) * scale_x - space_.origin.x) * stretch_.x);
    const auto top = static_cast<float>((y - s.origin.y * scale_y - space_.origin.y) * stretch_.y);
    const auto bottom =
        static_cast<float>((y + (s.size.y - s.origin.y) * scale_y - space_.origin.y) * stretch_.y);
    const Rect& uv = whole_frame_uv(s, wrap_frame(s, frame));
    const auto u0 = static_cast<float>(uv.left), v0 = static_cast<float>(uv.top);
    const auto u1 = static_cast<float>(uv.right), v1 = static_cast<float>(uv.bottom);
    const PremultipliedColor paint = PremultipliedColor::of(tint, alpha);
    Vertex* v = extend(batch(&s, nullptr).vertices, 6);
    v[0] = {left, top, paint, u0, v0};
    v[1] = {right, top, paint, u1, v0};
    v[2] = {right, bottom, paint, u1, v1};
    v[3] = {left, top, paint, u0, v0};
    v[4] = {right, bottom, paint, u1, v1};
    v[5] = {left, bottom, paint, u0, v1};
}

void Draw::sprite(const SpriteDef& s, double frame, Vec2 position, Vec2 scale, double angle, Color tint,
                  double alpha) {
    if (angle == 0 && space_.angle == 0)
        return upright_sprite(s, frame, position.x, position.y, scale.x, scale.y, tint, alpha);
    // The corners are measured from the sprite's origin, so scaling happens first and the turn
    // then pivots on that origin, which ends up at position.
    const Rect local{-s.origin.x * scale.x, -s.origin.y * scale.y, (s.size.x - s.origin.x) * scale.x,
                     (s.size.y - s.origin.y) * scale.y};
    const Rotation turn = Rotation::of(angle);
    const Vec2 corners[4] = {
        position + turn({local.left, local.top}), position + turn({local.right, local.top}),
        position + turn({local.right, local.bottom}), position + turn({local.left, local.bottom})};
    quad(&s, nullptr, corners, whole_frame_uv(s, wrap_frame(s, frame)), tint, alpha);
}

void Draw::sprite_part(const SpriteDef& s, double frame, const Rect& source, Vec2 position, Vec2 scale,
                       Color tint, double alpha) {
    // The sprite's origin plays no part here, unlike in sprite.
    const Vec2 size{source.width() * scale.x, source.height() * scale.y};
    const Vec2 corners[4] = {position, position + Vec2{size.x, 0}, position + size,
                             position + Vec2{0, size.y}};
    quad(&s, nullptr, corners, frame_uv(s, wrap_frame(s, frame), source), tint, alpha);
}

void Draw::sprite_tiled(const SpriteDef& s, double frame, Vec2 offset, Color tint, double alpha, bool tile_x,
                        bool tile_y) {
    const Vec2 view0 = space_.origin, view1 = space_.origin + space_.size;
    // Both must be above zero, since they divide below and step the loops.
    const double w = s.size.x, h = s.size.y;
    // Steps back to the last tile edge at or before the view's left side: an offset of 10, a width
    // of 100 and a view from 250 give 10 + 2 * 100 = 210.
    const double x0 = tile_x ? offset.x + std::floor((view0.x - offset.x) / w) * w : offset.x;
    const double y0 = tile_y ? offset.y + std::floor((view0.y - offset.y) / h) * h : offset.y;
    // On an axis that is not tiled, the range is one px long, so a sprite at least 1 px in size is
    // drawn there once.
    const double x1 = tile_x ? view1.x : offset.x + 1;
    const double y1 = tile_y ? view1.y : offset.y + 1;
    for (double yy = y0; yy < y1; yy += h)
        for (double xx = x0; xx < x1; xx += w)
            sprite_part(s, frame, Rect::from_size({}, s.size), {xx, yy}, {1, 1}, tint, alpha);
}

// ---- Shapes ------------------------------------------------------------------------------------------

void Draw::rect(const Rect& r, Color color, double alpha) {
    const Vec2 corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    // With neither sprite nor font the batch is flat colour, so the texture rectangle can stay
    // empty.
    quad(nullptr, nullptr, corners, {}, color, alpha);
}

void Draw::rect_outline(const Rect& r, Color color, double width, double alpha) {
    const Vec2 pts[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    // The stroke is centred on the edges, so half the width falls outside r: a width of 4 on a
    // left edge at 10 covers 8 to 12.
    polygon_outline(pts, true, color, width, alpha);
}

void Draw::line(Vec2 a, Vec2 b, double width, Color color, double alpha) {
    // Equal ends give no direction to stroke along. Returning before batch is called also avoids
    // opening an empty batch.
    if (a == b) return;
    const Vec2 pts[2] = {map(a), map(b)};
    // The points are mapped before stroking, so the feather stays one canvas px at any zoom. The
    // width has to be converted to match: 4 in a 720 px wide space becomes 5.
    stroke(batch(nullptr, nullptr), pts, false, width * space_.scale(), color, alpha);
}

void Draw::polygon_outline(std::span<const Vec2> points, bool closed, Color color, double width,
                           double alpha) {
    if (points.size() < 2) return;
    std::vector<Vec2> pts;
    pts.reserve(points.size());
    for (Vec2 p : points) {
        const Vec2 c = map(p);
        // Points are compared after mapping, and a repeat of the previous one is dropped, because
        // stroke cannot take a direction from a zero-length segment.
        if (pts.empty() || c != pts.back()) pts.push_back(c);
    }
    // Closing joins the last point to the first by itself, so an explicit copy of the first would
    // add a zero-length segment.
    if (closed && pts.size() > 2 && pts.front() == pts.back()) pts.pop_back();
    if (pts.size() < 2) return;
    // Two remaining points enclose nothing and are stroked as an open line, not there and back.
    stroke(batch(nullptr, nullptr), pts, closed && pts.size() > 2, width * space_.scale(), color, alpha);
}

void Draw::triangle(Vec2 a, Vec2 b, Vec2 c, Color color, double alpha) {
    // No feather is added here, nor in the strip and fan commands, so these edges stop hard.
    Batch& bt = batch(nullptr, nullptr);
    const float al = static_cast<float>(alpha);
    bt.vertices.insert(bt.vertices.end(), {Vertex{map(a), {}, color, al}, Vertex{map(b), {}, color, al},
                                           Vertex{map(c), {}, color, al}});
}

void Draw::circle(Vec2 centre, double radius, Color color, double alpha) {
    if (radius <= 0) return;
    const Vec2 c = map(centre);
    const double r = radius * space_.scale();
    // Solid colour reaches half a feather short of the radius and fades out half a feather past
    // it: a radius of 10 is solid to 9.5 and clear at 10.5.
    const double inner = std::max(0.0, r - feather_px / 2), outer = r + feather_px / 2;
    // A disk narrower than the feather keeps its coverage as a fainter one.
    const auto a_in = static_cast<float>(alpha * std::min(1.0, 2 * r / feather_px));
    const int n = circle_segments(outer);
    Batch& b = batch(nullptr, nullptr);
    // Each corner is worked out once and shared by the segments on either side of it; a large disc has
    // hundreds of segments, and the trigonometry was most of its cost.
    const PremultipliedColor solid = PremultipliedColor::of(color, a_in),
                             clear = PremultipliedColor::of(color, 0);
    auto at = [&](double rad, int i, PremultipliedColor paint) {
        const Vec2 p = c + lengthdir(rad, 360.0 * i / n);
        return Vertex{static_cast<float>(p.x), static_cast<float>(p.y), paint, 0, 0};
    };
    const Vertex centre_v{static_cast<float>(c.x), static_cast<float>(c.y), solid, 0, 0};
    const bool core = inner > 0;
    // A segment takes nine vertices, one triangle to the centre and two for the fading ring, or
    // six when the solid part has shrunk to nothing. The count must match what the loop writes,
    // since extend leaves the vertices unset.
    Vertex* v = extend(b.vertices, static_cast<std::size_t>(n) * (core ? 9 : 6));
    Vertex i0 = at(inner, 0, solid), o0 = at(outer, 0, clear);
    for (int i = 0; i < n; ++i) {
        const Vertex i1 = at(inner, i + 1, solid), o1 = at(outer, i + 1, clear);
        if (core) {
            v[0] = centre_v;
            v[1] = i0;
            v[2] = i1;
            v += 3;
        }
        v[0] = i0;
        v[1] = o0;
        v[2] = o1;
        v[3] = i0;
        v[4] = o1;
        v[5] = i1;
        v += 6;
        i0 = i1;
        o0 = o1;
    }
}

void Draw::circle_outline(Vec2 centre, double radius, Color color, double width, double alpha) {
    if (radius <= 0) return;
    const Vec2 c = map(centre);
    const double r = radius * space_.scale();
    // A stroke wider than the diameter would carry its inner edge past the centre, so it is capped
    // there: a radius of 5 allows at most 10.
    const double w = std::min(width * space_.scale(), 2 * r);
    // Counted at the stroke's outer edge, where the chords stray furthest from the arc.
    const int n = circle_segments(r + w / 2);
    std::vector<Vec2> ring(static_cast<std::size_t>(n));
    // The ring's corners lie a little outside the circle, so that its edges are the circle's on average.
    const double mid = r / std::sqrt(std::cos(std::numbers::pi / n));
    for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = c + lengthdir(mid, 360.0 * i / n);
    stroke(batch(nullptr, nullptr), ring, true, w, color, alpha);
}

void Draw::triangle_strip(std::span<const StripPoint> points) {
    // Each point from the third on forms a triangle with the two before it; fewer than three
    // points draw nothing and open no batch.
    for (std::size_t i = 2; i < points.size(); ++i) {
        Batch& b = batch(nullptr, nullptr);
        for (std::size_t k = i - 2; k <= i; ++k)
            b.vertices.push_back(
                {map(points[k].position), {}, points[k].color, static_cast<float>(points[k].alpha)});
    }
}

void Draw::canvas_triangles(std::span<const Vertex> vertices) {
    // Drops an incomplete last triangle, so 8 vertices become 6; leftovers would shift the
    // grouping into threes of whatever joins the batch next.
    const std::size_t n = vertices.size() / 3 * 3;
    if (n == 0) return;
    std::vector<Vertex>& out = batch(nullptr, nullptr).vertices;
    // The span must not view this same batch, as inserting a vector's own elements into it is not
    // allowed.
    out.insert(out.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(n));
}

void Draw::triangle_fan(std::span<const StripPoint> points) {
    for (std::size_t i = 2; i < points.size(); ++i) {
        Batch& b = batch(nullptr, nullptr);
        // Every triangle shares point 0, so the outline should be given in order around it.
        for (std::size_t k : {std::size_t{0}, i - 1, i})
            b.vertices.push_back(
                {map(points[k].position), {}, points[k].color, static_cast<float>(points[k].alpha)});
    }
}

void Draw::textured_strip(const SpriteDef& s, double frame, std::span<const StripPoint> points, bool repeat) {
    const int f = wrap_frame(s, frame);
    const Rect full = frame_uv(s, f, Rect::from_size({}, s.size));
    auto vertex = [&](const StripPoint& p, double u) {
        return Vertex{map(p.position),
                      {lerp(full.left, full.right, u), lerp(full.top, full.bottom, p.v)},
                      p.color,
                      static_cast<float>(p.alpha)};
    };
    // Texture coordinates outside 0..1 draw nothing, so a repeating strip is cut where u crosses a whole
    // number and each piece is mapped into one copy of the texture.
    for (std::size_t i = 0; i + 3 < points.size() + 0 && i + 3 <= points.size() - 1; i += 2) {
        const StripPoint& a0 = points[i];
        const StripPoint& a1 = points[i + 1];
        const StripPoint& b0 = points[i + 2];
        const StripPoint& b1 = points[i + 3];
        // The first point of each pair sets u for both; the u of the second is not read.
        double u_from = a0.u, u_to = b0.u;
        if (!repeat) {
            u_from = std::clamp(u_from, 0.0, 1.0), u_to = std::clamp(u_to, 0.0, 1.0);
        }
        const double lo = std::min(u_from, u_to), hi = std::max(u_from, u_to);
        // The cuts run upward whichever way u goes: from 0.5 to 2.25 they are 0.5, 1, 2 and 2.25.
        // Starting at floor(lo) + 1 avoids a doubled cut when lo is itself whole.
        std::vector<double> cuts{lo};
        if (repeat)
            for (double k = std::floor(lo) + 1; k < hi; k += 1) cuts.push_back(k);
        cuts.push_back(hi);
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
            const double span = u_to - u_from;
            // Turns a cut back into a fraction of the way along the section. Where u falls, the
            // negative span makes this run from 1 down to 0. A constant u has no span, so its one
            // piece covers the whole section.
            const double t0 = span != 0 ? (cuts[c] - u_from) / span : 0;
            const double t1 = span != 0 ? (cuts[c + 1] - u_from) / span : 1;
            // The lower cut picks the copy, so a piece from 1 to 2 maps to 0..1 and its end does
            // not fall back to 0. The small addition keeps a cut just short of a whole number from
            // choosing the copy before.
            const double base = repeat ? std::floor(std::min(cuts[c], cuts[c + 1]) + 1e-9) : 0;
            auto at = [](const StripPoint& p, const StripPoint& q, double t) {
                // Copies v and colour from the starting pair, so these stay constant along a
                // section while position and opacity are interpolated.
                StripPoint r = p;
                r.position = p.position + (q.position - p.position) * t;
                r.alpha = lerp(p.alpha, q.alpha, t);
                return r;
            };
            const StripPoint p0 = at(a0, b0, t0), p1 = at(a1, b1, t0), q0 = at(a0, b0, t1),
                             q1 = at(a1, b1, t1);
            const double u0 = cuts[c] - base, u1 = cuts[c + 1] - base;
            Batch& b = batch(&s, nullptr);
            const Vertex v0 = vertex(p0, u0), v1 = vertex(p1, u0), v2 = vertex(q0, u1), v3 = vertex(q1, u1);
            b.vertices.insert(b.vertices.end(), {v0, v1, v2, v1, v3, v2});
        }
    }
}

// ---- Text --------------------------------------------------------------------------------------------

namespace {

/// The code points of a UTF-8 string; a malformed byte stands for itself, as in Latin-1.
std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte tell how many bytes follow; -1 marks one that cannot
        // start a sequence.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        // The mask strips the length bits. The bytes C3 A9 give 3, then 3 * 64 + 41 = 233.
        char32_t cp = extra > 0 ? c & (0x3f >> extra) : c;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (d >> 6) == 2;
            cp = (cp << 6) | (d & 0x3f);
        }
        if (!ok) {
            // Just one byte is consumed, so those after a broken start are examined afresh and
            // none is lost.
            out += c;
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

const Glyph* find_glyph(const FontDef& f, char32_t c) {
    // Needs the glyphs sorted by ascending code; in any other order the binary search can miss one
    // that exists.
    const auto it = std::lower_bound(f.glyphs.begin(), f.glyphs.end(), c,
                                     [](const Glyph& g, char32_t code) { return g.code < code; });
    return it != f.glyphs.end() && it->code == c ? &*it : nullptr;
}

/// A "#" or a newline starts a new line.
std::vector<std::u32string_view> split_lines(std::u32string_view text) {
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    // Running one past the end emits the last line as well, so an empty text gives one empty line
    // and "a#" gives two. The views point into the caller's string, which must outlive them.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'#' || text[i] == U'\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

/// Px at scale 1 from the first glyph's pen position to the last glyph's advance.
double line_width(const FontDef& f, std::u32string_view line) {
    double w = 0;
    bool first = true;
    for (char32_t c : line) {
        if (const Glyph* g = find_glyph(f, c)) {
            // Spacing goes between glyphs that were found, and characters without a glyph take no
            // room. The pen in Draw::text follows the same rule, and the two must agree for
            // centred and right-aligned lines to sit correctly.
            if (!first) w += f.spacing;
            w += g->advance;
            first = false;
        }
    }
    return w;
}

double line_step(const TextStyle& style) {
    // Zero also selects the font's own height, not just the default of -1. The font must not be
    // null, which both callers check first.
    return style.line_spacing > 0 ? style.line_spacing : style.font->line_height;
}

}  // namespace

Vec2 Draw::text_size(std::string_view text, const TextStyle& style) {
    if (!style.font) return {};
    const std::u32string codes = decode(text);
    const auto lines = split_lines(codes);
    double w = 0;
    for (auto l : lines) w = std::max(w, line_width(*style.font, l));
    return {w * style.scale.x, line_step(style) * static_cast<double>(lines.size()) * style.scale.y};
}

void Draw::text(Vec2 position, std::string_view text, const TextStyle& style) {
    // Recorded before the font check, so a text without a font still appears in texts and in the
    // hash.
    list_.texts.emplace_back(text);
    if (!style.font) return;
    const FontDef& f = *style.font;
    const std::u32string codes = decode(text);
    const auto lines = split_lines(codes);
    const double lh = line_step(style);
    const double total_h = lh * static_cast<double>(lines.size());
    double top = 0;
    // These offsets are in unscaled px, since the scale is applied to each glyph later: three
    // lines of 40 make 120, and middle alignment starts at -60.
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
            for (char32_t c : lines[li]) {
                const Glyph* g = find_glyph(f, c);
                if (!g) continue;
                if (!first) pen += f.spacing;
                first = false;
                // Glyphs without an image, such as a space may be, add no quad but still advance
                // the pen.
                if (g->source.width() > 0 && g->source.height() > 0) {
                    const Vec2 local0{(pen + g->offset.x) * style.scale.x,
                                      (line_top + g->offset.y) * style.scale.y};
                    const Vec2 gs{g->source.width() * style.scale.x, g->source.height() * style.scale.y};
                    // Each corner is turned about position after scaling, so the text rotates as
                    // one block. The nudge is added after the turn and keeps its direction at any
                    // angle.
                    const Vec2 corners[4] = {
                        position + rotated(local0, style.angle) + nudge,
                        position + rotated(local0 + Vec2{gs.x, 0}, style.angle) + nudge,
                        position + rotated(local0 + gs, style.angle) + nudge,
                        position + rotated(local0 + Vec2{0, gs.y}, style.angle) + nudge,
                    };
                    if (f.sprite) {
                        quad(f.sprite, nullptr, corners, frame_uv(*f.sprite, g->frame, g->source), color,
                             style.alpha);
                    } else {
                        // An atlas glyph's source is already in atlas px, so it is divided by the
                        // atlas size without the frame and padding steps of frame_uv.
                        const Rect uv{g->source.left / f.atlas_size.x, g->source.top / f.atlas_size.y,
                                      g->source.right / f.atlas_size.x, g->source.bottom / f.atlas_size.y};
                        quad(nullptr, &f, corners, uv, color, style.alpha);
                    }
                }
                pen += g->advance;
            }
        }
    };
    if (style.outline > 0) {
        // Copies around a ring of the outline's radius, close enough that no gap shows between them.
        const double r = style.outline;
        // One copy for each 1.5 canvas px of the ring's circumference, within 8 to 32: a radius of
        // 3 at scale 1 gives 18.85 / 1.5, so 13 copies.
        const int copies =
            std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * r * space_.scale() / 1.5)), 8, 32);
        for (int i = 0; i < copies; ++i) draw_pass(lengthdir(r, 360.0 * i / copies), style.outline_color);
    }
    // Drawn last, so that the fill lies over the outline copies.
    draw_pass({}, style.color);
}

}  // namespace vexo
