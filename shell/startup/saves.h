#pragma once
// The shell's save files: the best score of every game ("VEXO.ini"), the launcher's star marks
// ("level_system.ini"), the consent and tutorial marks ("tutoriales.ini"), and the scrambler that two games
// keep their settings under.
//
// A value that is not a finite number, or lies outside its range, reads as its default; the other entries of
// the file are kept and survive the next write. Every write replaces its file atomically. A write that fails
// is reported once on stderr, stays pending and is tried again, and play goes on with the values in memory.

#include <string>
#include <string_view>

#include "runtime/world.h"

namespace vexo::shell {

inline constexpr std::string_view scores_file = "VEXO.ini";
inline constexpr std::string_view scores_key = "MS";
inline constexpr std::string_view filename = "level_system.ini";  // the star marks
inline constexpr std::string_view gamename = "Level System";      // their section
inline constexpr std::string_view tutorials_file = "tutoriales.ini";
inline constexpr std::string_view consent_section = "politica";
inline constexpr std::string_view tutorial_key = "Tutorial";

/// The values a stored number may take; anything else reads as its default.
struct ValueRange {
    double min = 0;
    double max = 0;
    constexpr bool contains(double v) const { return v >= min && v <= max; }
};
inline constexpr ValueRange best_range{0, 1e12};  // no game scores more, nor below 0
inline constexpr ValueRange star_range{0, 3};
inline constexpr ValueRange flag_range{0, 1};

/// The section of a game's best in "VEXO.ini": "Juego" and the tile index.
std::string score_section(int tile);

/// A stored number, or `fallback` when it is missing, not finite or outside `range`.
double read_checked(World& world, std::string_view file, std::string_view section, std::string_view key,
                    double fallback, ValueRange range);
/// A stored 0/1 mark; anything but 0 or 1 reads as `fallback`.
bool read_flag(World& world, std::string_view file, std::string_view section, std::string_view key,
               bool fallback);
/// Writes the file's pending changes now. A failure is reported by the saves (once, until a write of that
/// file succeeds again); the changes stay pending and the saves try again about once a second.
bool flush_save(World& world, std::string_view file);

/// Loads the stored best of every tile into `mejor_score`.
void scr_load_ini_vexo(World& world);
/// Sets the running score of every tile to 0.
void scr_cargar_marcadores_actuales(World& world);
/// The best check, run by every game on every drawn frame of play: a running score of `juego` strictly above
/// its stored best becomes the best, in the table and on disk within this frame, and raises `best_score`.
void scr_save_ini_vexo(World& world);
/// Creates "level_system.ini" with zero marks if it is missing, then loads the star marks.
void save_init_vexo(World& world);
/// Writes every star mark.
void save_data_vexo(World& world);

/// The stored privacy consent.
bool read_consent(World& world);
/// Stores the privacy consent, on disk at once.
void write_consent(World& world, bool given);
/// Marks a one-time tutorial as seen ("Turn Left", "Haa Haa"); written on every call and never read back.
void write_tutorial_mark(World& world, std::string_view section);

/// The keyless scrambler: every byte complemented within 8 bits. Its own inverse; keeps the length.
std::string scramble(std::string_view bytes);
/// Scrambles or unscrambles a file of the saves in place, atomically. False, changing nothing, if the file
/// cannot be read or written.
bool encryptar(World& world, std::string_view file);

/// A settings file that lies on disk scrambled by `encryptar` ("The_Quendra.ini", "D.ini"). It is read from
/// its scrambled bytes, changed in memory and written back scrambled in one atomic replace, so the disk never
/// holds it plain or half written. Values read through it are checked like every other save.
class ScrambledIni {
public:
    ScrambledIni(World& world, std::string_view file);

    bool exists() const;
    double read(std::string_view section, std::string_view key, double fallback, ValueRange range) const;
    std::string read_text(std::string_view section, std::string_view key, std::string_view fallback) const;
    /// Stores a value; it reaches the disk, scrambled, at the next save().
    void write(std::string_view section, std::string_view key, double value);
    void write_text(std::string_view section, std::string_view key, std::string_view value);
    /// Writes the changes now.
    bool save();

private:
    World& world_;
    std::string file_;
};

}  // namespace vexo::shell
