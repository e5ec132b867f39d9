// The step's order and the lifetimes of instances, timers and rooms.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/world.h"

namespace vexo {
namespace {

// The running fixture's log, reached through a global because the handlers hold no reference to
// the fixture. note() dereferences it unchecked, so classes that note belong in Journal tests,
// between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;
void note(std::string s) { journal->push_back(std::move(s)); }

class Journal : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
};

// The origin is the middle of the 10 by 10 picture, so an instance at (100, 100) covers about 95
// to 105 both ways. Button needs this area to be pressed, LoudChild to count as outside the room.
constexpr SpriteDef square{
    .name = "square", .bundle = "test", .frames = 4, .size = {10, 10}, .origin = {5, 5}};

class Ticker final : public Instance {
public:
    void on_create() override { note("create"); }
    void on_begin_step() override { note("begin"); }
    void on_step() override { note("step"); }
    void on_end_step() override { note("end"); }
    void on_draw(Draw&) override { note("draw"); }
    // Built together with the instance, so the room's setup can start it as soon as create
    // returns.
    Timer alarm{*this, [] { note("alarm"); }};
};

TEST_F(Journal, PhasesRunInOrderAndDrawingOncePerStep) {
    World w;
    w.add_room({.name = "r", .setup = [](World& world) { world.create<Ticker>(0, 0).alarm.start(1); }});
    w.start();
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"create", "begin", "alarm", "step", "end", "draw"}));
}

class Rearm final : public Instance {
public:
    // The callback restarts its own timer while that timer is firing, until three firings are
    // stored. Started with 3 before the first step, it fires in step 3, then two steps later in 5
    // and in 7.
    Timer t{*this, [this] {
                fired.push_back(step_count());
                if (fired.size() < 3) t.start(2);
            }};
    std::vector<std::int64_t> fired;
};

TEST(Timer, FiresNStepsLaterAlsoWhenSetWhileFiring) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& r = w.create<Rearm>(0, 0);
    r.t.start(3);
    EXPECT_EQ(r.t.remaining(), 3);
    // Ten steps go past step 9, where a fourth firing would land if the timer were still being
    // restarted.
    for (int i = 0; i < 10; ++i) w.step();
    EXPECT_EQ(r.fired, (std::vector<std::int64_t>{3, 5, 7}));
    EXPECT_FALSE(r.t.running());
}

TEST(Timer, FractionsRoundToAtLeastOneAndStartIfIdleKeepsARunningTimer) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& r = w.create<Rearm>(0, 0);
    r.t.start(0.2);
    EXPECT_EQ(r.t.remaining(), 1);
    // A plain start replaces the count still running: 0.2 had become 1, and 2.6 now makes it 3.
    // start_if_idle(10) then finds the timer running and leaves the 3 alone.
    r.t.start(2.6);
    r.t.start_if_idle(10);
    EXPECT_EQ(r.t.remaining(), 3);
}

class Spawner final : public Instance {
public:
    void on_step() override {
        note("spawner step");
        // The pointer keeps later steps from making a second Ticker. on_create runs inside create,
        // so "create" is noted straight after "spawner step".
        if (!made) made = &world().create<Ticker>(0, 0);
    }
    Ticker* made = nullptr;
};

TEST_F(Journal, ANewInstanceSkipsThePhaseInWhichItWasMade) {
    World w;
    w.add_room({.name = "r", .setup = [](World& world) { world.create<Spawner>(0, 0); }});
    w.start();
    w.step();
    // The Ticker is made during the step phase, so its begin phase is already past and "step" is
    // left out as well. It joins from the end phase on.
    EXPECT_EQ(log, (std::vector<std::string>{"spawner step", "create", "end", "draw"}));
}

class Mortal final : public Instance {
public:
    void on_destroy() override { ++deaths; }
    int deaths = 0;
};

TEST(Instance, DestructionRunsOnceAndHidesAtOnce) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& m = w.create<Mortal>(0, 0);
    Ref<Mortal> ref = m;
    EXPECT_TRUE(ref);
    m.destroy();
    m.destroy();
    // The object can still be read here although it is destroyed, because no step has run since.
    // The references and counts have already let go of it.
    EXPECT_EQ(m.deaths, 1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(w.exists<Mortal>());
    w.step();
    // The slot is reused by a new instance; the old Ref still knows its target is gone.
    auto& again = w.create<Mortal>(0, 0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<Mortal>(again).get(), &again);
}

class Base : public Instance {};
class Child final : public Base {};

TEST(World, AClassStandsForItsChildrenOldestFirst) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& a = w.create<Child>(1, 0);
    auto& b = w.create<Base>(2, 0);
    EXPECT_EQ(w.count<Base>(), 2);
    EXPECT_EQ(w.count<Child>(), 1);
    // The oldest match is the Child, since a query for Base takes in derived classes. The reverse
    // does not hold: count<Child>() leaves out the plain Base.
    EXPECT_EQ(w.first<Base>(), &a);
    a.destroy();
    EXPECT_EQ(w.first<Base>(), &b);
    EXPECT_EQ(w.first<Child>(), nullptr);
    EXPECT_EQ(b.class_name(), "Base");
}

/// Gives its children every handler that a step walks: they run for children that add nothing.
class Loud : public Instance {
public:
    void on_begin_step() override { note("begin"); }
    void on_step() override { note("step"); }
    void on_outside_room() override { note("outside"); }
    void on_end_step() override { note("end"); }
    void on_draw(Draw&) override { note("draw"); }
    void on_draw_late(Draw&) override { note("late"); }
    void on_draw_screen(Draw&) override { note("screen"); }
};
class LoudChild final : public Loud {};
/// Hides its handlers from the world; they run all the same.
class Secretive final : public Instance {
private:
    void on_step() override { note("secret step"); }
    void on_draw_screen(Draw&) override { note("secret screen"); }
};
/// Gets its timer only once it has been made.
class LateAlarm final : public Instance {
public:
    void on_create() override {
        alarm.emplace(*this, [] { note("alarm"); });
        alarm->start(1);
    }
    // Empty until on_create fills it, so the timer joins an instance that already exists. It must
    // still fire in the first step, like one built as a member.
    std::optional<Timer> alarm;
};
/// Becomes a Loud one in its first step.
class Chameleon final : public Instance {
public:
    void on_step() override { world().change_class<Loud>(*this, false); }
};

TEST_F(Journal, HandlersRunWhereverTheClassGivesThemABody) {
    World w;
    w.add_room({.name = "r", .setup = [](World& world) {
                    world.create<LoudChild>(-100, 0).sprite = &square;  // outside the room
                    world.create<Secretive>(0, 0);
                    world.create<LateAlarm>(0, 0);
                }});
    w.start();
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "alarm", "step", "secret step", "outside", "end",
                                             "draw", "late", "screen", "secret screen"}));
    // The next two steps contain no "outside" although LoudChild still stands at x = -100: the
    // handler runs on leaving the room, not in each step spent out there.
    log.clear();
    w.create<Chameleon>(0, 0);
    w.step();
    w.step();
    // The changed one joins the phases after the one it changed in.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "begin", "step",        "secret step", "end",           "end",    "draw",  "draw",
                       "late",  "late",        "screen",      "secret screen", "screen", "begin", "begin",
                       "step",  "secret step", "step",        "end",           "end",    "draw",  "draw",
                       "late",  "late",        "screen",      "secret screen", "screen"}));
}

class Leaver final : public Instance {
public:
    void on_step() override {
        note("leaver step");
        world().goto_room("b");
    }
    void on_destroy() override { note("destroyed"); }
};
class Stayer final : public Instance {
public:
    void on_create() override { note("stayer create"); }
    void on_step() override { note("stayer step"); }
};

TEST_F(Journal, ARoomChangeDropsTheRestOfTheStepAndRunsNoDestroyHandlers) {
    World w;
    w.add_room({.name = "a", .setup = [](World& world) {
                    world.create<Leaver>(0, 0);
                    world.create<Stayer>(0, 0);
                }});
    w.add_room({.name = "b", .size = {720, 1280}});
    w.start();
    // Starting the room has noted "stayer create"; clearing it leaves what the step itself writes.
    log.clear();
    w.step();
    // Leaver is older and steps first, so its room change cuts off Stayer's step. The missing
    // "destroyed" shows that leaving a room does not count as destruction.
    EXPECT_EQ(log, (std::vector<std::string>{"leaver step"}));
    EXPECT_EQ(w.room_name(), "b");
    EXPECT_EQ(w.room_width(), 720);
    EXPECT_EQ(w.instance_count(), 0);
}

class Keeper final : public Instance {
public:
    void on_create() override { persistent = true; }
};

TEST(World, PersistentInstancesSurviveRoomsButNotARestartOfTheGame) {
    World w;
    w.add_room({.name = "a", .setup = [](World& world) { world.create<Keeper>(0, 0); }});
    w.add_room({.name = "b"});
    w.start();
    w.goto_room("b");
    w.step();
    EXPECT_EQ(w.count<Keeper>(), 1);
    // The count is 1 before and after the restart, so it cannot tell the old Keeper from the new
    // one. The Ref can.
    const Ref<Keeper> kept = *w.first<Keeper>();
    w.restart_game();
    w.step();
    EXPECT_EQ(w.room_name(), "a");
    EXPECT_FALSE(kept);               // the old one went with the restart
    EXPECT_EQ(w.count<Keeper>(), 1);  // and the first room made a new one
}

class Button final : public Instance {
public:
    void on_create() override { sprite = &square; }
    // Runs for a touch on the sprite's area, while the release handler below runs wherever the
    // finger lifts.
    void on_press(int) override { ++presses; }
    void on_release_anywhere(int) override { ++releases; }
    int presses = 0, releases = 0;
};

TEST(Input, APressAndReleaseWithinOneStepAreBothSeenAndATapNeverTwice) {
    World w;
    w.add_room({.name = "r", .size = {900, 1600}});
    w.start();
    auto& b = w.create<Button>(100, 100);
    using K = InputEvent::Kind;
    w.step({{K::touch_down, 0, {100, 100}}, {K::touch_up, 0, {100, 100}}});
    EXPECT_EQ(b.presses, 1);
    EXPECT_EQ(b.releases, 1);
    EXPECT_TRUE(w.input().touch(0).down);  // held for the step in which it was tapped
    w.step();
    EXPECT_FALSE(w.input().touch(0).down);
    EXPECT_EQ(b.presses, 1);
    EXPECT_EQ(w.input().pointer(), (Vec2{100, 100}));  // the pointer stays where the finger lifted
}

TEST(Input, TouchesMapThroughTheViewIntoSmallerRooms) {
    World w;
    w.add_room({.name = "r", .size = {720, 1280}});
    w.start();
    auto& b = w.create<Button>(360, 640);
    using K = InputEvent::Kind;
    // The screen is 900 by 1600 and the room 720 by 1280, a factor of 0.8: (450, 800) becomes
    // (360, 640), the button's middle. Unmapped, the touch would miss the small button.
    w.step({{K::touch_down, 0, {450, 800}}});
    EXPECT_EQ(b.presses, 1);
    EXPECT_EQ(w.pointer(), (Vec2{360, 640}));
}

TEST(Motion, SpeedAndDirectionAreViewsOfOneVelocity) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& m = w.create<Mortal>(0, 0);
    m.motion_set(90, 4);
    EXPECT_NEAR(m.vspeed(), -4, 1e-12);
    // A zero velocity has no angle of its own, so the direction has to be remembered. The later
    // set_speed(2) relies on that to point up again.
    m.set_speed(0);
    EXPECT_DOUBLE_EQ(m.direction(), 90);
    m.set_speed(2);
    EXPECT_NEAR(m.vspeed(), -2, 1e-12);
    m.gravity = 0.5;
    m.friction = 0;
    // Gravity is added before the move: -2 + 0.5 = -1.5, and y goes from 0 to -1.5. Moving first
    // would give -2.
    w.step();
    EXPECT_NEAR(m.y, -1.5, 1e-12);
}

TEST(World, ASeedGivesTheSameValues) {
    World a({.seed = 42}), b({.seed = 42});
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.rng().integer(0, 1000), b.rng().integer(0, 1000));
}

}  // namespace
}  // namespace vexo
