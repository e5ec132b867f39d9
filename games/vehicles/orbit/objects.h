#pragma once
// The objects of rm_orbit.

#include "games/vehicles/orbit/rules.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"
#include "shell/ui/top_buttons.h"

namespace vexo::games::orbit {

class o_player_orbit;

/// The turret in the middle and the round's controller: it turns to the player and fires from the first tap
/// on, draws the stage, the score, the discs and the top buttons, and answers the back key.
class o_tank_shoot_orbit final : public Instance {
public:
    Color color;  // the stage colour
    double radius = turret_radius;
    shell::TopButtons buttons{*this};  // habi_botons: on while the round has not ended

    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    /// Puts the next shot off to 15 steps from now.
    void delay_shots() { shot.start(first_shot_delay); }
    /// Ends the round from the menu button or a hit: the burst at `at`, the coins gone, the player hidden.
    void end_round(Vec2 at);

private:
    void fire();
    Timer shot{*this, [this] { fire(); }};
};

/// A coin of an arc, pulsing on the ring.
class obj_coin_orbit final : public Instance {
public:
    int spr_diferent = 0;  // its frame, 0 to 4
    double v_time = 0;     // its own frame counter, for the pulse

    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// The player on the ring: it runs round C once it moves, reversing at every tap.
class o_player_orbit final : public Instance {
public:
    double dir = 0;      // its angle on the ring, degrees counter-clockwise
    bool lado = false;   // it goes clockwise
    bool mover = false;  // it has started moving

    void on_create() override;
    void on_step() override;
    void on_press_anywhere(int touch) override;

private:
    void collect(obj_coin_orbit& coin);
    Contact<obj_coin_orbit> coin_{*this, [this](obj_coin_orbit& c) { collect(c); }};
};

/// The coin controller: lays a new arc, and scores the cleared one, whenever no coin is left; it draws the
/// hint until the first press slides it away.
class obj_control_orbit final : public Instance {
public:
    double hint_drop = 0;  // px the hint has slid down
    bool pressed = false;  // a press has come: the hint slides away

    void on_create() override;
    void on_step() override;
    void on_press_anywhere(int touch) override;
    void on_draw(Draw& pen) override;
};

/// The end of round: the best check, the end-of-round score display and the celebration.
class obj_game_over_orbit final : public Instance {
public:
    void on_draw(Draw& pen) override;
    shell::Round round{*this, round_style};
};

/// A turret shot: heads for a point near the player and fades out before long.
class o_bullet_orbit final : public Instance {
public:
    bool ocultar = false;  // fading

    void on_create() override;
    void on_step() override;
    /// Sets its heading toward a point.
    void aim(Vec2 target);

private:
    void hit(o_player_orbit& player);
    Timer fade_{*this, [this] { ocultar = true; }};
    Contact<o_player_orbit> player_{*this, [this](o_player_orbit& p) { hit(p); }};
};

/// The flash of a collected coin: grows from nothing and is gone at 0.9.
class obj_efectos_orbi final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A burst particle of a hit: flies off and fades, gone below nothing or outside the room.
class obj_orbit_particulas final : public shell::Spark {
public:
    obj_orbit_particulas();
    void on_outside_room() override { destroy(); }
};

/// Lays an arc of 1 to 17 coins from 20 degrees on.
void lay_arc(World& world);

}  // namespace vexo::games::orbit
