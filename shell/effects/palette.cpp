/*
 * Each change sets the timer that will call the next one: start sets the entry and waits one step,
 * then change and advance step it, apply the colour and wait again.
 */
#include "shell/effects/palette.h"

namespace vexo::shell {

PaletteCycler::PaletteCycler(Instance& owner, int period_steps, std::function<void(Color)> apply)
    : Part(owner), period_(period_steps), apply_(std::move(apply)), timer_(owner, [this] { change(); }) {}

void PaletteCycler::start(int entry) {
    num_color = entry;
    timer_.start(1);
}

void PaletteCycler::advance(int next_in) {
    num_color = next_palette_entry(num_color);
    if (apply_)
        apply_(color());
    else
        owner_.world().set_background(color());
    timer_.start(next_in);
}

void PaletteCycler::change() { advance(period_); }

}  // namespace vexo::shell
