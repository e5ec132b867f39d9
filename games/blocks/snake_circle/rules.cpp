/*
 * Turns a block's value into a colour by rounded linear blending of each channel, along two ramps
 * that meet at lime.
 */
#include "games/blocks/snake_circle/rules.h"

#include <algorithm>
#include <cmath>

namespace vexo::games::snake_circle {

namespace {

Color blend(Color a, Color b, double t) {
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Color::rgb(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b));
}

}  // namespace

Color palette(int value) {
    constexpr Color cyan = Color::rgb(45, 255, 254), lime = Color::rgb(131, 255, 45),
                    red = Color::rgb(255, 44, 43);
    const int i = std::clamp(value, 0, palette_size - 1);
    if (i <= 24) return blend(cyan, lime, i / 24.0);
    // 37 gives t = 12 / 25 = 0.48, and red is 131 + 124 * 0.48 = 190.52, rounded to 191.
    return blend(lime, red, (i - 25) / 25.0);
}

}  // namespace vexo::games::snake_circle
