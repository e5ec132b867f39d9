/*
 * Decodes a sound held in memory into signed 16-bit samples. read_wav loads the whole file and
 * hands its bytes to parse_wav, which checks the outer header, walks the chunks to note the format
 * and where the data lies, and judges the two only after the walk. The byte helpers check no
 * bounds, so parse_wav must prove that a range lies inside the input before reading it. Each
 * refusal sets `error` and returns nothing; a successful parse leaves `error` untouched.
 */
#include "platform/wav.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace vexo::platform {
namespace {

constexpr int pcm_format = 1;

// Little-endian: the bytes 68, 172, 0, 0 give 68 + 172 * 256 = 44100. Each byte is widened to
// unsigned before its shift, because a top byte of 128 or more shifted by 24 would not fit a
// signed int.
std::uint32_t read_u32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

std::uint16_t read_u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool has_tag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

struct Format {
    int format = 0;
    int channels = 0;
    std::uint32_t sample_rate = 0;
    int block_align = 0;
    int bits = 0;
};

}  // namespace

std::optional<WavSound> parse_wav(std::span<const std::uint8_t> bytes, std::string& error) {
    constexpr std::size_t header_size = 12;  // "RIFF", size, "WAVE"
    constexpr std::size_t chunk_header_size = 8;
    constexpr std::size_t format_size = 16;
    if (bytes.size() < header_size) {
        error = "too short for a WAV header";
        return std::nullopt;
    }
    if (!has_tag(bytes, 0, "RIFF") || !has_tag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    // The RIFF size counts from after its own field; any bytes past it are not part of the sound.
    const std::size_t end = std::size_t{8} + read_u32(bytes, 4);
    if (end > bytes.size()) {
        error = "truncated: the header promises " + std::to_string(end) + " bytes, the file has " +
                std::to_string(bytes.size());
        return std::nullopt;
    }

    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    // The format and data chunks may come in either order, and a repeated one replaces the
    // earlier. Fewer than 8 bytes left before `end` cannot hold a chunk header and are ignored.
    for (std::size_t at = header_size; at + chunk_header_size <= end;) {
        const std::size_t body = at + chunk_header_size;
        const std::size_t length = read_u32(bytes, at + 4);
        // The loop condition keeps `body` at or below `end`, so this subtraction cannot wrap,
        // whereas adding a huge `length` to `body` could where size_t has 32 bits.
        if (length > end - body) {
            error = "truncated chunk '" + std::string(bytes.begin() + at, bytes.begin() + at + 4) + "'";
            return std::nullopt;
        }
        if (has_tag(bytes, at, "fmt ")) {
            if (length < format_size) {
                error = "format chunk too short";
                return std::nullopt;
            }
            format = Format{read_u16(bytes, body), read_u16(bytes, body + 2), read_u32(bytes, body + 4),
                            read_u16(bytes, body + 12), read_u16(bytes, body + 14)};
        } else if (has_tag(bytes, at, "data")) {
            data = bytes.subspan(body, length);
        }
        at = body + length + (length & 1);  // chunks are padded to an even length
    }

    if (!format) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    if (format->format != pcm_format) {
        error = "not PCM (format " + std::to_string(format->format) + ")";
        return std::nullopt;
    }
    if (format->channels != 1) {
        error = std::to_string(format->channels) + " channels where a sound must be mono";
        return std::nullopt;
    }
    if (format->bits != 16 || format->block_align != 2) {
        error = std::to_string(format->bits) + "-bit samples where a sound must be 16-bit";
        return std::nullopt;
    }
    // The upper bound also keeps the later cast to int in range.
    if (format->sample_rate == 0 || format->sample_rate > 384000) {
        error = "sample rate " + std::to_string(format->sample_rate) + " out of range";
        return std::nullopt;
    }
    // A sample takes two bytes, so 7 bytes are refused; an empty chunk is too, so a returned sound
    // has at least one sample.
    if (data->empty() || data->size() % 2 != 0) {
        error = "data of " + std::to_string(data->size()) + " bytes is not a whole number of samples";
        return std::nullopt;
    }

    WavSound sound;
    sound.sample_rate = static_cast<int>(format->sample_rate);
    sound.samples.resize(data->size() / 2);
    // The cast reads the unsigned value as two's complement: 65535 becomes -1.
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<std::int16_t>(read_u16(*data, 2 * i));
    return sound;
}

std::optional<WavSound> read_wav(const std::filesystem::path& file, std::string& error) {
    std::error_code ignored;
    // The error_code overload returns false on a failed lookup instead of throwing, so a directory
    // or an unreachable path ends here too.
    if (!std::filesystem::is_regular_file(file, ignored)) {
        error = "no such file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "cannot read";
        return std::nullopt;
    }
    return parse_wav(bytes, error);
}

}  // namespace vexo::platform
