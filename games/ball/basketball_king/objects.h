#pragma once
// The objects and rules of basketball king.

#include <string_view>
#include <vector>

#include "games/ball/basketball_king/basketball_king.h"
#include "games/ball/common/hoop.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "shell/round/round.h"

namespace vexo::games::basketball_king {

inline constexpr Vec2 room_size{900, 1600};

// ---- The tuned physics ------------------------------------------------------------------------------
// The throw is an impulse of distance_factor / 1.12 along the aim, and the dotted preview assumes that it
// starts the ball at distance_factor px per step and that the ball then falls 1 px per step per step. At
// 0.01 m per px and 60 steps a second, 1 px per step per step is 36 m/s^2, and an impulse f gives
// f / (m 60 0.01) px per step, which is distance_factor when m = 1 / (1.12 x 0.6). So the ball follows the
// preview. The fastest throw (about 60 px per step) stays far below the 200 px per update limit.
inline constexpr double metres_per_px = 0.01;
inline constexpr Vec2 gravity{0, 36};                  // m/s^2
inline constexpr double ball_mass = 1 / (1.12 * 0.6);  // kg, about 1.49
inline constexpr double ball_radius = 32;  // px: 64 px through the rims' 96 px opening, 16 px to spare a side
inline constexpr double ball_restitution = 0.6;  // a rim shot bounces back into play, but a floor bounce dies
inline constexpr double ball_friction = 0.4;
// The court's floor lies below room height - 64 by more than the ball's radius, so that no floor holds a
// missed ball above the line that ends the round; the walls keep a ball in view for the next rebound.
inline constexpr double floor_top = 1590;  // px
// The net's light links hang in chains from a heavy hoop; more solver iterations keep the chains from
// stretching when a ball kicks them.
inline constexpr int velocity_iterations = 12;
inline constexpr int position_iterations = 10;
inline constexpr double wall_width = 40;  // px, outside the room's sides

// ---- Rules ----------------------------------------------------------------------------------------
inline constexpr Vec2 ball_start{100, 1232};
inline constexpr Vec2 aim_offset{-130, -350};  // the aim point from the finger
inline constexpr double aim_strength_divisor = 16;
inline constexpr double first_strength_divisor = 8;
inline constexpr double impulse_divisor = 1.12;
inline constexpr double throw_torque = 35;
inline constexpr int first_preview_dots = 55;
inline constexpr double bar_drain = 0.0007;  // per drawn frame: about 24 s from full
inline constexpr double bar_per_basket = 0.2;
inline constexpr double lost_line = 64;  // px above the room's bottom
inline constexpr int streak_pays = 2;    // streak count from which a basket pays 5
inline constexpr int streak_slots = 3;
inline constexpr int wind_streak_speed = 35;  // px per step
inline constexpr double wind_push = 2;        // px per step, per step of contact
inline constexpr double column_speed = -70;   // px per step

/// The game's globals, reset by the controller at its creation.
struct KingState {
    double bar_xscale = 1;  // the time bar's fill, 0 to 1
    int max_score = 0;      // the streak counter
    int num_balls = 0;      // filled streak slots; 3 is the streak state
    int powerup = 0;        // scoring contacts since the last wind period
    int viento = 0;         // wind: 0 none, 1 to the right, 2 to the left, 3 downward, 4 upward
    bool flash = false;     // the white flash after a basket
    bool sonido = true;     // obj_solido plays its bounce
};
KingState& king(World& world);

/// The dots of the throw's preview: from the ball by the move, the move falling 1 px per dot.
std::vector<Vec2> preview_points(Vec2 start, Vec2 move, int count);

/// Where a wind code blows its streaks from, and how.
struct WindRow {
    Vec2 x_range, y_range;  // px, where a streak starts (each drawn separately)
    Vec2 velocity;          // px per step
    double rotation = 0;    // degrees
    Vec2 push;              // px per step added to the ball per step of contact
};
/// The row of a wind code; null when the code blows no wind.
const WindRow* wind_row(int viento);

// ---- Objects --------------------------------------------------------------------------------------

class obj_Ball_king;

/// The aim point: where the finger aims the throw. Not drawn.
class obj_referencia final : public Instance {
public:
    void on_draw(Draw&) override {}
};

/// The power-up: refills the bar (frame 0), adds five preview dots (frame 1) or pays a point (frame 2).
class obj_power_king final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
    Body body{*this};

private:
    int drawn_ = 0;
    Contact<ball::obj_aroypanel> hoop_{*this, [this](ball::obj_aroypanel&) { destroy(); }};
};

/// A wind streak that blows across the room and pushes the ball.
class obj_viento_king final : public Instance {
public:
    obj_viento_king() = default;
    obj_viento_king(double rotation, Vec2 velocity) : rotation_(rotation), velocity_(velocity) {}
    void on_create() override;
    void on_outside_room() override { destroy(); }
    Body body{*this};

private:
    double rotation_ = 0;  // degrees
    Vec2 velocity_;        // px per step
};

/// A rising column of the streak state.
class obj_particulas_sube_king final : public Instance {
public:
    void on_create() override;
    void on_step() override;
    Body body{*this};
};

/// A wall: touching it breaks the streak. It plays the bounce while the game's sound is on.
class obj_solido final : public Instance {
public:
    explicit obj_solido(Vec2 half_size = {}) : half_size_(half_size) {}
    void on_create() override;
    void on_draw(Draw&) override {}
    Body body{*this};

private:
    Vec2 half_size_;
    void bounce();
    Contact<obj_Ball_king> ball_{*this, [this](obj_Ball_king&) { bounce(); }};
};

/// The court's floor: a solid of no behaviour of its own, on which the ball bounces.
class obj_solido_king final : public Instance {
public:
    explicit obj_solido_king(Vec2 half_size = {}) : half_size_(half_size) {}
    void on_create() override;
    void on_draw(Draw&) override {}
    Body body{*this};

private:
    Vec2 half_size_;
};

/// The ball: frozen at its start until thrown, then it scores on every step it touches the ring.
class obj_Ball_king final : public ball::HoopBall {
public:
    ball::BallKind ball_kind() const override { return ball::BallKind::king; }
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    void on_key_press(Key key) override;
    void throw_at(Vec2 aim);

    bool lanzado = false;        // thrown
    bool paso = false;           // its centre has once been above the ring (or the streak sensor)
    bool traspaso = false;       // it has scored
    bool sombra = true;          // its shadow shows until the first release
    double distance_factor = 0;  // the throw's strength, px per step
    Body body{*this};
    Timer spark{*this, [this] { make_spark(); }};

private:
    void score_on_ring();
    void make_trail();
    void make_spark();
    Timer trail_{*this, [this] { make_trail(); }};
    Contact<ball::obj_arosolo> ring_{*this, [this](ball::obj_arosolo&) { score_on_ring(); }};
    Contact<ball::obj_max_score_king> streak_{*this, [this](ball::obj_max_score_king&) { on_streak(); }};
    Contact<obj_solido> wall_{*this, [this](obj_solido&) { on_wall(); }};
    Contact<obj_solido_king> floor_{*this, [this](obj_solido_king&) { on_floor(); }};
    Contact<obj_power_king> power_{*this, [this](obj_power_king& p) { take(p); }};
    Contact<obj_viento_king> wind_{*this, [this](obj_viento_king&) { blown(); }};
    void on_streak();
    void on_wall();
    void on_floor();
    void take(obj_power_king& power);
    void blown();
};

/// The controller: aiming and throwing, the time bar, the streak, the wind and the round.
class obj_control_ball_king final : public Instance {
public:
    static constexpr shell::RoundStyle round_style{};  // the usual round: full panel, physics celebration

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    void on_key_press(Key key) override;

    int activar = 1;             // the room's wind code
    double aumento = 0;          // growth of the running score's drawn scale
    bool mostrarpuntos = false;  // the finger is down: the preview shows
    int puntosdibujar = first_preview_dots;
    Ref<obj_referencia> aim;
    shell::Round round{*this, round_style};

    Timer replace_ball{*this, [this] { new_ball(); }};                // 0
    Timer streak_over{*this, [this] { end_streak(); }};               // 1
    Timer wind_over{*this, [this] { end_wind(); }};                   // 2
    Timer columns{*this, [this] { rise_columns(); }};                 // 5
    Timer power_up{*this, [this] { place_power_up(); }};              // 8
    Timer flash_off{*this, [this] { king(world()).flash = false; }};  // 9
    Timer wind_streaks{*this, [this] { blow(); }};                    // 10

private:
    void aim_and_throw();
    void new_ball();
    void end_streak();
    void end_wind();
    void rise_columns();
    void place_power_up();
    void blow();
    void draw_preview(Draw& pen);
    void draw_play(Draw& pen);
};

}  // namespace vexo::games::basketball_king
