#pragma once
// Sound as the rules see it: commands recorded each step for the platform to carry out. Whether a sound
// is playing follows from its length in steps, so the rules behave the same with and without a device.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/assets.h"
#include "runtime/geometry.h"

namespace vexo {

/// A playing sound, as returned by play(); stays valid (and harmless) after the sound has ended.
struct Voice {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Voice&) const = default;
};

/// A positioned source whose distance and velocity relative to the still listener shape its sounds.
struct Emitter {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct SoundCommand {
    enum class Kind : std::uint8_t {
        play,
        stop,
        stop_all,
        gain,
        pitch,
        emitter_create,
        emitter_move,
        emitter_free,
        listener_move
    };
    Kind kind = Kind::play;
    const SoundDef* sound = nullptr;
    Voice voice;
    Emitter emitter;
    bool loop = false;
    double gain = 1;     // 0..1
    double pitch = 1;    // 1 is the recorded pitch
    int fade_steps = 0;  // gain changes over this many steps
    Vec2 position;       // px
    Vec2 velocity;       // px per step
};

class Audio {
public:
    Voice play(const SoundDef& sound, bool loop = false, double gain = 1, double pitch = 1);
    /// Plays on an emitter: its position and velocity shape the sound.
    Voice play_at(Emitter emitter, const SoundDef& sound, bool loop = false, double gain = 1,
                  double pitch = 1);
    /// Plays unless one of this sound is already playing.
    Voice play_once(const SoundDef& sound, bool loop = false);
    void stop(const SoundDef& sound);
    void stop(Voice voice);
    /// Stops every playing sound of this name, whichever folder baked it: for the shell, which stops games'
    /// music without knowing the games.
    void stop_named(std::string_view name);
    void stop_all();
    bool is_playing(const SoundDef& sound) const;
    bool is_playing(Voice voice) const;
    void set_gain(Voice voice, double gain, int fade_steps = 0);
    void set_gain(const SoundDef& sound, double gain, int fade_steps = 0);
    void set_pitch(Voice voice, double pitch);
    void set_pitch(const SoundDef& sound, double pitch);

    Emitter create_emitter(Vec2 position, Vec2 velocity = {});
    void move_emitter(Emitter e, Vec2 position, Vec2 velocity = {});
    void free_emitter(Emitter e);
    /// Puts the still listener at `position` (px), where the emitters are heard from.
    void move_listener(Vec2 position);

    /// Advances the clock by one step; sounds past their length stop counting as playing.
    void advance_step();
    /// The commands since the last take, for the platform; clears them.
    std::vector<SoundCommand> take_commands();
    /// The names of the sounds started since the last ask, for the driver.
    std::vector<std::string_view> take_started();

private:
    struct Playing {
        Voice voice;
        const SoundDef* sound;
        std::int64_t ends_at;  // step; -1 for a loop
    };
    void prune();

    std::int64_t now_ = 0;
    std::uint32_t next_id_ = 1;
    std::vector<Playing> playing_;
    std::vector<SoundCommand> commands_;
    std::vector<std::string_view> started_;
};

}  // namespace vexo
