/*
 * Holds a colour of three 8-bit channels, converts it from 0xRRGGBB and to a blue-green-red
 * number, blends two of them linearly, and builds the named constants at compile time through the
 * same rgb and hex functions.
 */
#pragma once
// Colours. The collection's own values are 24-bit numbers in blue-green-red order (255 is red).

#include <cstdint>

namespace vexo {

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    // The casts wrap instead of clamping, so a channel must already be in 0..255: 256 would become
    // 0 and -1 would become 255.
    static constexpr Color rgb(int r, int g, int b) {
        return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
    }
    /// From a 0xRRGGBB literal, as written in the art palette.
    static constexpr Color hex(std::uint32_t v) { return rgb((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff); }
    // Red lands in the lowest byte, the reverse of what hex reads: hex(0xff9440) comes back as
    // 0x4094ff.
    constexpr std::uint32_t to_bgr() const { return r | (g << 8) | (b << 16); }
    constexpr bool operator==(const Color&) const = default;
};

/// Mixes a toward b by t in 0..1.
constexpr Color mix(Color a, Color b, double t) {
    // Adding 0.5 makes the truncating cast round to nearest, as the sum is never negative while t
    // is in 0..1: 0 toward 255 at 0.5 gives 128. A t beyond that range can push a channel out of
    // 0..255, where rgb wraps it.
    auto m = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return Color::rgb(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b));
}

namespace colors {
inline constexpr Color white = Color::rgb(255, 255, 255);
inline constexpr Color black = Color::rgb(0, 0, 0);
inline constexpr Color red = Color::rgb(255, 0, 0);
inline constexpr Color green = Color::rgb(0, 128, 0);
inline constexpr Color lime = Color::rgb(0, 255, 0);
inline constexpr Color blue = Color::rgb(0, 0, 255);
inline constexpr Color yellow = Color::rgb(255, 255, 0);
inline constexpr Color aqua = Color::rgb(0, 255, 255);
inline constexpr Color gray = Color::rgb(128, 128, 128);
inline constexpr Color dark_gray = Color::rgb(64, 64, 64);
inline constexpr Color silver = Color::rgb(192, 192, 192);
inline constexpr Color orange = Color::rgb(255, 160, 64);
inline constexpr Color teal = Color::rgb(0, 128, 128);

// The house palette (see the art guide).
inline constexpr Color ink = Color::hex(0x221f45);
inline constexpr Color night = Color::hex(0x35327a);
inline constexpr Color dusk = Color::hex(0x5b54c9);
inline constexpr Color slate = Color::hex(0x8d93b8);
inline constexpr Color cream = Color::hex(0xfff6e5);
inline constexpr Color coral = Color::hex(0xff5a6e);
inline constexpr Color tangerine = Color::hex(0xff9440);
inline constexpr Color sun = Color::hex(0xffd23f);
inline constexpr Color leaf = Color::hex(0x8fdc4f);
inline constexpr Color mint = Color::hex(0x22c9a6);
inline constexpr Color sky = Color::hex(0x3fb0ff);
inline constexpr Color pink = Color::hex(0xff8ac6);
}  // namespace colors

}  // namespace vexo
