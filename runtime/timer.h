#pragma once
// A timer counts steps for its owner and fires before the step handlers of the step it ends in.

#include <cmath>
#include <cstdint>
#include <functional>

namespace vexo {

class Instance;

class Timer {
public:
    /// Declared as a member of its owner: `Timer spawn{*this, [this] { ... }};`
    Timer(Instance& owner, std::function<void()> on_fire);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    /// Fires `steps` steps from now (fractions round, to no less than 1), also when set while timers run.
    void start(double steps);
    /// Starts only when idle, leaving a running timer unchanged.
    void start_if_idle(double steps) {
        if (!running()) start(steps);
    }
    void stop() { fires_at_ = -1; }
    bool running() const { return fires_at_ >= 0; }
    /// Steps left until it fires; -1 when idle.
    std::int64_t remaining() const;

private:
    friend class World;
    friend class Instance;
    // Late rather than never: one switched back on after its timers phase fires in the next.
    bool due(std::int64_t step) const { return fires_at_ >= 0 && fires_at_ <= step; }
    void fire() {
        fires_at_ = -1;
        on_fire_();
    }

    Instance& owner_;
    std::function<void()> on_fire_;
    std::int64_t fires_at_ = -1;  // the step it fires in
};

}  // namespace vexo
