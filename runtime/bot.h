#pragma once
// A game's bot: it looks at what a player could see and answers with touches. Tests, the driver and the
// benchmark play the games through their bots.

#include <vector>

#include "runtime/input.h"
#include "runtime/world.h"

namespace vexo {

class Bot {
public:
    virtual ~Bot() = default;
    /// The input for the next step.
    virtual std::vector<InputEvent> act(World& world) = 0;
};

}  // namespace vexo
