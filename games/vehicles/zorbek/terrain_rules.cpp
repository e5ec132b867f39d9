// The terrain's profile, the coins' frames and the colours of hue, saturation and value.

#include <algorithm>

#include "games/vehicles/zorbek/rules.h"

namespace vexo::games::zorbek {

// Gives n + 8 points: the two of the wall, ten flat ones and n - 4 of hills. A greater level lies
// lower on the screen.
Profile scr_generate_terrain(int n, Rng& rng) {
    Profile p;
    double level = 20, x = -150;
    p.x = {x, x};
    p.level = {0, level};  // a wall 200 px high at the left end
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 2; ++j) {
            x += 20;
            p.x.push_back(x);
            p.level.push_back(level);
        }
    double increment = 0;
    int delay = 1;
    for (int i = 0; i < n - 4; ++i) {
        // A slope holds for as many points as delay was drawn, so 3 serves this point and the next
        // two.
        if (--delay <= 0) {
            delay = rng.integer(1, 4);
            increment = rng.integer(-6, 4);
            if (rng.chance(0.2)) increment = 0;
            // Checked after the chance of a flat, so a flat can't keep the ground at a bound. It's
            // checked only when a slope is drawn: from 149, a slope of 4 held for four points
            // still reaches 165.
            if (level >= 150) increment = -6;
            if (level <= 1) increment = 4;
        }
        level += increment;
        x += 10;
        p.x.push_back(x);
        p.level.push_back(level);
    }
    return p;
}

int coin_frame(double start_x, Rng& rng) {
    if (start_x <= 5000) return 0;
    if (start_x <= 10000) return rng.chance((start_x - 5000) / 5000) ? 1 : 0;
    // At 15000, p is 0.5: half the coins get frame 2, and the rest split evenly into a quarter
    // each of 1 and 0.
    const double p = (start_x - 10000) / 10000;
    if (rng.chance(p)) return 2;
    return rng.chance(1 - p) ? 1 : 0;
}

Color hsv255(double h, double s, double v) {
    const double hh = h / 255 * 6, ss = s / 255, vv = v / 255;
    // The remainder folds h = 255 back to sector 0, the same red as h = 0.
    const int i = static_cast<int>(std::floor(hh)) % 6;
    const double f = hh - std::floor(hh);
    const double p = vv * (1 - ss), q = vv * (1 - ss * f), t = vv * (1 - ss * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
        case 0:
            r = vv, g = t, b = p;
            break;
        case 1:
            r = q, g = vv, b = p;
            break;
        case 2:
            r = p, g = vv, b = t;
            break;
        case 3:
            r = p, g = q, b = vv;
            break;
        case 4:
            r = t, g = p, b = vv;
            break;
        default:
            r = vv, g = p, b = q;
            break;
    }
    auto c = [](double u) { return static_cast<int>(std::clamp(u, 0.0, 1.0) * 255 + 0.5); };
    return Color::rgb(c(r), c(g), c(b));
}

}  // namespace vexo::games::zorbek
