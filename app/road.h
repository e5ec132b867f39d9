#pragma once
// The road a player's fingers take through the collection: past the splash and the consent, across the
// launcher's pages to a tile, and back to the launcher from a game. Each move steps the world only through
// the given step function, so that the driver can time and count the steps as its own.

#include <functional>
#include <string>
#include <vector>

#include "runtime/input.h"
#include "runtime/world.h"

namespace vexo::road {

/// Runs one step of the world with these events.
using StepFn = std::function<void(const std::vector<InputEvent>&)>;

/// Down on one step, up on the next, at a screen point.
void tap(const StepFn& step, Vec2 at);
void wait(const StepFn& step, int steps);

/// Through the splash and the consent, as a first start shows them; whether the launcher was reached.
bool through_start_up(World& world, const StepFn& step);

/// Leaves a game for the launcher the way a player would: the panel's back button, or the back key.
bool back_to_launcher(World& world, const StepFn& step);

/// Gets to the launcher, turns to the tile's page and taps the tile; stops once the tile's first room is
/// made. An error text, empty on success.
std::string open_tile(World& world, int tile, const StepFn& step);

}  // namespace vexo::road
