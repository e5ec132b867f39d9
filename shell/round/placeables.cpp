// Objects of the round that a room may place but none does.

#include "shell/round/celebration.h"
#include "shell/round/round.h"

namespace vexo::shell {

namespace {
constexpr RoundStyle total_style{.panel = PanelLayout::compact,
                                 .celebration = Celebration::physics,
                                 .display = &full_display,
                                 .front_while_over = false};
}  // namespace

/// The end of round with the compact panel, the full-layout display and the physics celebration in one
/// object: it ends the round as it is made.
class Informacion_del_Juego_total final : public Instance {
public:
    void on_create() override { round.end(); }
    void on_draw(Draw& pen) override { round.draw(pen); }
    Round round{*this, total_style};
};

Instance& place_informacion_del_juego_total(World& world, Vec2 at) {
    return world.create<Informacion_del_Juego_total>(at);
}

}  // namespace vexo::shell
