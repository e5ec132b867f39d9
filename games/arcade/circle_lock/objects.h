#pragma once
// The objects of rm_circle_lock.

#include "games/arcade/circle_lock/rules.h"
#include "runtime/world.h"
#include "shell/effects/palette.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"

namespace vexo::games::circle_lock {

/// The room's globals.
struct LockState {
    bool empezo = false;  // play has started: the needle moves from the first release on
};

/// The round's controller: the title, the life bar, the score and stage, the background colours.
class obj_control_lock final : public Instance {
public:
    static constexpr int blink_hide = 60;  // steps the title's "TAP TO START" shows
    static constexpr int blink_show = 80;  // steps from a showing to the next

    double hp = full_life;    // life, 0..100
    bool subir_logo = false;  // the title has gone
    double animacion = 0;     // px the "TAP TO START" text has slid away since play started
    bool parpadeo = true;     // the title's "TAP TO START" is visible

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    shell::Round round{*this, round_style};
    shell::PaletteCycler cycler{*this, shell::obj_control_colores::period};

private:
    void draw_play(Draw& pen);
    void draw_title(Draw& pen);
    void draw_circle_and_score(Draw& pen);

    Timer hide_text{*this, [this] { parpadeo = false; }};
    Timer show_text{*this, [this] { parpadeo = true; }};
};

/// The needle: it orbits the circle, turns back on a tap over the dot and ends the round on a tap elsewhere.
class obj_player_candado final : public Instance {
public:
    double Angle = needle_rest;  // degrees
    double Speed = start_speed;  // degrees per step
    bool lado = false;           // turning clockwise; counter-clockwise when false
    bool parar = false;          // a speed step is armed

    void on_create() override;
    void on_step() override;

private:
    bool ran_before_ = false;  // the needle was already running at the end of the previous step

    void tap();
    void hit();
    void miss();
};

/// The dot on the circle that the needle must be over when the player taps.
class obj_punto_candado final : public Instance {
public:
    double Angle = dot_start;  // degrees
    double Speed = 0;          // degrees per step; it stays still

    void on_create() override;
    void on_step() override;
    /// Sits on the circle at its angle, turned with it.
    void place();
};

}  // namespace vexo::games::circle_lock
