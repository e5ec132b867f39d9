#pragma once
// Carries out the rules' sound commands on the sound card, or into memory for tests. Each sound's file is
// loaded the first time it plays. Without a device every call is harmless and the game plays on in silence.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "runtime/audio.h"

namespace vexo::platform {

class AudioOut {
public:
    /// The default sound card; without one, an output that plays on in silence. Sounds are read from
    /// `assets`/<bundle>/<name>.wav, or from the usual asset folder when no root is given.
    static std::unique_ptr<AudioOut> open_device(std::optional<std::filesystem::path> assets = {});
    /// Mixes into memory, mono 16-bit at `rate` samples a second, with no device; render() takes the
    /// samples. Null, with a line on stderr, when the library cannot do that.
    static std::unique_ptr<AudioOut> open_loopback(int rate,
                                                   std::optional<std::filesystem::path> assets = {});
    /// An output that never touches a device, for runs that must stay quiet.
    static std::unique_ptr<AudioOut> silent();

    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;
    ~AudioOut();

    /// Carries out one step's commands, in order.
    void apply(std::span<const SoundCommand> commands);
    /// Advances the gain fades by one step; call once per game step.
    void step();
    /// Loopback only: mixes the next samples.size() samples; elsewhere it fills them with silence.
    void render(std::span<std::int16_t> samples);

    /// False when the output plays on in silence.
    bool has_device() const;
    /// The first sound that could not be loaded, as the line already written to stderr. A build whose
    /// sounds are missing is broken, so the caller should end with a failure.
    const std::optional<std::string>& error() const;

private:
    struct Mixer;
    explicit AudioOut(std::unique_ptr<Mixer> mixer);

    std::unique_ptr<Mixer> mixer_;  // null when silent
};

}  // namespace vexo::platform
