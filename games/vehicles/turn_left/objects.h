#pragma once
// The objects of the turn left room.

#include "games/vehicles/common/skid_marks.h"
#include "games/vehicles/common/tyre_car.h"
#include "runtime/path.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/effects/palette.h"
#include "shell/round/round.h"
#include "shell/ui/top_buttons.h"

namespace vexo::games::turn_left {

/// The turn left constants of the tyre car.
inline constexpr vehicles::TyreCarConstants tyre_constants{.friction_strength = 2,
                                                           .center_to_front = 35,
                                                           .skid_side_offset = 14,
                                                           .rear_skid_forward = 20,
                                                           .return_divisor = 7};

/// The car's feel, tuned together. Each step the grip of both axles takes about 2k / (3600 m s) of a
/// sideways slide away (k the friction factor, m the mass in kg, s the scale in m per px); the axle speeds
/// are a step late, so that share is kept well below 1, or the car shivers instead of gripping. Near 0.1 the
/// car holds its line and still slides a little out of a hard turn, which leaves skid marks. Nothing but
/// damping holds the top speed: the drive adds 0.35 px per step each step and damping d per second takes
/// d / 60 of the speed, so the car settles at 21 / d px per step.
namespace feel {
inline constexpr double metres_per_px = 0.01;  // the celebration's own scale: a car under the menu's panel
                                               // drives on unchanged
inline constexpr Vec2 body_half_size{34, 17};  // px: the car picture's body
inline constexpr double density = 4;           // kg/m^2
inline constexpr double linear_damping = 3.5;  // per second: a top speed of 6 px per step, a lap in 7 s
inline constexpr double angular_damping = 3;   // per second: the nose settles after a turn
inline constexpr double mass =
    density * (2 * body_half_size.x * metres_per_px) * (2 * body_half_size.y * metres_per_px);  // kg: 0.92
inline constexpr double grip_share = 2 * tyre_constants.friction_strength / (3600 * mass * metres_per_px);
static_assert(grip_share > 0.05 && grip_share < 0.2, "the car would slide like soap or shiver");
}  // namespace feel

inline constexpr double drive = 0.35;           // px per step, added along the heading each step
inline constexpr double steer_step = 3;         // degrees per step while a side is held
inline constexpr double steer_lock = 45;        // degrees
inline constexpr int goal_delay = 10;           // steps after the car leaves a goal before it scores
inline constexpr int ring_every = 5;            // steps between steering rings while the finger is down
inline constexpr int end_delay = 90;            // steps from the crash to the panel
inline constexpr int palette_period = 500;      // steps per background colour
inline constexpr Vec2 goal_left_at{696, 784};   // the goal on the right-hand straight
inline constexpr Vec2 goal_right_at{200, 784};  // the goal on the left-hand straight
inline constexpr Vec2 car_start{696, 1040};
inline constexpr double car_start_heading = 90;  // up the right-hand straight: counter-clockwise

/// The usual full panel and physics celebration; the back key is the car's to answer, so it does nothing from
/// the crash on, and the controller's buttons and score draw over the play.
inline constexpr shell::RoundStyle round_style{.back_key = shell::BackKey::manual, .play_depth = -100};

/// The game's globals.
struct TurnLeftState {
    int Left = 0;  // the handle of the screen-wide Left key
};

/// A goal across the lane: a sensor the car drives through.
class GoalGate : public Instance {
public:
    void on_create() override;

private:
    Body body{*this};
};

/// The goal on the right-hand straight; it grows into view.
class obj_goal_left final : public GoalGate {
public:
    void on_create() override;
    void on_step() override;
};

/// The goal on the left-hand straight, shown at full size at once.
class obj_goal_right final : public GoalGate {};

/// A track wall built from a path asset; the outer one also draws the track and the tutorial.
class TrackWall : public Instance {
public:
    explicit TrackWall(const PathDef& asset) : asset_(asset) {}
    void on_create() override;

private:
    const PathDef& asset_;
    Body body{*this};
};

/// The outer wall, the track picture and the tutorial overlay.
class obj_path_1a final : public TrackWall {
public:
    obj_path_1a();
    void on_create() override;
    void on_draw(Draw& pen) override;
    void on_draw_screen(Draw& pen) override;
    void on_press_anywhere(int touch) override;

    double alpha_overlay = 0;  // the tutorial's darkening
    double animacion = 0;      // frame of the hand
    double rapidez = 0;        // hand frames per drawn frame
};

/// The island's wall.
class obj_path_2a final : public TrackWall {
public:
    obj_path_2a();
};

/// The ring that the steering leaves behind.
class obj_reaccion_circulo final : public Instance {
public:
    void on_create() override;
    void on_step() override;
};

/// A skid node of the car: a faint white line to the node before it.
class obj_skid_mark final : public vehicles::SkidMark {
public:
    obj_skid_mark();
};

/// A piece of the wreck: grows, spins, fades; the first to fade out marks the round as over.
class obj_part_destello_ko_physic final : public Instance {
public:
    obj_part_destello_ko_physic(int piece_frame, double start_scale, Vec2 speed)
        : frame_(piece_frame), start_scale_(start_scale), speed_(speed) {}
    void on_create() override;
    void on_step() override;

private:
    int frame_;
    double start_scale_;
    Vec2 speed_;  // px per step
    Body body{*this};
};

/// The 11 pieces of a wreck, at `at`.
void script_ko_physic(World& world, Vec2 at);

/// The car: the tyre car driven by the screen-wide Left key; it scores the goal passes and wrecks on a wall.
class obj_car_left final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_press_anywhere(int touch) override;
    void on_key_press(Key key) override;

    double acceleration_speed = 0;  // px per step of drive; 0 until the first press
    vehicles::TyreCar car{tyre_constants};

private:
    template <class Goal>
    void pass();
    void crash();

    Body body{*this};
    vehicles::SkidTracks tracks{*this};
    Timer start_drive{*this, [this] { acceleration_speed = drive; }};
    Timer ring{*this, [this] { world().create<obj_reaccion_circulo>(position()); }};
    Timer goal_a{*this, [this] { pass<obj_goal_left>(); }};
    Timer goal_b{*this, [this] { pass<obj_goal_right>(); }};
    Contact<obj_goal_left> at_goal_left{*this, [this](obj_goal_left&) {
                                            goal_a.start(goal_delay);
                                            if (!world().exists<obj_goal_right>())
                                                world().create<obj_goal_right>(goal_right_at);
                                        }};
    Contact<obj_goal_right> at_goal_right{*this, [this](obj_goal_right&) {
                                              goal_b.start(goal_delay);
                                              if (!world().exists<obj_goal_left>())
                                                  world().create<obj_goal_left>(goal_left_at);
                                          }};
    Contact<obj_path_1a> outer_wall{*this, [this](obj_path_1a&) { crash(); }};
    Contact<obj_path_2a> inner_wall{*this, [this](obj_path_2a&) { crash(); }};
};

/// The controller: the round, the top buttons, the running score and the background colours.
class obj_control_left final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;

    shell::Round round{*this, round_style};
    shell::TopButtons buttons{*this};
    shell::PaletteCycler cycler{*this, palette_period};

private:
    Timer panel_delay{*this, [this] {
                          if (round.end() == shell::RoundEnd::time_up) {
                              shell::shell(*this).game_over = false;
                              destroy();
                          }
                      }};
};

}  // namespace vexo::games::turn_left
