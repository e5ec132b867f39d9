#pragma once
// A ribbon trail: a textured strip along a smooth curve through its owner's last positions, with mitred
// joints, narrowing and fading toward its tail and scrolling its texture if asked.

#include <deque>
#include <vector>

#include "runtime/draw.h"
#include "runtime/path.h"
#include "runtime/world.h"

namespace vexo::games::spider_swing {

/// How a trail looks: the arguments of scr_create_trail_full.
struct TrailLook {
    const SpriteDef* sprite = nullptr;
    int index = 0;                // the frame whose texture covers the ribbon
    int num_steps = 1;            // positions the curve keeps
    double scroll = 0;            // texture scroll per step; positive moves it toward lower u
    double image_y_offset = 0.5;  // where the curve runs across the ribbon: 0.5 centres it
    double x_scale = 1;           // the texture repeats every x_scale sprite widths; 0 stretches it once
    double y_scale = 1;           // ribbon width = sprite height x y_scale
    double precision = 4;         // px of a drawn segment, at least
    double alpha = 1;
    bool fade = false;       // opacity falls to 0 at the tail
    bool pinch_end = false;  // the width narrows to the tail
    Color trail_colour = colors::white;
    double no_show_distance = 0;  // px behind the owner that are not drawn
    int depth = 0;
};

/// The trail object: it records its owner's place every drawn frame and draws the ribbon.
class obj_trail final : public Instance {
public:
    Ref<Instance> follow;  // the owner
    TrailLook look;
    double x_offset = 0;  // current texture scroll

    void on_step() override { x_offset += image_x_offset(); }
    void on_draw(Draw& pen) override;

    /// The points of the curve, newest first.
    const std::deque<Vec2>& points() const { return points_; }
    const Path& curve() const { return curve_; }
    /// The strip as scr_draw_trail builds it: pairs of top and bottom points, head first. Empty when the
    /// curve has no length.
    std::vector<StripPoint> strip() const;
    /// Draws the ribbon along the curve, repeating its texture.
    void scr_draw_trail(Draw& pen) const;

private:
    friend obj_trail& scr_create_trail_full(Instance& owner, const TrailLook& look);
    double image_x_offset() const { return -look.scroll; }
    void rebuild();

    std::deque<Vec2> points_;
    Path curve_;
    bool shrinking_ = false;
    Timer gone{*this, [this] { destroy(); }};
};

/// Makes a trail at the owner's place that follows it.
obj_trail& scr_create_trail_full(Instance& owner, const TrailLook& look);

/// A trail with every setting but the tint and the hidden head, which are white and none.
obj_trail& scr_create_trail_ext(Instance& owner, const SpriteDef& sprite, int index, int num_steps,
                                double scroll, double image_y_offset, double x_scale, double y_scale,
                                double precision, double alpha, bool fade, bool pinch_end);

/// A plain trail: no scroll, centred on the curve, the texture at its own size, 4 px segments, white.
obj_trail& scr_create_trail(Instance& owner, const SpriteDef& sprite, int index, int num_steps, double alpha,
                            bool fade, bool pinch_end);

}  // namespace vexo::games::spider_swing
