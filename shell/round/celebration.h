#pragma once
// The new-record celebration: rising, bursting emoji; two party horns aimed at a rising point that sprays
// physics confetti; plain confetti bursts. Each object places itself relative to view 0 and ends with its
// room.

#include "runtime/physics.h"
#include "runtime/world.h"

namespace vexo::shell {

inline constexpr int celebration_depth = -4500;  // over the panel's overlay, under the score display

/// Releases a rising emoji at once and then after ever shorter waits.
class obj_gen_emoji final : public Instance {
public:
    double segundos = 100;  // wait in seconds before the next emoji
    void on_create() override;

private:
    void release();
    Timer next_{*this, [this] { release(); }};
};

/// One emoji: waits, rises from below the room with a sideways wobble and bursts at its height.
class obj_emoji_parriba final : public Instance {
public:
    bool salir = false;  // rising
    double yy = 0;       // the height where it bursts
    double xx = -10;     // sideways wobble offset, px
    double xdir = 1;     // wobble direction
    bool expl = false;   // its burst is made
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    Ref<Instance> burst_;
    Timer wait_{*this, [this] { salir = true; }};
};

/// An emoji's burst animation, which ends with one of two pops.
class obj_explosion_emoji final : public Instance {
public:
    bool ok = false;  // the animation has ended
    void on_create() override;
    void on_animation_end() override;
};

class obj_corneta_vexo;

/// The two party horns' controller: they slide in from the sides and stop after 20 steps.
class obj_control_confeti final : public Instance {
public:
    static constexpr double horn_speed = 15;  // px per step
    static constexpr int slide_steps = 20;
    void on_create() override;
    void on_key_press(Key key) override;
    obj_corneta_vexo* left_horn() const { return left_.get(); }

private:
    Ref<obj_corneta_vexo> left_, right_;
    Timer stop_{*this, [this] { stop_horns(); }};
    void stop_horns();
};

/// A party horn (a physics body) that turns toward the aim point.
class obj_corneta_vexo final : public Instance {
public:
    static constexpr double max_turn = 10;  // degrees per step
    void on_create() override;
    void on_step() override;
    Body body{*this};
};

/// The horns' aim point (a physics body): it rises for 25 steps and then sprays confetti.
class obj_follow_corneta final : public Instance {
public:
    static constexpr double rise_speed = -35;  // px per step
    static constexpr int rise_steps = 25;
    static constexpr int pieces_per_side = 35;
    void on_create() override;
    void on_draw(Draw&) override {}
    Body body{*this};

private:
    void spray();
    Timer stop_{*this, [this] { spray(); }};
};

/// A piece of physics confetti, flung by two impulses.
class obj_confeti_vexo final : public Instance {
public:
    void on_create() override;
    Body body{*this};
};

/// One plain confetti burst; three in four show. It stays, unseen, until its room ends, so that its Enter key
/// (testing) restarts the collection for as long as the celebration runs.
class obj_control_confeti_no_physics final : public Instance {
public:
    int estado = 0;  // 0: this burst shows nothing
    void on_create() override;
    void on_key_press(Key key) override;

private:
    void burst();
    Timer start_{*this, [this] { burst(); }};
};

/// A plain confetti piece that falls and spins for 1.5 seconds.
class obj_confeti_no_physics final : public Instance {
public:
    static constexpr int life = 90;  // steps
    void on_create() override;
    void on_step() override;

private:
    Timer end_{*this, [this] { destroy(); }};
};

/// Places an Informacion_del_Juego_total: an object that holds the compact end of round, the full display and
/// the physics celebration in one, and ends the round as it is made. Nothing creates it; a room may place it.
Instance& place_informacion_del_juego_total(World& world, Vec2 at);

}  // namespace vexo::shell
