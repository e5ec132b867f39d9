#pragma once
// Random play through the input alone: taps, drags with one or two fingers and now and then the back key.
// Its chance is its own, seeded, so that it leaves the world's generator to the game.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/input.h"
#include "runtime/rng.h"

namespace vexo::drive {

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : rng_(seed) {}

    /// The input for one step.
    std::vector<InputEvent> next();
    /// Lifts every finger and the back key.
    std::vector<InputEvent> let_go();
    /// Forgets what it holds, as when the world has let go of everything itself.
    void forget() { fingers_ = {}, back_held_ = false; }

private:
    static constexpr int fingers = 2;
    static constexpr double back_chance = 1.0 / 400;                        // per step
    static constexpr std::array<double, fingers> press_chance{0.06, 0.01};  // per step, for an idle finger
    static constexpr double lift_chance = 0.12;  // per step, for a finger that is down
    static constexpr double drag_chance = 0.5;   // per step, for a finger that is down
    static constexpr double drag_reach = 60;     // px per step, along each axis

    Rng rng_;
    std::array<std::optional<Vec2>, fingers> fingers_{};  // screen px of each finger that is down
    bool back_held_ = false;
};

}  // namespace vexo::drive
