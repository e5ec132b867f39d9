#pragma once
// The baked sounds' file format: RIFF WAVE holding 16-bit mono PCM. Anything else is refused with a reason,
// so that a wrongly baked sound shows up at once rather than as noise.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vexo::platform {

struct WavSound {
    int sample_rate = 0;                // samples a second
    std::vector<std::int16_t> samples;  // mono
};

/// The sound in `bytes`, or nothing with the reason in `error`.
std::optional<WavSound> parse_wav(std::span<const std::uint8_t> bytes, std::string& error);

/// The sound in `file`, or nothing with the reason (unreadable, or as parse_wav) in `error`.
std::optional<WavSound> read_wav(const std::filesystem::path& file, std::string& error);

}  // namespace vexo::platform
