#pragma once
// The objects of rm_quick_charger.

#include "games/arcade/quick_charger/rules.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::quick_charger {

/// The round's controller: the title until the first press on a bar, the timer that calls each next target,
/// the empty tube between bars and the end-of-round display.
class obj_control_quick final : public Instance {
public:
    static constexpr int first_target_delay = 30;  // steps from the room's start
    static constexpr int next_target_delay = 10;   // steps from a hit

    bool desaparecer = true;  // the title shows; it goes at the first press that finds a bar
    double v_time = 0;        // its own frame counter, for the logo's pulse

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_draw(Draw& pen) override;

    /// Calls the next target after `steps`.
    void call_target(int steps) { release_marker.start(steps); }
    bool title_up() const { return desaparecer; }

private:
    void release();
    Timer release_marker{*this, [this] { release(); }};
    shell::Round round{*this, round_style};
};

/// The marker beside the bar: it glides to each new target height, and the bar is judged against it.
class obj_barrita_punto final : public Instance {
public:
    static constexpr int target_delay = 30;  // steps from its release to the target and the bar

    double yy = 650;        // the height it glides to, px
    bool mover = false;     // gliding is allowed
    double mark_frame = 0;  // the animated arrow's frame

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

    /// Lets it glide, and brings the next target and bar after `target_delay` steps.
    void release();

private:
    void new_target();
    Timer target{*this, [this] { new_target(); }};
};

/// A charging bar: fills upward while any finger is held and is judged once against the marker when the
/// finger lets go. A scored bar shrinks away and takes no further part.
class obj_bar_charger final : public Instance {
public:
    static constexpr int end_delay = 30;  // steps from a miss to the end of round

    bool soltar = true;     // it waits for or takes a hold; false once let go
    bool encoger = false;   // shrinking away after a hit
    bool creacion = false;  // it has scored
    bool missed = false;    // judged a miss: the round ends when its end timer fires

    void on_create() override;
    void on_step() override;
    void on_release_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    /// Hundredths of the bar filled (its vertical scale x 100).
    int charge() const { return charge_; }
    void set_charge(int hundredths);
    bool live() const { return !creacion; }

private:
    void judge();
    void score_hit(Vec2 at);

    int charge_ = 0;
    Timer end{*this, [this] { shell::end_round(world(), round_style, position()); }};
};

/// A spark of a hit: flung upward, tilted, it falls and fades after a while.
class obj_charger_particulas final : public Instance {
public:
    double girar = 5;          // its fixed tilt, degrees
    bool desaparecer = false;  // fading

    void on_create() override;
    void on_step() override;
    void on_outside_room() override { destroy(); }

private:
    Timer fade{*this, [this] { desaparecer = true; }};
};

}  // namespace vexo::games::quick_charger
