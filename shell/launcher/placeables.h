#pragma once
// The launcher's level-system demo and its helpers, which a room may place but none does.

#include <string>
#include <string_view>

#include "runtime/world.h"

namespace vexo::shell {

/// The demo's screen after a level: it awards stars to the tile last opened and goes on when tapped.
class obj_game_vexo final : public Instance {
public:
    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_draw(Draw& d) override;
};

/// A fade to black toward a room, which it enters once it is fully dark.
class oFadeOut_vexo final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& d) override;

    std::string target;  // the room it goes to
    double fade = 0;     // opacity, rising toward 1.1

private:
    bool gone = false;
};

/// goto_vexo: fades toward a room, unless a fade already runs.
void goto_vexo(World& world, std::string_view room);

/// The direction of a swipe from (x1, y1) to (x2, y2).
enum class Swipe : int { none = -1, left = 0, right = 1, up = 2, down = 3 };
/// scr_swipe_detection: a move no longer than `minimum` px is none.
Swipe scr_swipe_detection(double x1, double y1, double x2, double y2, double minimum);

}  // namespace vexo::shell
