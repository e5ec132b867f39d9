#pragma once
// Finger ball's numbers that are rules, its tuned physics, and its rules that need no room: the purse and
// the shop's save file, the prices, the cooldown's countdown and the time service's replies.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/geometry.h"
#include "runtime/ini.h"
#include "shell/round/round.h"

namespace vexo::games::finger_ball {

inline constexpr Vec2 room_size{900, 1600};
// The panel's texts stand from the view, which follows the ball sideways; score and best show whole.
inline constexpr shell::RoundStyle round_style{
    .placement = shell::Placement::view, .round_down = true, .horns = shell::HornAnchor::view_x};

// ---- The tuned physics ------------------------------------------------------------------------------
// A giant ball, slow to fall, on a paddle that a finger carries 320 px higher. The paddle's body takes part
// only while it is at least 300 px below the ball's centre, so the ball's radius and the paddle's reach
// above its origin must add up to more than 300 px: 230 + 100 = 330, and the two meet 30 px inside that
// window. A fall of 0.35 px per step per step (12.6 m/s^2 at 0.01 m per px) brings the ball down from a
// 200 px bounce in about 34 steps, so a person who reacts in a quarter of a second (15 steps) has time to
// bring the paddle under it.
// The paddle's plate is crowned: its top rises to a crest over its middle, so the ball never comes to rest
// on it. Off the crest by any amount, the ball rolls away from it, slowly at first and then faster, and a
// paddle that does not move loses it within a few seconds; keeping it up is a balance, made by sliding the
// crest back under the ball. Friction makes it roll rather than slide, which slows it, and lets a sideways
// move of the paddle steer it.
// The ball and the trampoline bounce only a little (0.1; the physics takes the larger of two bodies'), so a
// drop onto the paddle nearly lands dead. That little matters at the trampoline: the bounce already lifts the
// ball clear within its step, so the kick of 22 px per step comes once per bounce (without it the contact
// lasts two steps and the kicks double). A rescue bounce leaves at 22 + 0.1 x its fall speed, about 24 px per
// step, rises about 830 px, and never leaves the top of the room.
inline constexpr double metres_per_px = 0.01;
inline constexpr Vec2 gravity{0, 12.6};     // m/s^2: 0.35 px per step per step
inline constexpr double ball_radius = 230;  // px
inline constexpr double ball_density = 1;   // kg/m^2: about 16.6 kg
inline constexpr double ball_restitution = 0.1;
inline constexpr double ball_friction = 0.9;         // the paddle steers the ball by friction
inline constexpr double ball_angular_damping = 0.3;  // per second: a spin fades, but the ball still rolls
inline constexpr double paddle_half_width = 110;     // px: the plate
inline constexpr double paddle_reach = 100;          // px: the crest above the paddle's origin
inline constexpr double paddle_bottom = 70;          // px: the plate's underside above the paddle's origin
/// The plate's top, from its left end to its right, in px from the paddle's origin: a crest in the middle,
/// falling 4 px to a quarter of the way out and 16 px to the ends.
inline constexpr std::array<Vec2, 5> paddle_crown{
    {{-110, -84}, {-55, -96}, {0, -paddle_reach}, {55, -96}, {110, -84}}};
inline constexpr double paddle_friction = 0.9;
inline constexpr Vec2 first_drop_drift{0.3, 0.6};  // px per step, either way: the ball's drift off its stand
inline constexpr double trampoline_restitution = 0.1;
// A tilted wall is made 150 px beside the ball's centre, well inside a ball of radius 230, so each post
// stands a further 200 px out from its origin. Turned by 15 degrees the two posts make a funnel, narrowest
// at their lower ends: there they are still 505 px apart, 45 more than the ball is wide, so the ball never
// touches both at once and cannot be wedged between them; each sends it back across when it drifts in.
inline constexpr double tilted_wall_out = 200;    // px, from the wall's origin away from the ball
inline constexpr Vec2 tilted_wall_half{24, 260};  // px

// ---- Play -----------------------------------------------------------------------------------------
inline constexpr Vec2 ball_start{450, 800};
inline constexpr Vec2 stand_at{450, 1075};
inline constexpr Vec2 trampoline_at{450, 1330};
inline constexpr double paddle_above_hand = 320;  // px
inline constexpr double paddle_left_of_hand = 31;
inline constexpr double paddle_window = 300;  // px: the paddle acts only this far below the ball's centre
inline constexpr double first_press_top = 0, first_press_bottom = 1300;  // room y: the first press's band
inline constexpr double paddle_points = 0.05;                            // per step of contact
inline constexpr double wall_points = 0.7;
inline constexpr double bar_refill = 0.01;        // per step with no wall
inline constexpr double wall_drain = 0.001;       // per wall per step
inline constexpr double powered_drain = 0.002;    // the powered paddle's, per step
inline constexpr Vec2 powered_from_hand{31, 31};  // px: the powered paddle sits left of and above the hand
inline constexpr double powered_effect = 0.5;     // the effect count per step of contact
inline constexpr double cheer_from = 5;           // the effect count above which the beams and the cheer come
inline constexpr double trampoline_kick = 22;     // px per step, upward, per step of contact
inline constexpr double trampoline_strength = 3;
inline constexpr double trampoline_wear = 0.7;
inline constexpr int start_lives = 3;
inline constexpr double hud_slide = 135;  // px

// ---- The shop and its purse -----------------------------------------------------------------------
inline constexpr std::string_view save_file = "Save.ini";
inline constexpr int character_count = 48;
inline constexpr int last_character = character_count - 1;
inline constexpr double character_spacing = 280;  // px, also the width of the centre window
inline constexpr double strip_end = character_spacing * last_character;
inline constexpr double centre_window = 140;  // px either side of the centre line
inline constexpr double default_purse = 1000;
inline constexpr double largest_purse = 1e9;  // a purse beyond this is not one the game wrote
inline constexpr double strip_top = 170;      // room y: the strip acts only on a pointer below it

/// The price row: what each character costs, by index, and one entry past the last character.
constexpr std::array<int, character_count + 1> scr_array_static() {
    std::array<int, character_count + 1> prices{};
    for (int i = 0; i <= character_count; ++i) prices[std::size_t(i)] = i <= 2 ? 100 : i <= 15 ? 200 : 400;
    return prices;
}

/// The purse, the chosen character and the strip offset as "Save.ini" holds them. A value out of its range
/// reads as its default, so that a damaged or edited file cannot break the shop.
struct Purse {
    double coins = default_purse;
    int player_selected = 0;
    double strip_offset = 0;  // px
    double best_count = 0;    // the best effect count, [Best] score
};
Purse read_purse(IniStore& saves);
/// Whether character i is owned (character 0 always is).
bool owned(IniStore& saves, int index);
std::string character_key(int index);  // "Item" and the index
/// A banked coin: the purse, written to the disk at once.
void bank_coin(IniStore& saves, double coins);
/// A purchase: the character's mark and the new purse, in one atomic write of the file.
void write_purchase(IniStore& saves, int index, double coins);
/// The best effect count, written when a round's count beats the stored one.
void write_best_count(IniStore& saves, double count);
/// A selection: the strip offset and the character, written before leaving the shop.
void write_selection(IniStore& saves, double strip_offset, int player_selected);

// ---- The cooldown ---------------------------------------------------------------------------------
inline constexpr std::string_view no_period = "No hay";
inline constexpr int period_seconds = 2 * 3600 + 59 * 60 + 59;  // 2:59:59
inline constexpr std::string_view time_endpoint = "Hora_Puesta.php";
inline constexpr std::string_view elapsed_endpoint = "Total.php";
inline constexpr std::size_t longest_time_text = 256;  // bytes

/// Hours, minutes and seconds of the cooldown's countdown.
struct Countdown {
    int hours = 0, minutes = 0, seconds = 0;
    static Countdown from_seconds(int total);
    int total() const { return hours * 3600 + minutes * 60 + seconds; }
    bool running() const { return hours > 0 || minutes > 0 || seconds > 0; }
    bool idle() const { return hours == 0 && minutes == 0 && seconds == 0; }
    /// One second less, borrowing from the minutes and hours.
    void tick();
    bool operator==(const Countdown&) const = default;
};

/// The six fields of an elapsed-time reply, at their fixed places.
struct Elapsed {
    int years = 0, months = 0, days = 0, hours = 0, minutes = 0, seconds = 0;
};
/// The fields of a reply, or none when it is too short or a field is not two digits.
std::optional<Elapsed> parse_elapsed(std::string_view reply);
/// What is left of a period after this much time: the countdown as it stands (2:59:59 when the question was
/// asked, less the seconds counted while waiting for the answer) less the whole elapsed time, never below
/// zero; none at all once a day, a month or a year has passed.
Countdown time_left(const Countdown& now, const Elapsed& elapsed);
/// Whether a current-time reply may be stored: not empty, not too long, and no control bytes but a
/// trailing line end.
bool valid_time_text(std::string_view text);
/// A value for a form body: letters, digits and "-._*" as they are, space as "+", the rest as %XX.
std::string form_escape(std::string_view value);

}  // namespace vexo::games::finger_ball
