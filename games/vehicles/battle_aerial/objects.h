#pragma once
// The objects of rm_battle_aerial.

#include "games/vehicles/battle_aerial/rules.h"
#include "runtime/world.h"
#include "shell/effects/effects.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"

namespace vexo::games::battle_aerial {

/// The game's globals.
struct BattleAerialState {
    bool poder = false;  // the plane has touched a shield: every shield comes to it
};

/// The controller: the title, the enemies' arrival, the end of round and the screen layer's display.
class objLevel final : public Instance {
public:
    bool subir_logo = false;  // the first press has come: the title leaves
    double animacion = 0;     // px the title has slid away
    bool parpadeo = true;     // "TAP TO START" shows

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw_screen(Draw& pen) override;

private:
    void spawn_enemies();
    void end();
    Timer enemies{*this, [this] { spawn_enemies(); }};
    Timer end_timer{*this, [this] { end(); }};  // its timer 5
    Timer blink_off{*this, [this] { parpadeo = false; }};
    Timer blink_on{*this, [this] {
                       parpadeo = true;
                       blink_off.start(60);
                       blink_on.start(80);
                   }};
    shell::Round round{*this, round_style};
};

/// The parent of every plane and missile: capped speed, damage taken at the end of the step, smoke while
/// hurt.
class objEntity : public Instance {
public:
    double max_hp = battle_aerial::max_hp;
    double hp = battle_aerial::max_hp;
    double max_speed = entity_max_speed;
    double take_damage = 0;            // damage received this step
    double rotate = glide_turn;        // turn per step while gliding
    double boost_rotate = boost_turn;  // and while thrusting
    int shoot_cooldown = 0;            // steps until the next shot
    bool canshoot = true;              // the next trail puff may come

    void on_create() override;
    void on_end_step() override;
    void on_destroy() override;
    double heading() const { return angle; }

protected:
    /// The entity's own end of step, after the shared part.
    virtual void steer() {}
    /// Leaves a trail puff behind it every second step.
    void trail();
    /// What its destruction leaves: a missile's smoke and blast unless a class has its own.
    virtual void wreck();

private:
    Timer trail_again{*this, [this] { canshoot = true; }};
};

/// The player's plane: thrust, turns and fire from the keys (and the screen regions that hold them).
class objPlane final : public objEntity {
public:
    Key k_up = Key::up, k_left = Key::left, k_right = Key::right, k_shoot = Key::space;

    void on_create() override;
    void on_press_anywhere(int touch) override;
    void on_draw_screen(Draw& pen) override;

protected:
    void steer() override;
    void wreck() override;

private:
    Timer score{*this, [this] {
                    shell::add_points(world(), 1);
                    score.start(score_every);
                }};
};

/// A repair kit: +10 hp.
class obj_help_plane final : public Instance {
public:
    void on_create() override;

private:
    void collect(objPlane& plane);
    Timer life{*this, [this] { destroy(); }};
    Contact<objPlane> plane_{*this, [this](objPlane& p) { collect(p); }};
};

/// A shield: once the plane has touched one, every shield stands on the plane until its time is up.
class obj_protect_plane final : public Instance {
public:
    void on_create() override;
    void on_end_step() override;

private:
    Timer life{*this, [this] { destroy(); }};
    Contact<objPlane> plane_{*this, [this](objPlane&) { world().state<BattleAerialState>().poder = true; }};
};

/// The parent of the enemies.
class objEnemy : public objEntity {
public:
    bool boosting = true;

    void on_create() override;

protected:
    void steer() override;
    virtual bool fires() const { return false; }

private:
    void boost_change();
    Timer boost_timer{*this, [this] { boost_change(); }};
};

/// An enemy plane: it fires within range and drops a repair kit or a shield when destroyed.
class objEnemyPlane final : public objEnemy {
public:
    void on_create() override;

protected:
    bool fires() const override { return true; }
    void wreck() override;
};

/// A homing missile: 50 of damage on contact.
class obj_misile_plane final : public objEnemy {
public:
    void on_create() override;

private:
    void strike(objPlane& plane);
    void blocked();
    Contact<objPlane> plane_{*this, [this](objPlane& p) { strike(p); }};
    Contact<obj_protect_plane> shield_{*this, [this](obj_protect_plane&) { blocked(); }};
};

/// A shot: it flies on at no less than 5 px per step and decays after two seconds.
class BulletBase : public Instance {
public:
    double decay = bullet_decay;
    double min_speed = bullet_min_speed;
    double damage = 0;

    void on_end_step() override;
};

/// The player's shot: 60 damage to an enemy.
class objBullet final : public BulletBase {
public:
    void on_create() override;

private:
    void hit(objEnemy& enemy);
    Contact<objEnemy> enemy_{*this, [this](objEnemy& e) { hit(e); }};
};

/// An enemy's shot: 10 damage to the plane; a shield stops it.
class objEnemyBullet final : public BulletBase {
public:
    void on_create() override;

private:
    void hit(objPlane& plane);
    Contact<objPlane> plane_{*this, [this](objPlane& p) { hit(p); }};
    Contact<obj_protect_plane> shield_{*this, [this](obj_protect_plane&) { destroy(); }};
};

/// The camera: keeps its target in the middle of the view.
class objCamera final : public Instance {
public:
    Ref<Instance> target;
    Vec2 half_view;  // taken when it was made

    void on_create() override;
    void on_end_step() override;
};

/// A background layer that follows the view by a share of its motion and drifts.
class objParallaxLayer final : public Instance {
public:
    const SpriteDef* image = nullptr;
    double x_follow = 0, y_follow = 0;
    double x_speed = 0, y_speed = 0;  // drift, px per step
    Color colour = colors::white;
    // alpha: the instance's own
    Vec2 view_previous;

    void on_create() override;
    void on_end_step() override;
    void on_draw(Draw& pen) override;
};

/// A debris piece: falls and is gone after two seconds.
class objPiece final : public Instance {
public:
    void on_create() override;

private:
    Timer life{*this, [this] { destroy(); }};
};

/// A muzzle flash, stuck to its plane until its animation ends.
class objPlaneFire final : public Instance {
public:
    Ref<objEntity> parent;

    void on_create() override;
    void on_end_step() override;
    void on_animation_end() override { destroy(); }
};

/// The player's propeller wash: in front of the nose, pointing back at the plane.
class obj_air_plane final : public Instance {
public:
    void on_create() override;
    void on_end_step() override;
};

/// A trail puff: fades and shrinks away.
class objTrail final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A picture with a motion, a colour and an opacity; it ends with its animation.
class objEffect final : public Instance {
public:
    void on_animation_end() override { destroy(); }
};

/// create_effect: an objEffect with these settings.
objEffect& create_effect(World& world, Vec2 at, const SpriteDef& picture, double frame_speed, Vec2 speed,
                         Color colour, double alpha);
/// create_parallax_layer: a layer at (0, 0).
objParallaxLayer& create_parallax_layer(World& world, const SpriteDef& background, Vec2 follow, Vec2 drift,
                                        int depth, Color colour, double alpha);
/// stick_to: moves `who` onto `onto`, with its angle when asked.
void stick_to(Instance& who, const Instance* onto, bool copy_angle);

}  // namespace vexo::games::battle_aerial
