// The world's promises beyond the step's order: frames that follow from seed and input, the view, layers
// and tiles, room changes from every phase, switching off, class change, animation and motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/runtime_test.h"
#include "runtime/particles.h"
#include "runtime/physics.h"
#include "runtime/world.h"

namespace vexo {
namespace {

namespace art = assets::runtime_test;

// ---- The same seed and input give the same frames ---------------------------------------------------

/// A falling square, thrown at a random speed; gone once it leaves the room.
class Drop final : public Instance {
public:
    // The angle and the speed both come from the world's generator, so each drop's path, and with
    // it the frames' hashes, depends on the seed.
    void on_create() override {
        motion_set(rng().real(0, 180), rng().real(1, 6));
        gravity = 0.3;
    }
    void on_step() override {
        // Rooms here are 1600 high unless a test sets a size, so a drop is 100 past the bottom
        // edge before it goes.
        if (y > 1700) destroy();
    }
    void on_draw(Draw& d) override { d.rect(Rect::from_size(position(), {8, 8}), colors::white, 0.8); }
};

/// Throws a drop now and then, and a burst of them where the screen is touched.
class Sprinkler final : public Instance {
public:
    void on_step() override {
        // The draw from the generator happens on every step, whether or not a drop follows. Over
        // 120 steps it gives about 36 drops on average.
        if (rng().chance(0.3)) world().create<Drop>(rng().real(0, 900), 800);
    }
    // The three drops start at the same point and part only because each takes its own random
    // throw when it is created.
    void on_press_anywhere(int t) override {
        for (int i = 0; i < 3; ++i) world().create<Drop>(world().touch_position(t));
    }
    // The bar grows by one unit for each living drop: with 4 drops its bottom edge is at 14. This
    // puts the number of drops into the picture even when they overlap or lie out of view.
    void on_draw_screen(Draw& d) override {
        d.rect({0, 0, 10, 10 + world().count<Drop>() * 1.0}, colors::red);
    }
};

// Plays 120 steps in a new world and returns one draw list hash per step. Nothing carries over
// between calls, so the seed is the only thing that can make two runs differ.
std::vector<std::uint64_t> frames_of(std::uint64_t seed) {
    World w({.seed = seed});
    w.add_room({.name = "r", .setup = [](World& world) { world.create<Sprinkler>(0, 0); }});
    w.start();
    std::vector<std::uint64_t> hashes;
    using K = InputEvent::Kind;
    for (int s = 0; s < 120; ++s) {
        std::vector<InputEvent> events;
        // Touches at s = 3, 20, 37 and so on up to 105, seven in all, each at a different x (303,
        // 320, 337). Press and release arrive in the same step, so the press handler must still
        // find the touch's position.
        if (s % 17 == 3) events = {{K::touch_down, 0, {300.0 + s, 500}}, {K::touch_up, 0, {300.0 + s, 500}}};
        w.step(events);
        hashes.push_back(w.draw_list().hash());
    }
    return hashes;
}

TEST(Determinism, TheSameSeedAndInputGiveTheSameFramesStepByStep) {
    const auto a = frames_of(7), b = frames_of(7), c = frames_of(8);
    ASSERT_EQ(a.size(), b.size());
    // Asserting step by step stops at the first frame that differs and names it; comparing the
    // whole vectors would only say that they differ somewhere. Steps are counted from 1, the index
    // from 0.
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "step " << i + 1;
    EXPECT_NE(a, c);  // the scene does depend on chance
}

// ---- The view ---------------------------------------------------------------------------------------

class Marker final : public Instance {};

// The view starts at {0, 0}, and the border is the distance the target must keep from the view's
// edges. In the last case x = 50 needs the left edge at 50 - 100 = -50, and y = 1580 needs the
// bottom edge at 1680, which puts the top at 80.
TEST(View, FollowsItsTargetWithoutClampingToTheRoom) {
    struct Case {
        Vec2 target, view_size, border, expected;
    };
    const Case cases[] = {
        {{10, 10}, {900, 1600}, {450, 800}, {-440, -790}},     // centred, past the room's corner
        {{2000, 3000}, {450, 800}, {450, 800}, {1775, 2600}},  // zoomed: the border shrinks to half the view
        {{500, 900}, {900, 1600}, {100, 100}, {0, 0}},         // within the border: the view stays
        {{50, 1580}, {900, 1600}, {100, 100}, {-50, 80}},      // nudged just enough
    };
    for (const Case& c : cases) {
        World w;
        w.add_room({.name = "r", .size = {900, 1600}});
        w.start();
        auto& m = w.create<Marker>(c.target);
        // The view is changed after start(), since starting the room is what lays the view out
        // from the room's own settings.
        w.view().size = c.view_size;
        w.view().border = c.border;
        w.view().follow = m.id();
        // One step is enough to reach the expected place: the view jumps to it and does not ease
        // towards it.
        w.step();
        EXPECT_EQ(w.view().position, c.expected) << c.target.x << "," << c.target.y;
    }
}

// The view shows 450 x 800 of the room on a 900 x 1600 screen, so one room unit covers two screen
// units. Room point 150 is 50 from the view's left edge at 100 and lands at screen x = 100.
TEST(View, ZoomAndScrollMapBothWays) {
    World w;
    w.add_room({.name = "r", .size = {2000, 2000}, .view_size = Vec2{450, 800}, .view_position = {100, 200}});
    w.start();
    EXPECT_EQ(w.to_screen({150, 250}), (Vec2{100, 100}));
    EXPECT_EQ(w.to_room({100, 100}), (Vec2{150, 250}));
    // Shake is in room units and is not scaled by the zoom: the screen's corner moves from 100 to
    // 110, not to 105.
    w.view().shake = {10, 0};
    EXPECT_EQ(w.to_room({0, 0}), (Vec2{110, 200}));
    w.view().angle = 90;
    // With the view turned, only the round trip is checked, so this holds whichever way the angle
    // turns. The shake is still on, so both mappings must take it into account. Sines and cosines
    // leave rounding errors, hence the tolerance.
    const Vec2 p = w.to_room(w.to_screen({321, 654}));
    EXPECT_NEAR(p.x, 321, 1e-9);
    EXPECT_NEAR(p.y, 654, 1e-9);
}

// ---- Background, layers and tiles -------------------------------------------------------------------

Rect extent(const Batch& b) {
    // Starts inside out, so that the first vertex sets all four edges. A batch without vertices
    // gives this inverted rectangle back.
    Rect r{1e9, 1e9, -1e9, -1e9};
    for (const Vertex& v : b.vertices) {
        const Vec2 p = v.position();
        r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    }
    return r;
}

// One layer is tiled and scrolls, the other is stretched over the room. The great depth of the
// stretched one puts it behind the tiled one, so its vertices come first in the batch.
TEST(Layers, BackgroundColourScrollingTiledAndStretchedLayers) {
    World w;
    w.add_room({.name = "r",
                .background = colors::red,
                .layers = {{.sprite = &art::spr_test_ball, .scroll = {0, 3}},
                           {.sprite = &art::spr_test_ball, .stretch = true, .depth = 2'000'000}}});
    w.start();
    w.step();
    w.step();
    EXPECT_EQ(w.draw_list().clear, colors::red);
    // Two steps of scrolling by 3 make 6.
    EXPECT_EQ(w.layers()[0].offset, (Vec2{0, 6}));
    ASSERT_EQ(w.draw_list().batches.size(), 1u);  // both layers share the sprite
    const Batch& b = w.draw_list().batches[0];
    // Each quad is two triangles, or 6 vertices: one quad for the stretched layer and at least one
    // tiled copy. The slices below rely on this minimum.
    ASSERT_GE(b.vertices.size(), 12u);
    // The stretched layer is drawn first (deeper) and fills the room exactly, though its sprite is centred.
    const Batch stretched{b.sprite, nullptr, b.blend, {b.vertices.begin(), b.vertices.begin() + 6}};
    EXPECT_EQ(extent(stretched), (Rect{0, 0, 900, 1600}));
    // Everything after the first quad belongs to the tiled layer.
    const Batch tiled{b.sprite, nullptr, b.blend, {b.vertices.begin() + 6, b.vertices.end()}};
    const Rect t = extent(tiled);
    // Copies may stick out past the room but must reach every edge. With an offset of 6, tiling
    // that began at the offset itself would leave a strip of 6 bare at the top.
    EXPECT_LE(t.left, 0);
    EXPECT_LE(t.top, 0);
    EXPECT_GE(t.right, 900);
    EXPECT_GE(t.bottom, 1600);
}

/// Draws a flat rectangle of its colour; the first one drawn adds a tile, the second clears them.
class Swatch final : public Instance {
public:
    void on_draw(Draw& d) override {
        d.rect(Rect::from_size(position(), {4, 4}), colour);
        // Depth 50 lies behind both swatches of the test, so this tile's turn in the current frame
        // has already passed when it is added.
        if (adds) world().add_tile({.sprite = &art::spr_test_ball, .source = {0, 0, 64, 64}, .depth = 50});
    }
    Color colour = colors::white;
    // While this is set, every draw adds one more tile; the test turns it off after the first step
    // to keep the count at one.
    bool adds = false;
};

TEST(Tiles, AddedAtRunTimeTheyDrawByDepthAmongInstancesAndMayBeAddedWhileDrawing) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& back = w.create<Swatch>(0, 0);
    back.depth = 10, back.colour = colors::red, back.adds = true;
    auto& front = w.create<Swatch>(0, 0);
    front.depth = -10, front.colour = colors::blue;
    w.add_tile({.sprite = &art::spr_test_panel, .source = {0, 0, 96, 40}, .depth = 0});
    w.add_tile({});  // no sprite: draws nothing
    w.step();
    const auto& batches = w.draw_list().batches;
    // Red at depth 10, the panel at 0 and blue at -10. The panel's sprite comes between the two
    // plain rectangles, so they can't share a batch, and the tile without a sprite adds none.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].vertices[0].color(), colors::red);
    EXPECT_EQ(batches[1].sprite, &art::spr_test_panel);
    EXPECT_EQ(batches[2].vertices[0].color(), colors::blue);
    back.adds = false;
    w.step();  // the tile added while drawing shows from the next frame, behind the red swatch's depth
    // The ball at depth 50 now comes ahead of the three batches of the first frame.
    ASSERT_EQ(w.draw_list().batches.size(), 4u);
    EXPECT_EQ(w.draw_list().batches[0].sprite, &art::spr_test_ball);
}

// The view covers 0 to 900 by 0 to 1600 and the panel is 96 x 40. At x = -80 it reaches to 16 and
// is drawn; at x = -200 it ends at -104 and is left out.
TEST(Tiles, OnlyThoseThatReachIntoAnUnturnedViewAreDrawn) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    const Rect panel{0, 0, 96, 40};
    for (Vec2 at : {Vec2{100, 100}, Vec2{-80, 100}, Vec2{2000, 100}, Vec2{-200, 100}, Vec2{100, 1700}})
        w.add_tile({.sprite = &art::spr_test_panel, .source = panel, .position = at, .depth = 0});
    // Mirrored by its negative scale, this one extends to the left of its position, from 960 back
    // to 864, and so reaches into the view. A test that ignored the sign would place it at 960 to
    // 1056 and drop it.
    w.add_tile({.sprite = &art::spr_test_panel, .source = panel, .position = {960, 0}, .scale = {-1, 1}});
    w.step();
    ASSERT_EQ(w.draw_list().batches.size(), 1u);
    EXPECT_EQ(w.draw_list().batches[0].vertices.size(), 3 * 6u);  // the one inside, and the two that reach in
    w.view().angle = 10;
    w.step();
    ASSERT_EQ(w.draw_list().batches.size(), 1u);
    // For a turned view no tile is left out, so all six are drawn, even those far outside.
    EXPECT_EQ(w.draw_list().batches[0].vertices.size(), 6 * 6u);
}

InputEvent key_down_event(Key k) { return {.kind = InputEvent::Kind::key_down, .key = k}; }

// ---- Room changes from every phase ------------------------------------------------------------------

std::vector<std::string>* journal = nullptr;
// Does nothing while no journal is set, so the classes that take notes can also be used in tests
// without the fixture.
void note(std::string s) {
    if (journal) journal->push_back(std::move(s));
}

// Points the shared journal at this test's own log and takes it away again before the log is gone,
// so that no later test writes through a dangling pointer.
class CoreJournal : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
};

/// Asks for room "b" from the phase it is told.
class Asker final : public Instance {
public:
    enum class From { timer, step, draw, create };
    // Runs before on_create(), which already depends on the phase stored here.
    explicit Asker(From from) : from_(from) {}
    void on_create() override {
        // Due in the very first step, where timers run after the begin-step handlers and before
        // the step handlers.
        if (from_ == From::timer) go.start(1);
        if (from_ == From::create) world().goto_room("b");
    }
    void on_begin_step() override { note("a begin"); }
    void on_step() override {
        note("a step");
        if (from_ == From::step) world().goto_room("b");
    }
    void on_draw(Draw&) override {
        note("a draw");
        if (from_ == From::draw) world().goto_room("b");
    }
    void on_draw_screen(Draw&) override { note("a screen"); }
    void on_room_end() override { note("a end"); }
    void on_destroy() override { note("a destroyed"); }

private:
    From from_;
    Timer go{*this, [this] { world().goto_room("b"); }};
};

/// Room "b"'s own instance: notes what it sees, and may pass straight on to room "c".
class Arrival final : public Instance {
public:
    void on_create() override {
        note("b create");
        // The flag lives in the world's state, not in the room, so it can be set before the start
        // and read here after a room change.
        if (world().state<bool>()) world().goto_room("c");
    }
    void on_step() override { note("b step"); }
    // Tells whether the step in which this room is drawn also carried the press. In a room reached
    // halfway through a step, the press has already been used up by the room before.
    void on_draw(Draw&) override { note(input().any_pressed() ? "b draw pressed" : "b draw"); }
};

// Once the room has changed, the old room's remaining phases are skipped and the new room joins at
// the drawing, without a step of its own. A change asked for while drawing waits until the whole
// frame is drawn, so "a screen" still appears and room b is not drawn in that step. "a destroyed"
// is in no list: leaving a room does not run the destroy handlers.
TEST_F(CoreJournal, ARoomChangeHappensWhenTheAskingHandlerReturns) {
    using F = Asker::From;
    struct Case {
        F from;
        bool onward;  // room b's creation handler passes on to c
        std::vector<std::string> expected;
        std::string room;
    };
    const Case cases[] = {
        {F::timer, false, {"a begin", "a end", "b create", "b draw"}, "b"},
        {F::step, false, {"a begin", "a step", "a end", "b create", "b draw"}, "b"},
        {F::draw, false, {"a begin", "a step", "a draw", "a screen", "a end", "b create"}, "b"},
        {F::step, true, {"a begin", "a step", "a end", "b create"}, "c"},
        // Asked while the first room starts; the press then belongs to room b's own step.
        {F::create, false, {"a end", "b create", "b step", "b draw pressed"}, "b"},
    };
    for (const Case& c : cases) {
        log.clear();
        World w;
        // Must be set before start(): in the create case room b's creation handler may run before
        // the first step.
        w.state<bool>() = c.onward;
        w.add_room(
            {.name = "a", .setup = [from = c.from](World& world) { world.create<Asker>(0, 0, from); }});
        w.add_room({.name = "b", .setup = [](World& world) { world.create<Arrival>(0, 0); }});
        w.add_room({.name = "c"});
        w.start();
        using K = InputEvent::Kind;
        w.step({{K::touch_down, 0, {1, 1}}});
        EXPECT_EQ(log, c.expected) << static_cast<int>(c.from);
        EXPECT_EQ(w.room_name(), c.room);
    }
}

/// Notes every handler but drawing's; hidden, it still steps and collides.
class Busy final : public Instance {
public:
    void on_create() override {
        note("create");
        sprite = &art::spr_test_ball, visible = false;
        // One step takes it from x = -20 to -120, wholly past the room's left edge, which brings
        // on the outside handler in the same step as all the others.
        set_hspeed(-100);
        alarm.start(1);
    }
    void on_begin_step() override { note("begin"); }
    void on_key_press(Key) override { note("key"); }
    void on_press_anywhere(int) override { note("press"); }
    void on_step() override { note("step"); }
    void on_outside_room() override { note("outside"); }
    void on_end_step() override { note("end"); }
    void on_animation_end() override { note("animation end"); }
    void on_draw(Draw&) override { note("draw"); }
    void on_draw_screen(Draw&) override { note("screen"); }
    Timer alarm{*this, [] { note("alarm"); }};
    Contact<Marker> touches{*this, [](Marker&) { note("contact"); }};
};

// A single step holds every event, so the log gives the order of the phases. The contact comes
// after the move, and neither "draw" nor "screen" appears for the hidden instance.
TEST_F(CoreJournal, EveryHandlerRunsInItsPhaseAndAHiddenInstanceOnlySkipsDrawing) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    w.create<Busy>(-20, 100);
    auto& shadow = w.create<Marker>(-20, 100);  // moves with it, so that they touch outside the room
    shadow.sprite = &art::spr_test_ball;
    // The same speed keeps the two on top of each other after the move; otherwise the contact
    // would be missed.
    shadow.set_hspeed(-100);
    w.step({key_down_event(Key::space), {InputEvent::Kind::touch_down, 0, {1, 1}}});
    EXPECT_EQ(log, (std::vector<std::string>{"create", "begin", "alarm", "key", "press", "step", "outside",
                                             "contact", "end", "animation end"}));
}

/// Makes an instance from its room-end handler.
class Heir final : public Instance {
public:
    // Adds to the world while the room-end handlers are still being run, so that walk has to cope
    // with new instances.
    void on_room_end() override { world().create<Marker>(0, 0); }
};

/// Counts its creations and destructions across restarts.
class Counted final : public Instance {
public:
    // The count is kept by the world and survives the restart: one creation at the start and one
    // at the restart make the expected 2.
    void on_create() override { ++world().state<int>(); }
    void on_destroy() override { note("destroyed"); }
};

TEST_F(CoreJournal, RestartingARoomRunsItsSetupAgainKeepsPersistentOnesAndDestroysNothing) {
    World w;
    w.add_room({.name = "r", .setup = [](World& world) {
                    world.create<Counted>(0, 0);
                    for (int i = 0; i < 20; ++i) world.create<Heir>(0, 0);
                }});
    w.start();
    auto& keeper = w.create<Marker>(5, 5);
    keeper.persistent = true;
    // Taken before the restart, so that the check below shows the very same object was kept and
    // not an equal copy.
    const Ref<Marker> kept = keeper;
    w.restart_room();
    w.step();
    EXPECT_EQ(w.state<int>(), 2);
    EXPECT_EQ(w.count<Counted>(), 1);
    EXPECT_EQ(w.count<Heir>(), 20);
    EXPECT_EQ(w.count<Marker>(), 1);  // those made while the room ended went with it
    EXPECT_EQ(kept.get(), &keeper);
    // Counted notes its destruction, so an empty log shows that the restart dropped the old
    // instance without running its destroy handler.
    EXPECT_TRUE(log.empty());
}

// ---- Destruction and class change -------------------------------------------------------------------

/// Two timers due in one step; the first destroys its owner.
class Fuse final : public Instance {
public:
    // Both are due in step 2, and the first one is also declared and started first.
    void on_create() override { first.start(2), second.start(2); }
    void on_destroy() override { note("destroyed"); }
    Timer first{*this, [this] {
                    note("first");
                    destroy();
                }};
    Timer second{*this, [] { note("second"); }};
};

TEST_F(CoreJournal, AnInstanceDestroyedByItsOwnTimerFiresNoOtherTimer) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    w.create<Fuse>(0, 0);
    // Two steps reach the timers; two more show that the second one doesn't fire late either.
    for (int i = 0; i < 4; ++i) w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "destroyed"}));
}

class Butterfly final : public Instance {
public:
    void on_create() override { note("butterfly create"); }
    void on_step() override { note("butterfly step"); }
};
class Caterpillar final : public Instance {
public:
    void on_create() override { note("caterpillar create"); }
    void on_destroy() override { note("caterpillar destroy"); }
    void on_step() override {
        note("caterpillar step");
        // Nothing in this handler touches the object after this line, as the world puts another
        // object in its place.
        if (turn) world().change_class<Butterfly>(*this, handlers);
    }
    // Off by default, so that a Caterpillar can also be used without changing by itself.
    bool turn = false, handlers = true;
};

// The change happens in step 1 and "butterfly step" appears once after two steps: the new object
// waits for the next step. Without handlers, neither the destroy nor the create note appears, but
// the fields are carried over all the same.
TEST_F(CoreJournal, ChangingClassKeepsRefsPlaceAndPictureAndRunsHandlersOnlyIfAsked) {
    for (const bool handlers : {true, false}) {
        log.clear();
        World w;
        w.add_room({.name = "r"});
        w.start();
        auto& c = w.create<Caterpillar>(30, 40);
        c.sprite = &art::spr_test_ball, c.depth = 7, c.turn = true, c.handlers = handlers;
        // Held as a reference to the base class, so it can go on to point at an object of another
        // class. The plain reference c must not be used after the change.
        const Ref<Instance> ref = c;
        w.step();  // turns during its own step handler
        w.step();
        const std::vector<std::string> expected =
            handlers ? std::vector<std::string>{"caterpillar create", "caterpillar step",
                                                "caterpillar destroy", "butterfly create", "butterfly step"}
                     : std::vector<std::string>{"caterpillar create", "caterpillar step", "butterfly step"};
        EXPECT_EQ(log, expected);
        ASSERT_TRUE(ref);
        auto* b = dynamic_cast<Butterfly*>(ref.get());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->position(), (Vec2{30, 40}));
        EXPECT_EQ(b->sprite, &art::spr_test_ball);
        EXPECT_EQ(b->depth, 7);
        EXPECT_EQ(w.count<Caterpillar>(), 0);
    }
}

TEST(ChangeClass, OfAGoneInstanceChangesNothingAndGivesAGoneObject) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& c = w.create<Caterpillar>(0, 0);
    c.destroy();
    // The result is a reference and can't be null, so a caller learns from alive() that no change
    // took place.
    auto& b = w.change_class<Butterfly>(c, true);
    EXPECT_FALSE(b.alive());
    EXPECT_FALSE(w.exists<Butterfly>());
    w.step();
    EXPECT_EQ(w.instance_count(), 0);
}

// ---- Walks while handlers create and destroy --------------------------------------------------------

/// Each step walks the Markers, replacing each; on touching one, destroys it and makes two.
class Breeder final : public Instance {
public:
    void on_create() override { sprite = &art::spr_test_ball; }
    void on_step() override {
        // The handler gets a marker, destroys it and still reads its position: a destroyed
        // instance keeps its fields while the handler runs.
        world().each<Marker>([this](Marker& m) {
            ++visited;
            m.destroy();
            world().create<Marker>(m.position()).sprite = &art::spr_test_ball;
        });
    }
    // These two are created where the Breeder stands, so they touch it as well, but only from the
    // next step on.
    Contact<Marker> touches{*this, [this](Marker& m) {
                                ++touched;
                                m.destroy();
                                for (int i = 0; i < 2; ++i)
                                    world().create<Marker>(x, y).sprite = &art::spr_test_ball;
                            }};
    int visited = 0, touched = 0;
};

TEST(World, HandlersThatCreateAndDestroyDuringWalksAndContactsVisitOnlyWhatWasThere) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& b = w.create<Breeder>(100, 100);
    for (int i = 0; i < 3; ++i) w.create<Marker>(100, 100).sprite = &art::spr_test_ball;
    w.step();
    // The walk sees the three old ones; their replacements join the contacts, whose own new ones wait.
    EXPECT_EQ(b.visited, 3);
    EXPECT_EQ(b.touched, 3);
    EXPECT_EQ(w.count<Marker>(), 6);
    // Now the walk meets the 6 left by the first step and replaces them, and the contacts turn
    // those 6 into 12. Both totals go from 3 to 9.
    w.step();
    EXPECT_EQ(b.visited, 9);
    EXPECT_EQ(b.touched, 9);
    EXPECT_EQ(w.count<Marker>(), 12);
}

/// Touches every Toucher, counting each step's contacts.
class Toucher final : public Instance {
public:
    void on_create() override { sprite = &art::spr_test_ball; }
    // The class watches for its own kind, so a touching pair calls both instances' handlers, each
    // with the other one.
    Contact<Toucher> touches{*this, [this](Toucher&) { ++count; }};
    int count = 0;
};

TEST(Contacts, RunOncePerPairPerStepOnBothSidesAndNotForSwitchedOffOnes) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& a = w.create<Toucher>(100, 100);
    auto& b = w.create<Toucher>(110, 100);
    auto& c = w.create<Toucher>(500, 100);  // touches neither
    w.step();
    w.step();
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(c.count, 0);
    // With one of the pair switched off, neither side counts the contact, and both totals stay at
    // 2.
    w.deactivate_region({0, 0, 105, 200}, true);  // a
    w.step();
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(b.count, 2);
}

// ---- Switching off and on -------------------------------------------------------------------------

class Sleeper final : public Instance {
public:
    void on_step() override { ++steps; }
    void on_draw(Draw&) override { ++draws; }
    Timer alarm{*this, [this] { fired_at = step_count(); }};
    int steps = 0, draws = 0;
    // Stays at -1 until the timer fires.
    std::int64_t fired_at = -1;
};

TEST(Activation, SwitchedOffByRegionAnInstanceNeitherStepsNorDrawsNorCountsAndItsTimersWait) {
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& in = w.create<Sleeper>(100, 100);
    auto& out = w.create<Sleeper>(700, 100);
    in.alarm.start(5);
    out.alarm.start(5);
    w.step();                                     // step 1
    w.deactivate_region({0, 0, 200, 200}, true);  // in
    EXPECT_EQ(w.count<Sleeper>(), 1);
    // The switched-off instance was created first, so a search that didn't skip it would return
    // that one.
    EXPECT_EQ(w.first<Sleeper>(), &out);
    for (int i = 0; i < 9; ++i) w.step();  // steps 2..10
    EXPECT_EQ(in.steps, 1);
    EXPECT_EQ(in.draws, 1);
    EXPECT_EQ(out.fired_at, 5);
    EXPECT_EQ(in.alarm.remaining(), 4);
    w.activate_region({0, 0, 200, 200}, false);  // nobody outside is off: no change
    EXPECT_FALSE(in.active());
    w.activate_all();
    for (int i = 0; i < 10; ++i) w.step();  // steps 11..20
    EXPECT_EQ(in.steps, 11);
    EXPECT_EQ(in.fired_at, 14);  // 4 steps were left when it was switched off after step 1
}

// ---- Animation and motion ---------------------------------------------------------------------------

/// Records the steps in which its animation ended.
class Flipbook final : public Instance {
public:
    void on_animation_end() override { ends.push_back(step_count()); }
    std::vector<std::int64_t> ends;
};

// The frame position grows by the speed each step and an end is a wrap past either edge of the 4
// frames. At 0.4 that is 4 / 0.4 = 10 steps; at 0.1 thirty steps reach only 3. At -1 the first
// step goes from 0 back to frame 3, which already counts as an end, and step 3 shows frame 1.
TEST(Animation, EndsOnTheStepItsSpeedSaysEvenWithDecimalSpeeds) {
    struct Case {
        double speed;
        std::vector<std::int64_t> ends;  // within 30 steps, over the 4 frames of the sprite
        int index_at_3;
    };
    const Case cases[] = {
        {1, {4, 8, 12, 16, 20, 24, 28}, 3},     {0.4, {10, 20, 30}, 1}, {0.1, {}, 0},
        {-1, {1, 5, 9, 13, 17, 21, 25, 29}, 1}, {0.2, {20}, 0},
    };
    // Declared outside the loop because instances hold only a pointer to it; it must outlive every
    // world below.
    const SpriteDef four{.name = "four", .bundle = "test", .frames = 4, .size = {10, 10}};
    for (const Case& c : cases) {
        World w;
        w.add_room({.name = "r"});
        w.start();
        auto& f = w.create<Flipbook>(0, 0);
        f.sprite = &four;
        f.frame_speed = c.speed;
        int index_at_3 = -1;
        for (int s = 1; s <= 30; ++s) {
            w.step();
            if (s == 3) index_at_3 = f.frame_index();
        }
        EXPECT_EQ(f.ends, c.ends) << c.speed;
        EXPECT_EQ(index_at_3, c.index_at_3) << c.speed;
    }
}

// Ten additions of 0.1 as doubles come to slightly less than 1, so a plain running sum would end a
// step late. The three frames at 0.05 turn every 20 steps: frame 1 at step 20, frame 2 at 40, and
// back to 0 with an end at 60.
TEST(Animation, ASpeedOfATenthTurnsAFrameEveryTenSteps) {
    const SpriteDef one{.name = "one", .bundle = "test", .frames = 1, .size = {10, 10}};
    const SpriteDef three{.name = "three", .bundle = "test", .frames = 3, .size = {10, 10}};
    World w;
    w.add_room({.name = "r"});
    w.start();
    auto& a = w.create<Flipbook>(0, 0);
    a.sprite = &one, a.frame_speed = 0.1;
    auto& b = w.create<Flipbook>(0, 0);
    b.sprite = &three, b.frame_speed = 0.05;
    std::vector<int> b_frames;
    for (int s = 1; s <= 60; ++s) {
        w.step();
        if (s % 20 == 0) b_frames.push_back(b.frame_index());
    }
    EXPECT_EQ(a.ends, (std::vector<std::int64_t>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(b.ends, (std::vector<std::int64_t>{60}));
    EXPECT_EQ(b_frames, (std::vector<int>{1, 2, 0}));
}

// Angles are in degrees with 90 up and 270 down, while y grows downwards. The speed changes before
// the move: from 3 with friction 1 the moves are 2, 1 and 0, and the two spare steps show that
// friction never turns the motion round.
TEST(Motion, GravityAndFrictionOverSteps) {
    struct Case {
        double direction, speed, gravity, friction;
        int steps;
        Vec2 position;
        double speed_after, direction_after;
    };
    const Case cases[] = {
        {0, 3, 0, 1, 5, {3, 0}, 0, 0},           // 2 + 1, then stopped; the direction survives
        {180, 2, 0, 0.5, 2, {-2.5, 0}, 1, 180},  // 1.5 + 1
        {0, 0, 1, 0, 3, {0, 6}, 3, 270},         // 1 + 2 + 3 down
        {90, 4, 0.5, 0.5, 2, {0, -5}, 2, 90},    // 4 - 0.5 - 0.5 up, 2.5 - 0.5 up: friction, then gravity
    };
    for (const Case& c : cases) {
        World w;
        w.add_room({.name = "r"});
        w.start();
        auto& m = w.create<Marker>(0, 0);
        m.motion_set(c.direction, c.speed);
        m.gravity = c.gravity, m.friction = c.friction;
        for (int i = 0; i < c.steps; ++i) w.step();
        EXPECT_NEAR(m.x, c.position.x, 1e-9) << c.direction << " " << c.speed;
        EXPECT_NEAR(m.y, c.position.y, 1e-9) << c.direction << " " << c.speed;
        EXPECT_NEAR(m.speed(), c.speed_after, 1e-9);
        EXPECT_NEAR(m.direction(), c.direction_after, 1e-9);
    }
}

// ---- Depth -------------------------------------------------------------------------------------------

class Painter final : public Instance {
public:
    explicit Painter(std::string name) : name_(std::move(name)) {}
    void on_draw(Draw&) override { note(name_); }
    void on_draw_late(Draw&) override { note(name_ + " late"); }
    void on_draw_screen(Draw& d) override {
        // The width is read before this painter sets its own layer size. If that size leaked, the
        // next painter would note 720 in place of 900. The room is 720 wide too, so 900 can only
        // be the screen's own width.
        note(name_ + " screen " + std::to_string(static_cast<int>(d.space().size.x)));
        d.screen_layer({720, 1280});
    }

private:
    std::string name_;
};

// Greater depth is drawn first, and the two at the default depth go by creation. Late and screen
// drawing are full passes of their own in the same order, so "front" finishes each pass although
// it was created first.
TEST_F(CoreJournal, DrawingGoesByDepthThenCreationAndHiddenOnesOnlyStep) {
    World w;
    w.add_room({.name = "r", .size = {720, 1280}});
    w.start();
    w.create<Painter>(0, 0, "front").depth = -5;
    w.create<Painter>(0, 0, "back").depth = 5;
    w.create<Painter>(0, 0, "mid 1");
    w.create<Painter>(0, 0, "hidden").visible = false;
    w.create<Painter>(0, 0, "mid 2");
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"back", "mid 1", "mid 2", "front", "back late", "mid 1 late",
                                             "mid 2 late", "front late", "back screen 900",
                                             "mid 1 screen 900", "mid 2 screen 900", "front screen 900"}));
}

// ---- The world's end ---------------------------------------------------------------------------------

/// A body joined to another, with a particle system of its own: all of it must go in any order.
class Wheel final : public Instance {
public:
    // Tied to its owner, so the body goes when the instance goes.
    Body body{*this};
};

TEST(World, EndsCleanlyWithBodiesJointsParticlesAndPersistentOnesAcrossRooms) {
    World w;
    w.add_room({.name = "a", .physics = PhysicsSettings{}});
    w.add_room({.name = "b"});
    w.start();
    auto& a = w.create<Wheel>(100, 100);
    auto& b = w.create<Wheel>(130, 100);
    a.body.create({.type = BodyType::dynamic});
    b.body.create({.type = BodyType::dynamic});
    a.body.add_circle(10);
    b.body.add_circle(10);
    // The anchor is midway between the centres at 100 and 130. Circles of radius 10 leave a gap of
    // 10 there, so only the joint connects the two.
    const Joint j = join_revolute(a.body, b.body, {.anchor = {115, 100}});
    EXPECT_TRUE(j);
    a.persistent = true;
    ParticleSystems& p = w.particles();
    const auto type = p.add_type({});
    p.burst(p.add_system(), {100, 100}, type, 10);
    w.step();
    w.goto_room("b");
    w.step();
    // Room a's physics ended with the room. The joint's handle reports that, and the body of the
    // persistent wheel is gone although the wheel itself moved on.
    EXPECT_FALSE(j);
    EXPECT_FALSE(a.body.created());
    EXPECT_EQ(w.instance_count(), 1);
    a.body.create({.type = BodyType::dynamic});  // a new body in the next room's world
    // The world then ends with a persistent instance that still has a live body. There is nothing
    // more to compare: the test passes if the teardown runs through.
    w.step();
}

}  // namespace
}  // namespace vexo
