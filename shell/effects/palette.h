#pragma once
// The background palette: 30 pastel colours that several games cycle their background through, each at its
// own period, and the cycler that does it.

#include <array>
#include <functional>

#include "runtime/color.h"
#include "runtime/world.h"

namespace vexo::shell {

inline constexpr int palette_size = 30;

/// Entries 1 to 30 (there is no entry 0); entries 19 to 24 repeat entries 13 to 18.
inline constexpr std::array<Color, palette_size> background_palette{
    Color::rgb(240, 232, 205), Color::rgb(219, 213, 185), Color::rgb(192, 186, 143),
    Color::rgb(254, 235, 201), Color::rgb(253, 202, 152), Color::rgb(252, 159, 133),
    Color::rgb(145, 255, 176), Color::rgb(255, 250, 129), Color::rgb(255, 237, 81),
    Color::rgb(224, 243, 173), Color::rgb(191, 228, 118), Color::rgb(133, 202, 93),
    Color::rgb(207, 236, 207), Color::rgb(181, 225, 174), Color::rgb(145, 210, 144),
    Color::rgb(179, 226, 221), Color::rgb(134, 207, 190), Color::rgb(72, 181, 153),
    Color::rgb(207, 236, 207), Color::rgb(181, 225, 174), Color::rgb(145, 210, 144),
    Color::rgb(179, 226, 221), Color::rgb(134, 207, 190), Color::rgb(72, 181, 153),
    Color::rgb(221, 212, 232), Color::rgb(193, 179, 214), Color::rgb(155, 137, 193),
    Color::rgb(253, 222, 238), Color::rgb(251, 182, 209), Color::rgb(249, 140, 182)};

/// The colour of entry 1..30.
constexpr Color palette_color(int entry) { return background_palette[static_cast<std::size_t>(entry - 1)]; }
/// The entry after `entry`; 30 wraps to 1.
constexpr int next_palette_entry(int entry) { return entry % palette_size + 1; }

/// Cycles an instance's background colour through the palette: the first change one step after `start`,
/// then one every `period` steps. Each change moves to the next entry and hands its colour to `apply` (the
/// room's background colour unless given).
class PaletteCycler final : public Part {
public:
    PaletteCycler(Instance& owner, int period_steps, std::function<void(Color)> apply = {});

    int num_color = 1;  // current entry, 1..30

    /// Sets the entry and starts the cycle: the next entry shows one step later.
    void start(int entry);
    /// Moves to the next entry now; the change after follows `next_in` steps later.
    void advance(int next_in);
    Color color() const { return palette_color(num_color); }

private:
    void change();
    int period_;
    std::function<void(Color)> apply_;
    Timer timer_;
};

/// A room's background cycler: from a random entry, the next one every 500 steps. Z (testing) changes at
/// once. Nothing creates it; a room may place it.
class obj_control_colores final : public Instance {
public:
    static constexpr int period = 500;  // steps
    static constexpr int after_key = 50;
    void on_create() override;
    void on_key_press(Key key) override;
    PaletteCycler cycler{*this, period};
};

}  // namespace vexo::shell
