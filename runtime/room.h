#pragma once
// Rooms: what a room is when it starts (size, view, background, layers, the instances it places) and the
// view that shows it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets.h"
#include "runtime/color.h"
#include "runtime/geometry.h"
#include "runtime/input.h"
#include "runtime/ref.h"

namespace vexo {

class World;

/// A picture drawn behind the instances, tiled if asked, scrolling by itself.
struct BackgroundLayer {
    const SpriteDef* sprite = nullptr;
    Vec2 offset;  // px
    Vec2 scroll;  // px per step
    bool tile_x = true;
    bool tile_y = true;
    bool stretch = false;  // fill the room instead of tiling
    Color tint = colors::white;
    double alpha = 1;
    bool foreground = false;  // drawn over the instances
    int depth = 1'000'000;    // where it sits among the instances (with foreground false)
};

/// A tile: a part of a sprite frame placed in the room, at a depth.
struct Tile {
    const SpriteDef* sprite = nullptr;
    double frame = 0;
    Rect source;  // frame px
    Vec2 position;
    int depth = 1'000'000;
    Vec2 scale{1, 1};
    Color tint = colors::white;
    double alpha = 1;
};

/// The physics world's settings that a room starts with.
struct PhysicsSettings {
    double metres_per_px = 0.1;
    Vec2 gravity{0, 10};  // m/s^2, y down
    int velocity_iterations = 8;
    int position_iterations = 3;
    int updates_per_step = 1;
};

/// The camera of a room. Never clamped to the room.
struct View {
    Vec2 position;  // top-left, room px
    Vec2 size{900, 1600};
    double angle = 0;
    InstanceId follow;  // kept centred when set, within `border` of the edges
    Vec2 border{450, 800};
    Vec2 shake;  // px offset for this step, applied before the camera

    Vec2 centre() const { return position + size / 2; }
    Rect rect() const { return Rect::from_size(position, size); }
};

/// A screen region that holds a key while touched, for as long as its room lasts.
struct VirtualKey {
    Rect region;  // screen px (900 x 1600)
    Key key = Key::none;
    int id = 0;
    bool held = false;  // a finger was on it at the end of the last step
};

class RoomBuilder;

struct RoomDef {
    std::string name;
    Vec2 size{900, 1600};
    int speed = 60;  // steps per second the room asks for
    Color background = colors::black;
    bool draw_background = true;
    std::optional<Vec2> view_size;  // the view shows the whole room when unset
    Vec2 view_position;
    std::vector<BackgroundLayer> layers;
    std::optional<PhysicsSettings> physics;
    /// Places the room's instances and tiles, and runs the room's creation code.
    std::function<void(World&)> setup;
};

}  // namespace vexo
