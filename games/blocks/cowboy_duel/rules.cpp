/*
 * Gives the duel its shared globals, moves five of them to and from the settings file, and words
 * the speed banner. Loading overwrites those globals and saving rewrites all five, so load before
 * the first save or the defaults replace the stored values.
 */
#include "games/blocks/cowboy_duel/rules.h"

#include <cstdio>

namespace vexo::games::cowboy_duel {

Globals& globals(World& world) { return world.state<Globals>(); }

namespace {

// Looks up the trimmed name, while saving writes the padded key; the two must stay in step.
double read(const shell::ScrambledIni& file, const Setting& s) {
    return file.read(settings_section, s.name, s.fallback, s.range);
}

}  // namespace

void load_ini_quendra(World& world) {
    Globals& g = globals(world);
    const shell::ScrambledIni file(world, g.archivo_ini);
    g.musica = read(file, msc_setting) != 0;
    g.level = read(file, level_setting);
    g.idioma = static_cast<int>(read(file, idioma_setting));
    g.rm_speed = static_cast<int>(read(file, fps_setting));
    g.tutorial = read(file, tutorial_setting) != 0;
}

void save_ini_quendra(World& world) {
    Globals& g = globals(world);
    shell::ScrambledIni file(world, g.archivo_ini);
    file.write(settings_section, msc_setting.key, g.musica ? 1 : 0);
    file.write(settings_section, level_setting.key, g.level);
    file.write(settings_section, idioma_setting.key, g.idioma);
    file.write(settings_section, fps_setting.key, g.rm_speed);
    file.write(settings_section, tutorial_setting.key, g.tutorial ? 1 : 0);
    file.save();
}

std::string speed_text(bool left, bool spanish, double counter, int taunt) {
    // The exact comparison works because a false start assigns 0 outright. taunt is used only here
    // and must be 0 to 4, as it is not checked.
    if (counter == 0) return std::string((spanish ? taunts_es : taunts_en)[static_cast<std::size_t>(taunt)]);
    const std::string_view prefix =
        left ? (spanish ? "VELOCIDAD " : "SPEED ") : (spanish ? "VEL. RIVAl " : "ENEMY SPEED. ");
    char digits[32];
    // A left counter of 0.26 gives "SPEED 0.25".
    std::snprintf(digits, sizeof digits, "%.2f", counter - counter_step);
    return std::string(prefix) + digits;
}

}  // namespace vexo::games::cowboy_duel
