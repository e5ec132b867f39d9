#pragma once
// The objects of rm_Top_down_Car_police.

#include <vector>

#include "games/vehicles/police_chase/car_model.h"
#include "games/vehicles/police_chase/rules.h"
#include "runtime/particles.h"
#include "runtime/physics.h"
#include "runtime/planner.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/round.h"

namespace vexo::games::police_chase {

/// The game's globals.
struct ChaseState {
    double estirar_banda = 1;  // the power bar, 0..1
    bool murio_carro = false;  // asks the player's car to end the round
};
inline ChaseState& chase(World& world) { return world.state<ChaseState>(); }

/// A static body without behaviour: the room's border (no picture, so that no line of sight meets it) and the
/// blocks the police steer round.
class o_b2d_solid final : public Instance {
public:
    enum class Kind { border, block };
    explicit o_b2d_solid(Kind kind = Kind::border, int look = 0) : kind_(kind), look_(look) {}
    void on_create() override;
    void on_draw(Draw& pen) override;
    Kind kind() const { return kind_; }

private:
    Kind kind_;
    int look_;  // frame of the block picture
    Body body{*this};
};

/// A coin that rises from a police car worn down.
class obj_coin_sube_new final : public shell::PopUp {
public:
    obj_coin_sube_new();
};

/// The parent of the power-ups: still, until a car drives over one.
class obj_power_parent_car : public Instance {
public:
    enum class Kind { gun, shield, bombs };
    explicit obj_power_parent_car(Kind kind) : kind_(kind) {}
    void on_create() override;
    void on_draw(Draw& pen) override;
    Kind kind() const { return kind_; }

private:
    Kind kind_;
    double t_ = 0;
    Body body{*this};
};

/// The shield power-up.
class obj_shield final : public obj_power_parent_car {
public:
    obj_shield() : obj_power_parent_car(Kind::shield) {}
};
/// The gun power-up.
class obj_mira_tiros final : public obj_power_parent_car {
public:
    obj_mira_tiros() : obj_power_parent_car(Kind::gun) {}
};
/// The bombs power-up.
class obj_power_bombs final : public obj_power_parent_car {
public:
    obj_power_bombs() : obj_power_parent_car(Kind::bombs) {}
};

/// A car of the chase: the model, its flames, its gun and bomb alarm, and what it does with a power-up.
class ChaseCar : public FourWheelCar {
public:
    bool disparos = false;  // the gun runs

    void on_destroy() override;
    /// Destroys the car with its wheels and its flames.
    void wreck();
    void stop_flames();
    void start_bombs() { bomb_alarm.start(bomb_delay); }
    void stop_bombs() { bomb_alarm.stop(); }
    bool laying_bombs() const { return bomb_alarm.running(); }

protected:
    /// The body, the wheels and the flame emitter.
    void build_car(const SpriteDef& wheel_look);
    /// The car's picture over a soft shadow that lifts it off the ground.
    void draw_car(Draw& pen);

private:
    void lay_bomb();
    void collect(obj_power_parent_car& power);
    Timer bomb_alarm{*this, [this] { lay_bomb(); }};
    Contact<o_b2d_solid> walls{*this};
    Contact<obj_power_parent_car> powers{*this, [this](obj_power_parent_car& p) { collect(p); }};
    ParticleSystemId flames_;
    EmitterId flame_emitter_;
    ParticleTypeId flame_type_;

protected:
    void stream_flames();
};

class o_b2d_car_ai;

/// The player's car: it always drives, the touched half of the screen steers it, and police cars that ram
/// it cost a life each.
class o_b2d_car final : public ChaseCar {
public:
    bool c_colision = false;   // a police car is within 150 px
    double sumar = 0;          // degrees of the warning ring drawn
    bool camara_zoom = false;  // the view grows
    Vec2 OW_OH;                // the view's size when the car was made

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_press_anywhere(int touch) override;
    void on_draw(Draw& pen) override;

private:
    void fire();
    void rammed(o_b2d_car_ai& rammer);
    void end_round();
    Timer flash_end{*this, [this] {
                        frame_speed = 0;
                        frame = 0;
                    }};
    Contact<o_b2d_car_ai> police{*this, [this](o_b2d_car_ai& p) { rammed(p); }};
};

class obj_proteccion;
class obj_bombitas;
class obj_bullet_car;

/// A police car: the model with the driver AI, which chases the nearest other car round the blocks.
class o_b2d_car_ai final : public ChaseCar {
public:
    int resistencia = police_resistance;  // hits it can take
    Ref<FourWheelCar> ai_target;
    std::vector<Vec2> ai_path;
    bool ai_col = false;  // a contact since the last AI step
    Vec2 ai_col_at;       // that contact's point, from the car's position
    bool active = false;  // the AI and the model run this step

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_draw(Draw& pen) override;

    /// The driver's fields as at the start, and the planner's settings.
    void car_ai_init();
    void car_ai_update();
    void car_ai_get_target();
    const std::vector<Vec2>& car_ai_get_path(Vec2 target);
    void car_ai_move(double aim_direction, double d, double distance);
    /// A contact that wears the car down; `last` is what happens when it has no hits left.
    void damage(const std::function<void()>& last);
    /// Destroyed outright, with a ring burst and debris.
    void blown_up(int pieces);

    Planner planner;

private:
    bool wrecked_ = false;  // worn out by another police car: it goes at the end of the step, so that the
                            // other car still counts its own contact in the same step
    void touched_car(FourWheelCar& other);
    void touched_bubble(obj_proteccion& bubble);
    void touched_bomb(obj_bombitas& bomb);
    void touched_bullet(obj_bullet_car& bullet);
    Contact<FourWheelCar> cars{*this, [this](FourWheelCar& c) { touched_car(c); }};
    Contact<obj_proteccion> bubbles{*this, [this](obj_proteccion& b) { touched_bubble(b); }};
    Contact<obj_bombitas> bombs{*this, [this](obj_bombitas& b) { touched_bomb(b); }};
    Contact<obj_bullet_car> bullets{*this, [this](obj_bullet_car& b) { touched_bullet(b); }};
};

/// The shield bubble round the player's car: it pushes nothing and wears down police cars that touch it.
class obj_proteccion final : public Instance {
public:
    /// It wears a police car down over two steps of contact, so it reaches out beyond the car's nose by two
    /// steps of a police car at its top speed meeting the player's car at its own, head on.
    static constexpr double radius =
        feel::body_half_size.y + 2 * (police_traits.max_speed + player_traits.max_speed) + 10;  // px: 160

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    double t_ = 0;
    Body body{*this};
    Contact<o_b2d_car_ai> police{*this,
                                 [this](o_b2d_car_ai&) { world().create<obj_coin_sube_new>(position()); }};
};

/// A bomb lying on the road; it goes off by itself after a while.
class obj_bombitas final : public Instance {
public:
    void on_create() override;

private:
    Timer fuse{*this, [this] {
                   world().create<shell::obj_explosion_reverse>(position()).scale = {0.3, 0.3};
                   destroy();
               }};
    Body body{*this};
};

/// A gun bullet: it flies from the car's nose and destroys the police cars it passes through.
class obj_bullet_car final : public Instance {
public:
    explicit obj_bullet_car(double rotation) : rotation_(rotation) {}
    void on_create() override;
    void on_step() override;

private:
    double rotation_;  // degrees clockwise, the car's
    Timer end{*this, [this] { destroy(); }};
    Body body{*this};
};

/// The power timer of one pickup: it drains the bar while a power-up runs and refills it after.
class obj_destruccion_global final : public Instance {
public:
    void on_step() override;
    void on_draw(Draw&) override {}
};

/// The arrow on the player's car that points at a power-up, with a marker at the view's edge.
class o_indicador final : public Instance {
public:
    Ref<obj_power_parent_car> objetivo;
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
};

/// A piece of a wrecked car, flung off; gone once it leaves the view.
class obj_explosion_car_physic final : public Instance {
public:
    void on_create() override;
    void on_step() override;

private:
    Body body{*this};
};

/// The chase controller: the title, the spawning of police and power-ups, the score clock, the police
/// driver toggle and the heads-up display.
class o_main final : public Instance {
public:
    int num_vidas = max_lives;
    bool stop = false;         // a power-up runs
    bool menu_oculto = false;  // the display slides in
    bool zoom = false;         // the round has started
    bool to_start = false;     // the title has been touched away
    bool destroy_sprite = false;
    double moverse_logo = 0, moverse_tuto = 0;    // px the title pictures have come in
    double moverse_logo1 = 0, moverse_tuto1 = 0;  // px they have left by
    double animar = 0;                            // the tutorial picture's frame
    double moverse_menu = 0;                      // px the display has slid down
    Vec2 posx_posy_policia;                       // the next police car's place
    Vec2 posx_posy_power;                         // the next power-up's place

    void on_create() override;
    void on_step() override;
    void on_press_anywhere(int touch) override;
    void on_release_anywhere(int touch) override;
    void on_key_press(Key key) override;
    void on_wheel(int direction) override;
    void on_draw(Draw& pen) override;
    void on_draw_screen(Draw& pen) override;

    /// A place around the player's car for the next spawn.
    Vec2 spawn_point(Vec2 around);

private:
    void spawn_police();
    void spawn_power();
    Timer zoom_start{*this, [this] {
                         if (auto* car = world().first<o_b2d_car>()) car->camara_zoom = true;
                     }};
    Timer score_clock{*this, [this] {
                          shell::add_points(world(), 1);
                          score_clock.start(score_every);
                      }};
    Timer police_timer{*this, [this] { spawn_police(); }};
    Timer power_timer{*this, [this] { spawn_power(); }};
};

/// The round's controller: the running score, the end-of-round display, the celebration and the back key.
class obj_control_topdown_car final : public Instance {
public:
    void on_draw_screen(Draw& pen) override;
    void on_draw(Draw&) override {}
    shell::Round round{*this, round_style, [this] { leaving(); }};

private:
    void leaving();
};

/// Draws a ring band (or a pie) from angle `start` counter-clockwise over `sweep` degrees.
void draw_circle_curve(Draw& pen, Vec2 at, double radius, int segments, double start, double sweep,
                       double width, bool band, Color color, double alpha);

/// Places the two objects that nothing in the game makes.
Instance& place_draw_script(World& world, Vec2 at);
Instance& place_smoke_car(World& world, Vec2 at);

}  // namespace vexo::games::police_chase
