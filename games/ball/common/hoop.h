#pragma once
// The hoop with its chain net that the family's basketball games share. One builder makes every hoop from
// its row of the table (offsets, the carrier's spring, rims, sensors, link columns and kicks): a hoop body
// with fixed rotation that carries two rim pieces, its score sensors and a net of links hung in chains,
// hung from a carrier by a springy wheel joint. The carrier is what a game moves; the hoop bobs after it.

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "runtime/physics.h"
#include "runtime/world.h"

namespace vexo::games::ball {

/// The balls of the family, for the nets that react to them. `none` meets rims and nets but makes no net
/// kick.
enum class BallKind : std::uint8_t { none = 0, king = 1, bounce = 2, drop = 4, happy = 8 };

/// A ball that rims, sensors and nets meet. Each game's ball derives from it.
class HoopBall : public Instance {
public:
    virtual BallKind ball_kind() const = 0;
};

/// The hoops of the family, one row of the table each.
enum class HoopKind : std::uint8_t { king, bounce_right, bounce_left, drop1, drop2, happy };
inline constexpr int hoop_kind_count = 6;

class Hoop;
class HoopPiece;
class NetLink;

/// How a net link kicks itself when its ball touches it, and which balls it reacts to.
struct LinkRecipe {
    unsigned balls = 0;  // BallKind bits
    bool fixed_kick = false;
    double divisor = 40;  // away from the ball: (link - ball) / divisor, at the ball's centre
    Vec2 fixed_impulse;   // fixed: this impulse at the link's own centre
    int cooldown = 30;    // steps before it may kick again
    // How much of its motion against the hoop a link keeps from one step to the next: its drag, about as
    // much as lets a chain swing back to hanging fastest under its room's gravity.
    double drag_keep = 0.8;
};

/// The carrier's wheel joint: the hoop slides only vertically, on a spring.
struct WheelRecipe {
    double max_motor_torque = 0;
    double motor_speed = 0;
    double frequency = 0;  // Hz
    double damping = 0;    // ratio
};

using MakePiece = HoopPiece& (*)(World&, Vec2);
using MakeLink = NetLink& (*)(World&, Vec2);

/// One row of the table. Offsets are room px from the hoop body's origin.
struct HoopRecipe {
    Vec2 from_carrier;    // the hoop body's place from its carrier's
    bool carried = true;  // false: no carrier, the game drives the hoop body itself
    WheelRecipe wheel;
    MakePiece rim = nullptr;
    std::array<Vec2, 2> rims;
    bool free_pegs = false;  // rims on free pegs that collide with the hoop, not on locked pins
    std::array<MakePiece, 2> sensors{};
    std::array<Vec2, 2> sensor_at;
    int sensor_count = 0;
    MakeLink link = nullptr;
    std::array<double, 4> columns{};  // link x
    std::array<double, 4> rows{};     // link y of the outer columns
    int row_count = 4;
    double inner_drop = 0;  // the two inner columns hang this much lower
    // Links and rims that pass through one another, so that a hoop driven fast cannot snag a chain on a
    // rim or on a neighbouring chain; balls still meet them all.
    bool loose_net = false;
};

const HoopRecipe& hoop_recipe(HoopKind kind);

inline constexpr double link_anchor_above = 10;  // px above a hung link's centre, where it hangs
/// How much farther than its joint's reach a link may be pulled from what it hangs on, as a ball sinking
/// through stretches the net around it; past that the net holds it.
inline constexpr double link_stretch = 10;  // px
/// How far apart two links side by side in a row may be pulled, centre to centre: the family's largest ball,
/// 76 px across, still passes between two chains with a link's width and a little to spare; farther than
/// that the strings across hold them.
inline constexpr double link_spread = 88;  // px

/// A rim or sensor piece of a hoop: a small body pinned to the hoop, that every ball meets.
class HoopPiece : public Instance {
public:
    Body body{*this};
    /// A rim rebuilt in the loose net's collision group.
    void loosen();

protected:
    void make_rim(double radius, bool fixed_rotation);
    void make_sensor(Vec2 half_size, double density);

private:
    double rim_radius_ = 0;
    Contact<HoopBall> balls_{*this};
};

/// A net link: when its ball touches it, it kicks itself so that the net flaps, then cools down. The air
/// around a net moves with its hoop: a link's own motion against the hoop fades within a few steps, and
/// never runs faster than a flap does, so that a kick, a ball sinking through or a hoop driven hard swings
/// the chains without flinging them.
class NetLink : public Instance {
public:
    explicit NetLink(const LinkRecipe& recipe) : recipe_(recipe) {}
    void on_create() override;
    void on_step() override;
    void on_draw(Draw& pen) override;
    bool impulso = true;  // may kick
    Ref<Hoop> hoop;
    Body body{*this};
    // The net's strings, drawn from this link up: to the link above and to the links beside that, or, in the
    // top row, to the rim above it and to the points of the rim halfway to its neighbours (offsets from the
    // hoop). Every pair of neighbouring chains is laced together, so that the net reads as one.
    Ref<NetLink> above, above_left, above_right;
    Vec2 rim_point;
    std::array<Vec2, 2> rim_beside{};  // left, right
    int rim_besides = 0;
    const LinkRecipe& recipe() const { return recipe_; }
    /// Its ball rebuilt in the loose net's collision group.
    void loosen();
    /// Its own strings, from it up.
    void draw_strings(Draw& pen) const;
    /// Steps until it may kick again; -1 when it may.
    std::int64_t cooldown_left() const { return cool_.remaining(); }

private:
    void kick(HoopBall& ball);
    const LinkRecipe& recipe_;
    Contact<HoopBall> balls_{*this, [this](HoopBall& b) { kick(b); }};
    Timer cool_{*this, [this] { impulso = true; }};
};

/// A hoop body: builds its rims, sensors and net at its creation, from its row of the table.
class Hoop : public Instance {
public:
    explicit Hoop(HoopKind kind) : kind_(kind) {}
    void on_create() override;
    HoopKind kind() const { return kind_; }
    const HoopRecipe& recipe() const { return hoop_recipe(kind_); }

    Body body{*this};
    Ref<HoopPiece> solido1, solido2;        // the rim pieces
    std::array<Ref<HoopPiece>, 2> sensors;  // in the row's order
    std::array<Ref<NetLink>, 16> links;     // row by row from the top, left to right
    std::function<bool()> may_kick;         // the links kick only while this holds; always when empty
    /// The net's first live link that is shown: the one that draws the net's strings.
    const NetLink* first_shown_link() const;
    /// Pins a piece to the hoop at its centre, locked against turning.
    void pin(HoopPiece& piece);
    /// Where the link of that index hangs from (the hoop's point above it, or the link above it), and how
    /// far from that point its joint holds its centre.
    struct Hang {
        Vec2 from;
        Vec2 from_velocity;  // px per step
        double reach = 0;
    };
    bool hang_of(std::size_t link, Hang& out) const;
    void on_end_step() override;

private:
    void hold_to_hang(std::size_t link);
    void hold_row_together(std::size_t row);
    HoopKind kind_;
};

/// What carries a hoop: a body that gravity does not pull, moved by the game, with the hoop on its spring.
class Carrier : public Instance {
public:
    explicit Carrier(HoopKind kind) : kind_(kind) {}
    void on_create() override;
    Body body{*this};
    Ref<Hoop> aro;  // the hoop it made
    Joint wheel;

protected:
    virtual Hoop& make_hoop(Vec2 at) = 0;

private:
    HoopKind kind_;
};

// ---- Basketball king -------------------------------------------------------------------------------

/// The basketball king's hoop and board. Its timer re-makes the streak sensor.
class obj_aroypanel final : public Hoop {
public:
    static constexpr Vec2 streak_sensor_at{0, 100};
    obj_aroypanel() : Hoop(HoopKind::king) {}
    Timer remake_streak_sensor{*this, [this] { remake_streak(); }};

private:
    void remake_streak();
};

/// The basketball king's carrier: glides to a target, 4 to 6 px a step, and picks a new one on its timer.
class obj_soportearo final : public Carrier {
public:
    static constexpr Vec2 first_target{568, 712};
    static constexpr Rect target_area{400, 200, 765, 1150};
    static constexpr double near_enough = 2;  // px
    obj_soportearo() : Carrier(HoopKind::king) {}
    void on_step() override;
    double xx = first_target.x, yy = first_target.y;  // the target
    Timer new_target{*this, [this] {
                         xx = rng().real(target_area.left, target_area.right);
                         yy = rng().real(target_area.top, target_area.bottom);
                     }};

private:
    Hoop& make_hoop(Vec2 at) override { return world().create<obj_aroypanel>(at); }
};

/// A rim end of the basketball king and right-hand bounce hoops, drawn as its outline.
class obj_solido_hoop_side1 final : public HoopPiece {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// The basketball king's ring: the sensor that scores.
class obj_arosolo final : public HoopPiece {
public:
    void on_create() override;
};

/// The basketball king's streak sensor, below the ring. Not drawn.
class obj_max_score_king final : public HoopPiece {
public:
    void on_create() override;
    void on_draw(Draw&) override {}
};

/// A link of the basketball king and right-hand bounce nets.
class obj_eslabon final : public NetLink {
public:
    static constexpr LinkRecipe look{.balls = unsigned(BallKind::king) | unsigned(BallKind::bounce)};
    obj_eslabon() : NetLink(look) {}
};

// ---- Bounce hoops ----------------------------------------------------------------------------------

/// A bounce hoops carrier: slides its hoop in from beyond the room's edge, out again on its timer, and
/// removes itself with its hoop on another. Only its own hoop goes: a newer hoop of the same side, made
/// after the removal was set, stays to be scored in.
class SlideCarrier : public Carrier {
public:
    static constexpr int slide_steps = 22;
    SlideCarrier(HoopKind kind, double in_speed) : Carrier(kind), in_speed_(in_speed) {}
    void on_create() override;
    /// This carrier and its hoop at an x speed (px per step) for that many steps' motion, counted from this
    /// step's, then still.
    void slide(double speed, int steps = slide_steps);
    Timer slide_out{*this, [this] { slide_side(-in_speed_); }};  // the game's timer 1
    Timer remove_side{*this, [this] { remove_own(); }};          // the game's timer 3

protected:
    virtual void slide_side(double speed) = 0;

private:
    double in_speed_;
    Timer stop_{*this, [this] { halt(); }};
    void halt();
    void remove_own();
};

class obj_aro_bounce;
class obj_aro_bounce2;

/// The right-hand bounce hoops carrier.
class obj_aro_soporte final : public SlideCarrier {
public:
    obj_aro_soporte() : SlideCarrier(HoopKind::bounce_right, -10) {}

private:
    Hoop& make_hoop(Vec2 at) override;
    void slide_side(double speed) override;
};

/// The left-hand bounce hoops carrier.
class obj_aro_soporte2 final : public SlideCarrier {
public:
    obj_aro_soporte2() : SlideCarrier(HoopKind::bounce_left, 10) {}

private:
    Hoop& make_hoop(Vec2 at) override;
    void slide_side(double speed) override;
};

/// The right-hand bounce hoop.
class obj_aro_bounce final : public Hoop {
public:
    obj_aro_bounce() : Hoop(HoopKind::bounce_right) {}
};

/// The left-hand bounce hoop.
class obj_aro_bounce2 final : public Hoop {
public:
    obj_aro_bounce2() : Hoop(HoopKind::bounce_left) {}
};

/// A rim end of the left-hand bounce hoop, drawn as its outline.
class obj_solido_hoop_side2 final : public HoopPiece {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// The right-hand bounce hoop's sensor.
class obj_cambio_bounce final : public HoopPiece {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// The left-hand bounce hoop's sensor.
class obj_cambio_bounce2 final : public HoopPiece {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// A link of the left-hand bounce net.
class obj_eslabon2 final : public NetLink {
public:
    static constexpr LinkRecipe look{.balls = unsigned(BallKind::bounce)};
    obj_eslabon2() : NetLink(look) {}
};

// ---- Ball drop -------------------------------------------------------------------------------------

/// A ball drop carrier: slides its basket in once, 5 px a step for 27 steps.
class DropCarrier : public Carrier {
public:
    static constexpr int slide_steps = 27;
    DropCarrier(HoopKind kind, double speed) : Carrier(kind), speed_(speed) {}
    void on_create() override;

private:
    double speed_;
    Timer stop_{*this, [this] { body.set_velocity({}); }};
};

/// Ball drop's first basket.
class obj_canasta_drop1 final : public Hoop {
public:
    obj_canasta_drop1() : Hoop(HoopKind::drop1) {}
};

/// Ball drop's second basket.
class obj_canasta_drop2 final : public Hoop {
public:
    obj_canasta_drop2() : Hoop(HoopKind::drop2) {}
};

/// The carrier of ball drop's first basket.
class obj_aro_soporte_drop1 final : public DropCarrier {
public:
    obj_aro_soporte_drop1() : DropCarrier(HoopKind::drop1, -5) {}

private:
    Hoop& make_hoop(Vec2 at) override { return world().create<obj_canasta_drop1>(at); }
};

/// The carrier of ball drop's second basket.
class obj_aro_soporte_drop2 final : public DropCarrier {
public:
    obj_aro_soporte_drop2() : DropCarrier(HoopKind::drop2, 5) {}

private:
    Hoop& make_hoop(Vec2 at) override { return world().create<obj_canasta_drop2>(at); }
};

/// A rim end of a ball drop basket.
class obj_solido_drop_basket final : public HoopPiece {
public:
    void on_create() override;
};

/// A ball drop basket's sensor.
class obj_puntos_reverse final : public HoopPiece {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// A link of a ball drop net: it always kicks toward the lower right.
class obj_eslabon_drop final : public NetLink {
public:
    static constexpr LinkRecipe look{
        .balls = unsigned(BallKind::drop), .fixed_kick = true, .fixed_impulse = {1.2, 1.2}, .cooldown = 120};
    obj_eslabon_drop() : NetLink(look) {}
};

// ---- Basket happy ----------------------------------------------------------------------------------

/// Basket happy's hoop, driven by its game through its velocity; its rims turn freely on their pegs.
class obj_canasta_happy final : public Hoop {
public:
    obj_canasta_happy() : Hoop(HoopKind::happy) {}
};

/// A rim peg of basket happy's hoop.
class obj_solid_happy final : public HoopPiece {
public:
    void on_create() override;
    void on_draw(Draw& pen) override;
};

/// A link of basket happy's net, drawn again over everything so that the net shows in front of the balls.
class obj_eslabon_happy final : public NetLink {
public:
    // Its room's gravity is half the others': less drag, so that a net the hoop flung over falls back.
    static constexpr LinkRecipe look{.balls = unsigned(BallKind::happy), .divisor = 200, .drag_keep = 0.85};
    obj_eslabon_happy() : NetLink(look) {}
    void on_draw_late(Draw& pen) override { NetLink::on_draw(pen); }
};

}  // namespace vexo::games::ball
