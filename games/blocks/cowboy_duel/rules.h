#pragma once
// The rules of the cowboy duel that need no room: its globals and settings file, the spring of its panels,
// its texts in both languages and the shooting regions.

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "runtime/geometry.h"
#include "runtime/world.h"
#include "shell/round/round.h"
#include "shell/startup/saves.h"

namespace vexo::games::cowboy_duel {

inline constexpr std::string_view rm_load_android = "rm_load_android";
inline constexpr std::string_view rm_menu_vaquero = "rm_menu_vaquero";
inline constexpr std::string_view rm_vaquero2P = "rm_vaquero2P";

inline constexpr double centre_x = 450, centre_y = 800;

// The run against the computer is one round of the protocol: the full panel and the plain celebration. The
// round's controller answers the back key; the dead cowboy's display leaves it alone.
inline constexpr shell::RoundStyle round_style{.celebration = shell::Celebration::plain,
                                               .front_while_over = false};
inline constexpr shell::RoundStyle display_style{.celebration = shell::Celebration::plain,
                                                 .back_key = shell::BackKey::manual};

inline constexpr int rounds_to_win = 3;

/// The duel's globals.
struct Globals {
    std::string archivo_ini = "The_Quendra.ini";
    bool musica = false;
    double level = 0;  // stored and written back; nothing else uses it
    int idioma = 2;    // 1 Spanish; any other value English
    int rm_speed = 60;
    bool tutorial = true;             // show the how-to overlay at the next round start
    bool ai = false;                  // the right cowboy is the computer
    bool niveles = false;             // the game against the computer
    bool vs = false;                  // the two-player game
    double reaccion = 0;              // the computer's reaction time for the whole match
    int aleatorio = 0;                // the match's backdrop: 2, 3, 4, 5, 6 or 8
    bool ready = false;               // from the end of the ready phase until the first valid shot
    bool ready_dos = false;           // while the FIRE signal is live
    int p_uno = 0, p_dos = 0;         // rounds won by the left and the right cowboy
    double velpuno = 0, velpdos = 0;  // reaction counters of the left and the right cowboy

    bool spanish() const { return idioma == 1; }
};
Globals& globals(World& world);

// ---- Settings ------------------------------------------------------------------------------------

inline constexpr std::string_view settings_section = "Confi";
inline constexpr std::string_view stale_settings_file =
    "The_Quendra_Des.ini";  // deleted when the duel starts

/// A stored setting: its key as written (padded to seven characters) and as read, its default and its range.
struct Setting {
    std::string_view key;
    std::string_view name;
    double fallback;
    shell::ValueRange range;
};
inline constexpr Setting msc_setting{"Msc    ", "Msc", 1, shell::flag_range};
inline constexpr Setting level_setting{"Level  ", "Level", 0, {0, 1e6}};
inline constexpr Setting idioma_setting{"idioma ", "idioma", 0, {0, 2}};
inline constexpr Setting fps_setting{"FPS    ", "FPS", 60, {60, 60}};
inline constexpr Setting tutorial_setting{"t      ", "t", 1, shell::flag_range};

/// Reads the five settings into the globals; missing or out-of-range ones take their defaults.
void load_ini_quendra(World& world);
/// Writes the five settings from the globals; the file lies scrambled on disk.
void save_ini_quendra(World& world);

// ---- The spring of the panels and the logo --------------------------------------------------------

/// A damped spring that starts at 0.5 for t = 0, swings and settles at 1.
inline double jfx_spring(double t, double f, double k) {
    return std::pow(3.0, -k * t) * std::sin((t - f / 3) * 2.5 * std::numbers::pi / f) + 1;
}

// ---- Texts ---------------------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 4> mercy_en{"HAVE MERCY    ", "DON'T SHOOT ME",
                                                          "I HAVE KIDS   ", "LET ME GO?    "};
inline constexpr std::array<std::string_view, 4> mercy_es{"TEN PIEDAD  ", "NO DISPARES ", "TENGO HIJOS ",
                                                          "DEJAME IR?  "};
inline constexpr std::array<std::string_view, 5> taunts_en{"SO SLOW", "BE FASTER", "TRY AGAIN", "NOVICE",
                                                           "LOOSER"};
inline constexpr std::array<std::string_view, 5> taunts_es{"DEMASIADO LENTO", "HAZLO RAPIDO", "APUNTALE BIEN",
                                                           "NOVATO", "PERDISTE"};

/// A side's line of the speed banner: the taunt when its counter is 0, else the prefix and the counter less
/// 0.01, with two decimals.
std::string speed_text(bool left, bool spanish, double counter, int taunt);

// ---- Shooting --------------------------------------------------------------------------------------

enum class Side { left, right };
/// Whether a press of the first touch (screen px of the 900 x 1600 layer) fires this side's cowboy.
constexpr bool in_shot_region(Side side, bool two_players, Vec2 p) {
    if (side == Side::left && !two_players) return true;
    if (side == Side::left) return p.x > 0 && p.x < 550 && p.y > 100 && p.y < 1600;
    return p.x > 727 && p.x < 1280 && p.y > 100 && p.y < 1600;
}

inline constexpr double bullet_speed = 60;  // px per step
inline constexpr Vec2 muzzle{55, -20};      // from the shooter, mirrored for the right cowboy
inline constexpr Vec2 smoke_at{80, -20};
inline constexpr double counter_step = 0.01;  // per step

/// The steps the computer waits after the FIRE sign shows: tiempo grows by 0.01 until it reaches reaccion.
inline int ai_delay_steps(double reaccion) {
    return static_cast<int>(std::ceil(reaccion / counter_step - 1e-9));
}

}  // namespace vexo::games::cowboy_duel
