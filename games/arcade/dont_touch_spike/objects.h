#pragma once
// The objects of rm_dont_touch_spike.

#include <array>

#include "games/arcade/dont_touch_spike/rules.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::dont_touch_spike {

class obj_spike_left2;
class obj_spike_right2;

/// The game's globals.
struct SpikeState {
    std::array<Ref<obj_spike_left2>, wall_slots> spike_izq;   // the left wall's spikes by slot
    std::array<Ref<obj_spike_right2>, wall_slots> spike_der;  // the right wall's
    bool bounce = false;                                      // the dead bird has bounced on the floor
};
SpikeState& state(World& world);

/// Anything with spikes: deadly to the bird.
class Spike : public Instance {};

/// One spike of a wall, that slides out while the bird flies towards its wall and back while it flies off.
class WallSpike : public Spike {
public:
    int conteo = 0;  // steps counted towards its next slide
protected:
    /// A slide step: 8 px by `dx` once the count has passed `limit`.
    void slide(double dx, int limit);
};

/// A spike of the left wall, pointing right.
class obj_spike_left2 final : public WallSpike {
public:
    void on_create() override;
    void on_step() override;
};

/// A spike of the right wall, pointing left.
class obj_spike_right2 final : public WallSpike {
public:
    void on_create() override;
    void on_step() override;
};

/// The row of spikes along the floor, the whole width of the room.
class obj_spike_floor2 final : public Spike {
public:
    void on_create() override;
};

/// The row of spikes along the ceiling, the whole width of the room.
class obj_spike_techo2 final : public Spike {
public:
    void on_create() override;
};

/// A side wall: the bird turns at it; the dead bird bounces off it.
class obj_block_bird2 final : public Instance {
public:
    void on_create() override;
};

/// The floor under the floor spikes: the dead bird bounces on it once, then falls through.
class obj_floor_bird2 final : public Instance {
public:
    void on_create() override;
    void on_end_step() override;
};

/// A coin that shows up after a bounce off the left wall; it bobs and rocks and pays no point.
class obj_coin_bird2 final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    double bob_ = 0;       // its drawn frames, for the bob
    int rock_steps_ = 10;  // steps until the rocking turns back
    double rock_ = -3;     // degrees per step; clockwise first
};

/// A puff of the bird's smoke: it shrinks away.
class obj_smoke_bird2 final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The bird: still under the title, then flying from wall to wall and jumping at every press.
class obj_player_bird_spike final : public Instance {
public:
    int imagen_numero = 0;   // its picture's frame: 0 and 1 flap on the title, 2 after a release
    double title_frame = 0;  // drawn frames, for the title's bob (the collection's `frame`)
    bool mover = false;      // the first press has come

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

    bool flying_left() const { return hspeed() < 0; }

private:
    void die();
    void puff();
    void turn_frame();

    Timer temp{*this, [this] { turn_frame(); }};  // the frame timer
    Timer smoke{*this, [this] { puff(); }};
    Contact<Spike> spikes{*this, [this](Spike&) { die(); }};
    Contact<obj_coin_bird2> coins{*this, [this](obj_coin_bird2& coin) { take(coin); }};
    void take(obj_coin_bird2& coin);
};

/// The dead bird: it spins and falls, bounces off the walls and once off the floor, and ends the round once
/// it has left the room.
class obj_player_bird_death final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_outside_room() override;

private:
    void land(obj_floor_bird2& floor);
    void rebound();
    Contact<obj_block_bird2> walls{*this, [this](obj_block_bird2&) { rebound(); }};
    Contact<obj_floor_bird2> floors{*this, [this](obj_floor_bird2& f) { land(f); }};
};

/// The controller: the background colours, the walls' rebuilds and the panel's display.
class obj_control_bird_spike2 final : public Instance {
public:
    int num_color = 0;  // the background palette's entry

    void on_create() override;
    void on_draw(Draw& pen) override;

    /// Rebuilds the left or the right wall `rebuild_delay` steps from now.
    void rebuild_left_later() { left_wall.start(rebuild_delay); }
    void rebuild_right_later() { right_wall.start(rebuild_delay); }

private:
    void next_color();
    void rebuild(bool left);

    Timer color_change{*this, [this] { next_color(); }};
    Timer left_wall{*this, [this] { rebuild(true); }};
    Timer right_wall{*this, [this] { rebuild(false); }};
    shell::Round round{*this, round_style};
};

}  // namespace vexo::games::dont_touch_spike
