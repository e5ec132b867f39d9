#pragma once
// The objects of rm_haa_haa.

#include "games/arcade/haa_haa/rules.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::haa_haa {

/// The room's globals.
struct HaaState {
    bool play = true;      // the title shows; false from the first press
    bool aumento = false;  // a coin was just taken: the score pulses
};

/// The ceiling the player hangs from; it keeps its place over the view.
class obj_block_haa final : public Instance {
public:
    bool sol = true;  // a surface the player can hang from
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    Body body{*this};
};

/// A pillar as the room places it: a random width, a static box the player lands and bounces on.
class obj_wall_haa2 : public Instance {
public:
    bool sol = false;  // never hung from
    void on_create() override;
    void on_draw(Draw& pen) override;
    double width() const;

private:
    Body body{*this};
};

/// A pillar made during play: a coin above it and a strip down each side; gone once the view has passed.
class obj_wall_haa final : public obj_wall_haa2 {
public:
    void on_create() override;
    void on_step() override;
};

/// A coin above a made pillar.
class obj_coin_haa final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A deadly spike hanging from the ceiling.
class obj_puyas_haa final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The trim down a pillar's left side; harmless.
class obj_spike_haa_left : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The trim down a pillar's right side.
class obj_spike_haa_right final : public obj_spike_haa_left {};

/// A puff left behind the player.
class obj_smoke_haa final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A spark of a coin: flung by an impulse, it fades over 1000 steps or goes once it falls out of sight.
class obj_spark_haa final : public shell::Spark {
public:
    obj_spark_haa();
    void on_step() override;
};

/// The player: it hangs from the ceiling while a finger is held and drops when it lifts.
class obj_player_haa final : public Instance {
public:
    static constexpr int smoke_every = 10;  // steps

    double v_reduce = 1;    // the TIME bar: 1 full, 0 empty
    double limit = 0;       // x to pass for the next pillar group, px
    double distance = 0;    // px between group limits
    bool grab = false;      // hanging from the ceiling
    double alpha_tuto = 0;  // the tutorial veil's opacity
    double parpadeo = 0;    // the tutorial picture's frame

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    bool hanging() const { return grab; }

private:
    void spawn_group();
    void probe(double touch_y);
    void lose();
    void take(obj_coin_haa& coin);
    void puff();
    void settle();

    bool sprung = false;  // hung since the last bounce: the next landing bounces back almost fully
    double last_vy = 0;   // px per step, at the last step
    Body body{*this};
    Timer smoke{*this, [this] { puff(); }};
    Contact<obj_wall_haa2> pillar{*this};  // both kinds: solid, nothing more
    Contact<obj_puyas_haa> spike{*this, [this](obj_puyas_haa&) { on_spike(); }};
    Contact<obj_coin_haa> coin{*this, [this](obj_coin_haa& c) { take(c); }};
    void on_spike();
};

/// The controller: the starting pillars, the running score, the end-of-round display and the celebration.
class obj_control_haa final : public Instance {
public:
    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;
    void pulse_score();

    shell::Round round{*this, round_style};

private:
    Timer pulse_end{*this, [this] { world().state<HaaState>().aumento = false; }};
};

/// Whether an instance lies more than `margin` px left of the view's left edge.
bool passed_by(const Instance& i, double margin);

}  // namespace vexo::games::haa_haa
