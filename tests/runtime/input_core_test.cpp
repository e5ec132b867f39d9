// Input as a step sees it: touches and keys that go down and up within one step, four touches, the wheel,
// focus loss, virtual keys; and whether a sound is playing, which follows from its length in steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/runtime_test.h"
#include "runtime/world.h"

namespace vexo {
namespace {

using K = InputEvent::Kind;

// The braces fill InputEvent by position, so they rely on its first three fields being kind, touch
// index and position. The index defaults to 0, the touch that the pointer checks below go by.
InputEvent down(Vec2 at, int touch = 0) { return {K::touch_down, touch, at}; }
InputEvent move(Vec2 at, int touch = 0) { return {K::touch_move, touch, at}; }
InputEvent up(Vec2 at, int touch = 0) { return {K::touch_up, touch, at}; }
// Designated fields name only the kind and the key, leaving touch and position at their defaults.
InputEvent key_down(Key k) { return {.kind = K::key_down, .key = k}; }
InputEvent key_up(Key k) { return {.kind = K::key_up, .key = k}; }

// Gathers the three flags into one value, so that a single EXPECT_EQ covers them and a failure
// shows all three at once.
struct Seen {
    bool down, pressed, released;
    bool operator==(const Seen&) const = default;
};
// GoogleTest finds this by argument lookup when an expectation fails; the flags print as 1 or 0.
std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << "{down " << s.down << ", pressed " << s.pressed << ", released " << s.released << "}";
}
Seen seen(const Touch& t) { return {t.down, t.pressed, t.released}; }
Seen seen(const Input& in, Key k) { return {in.key_held(k), in.key_pressed(k), in.key_released(k)}; }

// Down is a state and lasts, while pressed and released are edges that hold for one step. Each
// case therefore looks twice: after the step with the events, and after an empty step in which
// both edges must be gone. A tap reads as down in its own step even though the finger has already
// left, so code that only asks for down still notices it.
TEST(Input, TouchesThatGoDownAndUpWithinOneStep) {
    struct Case {
        std::string name;
        bool held_before;
        std::vector<InputEvent> events;
        Seen this_step, next_step;
        Vec2 position;
    };
    // Three rows fix what happens to events that don't fit the state. A second down on a held
    // touch is dropped with its position, so the pointer stays at {1, 1} and not {5, 5}. An up
    // without a down is dropped too, leaving {0, 0}. A move without a down sets no flag but does
    // carry the pointer to {4, 4}.
    const Case cases[] = {
        {"down", false, {down({1, 1})}, {true, true, false}, {true, false, false}, {1, 1}},
        {"tap", false, {down({1, 1}), up({2, 2})}, {true, true, true}, {false, false, false}, {2, 2}},
        {"down up down",
         false,
         {down({1, 1}), up({2, 2}), down({3, 3})},
         {true, true, true},
         {true, false, false},
         {3, 3}},
        {"lift", true, {up({2, 2})}, {false, false, true}, {false, false, false}, {2, 2}},
        {"lift and tap again",
         true,
         {up({2, 2}), down({3, 3})},
         {true, true, true},
         {true, false, false},
         {3, 3}},
        {"down twice",
         false,
         {down({1, 1}), down({5, 5})},
         {true, true, false},
         {true, false, false},
         {1, 1}},
        {"up while up", false, {up({2, 2})}, {false, false, false}, {false, false, false}, {0, 0}},
        {"hover", false, {move({4, 4})}, {false, false, false}, {false, false, false}, {4, 4}},
    };
    for (const Case& c : cases) {
        Input in;
        // The earlier hold gets a step of its own, so its pressed edge is spent before the events
        // under test. In the same step, "lift" would read as a tap.
        if (c.held_before) in.begin_step({down({0, 0})});
        in.begin_step(c.events);
        EXPECT_EQ(seen(in.touch(0)), c.this_step) << c.name;
        EXPECT_EQ(in.pointer(), c.position) << c.name;
        in.begin_step({});
        EXPECT_EQ(seen(in.touch(0)), c.next_step) << c.name;
        EXPECT_EQ(in.pointer(), c.position) << c.name << ": the pointer stays where it was";
    }
}

TEST(Input, KeysThatGoDownAndUpWithinOneStep) {
    struct Case {
        std::string name;
        bool held_before;
        std::vector<InputEvent> events;
        Seen this_step, next_step;
        // Expected length of keys_pressed(). "down up down" presses twice but expects 1: a key is
        // listed once per step.
        std::size_t presses;
    };
    const Key k = Key::space;
    // A repeated key_down for a held key is no new press, so keyboard auto-repeat doesn't show up
    // as presses. Key::none and Key::count name no real key; events carrying them must leave the
    // list of presses empty.
    const Case cases[] = {
        {"down", false, {key_down(k)}, {true, true, false}, {true, false, false}, 1},
        {"tap", false, {key_down(k), key_up(k)}, {true, true, true}, {false, false, false}, 1},
        {"down up down",
         false,
         {key_down(k), key_up(k), key_down(k)},
         {true, true, true},
         {true, false, false},
         1},
        {"lift", true, {key_up(k)}, {false, false, true}, {false, false, false}, 0},
        {"lift and press again", true, {key_up(k), key_down(k)}, {true, true, true}, {true, false, false}, 1},
        {"repeat while held",
         true,
         {key_down(k), key_down(k)},
         {true, false, false},
         {true, false, false},
         0},
        {"no key",
         false,
         {key_down(Key::none), key_down(Key::count)},
         {false, false, false},
         {false, false, false},
         0},
    };
    for (const Case& c : cases) {
        Input in;
        if (c.held_before) in.begin_step({key_down(k)});
        in.begin_step(c.events);
        EXPECT_EQ(seen(in, k), c.this_step) << c.name;
        EXPECT_EQ(in.keys_pressed().size(), c.presses) << c.name;
        in.begin_step({});
        EXPECT_EQ(seen(in, k), c.next_step) << c.name;
    }
}

TEST(Input, FourTouchesTheWheelAndFocusLoss) {
    Input in;
    // Indices 4 and -1 lie outside the four touches and must be ignored without disturbing the
    // others. The two wheel events share the step, so their amounts add up to 2.
    in.begin_step({down({10, 0}, 0),
                   down({20, 0}, 1),
                   down({30, 0}, 2),
                   down({40, 0}, 3),
                   down({50, 0}, 4),
                   down({60, 0}, -1),
                   {.kind = K::wheel, .wheel = 1},
                   {.kind = K::wheel, .wheel = 1},
                   key_down(Key::left)});
    // Touch t went down at x = 10 * (t + 1), so a touch stored under the wrong index shows as a
    // wrong position.
    for (int t = 0; t < max_touches; ++t) EXPECT_EQ(in.touch(t).position, (Vec2{10.0 * (t + 1), 0})) << t;
    EXPECT_EQ(in.wheel(), 2);
    in.begin_step({up({25, 5}, 1)});
    // The wheel is an amount per step and starts again from 0 in a step without wheel events.
    EXPECT_EQ(in.wheel(), 0);
    EXPECT_FALSE(in.touch(1).down);
    EXPECT_TRUE(in.touch(0).down && in.touch(2).down && in.touch(3).down);
    // One release_all lifts every held touch and key, and each gets its released edge as if it had
    // been lifted by itself.
    in.begin_step({{.kind = K::release_all}});
    EXPECT_FALSE(in.any_held());
    for (int t : {0, 2, 3}) EXPECT_TRUE(in.touch(t).released) << t;
    // Touch 1 went up a step earlier, so release_all has nothing to release there and its old edge
    // has passed.
    EXPECT_FALSE(in.touch(1).released);
    EXPECT_EQ(seen(in, Key::left), (Seen{false, false, true}));
    // The pointer follows touch 0 alone: lifting touch 1 at {25, 5} didn't move it.
    EXPECT_EQ(in.pointer(), (Vec2{10, 0}));
}

TEST(Input, KeyNamesAndTheBackKey) {
    struct Case {
        std::string_view name;
        Key key;
    };
    const Case cases[] = {{"Backspace", Key::backspace},
                          {"Enter", Key::enter},
                          {"Space", Key::space},
                          {"Up", Key::up},
                          {"P", Key::p},
                          {"7", Key::digit7},
                          {"Escape", Key::escape}};
    // Goes both ways, so the listed spelling is also the one key_name gives back.
    for (const Case& c : cases) {
        EXPECT_EQ(key_from_name(c.name), c.key) << c.name;
        EXPECT_EQ(key_name(c.key), c.name);
    }
    // A lower-case letter is accepted on the way in, though key_name answers with "P". A name that
    // is not known gives Key::none.
    EXPECT_EQ(key_from_name("p"), Key::p);
    EXPECT_EQ(key_from_name("Back"), Key::none);
    EXPECT_EQ(key_from_name(""), Key::none);
}

// ---- Virtual keys -------------------------------------------------------------------------------------

/// Counts the presses and releases of the virtual key's key.
class Pad final : public Instance {
public:
    // The comparison binds tighter than +=, so this adds 1 for space and 0 for other keys.
    void on_key_press(Key k) override { presses += k == Key::space; }
    void on_key_release(Key k) override { releases += k == Key::space; }
    int presses = 0, releases = 0;
};

// A region holds its key while a finger is on it, wherever that finger went down. Sliding off
// releases the key although the finger is still down, and sliding on presses it. With several
// fingers or regions for one key, the first contact presses and the last one to go releases.
TEST(VirtualKeys, FollowTheFingersOnTheirRegionAndNeverStickDown) {
    const Vec2 in{50, 50}, out{500, 500}, in2{60, 60}, elsewhere{850, 50};  // elsewhere: the second region
    struct Case {
        std::string name;
        std::vector<std::vector<InputEvent>> steps;
        std::vector<bool> held;  // after each step
        int presses, releases;
    };
    // In the row with a tap on the second region, the key is already held through the first, so
    // the tap adds neither a press nor a release. After focus is lost the key stays up until a new
    // touch goes down, which makes the second press.
    const Case cases[] = {
        {"tap", {{down(in), up(in)}, {}, {}}, {true, false, false}, 1, 1},
        {"hold and lift", {{down(in)}, {}, {up(in)}, {}}, {true, true, false, false}, 1, 1},
        {"slide off and lift", {{down(in)}, {move(out)}, {up(out)}, {}}, {true, false, false, false}, 1, 1},
        {"slide on", {{down(out)}, {move(in)}, {up(in)}}, {false, true, false}, 1, 1},
        {"a second finger elsewhere",
         {{down(in)}, {down(out, 1)}, {up(out, 1)}, {}},
         {true, true, true, true},
         1,
         0},
        {"a second finger on it",
         {{down(in)}, {down(in2, 1)}, {up(in)}, {up(in2, 1)}},
         {true, true, true, false},
         1,
         1},
        {"a tap on a second region of the key",
         {{down(in)}, {down(elsewhere, 1), up(elsewhere, 1)}, {}, {up(in)}},
         {true, true, true, false},
         1,
         1},
        {"focus lost",
         {{down(in)}, {{.kind = K::release_all}}, {}, {down(in)}},
         {true, false, false, true},
         2,
         1},
    };
    for (const Case& c : cases) {
        World w;
        w.add_room({.name = "r"});
        w.start();
        // Added after start, so both regions belong to the running room; virtual keys end with
        // their room, as the next test shows.
        w.add_virtual_key({0, 0, 100, 100}, Key::space);
        w.add_virtual_key({800, 0, 900, 100}, Key::space);
        auto& pad = w.create<Pad>(0, 0);
        std::vector<bool> held;
        for (const auto& events : c.steps) {
            w.step(events);
            // Read after every step and compared as a whole list, so a failure shows in which step
            // the key went wrong.
            held.push_back(w.input().key_held(Key::space));
        }
        EXPECT_EQ(held, c.held) << c.name;
        EXPECT_EQ(pad.presses, c.presses) << c.name;
        EXPECT_EQ(pad.releases, c.releases) << c.name;
    }
}

TEST(VirtualKeys, EndWithTheirRoomAndWhenRemoved) {
    World w;
    w.add_room({.name = "a", .setup = [](World& world) {
                    world.add_virtual_key({0, 0, 100, 100}, Key::left);
                }});
    w.add_room({.name = "b"});
    w.start();
    w.step({down({50, 50})});
    EXPECT_TRUE(w.input().key_held(Key::left));
    // The change of room is carried out by the following step, which must already report the key
    // as up.
    w.goto_room("b");
    w.step();
    EXPECT_FALSE(w.input().key_held(Key::left));
    w.step();
    EXPECT_FALSE(w.input().key_held(Key::left));  // the finger is still there, but the key went with room a

    // Both regions cover {50, 50}, where the finger from room a still rests. The key is therefore
    // held in the next step without any new touch event.
    const int first = w.add_virtual_key({0, 0, 100, 100}, Key::right);
    const int second = w.add_virtual_key({0, 0, 200, 200}, Key::right);
    w.step();
    EXPECT_TRUE(w.input().key_held(Key::right));
    w.remove_virtual_key(first);
    w.step();
    EXPECT_TRUE(w.input().key_held(Key::right));  // the second region still holds it
    w.remove_virtual_key(second);
    w.step();
    EXPECT_FALSE(w.input().key_held(Key::right));
}

// ---- Sound -----------------------------------------------------------------------------------------------

TEST(Audio, ASoundPlaysForItsLengthInSteps) {
    namespace art = assets::runtime_test;
    constexpr SoundDef silent{.name = "silent", .bundle = "test", .steps = 0};
    struct Case {
        const SoundDef* sound;
        bool loop;
        int steps_playing;  // counting the one it starts in, within 300
    };
    // A sound of 0 steps still counts as playing in the step it starts in, hence 1. The looped
    // blip never runs out, so it fills all 300 checks.
    const Case cases[] = {
        {&art::snd_test_blip, false, 14}, {&silent, false, 1}, {&art::snd_test_blip, true, 300}};
    for (const Case& c : cases) {
        Audio a;
        a.advance_step();
        const Voice v = a.play(*c.sound, c.loop);
        int playing = 0;
        // The check comes before the advance, so s = 0 is the step in which the sound started. A
        // step counts only when the question by sound and the question by voice both say yes.
        for (int s = 0; s < 300; ++s, a.advance_step()) playing += a.is_playing(*c.sound) && a.is_playing(v);
        EXPECT_EQ(playing, c.steps_playing) << c.sound->name << " " << c.loop;
    }
    Audio a;
    const Voice first = a.play_once(art::snd_test_blip);
    EXPECT_TRUE(first);
    // While the sound plays, play_once starts nothing and returns a voice that tests false.
    EXPECT_FALSE(a.play_once(art::snd_test_blip));
    a.stop(art::snd_test_blip);
    EXPECT_FALSE(a.is_playing(first));
    EXPECT_TRUE(a.play_once(art::snd_test_blip));
    // Two starts: the refused call leaves no entry, and stopping the first sound doesn't take its
    // entry away.
    EXPECT_EQ(a.take_started().size(), 2u);
}

}  // namespace
}  // namespace vexo
