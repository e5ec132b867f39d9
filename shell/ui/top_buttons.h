#pragma once
// The restart and menu buttons at the top of a running round. The restart starts the room again with the
// running score and best_score kept; what the menu button does is the game's (most end the round on the
// panel without the time-up test).

#include "runtime/world.h"

namespace vexo::shell {

/// One in-round button: where it is drawn (x from the room's centre x) and the area a press must land in
/// (room px).
struct InRoundButton {
    Vec2 at;
    Rect area;
};

inline constexpr InRoundButton restart_button{{400, 64}, {785, 0, 900, 140}};
inline constexpr InRoundButton menu_button{{-400, 64}, {0, 0, 115, 140}};
inline constexpr double pressed_button_scale = 0.7;

/// Draws a button and tests this step's press of the first touch on it. A pressed button plays the pop and is
/// drawn at 0.7 in that frame; true then.
bool in_round_button(Instance& owner, Draw& pen, const SpriteDef& sprite, const InRoundButton& button,
                     double centre_x);
/// The in-round restart: the room again, the running score and best_score kept.
void restart_in_round(World& world);

/// The pair at the top of a round, drawn and tested from the owner's drawing handler.
class TopButtons final : public Part {
public:
    enum class Pressed { none, restart, menu };

    /// Drawn with the collection's shared spr_restart_dd and spr_menu_dd.
    explicit TopButtons(Instance& owner) : Part(owner) {}

    bool habi_botons = true;  // the buttons are offered

    /// Draws both and tests this step's press; a restart press restarts the room at once (its change follows
    /// the handler). Nothing while the buttons are off.
    Pressed draw(Draw& pen, double centre_x);
};

}  // namespace vexo::shell
