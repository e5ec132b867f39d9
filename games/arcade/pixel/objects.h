#pragma once
// The objects of rm_pixel.

#include "games/arcade/pixel/rules.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::pixel {

/// Something that falls at the drop speed and is removed once it has fallen past the room.
class Faller : public Instance {
public:
    void on_create() override { set_vspeed(fall_speed); }
    void on_step() override {
        if (y > gone_below) destroy();
    }
};

/// The left barrier of a pair: it reaches from its end at the gap to beyond the room's left side.
class obj_plat_pixel_left final : public Faller {
public:
    void on_create() override;
};

/// The right barrier of a pair: it reaches from its end at the gap to beyond the room's right side.
class obj_plat_pixel_rigth final : public Faller {
public:
    void on_create() override;
};

/// A coin: a point when the player touches it.
class obj_coin_pixel final : public Faller {
public:
    void on_create() override;
};

/// The player: still under the title, then always moving left or right by the half that a finger holds.
class obj_player_pixel final : public Instance {
public:
    bool start_game = true;  // the title shows
    bool iniciar = false;    // a finger has steered it: play has begun
    double v_time = 0;       // its own frame counter, for the logo's pulse
    double animar = 0;       // the "tap to start" sprite's frame

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_outside_room() override { crash(false); }
    void on_draw(Draw& pen) override;

private:
    void take(obj_coin_pixel& coin);
    /// The end of the round: a burst when it hit a barrier, the panel at the player, and the player gone.
    void crash(bool burst);

    Timer tail{*this, [this] { drop_tail(); }};
    void drop_tail();
    Contact<obj_coin_pixel> coins{*this, [this](obj_coin_pixel& coin) { take(coin); }};
    Contact<obj_plat_pixel_left> left_barriers{*this, [this](obj_plat_pixel_left&) { crash(true); }};
    Contact<obj_plat_pixel_rigth> right_barriers{*this, [this](obj_plat_pixel_rigth&) { crash(true); }};
};

/// The round's controller, made at the player by the first steer: the drops, the score and the panel's
/// display.
class obj_control_pixel final : public Instance {
public:
    void on_create() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

private:
    void drop();
    Timer next_drop{*this, [this] { drop(); }};
    shell::Round round{*this, round_style};
};

/// A piece of the player's tail: it sinks, shrinks and fades.
class obj_cola_pixel final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A burst particle: flung in a random direction, it fades after a while; gone once it leaves the room.
class obj_particulas_pixel final : public shell::Spark {
public:
    enum class Size : unsigned char { coin, crash };
    explicit obj_particulas_pixel(Size size);
    void on_outside_room() override { destroy(); }
};

}  // namespace vexo::games::pixel
