#pragma once
// The sound synthesiser: a recipe (a short text, described in docs/assets.md) becomes 16-bit mono samples.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vexo::bake {

inline constexpr int sample_rate = 44100;  // samples a second

struct Sound {
    std::vector<std::int16_t> samples;
    bool loop = false;
};

/// Reads and renders a recipe; faults are reported as "file:line: what".
Sound synthesise(const std::filesystem::path& file);

void write_wav(const Sound& sound, const std::filesystem::path& file);

}  // namespace vexo::bake
