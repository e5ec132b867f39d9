// The objects that a room may place but none does.

#include <cstdio>
#include <string>

#include "assets/police_chase.h"
#include "games/vehicles/police_chase/objects.h"
#include "shell/effects/effects.h"

namespace vexo::games::police_chase {

namespace {

/// A red band whose sweep grows to 356 degrees, with the sweep written beside it. The renderer draws with
/// one fixed smoothing and has no anti-aliasing level to step down, so it starts drawing straight away.
class obj_draw_script final : public Instance {
public:
    void on_create() override {}
    void on_draw(Draw& pen) override {
        sweep_ = std::min(sweep_ + 4, 356.0);
        draw_circle_curve(pen, {400, 300}, 100, 40, 0, sweep_, 20, true, Color::rgb(255, 0, 0), 1);
        pen.text({100, 100}, std::to_string(static_cast<int>(sweep_)),
                 {.font = &shell::fnt_marcadore_best(), .scale = {0.3, 0.3}});
    }

private:
    double sweep_ = 0;
};

/// A puff of car smoke: it grows, fades and goes after a while.
class obj_smoke_car final : public Instance {
public:
    void on_create() override {
        sprite = &assets::police_chase::spr_smoke_car;
        frame = rng().integer(0, 5);
        frame_speed = 0;
        scale = {0.1, 0.1};
        end_.start(rng().choose({30, 15, 10}));
    }
    void on_step() override {
        if (scale.x < 1) scale.x = scale.y = std::min(1.0, scale.x + 0.2);
        alpha -= 0.03;
    }

private:
    Timer end_{*this, [this] { destroy(); }};
};

}  // namespace

Instance& place_draw_script(World& world, Vec2 at) { return world.create<obj_draw_script>(at); }
Instance& place_smoke_car(World& world, Vec2 at) { return world.create<obj_smoke_car>(at); }

}  // namespace vexo::games::police_chase
