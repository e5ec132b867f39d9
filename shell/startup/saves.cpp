/*
 * Moves scores, star marks, consent and tutorial marks between the shell's shared state and the
 * world's save store. Stored numbers pass through read_checked, so a bad entry has become its
 * default before it reaches a table. Writes go to the store first, and flush_save then pushes them
 * to disk. The best check compares two tables in memory, so the stored bests must be loaded before
 * it first runs, or a lower score could replace a real best. ScrambledIni gives one file the same
 * reads and writes with scramble registered as its byte transform.
 */
#include "shell/startup/saves.h"

#include <cstdio>

#include "shell/state.h"

namespace vexo::shell {

namespace {

std::string stars_key(int tile) { return "stars" + std::to_string(tile); }

}  // namespace

std::string score_section(int tile) { return "Juego" + std::to_string(tile); }

double read_checked(World& world, std::string_view file, std::string_view section, std::string_view key,
                    double fallback, ValueRange range) {
    const double v = world.saves().read_real(file, section, key, fallback);
    // NaN fails both comparisons in contains, so it takes the fallback too. The fallback itself is
    // not range checked.
    return range.contains(v) ? v : fallback;
}

bool read_flag(World& world, std::string_view file, std::string_view section, std::string_view key,
               bool fallback) {
    // A value such as 0.5 lies inside the range yet is neither mark, so it gets past this check
    // and ends at the last return.
    const double v = read_checked(world, file, section, key, fallback ? 1 : 0, flag_range);
    if (v == 1) return true;
    if (v == 0) return false;
    return fallback;
}

bool flush_save(World& world, std::string_view file) { return world.saves().flush(file); }

void scr_load_ini_vexo(World& world) {
    Shell& s = shell(world);
    for (int i = 0; i < tile_count; ++i)
        s.mejor_score[static_cast<std::size_t>(i)] =
            read_checked(world, scores_file, score_section(i), scores_key, 0, best_range);
}

void scr_cargar_marcadores_actuales(World& world) { shell(world).actual_score.fill(0); }

void scr_save_ini_vexo(World& world) {
    Shell& s = shell(world);
    // juego indexes both tables below, so a value outside them must leave first.
    if (s.juego < 0 || s.juego >= tile_count) return;
    const auto i = static_cast<std::size_t>(s.juego);
    const double running = s.actual_score[i];
    // A score the file could not hold would read back as 0 and lose the real best.
    if (!(running > s.mejor_score[i]) || !best_range.contains(running)) return;
    // With a best of 120, a running 120 has already returned and 121 gets here. Raising the table
    // now means that the next frame at 121 finds no gain and does not write again.
    s.best_score = true;
    s.mejor_score[i] = running;
    world.saves().write_real(scores_file, score_section(s.juego), scores_key, running);
    flush_save(world, scores_file);
}

void save_init_vexo(World& world) {
    Shell& s = shell(world);
    if (!world.saves().exists(filename)) {
        // save_data_vexo writes whatever the table holds, so the marks are zeroed first; otherwise
        // marks left in memory would go into the new file.
        s.stars.fill(0);
        save_data_vexo(world);
    }
    for (int i = 0; i < tile_count; ++i)
        s.stars[static_cast<std::size_t>(i)] =
            static_cast<int>(read_checked(world, filename, gamename, stars_key(i), 0, star_range));
}

void save_data_vexo(World& world) {
    const Shell& s = shell(world);
    for (int i = 0; i < tile_count; ++i)
        world.saves().write_real(filename, gamename, stars_key(i), s.stars[static_cast<std::size_t>(i)]);
    flush_save(world, filename);
}

bool read_consent(World& world) {
    return read_flag(world, tutorials_file, consent_section, tutorial_key, false);
}

void write_consent(World& world, bool given) {
    world.saves().write_real(tutorials_file, consent_section, tutorial_key, given ? 1 : 0);
    flush_save(world, tutorials_file);
}

void write_tutorial_mark(World& world, std::string_view section) {
    // Pressed on every tap of those rooms: the saves sync it within a second, and at the room's end.
    world.saves().write_real(tutorials_file, section, tutorial_key, 1);
}

std::string scramble(std::string_view bytes) {
    std::string out(bytes);
    // The complement is taken on a widened int and the cast keeps its low 8 bits: 0x41 becomes
    // 0xBE, and a second pass gives 0x41 back.
    for (char& c : out) c = static_cast<char>(~static_cast<unsigned char>(c));
    return out;
}

// Nothing here records whether the file is scrambled at the moment, so the caller must know. A
// failed read returns silently, a failed rewrite is printed.
bool encryptar(World& world, std::string_view file) {
    IniStore& saves = world.saves();
    const std::optional<std::string> bytes = saves.read_bytes(file);
    if (!bytes) return false;
    if (saves.write_bytes(file, scramble(*bytes))) return true;
    std::fprintf(stderr, "vexo: cannot rewrite %s: %s\n", std::string(file).c_str(),
                 saves.last_error().c_str());
    return false;
}

// The scrambler is registered before this object's first access to the file. The name is copied,
// but the World is held by reference and must outlive this object.
ScrambledIni::ScrambledIni(World& world, std::string_view file) : world_(world), file_(file) {
    world_.saves().set_scrambler(file_, scramble);
}

bool ScrambledIni::exists() const { return world_.saves().exists(file_); }

double ScrambledIni::read(std::string_view section, std::string_view key, double fallback,
                          ValueRange range) const {
    return read_checked(world_, file_, section, key, fallback, range);
}

std::string ScrambledIni::read_text(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    return world_.saves().read_text(file_, section, key, fallback);
}

void ScrambledIni::write(std::string_view section, std::string_view key, double value) {
    world_.saves().write_real(file_, section, key, value);
}

void ScrambledIni::write_text(std::string_view section, std::string_view key, std::string_view value) {
    world_.saves().write_text(file_, section, key, value);
}

bool ScrambledIni::save() { return flush_save(world_, file_); }

}  // namespace vexo::shell
