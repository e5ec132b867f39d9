#pragma once
// The round protocol: how a game scores into the shell's table, checks its best, ends a round on the
// game-over panel, shows its end-of-round score display, starts the new-record celebration and answers the
// device's back key.
//
// A game describes how its round differs from the usual one in a constexpr RoundStyle, and its controller
// carries one member:
//
//     constexpr RoundStyle round_style{.panel = PanelLayout::compact, .celebration = Celebration::plain,
//                                      .pulse_rate = 0.05, .tilt_rate = 0.1};
//     Round round{*this, round_style};
//
// and then calls round.add_points(n), round.end() when its rules say the round is lost, and round.draw(pen)
// in its drawing handler (which runs the per-frame best check during play and the end-of-round score display
// once the panel is up). The back key, the physics world of the celebration and the controller's depth over
// the panel are carried by the member itself. Objects other than the controller use the free functions below
// with the same style.

#include <functional>
#include <string>

#include "runtime/world.h"
#include "shell/state.h"

namespace vexo::shell {

/// Which new-record celebration a game runs.
enum class Celebration : std::uint8_t {
    physics,     // party horns, physics confetti, emoji and flashes
    plain,       // emoji, plain confetti bursts and flashes
    horns_only,  // the horns and their confetti once, nothing on a timer
    none,
};

/// Where the end-of-round score display is measured from: its centre (score and best are placed from it,
/// x of every item too) and its top (the new-best marks and the banner are placed from it).
enum class Placement : std::uint8_t {
    room,         // centre: half the room's size; top: 0
    view,         // centre: the view's centre; top: the view's top
    view_centre,  // centre: the view's centre; top: 0 (views that only move sideways)
    screen,       // drawn on the panel's screen layer; centre: half the room's size; top: 0
};

/// One item of the end-of-round score display: where it stands from the centre or the top, and its scale.
struct DisplayItem {
    Vec2 at;
    double scale = 1;
};

/// The end-of-round score display. The score and the best stand from the centre; the new-best marker and the
/// banners have their x from the centre and their y from the top. Marker and banners are also scaled by the
/// pulse.
struct EndDisplay {
    DisplayItem score;
    DisplayItem best;
    DisplayItem new_mark;      // spr_new, after a new best
    DisplayItem banner_new;    // spr_new_banner frame 0, after a new best
    DisplayItem banner_plain;  // spr_new_banner frame 1, otherwise
};

inline constexpr EndDisplay full_display{
    {{11, -228}, 1.2}, {{5, 103}, 0.6}, {{163, 955}, 1}, {{0, 250}, 1}, {{0, 250}, 1}};
inline constexpr EndDisplay compact_display{
    {{11, -228}, 1}, {{5, 15}, 0.5}, {{163, 700}, 1}, {{0, 200}, 0.8}, {{0, 200}, 1}};

/// The order of the end of round's steps after the panel is made.
enum class EndOrder : std::uint8_t {
    standard,           // panel, then game_over, then the compact layout
    option_room_first,  // panel, then the compact layout, then game_over
    without_game_over,  // panel only; the display shows once its buttons exist
};

/// When the best check runs.
enum class BestCheck : std::uint8_t {
    every_frame,  // on every drawn frame until the panel's buttons exist
    while_over,   // only while game_over is 1, until the buttons exist (and at round.check_best())
};

/// How the device's back key is answered by the Round member.
enum class BackKey : std::uint8_t {
    standard,                 // ignored while the panel's buttons exist
    ignored_while_game_over,  // also ignored while game_over is 1 before the buttons exist
    always,                   // also acts while the panel is up
    manual,                   // another object calls leave_round()
};

/// What the Round member does to the room while game_over is 1.
enum class OverWorld : std::uint8_t {
    automatic,    // `celebration` for the physics celebrations, `none` otherwise
    celebration,  // gravity (0, 30), room speed 60, scale 0.01, on every step
    speed_only,   // room speed 60
    none,
};

/// Where the party horns and their aim point are measured from.
enum class HornAnchor : std::uint8_t {
    room,             // (half the room's width, 0)
    view_x,           // (the view's centre x, 0)
    view,             // (the view's centre x, the view's top)
    room_x_view_top,  // (half the room's width, the view's top)
    half_view_top,    // (the view's centre x, half the view's top)
};

/// What the display shows in place of the new-best marks when the round has not beaten the best.
enum class NoBestMark : std::uint8_t {
    banner,   // spr_new_banner frame 1
    you_won,  // "YOU WON!" at 150 from the top, and the celebration runs all the same
};

struct RoundStyle {
    PanelLayout panel = PanelLayout::full;
    Celebration celebration = Celebration::physics;
    // Pulse p = 1 + pulse_size sin(pulse_rate v_time); tilt a = tilt_degrees sin(tilt_rate v_time).
    double pulse_rate = 0.1;
    double pulse_size = 0.2;
    double tilt_rate = 0.05;
    double tilt_degrees = 7;
    Placement placement = Placement::room;
    const EndDisplay* display = nullptr;  // the panel layout's template when null
    NoBestMark no_best = NoBestMark::banner;
    bool round_down = false;  // the display shows whole numbers
    EndOrder end_order = EndOrder::standard;
    BestCheck best_check = BestCheck::every_frame;
    BackKey back_key = BackKey::standard;
    OverWorld over_world = OverWorld::automatic;
    bool front_while_over = true;  // the member's owner draws at depth -5000 while game_over is 1
    int play_depth = 0;            // and at this depth otherwise
    int emoji_count = 0;           // per firing; 0 for the kind's own (5 physics, 2 plain)
    bool flashes = true;           // a white flash with probability 4/7 per firing
    HornAnchor horns = HornAnchor::room;
    Vec2 horn_point{0, 1120};     // obj_follow_corneta, from the anchor
    Vec2 confetti_point{0, 600};  // obj_control_confeti, from the anchor
};

/// What an end of round did.
enum class RoundEnd : std::uint8_t {
    time_up,       // the ad-free time had run out: on to the time-up room
    panel_made,    // the game-over panel came up
    panel_was_up,  // a panel existed already; nothing changed
};

/// Whether an end of round tests the ad-free state first (in-game menu icons do not).
enum class TimeUpTest : std::uint8_t { test, skip };

inline constexpr int depth_over_panel = -5000;  // a controller's depth while game_over is 1

// ---- Verbs for any object of a game room -----------------------------------------------------------

/// Adds points to the running score of `juego`; nothing once the panel's buttons exist. True when the
/// points counted: what only a point brings (its sound, its pop-up) comes only then.
bool add_points(World& world, double points);
/// The best check (scr_save_ini_vexo): a running score above the stored best is stored at once
/// ("VEXO.ini", "Juego<i>", "MS") and in the table, and best_score is raised.
void check_best(World& world);
/// The end of round: the time-up room when the ad-free time ran out, else the panel once, game_over and the
/// layout in the style's order. The panel stands at `at`.
RoundEnd end_round(World& world, const RoundStyle& style, Vec2 at, TimeUpTest test = TimeUpTest::test);
/// The back key's way out: the best check (unless the style checks only at the end), then the running score
/// and best_score cleared, an ad-free state that ran out turned off, and on to the launcher.
void leave_round(World& world, const RoundStyle& style);
/// The back key rule, for an object that answers the key itself: unless the style ignores the key now, the
/// round is left as leave_round() does. True when it left.
bool answer_back_key(World& world, const RoundStyle& style);
/// Whether the panel's buttons exist: the panel is up.
bool panel_up(World& world);
/// The display's text of a score: whole numbers without decimals, others with two.
std::string score_text(double score, bool round_down = false);

/// The shell's fonts: the score font of most games' displays, and the digits font.
const FontDef& fnt_marcadore_best();
const FontDef& fnt_puntos_king();

// ---- The controller's member -----------------------------------------------------------------------

class Round final : public Part {
public:
    /// `on_leave` runs before the back key leaves for the launcher (to stop sounds, free effects).
    Round(Instance& owner, const RoundStyle& style, std::function<void()> on_leave = {});

    const RoundStyle& style() const { return style_; }
    /// What the display shows in place of the new-best marks, for a game whose round ends won or lost.
    void set_no_best(NoBestMark mark) { style_.no_best = mark; }

    /// Points into the running score; none once the panel is up. True when they counted.
    bool add_points(double points) { return shell::add_points(owner_.world(), points); }
    /// The end of round, the panel at the owner.
    RoundEnd end() { return end_round(owner_.world(), style_, owner_.position()); }
    RoundEnd end(Vec2 at, TimeUpTest test = TimeUpTest::test) {
        return end_round(owner_.world(), style_, at, test);
    }
    /// An in-game menu icon: the panel without the time-up test.
    RoundEnd end_from_menu() { return end(owner_.position(), TimeUpTest::skip); }
    /// Sets game_over before the panel comes (the panel then plays the crash sound after a new best too).
    void mark_over() { shell(owner_.world()).game_over = true; }
    /// The best check, now.
    void check_best() { shell::check_best(owner_.world()); }
    /// The back key's way out.
    void leave();

    /// Whether the end-of-round score display shows this frame.
    bool showing_end() const;
    /// Call on every drawn frame (in room space or on the screen layer): draws the end-of-round score display
    /// and starts the celebration when it shows, else runs the best check. True when the display was drawn.
    bool draw(Draw& pen);
    /// Starts the celebration: its timer fires next step unless it runs; the horns come once.
    void celebrate();
    /// The pulse and the tilt of this frame.
    double pulse() const;
    double tilt() const;
    bool celebrating() const { return celebration_.running(); }

    void on_motion() override;

private:
    void fire_celebration();
    void draw_display(Draw& pen);

    RoundStyle style_;
    std::function<void()> on_leave_;
    Timer celebration_;
};

}  // namespace vexo::shell
