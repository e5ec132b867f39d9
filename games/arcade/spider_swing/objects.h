#pragma once
// The objects of rm_spider.

#include "games/arcade/spider_swing/rules.h"
#include "games/arcade/spider_swing/trail.h"
#include "runtime/world.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"

namespace vexo::games::spider_swing {

class obj_block_top_spider;

/// The room's globals.
struct SpiderState {
    bool play = false;                       // the countdown has reached its last frame
    bool poner_coin = false;                 // a coin is to be offered in the next new pair
    Ref<obj_block_top_spider> padre_ultima;  // the last chained ceiling column
};

/// A column of the corridor, hanging from the ceiling or standing on the floor. A chained one stands right
/// of the column it follows, so the corridor has no gap; one whose leader is gone keeps its place.
class Column : public Instance {
public:
    Ref<obj_block_top_spider> padre;  // the ceiling column it follows, if any
    void on_step() override;
    bool chained() const { return chained_; }
    void set_leader(obj_block_top_spider* leader);

protected:
    virtual void on_left_behind() {}

private:
    bool chained_ = false;
};

/// A ceiling column; a rope holds on it.
class obj_block_top_spider final : public Column {
public:
    bool sol = true;
    void on_create() override;

private:
    void on_left_behind() override;
};

/// A floor column.
class obj_block_down_spider final : public Column {
public:
    void on_create() override;
};

/// A coin in the gap of a new pair: 10 points and the power mode. It rides with its ceiling column.
class obj_coin_spider final : public Instance {
public:
    Ref<obj_block_top_spider> padre;
    void on_create() override;
    void on_step() override;

private:
    void sparkle();
    Timer sparkles{*this, [this] { sparkle(); }};
    Contact<obj_block_top_spider> top{*this, [this](obj_block_top_spider&) { destroy(); }};
    Contact<obj_block_down_spider> down{*this, [this](obj_block_down_spider&) { destroy(); }};
};

/// A sparkle round a coin.
class obj_efect_spider final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The countdown before play: its last frame starts play, the end of its animation removes it.
class obj_conteo final : public Instance {
public:
    static constexpr double frames_per_step = 0.03;
    static constexpr double turn = -200;  // degrees it is drawn turned by
    double phase = 0;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_animation_end() override { destroy(); }
};

/// A piece of the crash burst.
class obj_part_destello_ko final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The crash burst at a point: eleven pieces and the explosion.
void script_ko(World& world, Vec2 at);

/// The power mode's rain: rising particles, now and then a flash and a vertical shake.
class obj_ctrl_particulas_suben final : public Instance {
public:
    void on_create() override;

private:
    void rain();
    void flash();
    Timer rain_timer{*this, [this] { rain(); }};
    Timer flash_timer{*this, [this] { flash(); }};
};

/// A rain particle.
class obj_particulas_suben final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// The spider: it glides until the countdown has gone, then falls, and each press casts a rope at the
/// ceiling ahead that pulls it while the finger stays down.
class obj_spider final : public Instance {
public:
    bool grab = false;
    Vec2 anchor;  // where the rope holds (xx, yy)
    bool tuto = true;
    double parpadeo = 0;              // the tutorial picture's frame
    bool activar_particulas = false;  // the power rain runs
    Ref<obj_trail> trail_1, trail_2;  // the normal trails, or the power trail in trail_1
    bool power = false;               // the power trail is on

    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& pen) override;

private:
    void press();
    void cast(double finger_y);
    void pick_up();
    void crash();
    void normal_trails();
    void remove_trails();
    void stop_rain();

    Timer point{*this, [this] {
                    shell::add_points(world(), 1);
                    point.start(point_every);
                }};
    Timer power_end{*this, [this] {
                        remove_trails();
                        normal_trails();
                        power = false;
                    }};
    Timer rain_end{*this, [this] { stop_rain(); }};
    Contact<obj_block_top_spider> top{*this, [this](obj_block_top_spider&) { crash(); }};
    Contact<obj_block_down_spider> down{*this, [this](obj_block_down_spider&) { crash(); }};
    Contact<obj_coin_spider> coin{*this, [this](obj_coin_spider&) { pick_up(); }};
};

/// The controller: the first corridor, the coin flag, the score and the end-of-round display.
class obj_control_spider final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
    shell::Round round{*this, round_style};

private:
    Timer coin_flag{*this, [this] {
                        world().state<SpiderState>().poner_coin = true;
                        coin_flag.start(coin_every);
                    }};
};

/// Appends a chained pair after the last chained ceiling column, with a coin in its gap if one is due.
void add_pair(World& world);

}  // namespace vexo::games::spider_swing
