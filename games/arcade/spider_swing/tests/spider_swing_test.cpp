// Spider swing from the countdown to the panel: the ribbon trail, the corridor and its upkeep, the rope, the
// points, the coin and its power mode, the crash, the bot and a monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "assets/spider_swing.h"
#include "games/arcade/common/coin_sube_charger.h"
#include "games/arcade/spider_swing/objects.h"
#include "games/arcade/spider_swing/placeables.h"
#include "games/arcade/spider_swing/rules.h"
#include "games/arcade/spider_swing/spider_swing.h"
#include "games/arcade/spider_swing/trail.h"
#include "shell/effects/shake.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::spider_swing {
namespace {

using shell::contains;
namespace art = assets::spider_swing;

// cast() ignores the finger's x, and its y barely bends the rope, so one point serves all the
// presses.
constexpr Vec2 finger{450, 1000};  // screen px
constexpr InputEvent down = touch_down(finger);
constexpr InputEvent up = touch_up(finger);

// ---- The ribbon trail ------------------------------------------------------------------------------

class RibbonTrail : public ::testing::Test {
protected:
    // A bare room without the game, so that the trail and its owner are all there is to draw.
    RibbonTrail() {
        world.add_room({.name = "rm_test"});
        world.start();
    }
    /// A trail behind an owner that has moved along these points, oldest first.
    obj_trail& trail_along(const TrailLook& look, std::initializer_list<Vec2> path) {
        Instance& owner = world.create<Instance>(*path.begin());
        // Creation stores the owner's place as the first point and each step's draw adds one more.
        // The first path point is therefore held twice: three path points give four trail points.
        obj_trail& t = scr_create_trail_full(owner, look);
        for (const Vec2 p : path) {
            owner.set_position(p);
            // Points are recorded in the trail's on_draw(), so a whole step is needed after each
            // move.
            world.step();
        }
        // Kept so that a test can destroy the owner afterwards.
        owner_ = &owner;
        return t;
    }
    World world;
    Instance* owner_ = nullptr;
};

TEST_F(RibbonTrail, AStillOwnerDrawsNothing) {
    const TrailLook look{.sprite = &art::spr_trail_spider, .num_steps = 5};
    obj_trail& t = trail_along(look, {{100, 100}, {100, 100}});
    // The points all coincide, so the curve has no length and strip() returns before it divides by
    // anything.
    EXPECT_TRUE(t.strip().empty());
}

TEST_F(RibbonTrail, ItsTextureRepeatsAlongItOrSpansItOnceWithAScaleOfNothing) {
    // 200 px along a 32 px wide texture: with a scale of 1 it repeats 6.25 times; with 0 it spans it once.
    for (const double xs : {1.0, 0.0}) {
        // Four points are recorded, 300, 300, 200 and 100, and a limit of 3 drops the oldest. What
        // is left still measures 200 px.
        const TrailLook look{.sprite = &art::spr_trail_spider, .num_steps = 3, .x_scale = xs, .precision = 4};
        obj_trail& t = trail_along(look, {{300, 100}, {200, 100}, {100, 100}});
        const auto s = t.strip();
        ASSERT_GE(s.size(), 4u);
        EXPECT_NEAR(t.curve().length(), 200, 1);
        EXPECT_DOUBLE_EQ(s.front().u, 0);
        EXPECT_NEAR(s.back().u, xs == 1 ? 200.0 / 32 : 1, 0.05) << xs;
        // Vertices come in pairs across the ribbon: even ones lie on the texture's top edge, odd
        // ones on its bottom edge.
        EXPECT_DOUBLE_EQ(s[0].v, 0);
        EXPECT_DOUBLE_EQ(s[1].v, 1);
    }
}

TEST_F(RibbonTrail, HiddenHeadPinchAndFade) {
    const TrailLook look{.sprite = &art::spr_trail_spider,
                         .num_steps = 8,
                         .y_scale = 5,
                         .precision = 4,
                         .fade = true,
                         .pinch_end = true,
                         .no_show_distance = 10};
    // Four of its eight points (its first place, then three frames): the tail keeps half the width.
    obj_trail& t = trail_along(look, {{200, 100}, {150, 100}, {100, 100}});
    const auto s = t.strip();
    ASSERT_GE(s.size(), 4u);
    // The head is at x 100 and the path runs level, so x - 100 is the distance from the head.
    // Pieces are 4 px long: 4 and 8 are skipped and 12 is the first one drawn, which gives the
    // bound of 14 below.
    EXPECT_GE(s.front().position.x - 100, 10 - 1e-9);  // the head's first 10 px stay empty
    EXPECT_LT(s.front().position.x - 100, 14);
    const double width = (s.back().position - s[s.size() - 2].position).length();
    // The sprite is 8 px high, so at scale 5 the full width is 40 px and the tail keeps 20.
    EXPECT_NEAR(width, 8 * 5 * (1 - 4.0 / 8), 0.5);
    EXPECT_NEAR(s.back().alpha, 0, 1e-9);
    // Fade is linear along the curve: 12 px into 100 gives 0.88, within the tolerance around 0.9.
    EXPECT_NEAR(s[0].alpha, 1 - 10.0 / 100, 0.05);
}

TEST_F(RibbonTrail, AShortTrailDrawsItsOneQuad) {
    const TrailLook look{.sprite = &art::spr_trail_spider, .num_steps = 3, .precision = 4};
    obj_trail& t = trail_along(look, {{106, 100}, {100, 100}});
    // 6 px at a precision of 4 rounds down to one piece: the pair at the head and the pair at the
    // end. Four vertices are also the least that scr_draw_trail() accepts.
    EXPECT_EQ(t.strip().size(), 4u);
}

TEST_F(RibbonTrail, WhenItsOwnerGoesItStopsDrawingAndIsGoneNumStepsLessOneLater) {
    const TrailLook look{.sprite = &art::spr_trail_spider, .num_steps = 6};
    obj_trail& t = trail_along(look, {{300, 100}, {250, 100}, {200, 100}, {150, 100}, {100, 100}, {50, 100}});
    // A Ref is held because t must not be touched once the trail has destroyed itself.
    const Ref<obj_trail> ref(t);
    world.step();
    // Shows that the trail did draw with its owner alive, so the empty list further down means
    // something.
    ASSERT_GT(world.draw_list().batches.size(), 0u);
    owner_->destroy();
    world.step();
    EXPECT_TRUE(world.draw_list().batches.empty());
    // The step above started the timer at 5 during its draw. Four more steps leave it one short of
    // its end, and the step after the next check finishes it.
    for (int i = 1; i < 5; ++i) world.step();
    EXPECT_TRUE(ref.get());
    world.step();
    EXPECT_FALSE(ref.get());
}

TEST_F(RibbonTrail, TheShorterConstructorsFillInTheirFixedSettings) {
    Instance& owner = world.create<Instance>(100, 100);
    obj_trail& ext =
        scr_create_trail_ext(owner, art::spr_trail_power, 0, 20, 0.03, 0.25, 2, 0.7, 6, 0.8, true, true);
    obj_trail& plain = scr_create_trail(owner, art::spr_trail_spider, 1, 13, 0.5, true, false);
    // x_offset is 0 at creation, so a step has to pass before the scroll shows.
    world.step();
    // The scroll argument is stored negated, so a positive one moves the texture toward lower u.
    EXPECT_DOUBLE_EQ(ext.x_offset, -0.03);
    EXPECT_DOUBLE_EQ(plain.x_offset, 0);
    // One row per constructor with the values the look should hold. The short constructor passes
    // only alpha, fade and pinch of these, so its 0.5, 1, 1 and 4 are the defaults of TrailLook.
    struct Case {
        const obj_trail& trail;
        double across, x_scale, y_scale, precision, alpha;
        bool fade, pinch;
    };
    for (const Case& c :
         {Case{ext, 0.25, 2, 0.7, 6, 0.8, true, true}, Case{plain, 0.5, 1, 1, 4, 0.5, true, false}}) {
        const TrailLook& l = c.trail.look;
        EXPECT_EQ(l.image_y_offset, c.across);
        EXPECT_EQ(l.x_scale, c.x_scale);
        EXPECT_EQ(l.y_scale, c.y_scale);
        EXPECT_EQ(l.precision, c.precision);
        EXPECT_EQ(l.alpha, c.alpha);
        EXPECT_EQ(l.fade, c.fade);
        EXPECT_EQ(l.pinch_end, c.pinch);
        // Neither constructor sets the colour or the hidden distance, so both trails must show the
        // defaults.
        EXPECT_EQ(l.trail_colour, colors::white);
        EXPECT_EQ(l.no_show_distance, 0);
        EXPECT_EQ(c.trail.follow.get(), &owner);
    }
    EXPECT_EQ(plain.look.index, 1);
    EXPECT_EQ(plain.look.num_steps, 13);
}

// ---- The game --------------------------------------------------------------------------------------

class SpiderSwingTest : public ::testing::Test, public shell::GameHarness {
protected:
    SpiderSwingTest() : GameHarness({add_rooms, tile, room_name}) {}
    obj_spider& spider() { return the<obj_spider>(); }
    void wait_for_play() {
        // The limit makes a countdown that never ends fail the check below instead of hanging the
        // run.
        for (int i = 0; i < 400 && world().exists<obj_conteo>(); ++i) world().step();
        // A failed ASSERT in a helper leaves only the helper; the calling test carries on.
        ASSERT_FALSE(world().exists<obj_conteo>());
    }
    /// Holds the spider still in the middle of the corridor, out of harm's way.
    void park() {
        // Only the height and velocity are reset. Gravity and the rope act again in the very next
        // step, so tests that wait call this before each one.
        spider().set_position({spider().x, 580});
        spider().set_velocity({0, 0});
    }
};

TEST_F(SpiderSwingTest, TheCorridorStartsWithTenFixedAndEightChainedPairsWithoutAGap) {
    world().step();
    EXPECT_EQ(world().count<obj_block_top_spider>(), 18);
    EXPECT_EQ(world().count<obj_block_down_spider>(), 18);
    std::vector<double> chain;
    // first_chained_x divides the two kinds: columns left of it share one height, those from it on
    // have heights drawn between top_min and top_max.
    world().each<obj_block_top_spider>([&](obj_block_top_spider& c) {
        if (c.x >= first_chained_x) chain.push_back(c.x);
        if (c.x < first_chained_x) {
            EXPECT_DOUBLE_EQ(c.y, fixed_top_y);
        } else {
            EXPECT_GE(c.y, top_min);
            EXPECT_LE(c.y, top_max);
        }
    });
    ASSERT_EQ(chain.size(), 8u);
    // Neighbours exactly one column width apart leave neither a gap nor an overlap.
    for (std::size_t i = 1; i < chain.size(); ++i) EXPECT_DOUBLE_EQ(chain[i] - chain[i - 1], column_width);
    // The chain reaches past the view's right edge.
    EXPECT_GT(chain.back() + column_width / 2, world().view().position.x + view_size.x);
    // A column's tip is its origin.
    const auto& top = the<obj_block_top_spider>();
    // This is why the tests can read a ceiling column's y as the height of its lower end.
    EXPECT_NEAR(top.bbox().bottom, top.y, 3);
}

TEST_F(SpiderSwingTest, TheCountdownLetsTheSpiderGlideAndIgnoresPresses) {
    world().step();
    const double x0 = spider().x;
    // The spider's step returns before it looks at the touch, so score, gravity and the tutorial
    // flag must all stay as they were.
    steps(1, {down});
    steps(1, {up});
    EXPECT_EQ(score(), 0);
    EXPECT_DOUBLE_EQ(spider().gravity, 0);
    EXPECT_TRUE(spider().tuto);
    int steps_until_play = 0;
    while (!world().state<SpiderState>().play && steps_until_play < 400) world().step(), ++steps_until_play;
    EXPECT_GT(steps_until_play, 90);
    EXPECT_TRUE(world().exists<obj_conteo>());  // play starts on its last frame, before it goes
    wait_for_play();
    // The speed falls evenly from 2.5 px a step to 0 over 125 steps, so the average is 1.25 and
    // the way about 156 px.
    EXPECT_NEAR(spider().x - x0, 2.5 * 125 / 2, 5);  // glided to a stop
    EXPECT_DOUBLE_EQ(spider().speed(), 0);
    EXPECT_NEAR(world().view().position.x, spider().x - camera_lead, 1e-9);
}

TEST_F(SpiderSwingTest, APressCastsTheRopeAtTheCeilingAheadAndItPullsWhileHeld) {
    wait_for_play();
    // Takes out what has sounded so far, so the next call tells only of the press.
    sounds();
    steps(1, {down});
    EXPECT_TRUE(contains(sounds(), "snd_espada_agarra"));
    EXPECT_FALSE(spider().tuto);
    EXPECT_DOUBLE_EQ(spider().gravity, fall);
    ASSERT_TRUE(spider().grab);
    // The 2 px allow for the slight lean of the cast and for the spider's own movement in that
    // step.
    EXPECT_NEAR(spider().anchor.x, spider().x + rope_ahead, 2);
    EXPECT_NEAR(spider().anchor.y, fixed_top_y, 60);  // the fixed ceiling's tip
    // Read after the step of the press, because the pull starts one step later than the cast. The
    // anchor lies ahead, so x is the part that must grow.
    const Vec2 before = spider().velocity();
    world().step();
    EXPECT_GT(spider().velocity().x, before.x);
    EXPECT_LE(spider().speed(), max_speed);
    // This step still pulls once, but it ends with the rope released.
    steps(1, {up});
    EXPECT_FALSE(spider().grab);
}

TEST_F(SpiderSwingTest, EachPressScoresAndAHeldRopeScoresOnceASecond) {
    wait_for_play();
    // Taps faster than once a second: one point a tap.
    for (int i = 0; i < 5; ++i) {
        // Parked before each step or short wait, so that gravity and the pull don't carry the
        // spider into a column and end the round.
        park();
        steps(1, {down});
        park();
        steps(1, {up});
        park();
        // Each round of the loop lasts 1 + 1 + 18 = 20 steps, well below a second, so the next
        // press restarts the timer before a repeat is due.
        steps(18);
    }
    EXPECT_EQ(score(), 5);
    // Held: one more a second.
    steps(1, {down});
    // 180 steps are three seconds at 60 steps a second.
    for (int i = 0; i < 180; ++i) {
        park();
        world().step();
    }
    // The counts fit points at about 1, 61, 121 and 181 steps after the press: three fall within
    // the 180 steps, and the fourth needs the two steps that follow.
    EXPECT_EQ(score(), 5 + 3);  // the press's own, then one at each second after it
    for (int i = 0; i < 2; ++i) {
        park();
        world().step();
    }
    EXPECT_EQ(score(), 5 + 4);
}

TEST_F(SpiderSwingTest, APressThatFindsNoCeilingStillScoresAndSwitchesGravityOn) {
    wait_for_play();
    // With no ceiling the cast walks its full length and finds nothing. press() has set the
    // gravity, cleared tuto and started the point timer by then.
    world().destroy_all<obj_block_top_spider>();
    steps(1, {down});
    EXPECT_FALSE(spider().grab);
    EXPECT_FALSE(spider().tuto);
    EXPECT_DOUBLE_EQ(spider().gravity, fall);
    steps(1, {up});
    EXPECT_EQ(score(), 1);
}

TEST_F(SpiderSwingTest, ACoinGivesTenPointsAndSixSecondsOfPowerOnce) {
    wait_for_play();
    world().state<SpiderState>().poner_coin = true;
    // A pair gets a coin only if there is room for it, so pairs are added until the flag drops, 20
    // at most.
    for (int i = 0; i < 20 && world().state<SpiderState>().poner_coin; ++i) add_pair(world());
    ASSERT_TRUE(world().exists<obj_coin_spider>());
    const Vec2 coin_at = the<obj_coin_spider>().position();
    spider().set_position(coin_at);
    // Without speed the spider is still over the coin when the step checks for contact.
    spider().set_velocity({0, 0});
    sounds();
    world().step();
    EXPECT_EQ(score(), 10);
    EXPECT_TRUE(contains(sounds(), "snd_score"));
    EXPECT_TRUE(spider().power);
    EXPECT_TRUE(spider().activar_particulas);
    // Picking up removed both normal trails and made the single power trail.
    EXPECT_EQ(world().count<obj_trail>(), 1);
    EXPECT_TRUE(world().exists<obj_coin_spider>());  // the coin stays, and gives nothing more
    // Contact is made again on purpose: power is on now, so pick_up() must return without paying.
    spider().set_position(coin_at);
    spider().set_velocity({0, 0});
    world().step();
    EXPECT_EQ(score(), 10);
    EXPECT_TRUE(world().exists<obj_ctrl_particulas_suben>());
    const auto* orb = world().first<arcade::obj_coin_sube_charger>();
    ASSERT_NE(orb, nullptr);
    // The orb is the coin sprite on the frame that power_coin_frame names.
    EXPECT_EQ(orb->frame_index(), 3);
    // Its gravity while on: 0.4.
    steps(1, {down});
    EXPECT_DOUBLE_EQ(spider().gravity, power_fall);
    steps(1, {up});
    // A few steps of power have already gone by, so this wait outlasts both the power timer and
    // the rain timer, which started a little later.
    for (int i = 0; i < power_steps; ++i) {
        park();
        world().step();
    }
    EXPECT_FALSE(spider().power);
    EXPECT_FALSE(spider().activar_particulas);
    EXPECT_FALSE(world().exists<obj_ctrl_particulas_suben>());
    // The two normal trails are back in place of the power trail.
    EXPECT_EQ(world().count<obj_trail>(), 2);
}

TEST_F(SpiderSwingTest, ACoinIsOfferedOnlyWhereItFits) {
    // The first two arguments add up to 85, 80 and 80 in these cases, and only the sum above the
    // third argument passes; a sum equal to it does not.
    EXPECT_TRUE(coin_fits(75, 10, 80));
    EXPECT_FALSE(coin_fits(70, 10, 80));
    EXPECT_FALSE(coin_fits(60, 20, 80));
    // With the flag up, new pairs are tried until one has room; then the flag goes down.
    world().step();
    world().state<SpiderState>().poner_coin = true;
    int made = 0;
    for (int i = 0; i < 20 && world().state<SpiderState>().poner_coin; ++i) add_pair(world()), ++made;
    EXPECT_FALSE(world().state<SpiderState>().poner_coin);
    ASSERT_TRUE(world().exists<obj_coin_spider>());
    const auto& coin = the<obj_coin_spider>();
    // padre leads from the coin to the column it belongs to, and the two share their x.
    const auto* column = coin.padre.get();
    ASSERT_NE(column, nullptr);
    EXPECT_DOUBLE_EQ(coin.x, column->x);
}

TEST_F(SpiderSwingTest, RemovingAChainedCeilingColumnAppendsAPairTheFirstAndFixedOnesDoNot) {
    world().step();
    const auto tops = [this] { return world().count<obj_block_top_spider>(); };
    const int before = tops();
    // The fixed pairs and the first chained pair go without a successor.
    world().view().position.x = first_chained_x + 100;
    // The countdown still runs, and its end step puts the camera back on the spider. The moved
    // view lasts for this one step only, so it is set again before the next.
    world().step();
    // Ten fixed pairs and one chained pair are gone: 18 - 11 leaves 7.
    EXPECT_EQ(tops(), before - 11);
    // A chained one brings a new pair at the end of the chain.
    world().view().position.x = first_chained_x + column_width + 100;
    world().step();
    // One pair left and one was appended, so the count stays at 7.
    EXPECT_EQ(tops(), before - 11);
    EXPECT_EQ(world().count<obj_block_down_spider>(), before - 11);
    // The column whose leader went keeps its place.
    double second = 0;
    world().each<obj_block_top_spider>([&](obj_block_top_spider& c) {
        // Looks for the leftmost column; 0 stands for none found yet.
        if (second == 0 || c.x < second) second = c.x;
    });
    EXPECT_DOUBLE_EQ(second, first_chained_x + 2 * column_width);
}

TEST_F(SpiderSwingTest, ACrashEndsTheRoundAndTheCorridorFliesApart) {
    wait_for_play();
    steps(1, {down});
    // Columns survive a crash and only start to move, so the reference is still good after the
    // step.
    auto& floor = *world().last<obj_block_down_spider>();
    const double floor_y = floor.y;
    // 300 px ahead is out of the spider's reach, so the coin is there only to be cleared by the
    // crash.
    world().create<obj_coin_spider>(spider().position() + Vec2{300, 0});
    spider().set_position({spider().x, 900});  // into the floor
    sounds();
    world().step();
    EXPECT_FALSE(world().exists<obj_spider>());
    EXPECT_TRUE(contains(sounds(), "snd_explosion1_snake_circle"));
    // Three pieces that stay in place and eight rays.
    EXPECT_EQ(world().count<obj_part_destello_ko>(), 11);
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::compact);
    EXPECT_FALSE(world().exists<obj_coin_spider>());
    world().step();
    // The crash adds 25 px a step, so one step is enough to pass 20.
    EXPECT_GT(floor.y, floor_y + 20);
    // Lifts the finger that has been down since the press, before the panel is tapped.
    steps(1, {up});
    steps(20);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_TRUE(world().exists<obj_conteo>());
    // A second round in the same world shows that the restart left nothing behind that keeps the
    // spider from crashing again.
    wait_for_play();
    spider().set_position({spider().x, 900});
    steps(25);
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(SpiderSwingTest, ACrashWithTheAdFreeTimeRunOutGoesToTheTimeUpRoomWithoutAPanel) {
    wait_for_play();
    // With this state end_round() doesn't report a panel, so crash() skips the clearing of the
    // corridor and the room changes instead.
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    spider().set_position({spider().x, 900});
    world().step();
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    EXPECT_FALSE(shell::shell(world()).game_over);
}

TEST_F(SpiderSwingTest, TheCameraKeepsToTheSpiderDuringAShake) {
    wait_for_play();
    shell::scr_shake(world(), 1);
    steps(3);
    // The spider sets the view in its step before that step's movement is applied, so the view is
    // behind by exactly one step of horizontal speed.
    EXPECT_NEAR(world().view().position.x, spider().x - camera_lead - spider().hspeed(), 1e-6);
    EXPECT_DOUBLE_EQ(world().view().shake.x, 0);
}

TEST_F(SpiderSwingTest, TestingKeysSwitchThePowerRainOnAndOff) {
    wait_for_play();
    park();
    key(Key::down);
    park();
    // The key only raises the flag; the controller appears in the next step.
    world().step();
    EXPECT_TRUE(world().exists<obj_ctrl_particulas_suben>());
    key(Key::space);
    EXPECT_FALSE(spider().activar_particulas);
    // Space takes the controller away at once as well as lowering the flag.
    EXPECT_FALSE(world().exists<obj_ctrl_particulas_suben>());
}

TEST_F(SpiderSwingTest, APlacedLostRoundCoverFadesShakesAndThenSlidesTheDistanceDown) {
    wait_for_play();
    park();
    auto& cover = world().create<obj_global_perdio>(spider().position());
    // An arbitrary distance, used below as the text to look for.
    cover.metros = 37;
    EXPECT_TRUE(world().exists<shell::obj_fade_in>());
    ASSERT_TRUE(world().exists<shell::obj_shake>());
    EXPECT_EQ(the<shell::obj_shake>().tipo, shell::obj_shake::Axes::both);
    // One step short of the moment the distance appears; the next step must both draw it and move
    // it by a single drop_speed.
    for (int i = 0; i < obj_global_perdio::show_after - 1; ++i) {
        park();
        world().step();
    }
    EXPECT_FALSE(drew("37"));
    park();
    world().step();
    EXPECT_TRUE(drew("37"));
    EXPECT_DOUBLE_EQ(cover.dropped(), obj_global_perdio::drop_speed);
    // More steps than the slide needs, so the exact match below shows that it stops at its end and
    // doesn't run past it.
    for (int i = 0; i < 30; ++i) {
        park();
        world().step();
    }
    EXPECT_DOUBLE_EQ(cover.dropped(), obj_global_perdio::drop_length);  // it stops where its slide ends
}

TEST_F(SpiderSwingTest, TheBotSwingsForTwentySecondsAndALongRoundDoesNotGrow) {
    // 1200 steps at 60 a second.
    constexpr int twenty_seconds = 20 * 60;
    int most = 0;
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
                               .limit = twenty_seconds,
                               .mark =
                                   [&](int ran) {
                                       // The peak is sampled all through the round, so instances
                                       // that pile up and vanish again are noticed too.
                                       most = std::max(most, world().instance_count());
                                       // A seed counts as reached only if the spider is still
                                       // alive when the time is up.
                                       return ran >= twenty_seconds && world().exists<obj_spider>();
                                   },
                               .over = [this] { return panel_up() || !world().exists<obj_spider>(); },
                               .start =
                                   [&](std::uint64_t seed) {
                                       reopen(seed);
                                       wait_for_play();
                                       // Reset after the countdown, so each seed's peak covers its
                                       // own play and nothing before it.
                                       most = 0;
                                   },
                               .tell = [&] { return "at most " + std::to_string(most) + " instances"; },
                               .check = [&](std::uint64_t seed) { EXPECT_LT(most, 800) << seed; }});
    // Two of the eight seeds may crash early; the instance limit is checked apart from that.
    EXPECT_GE(reached, 6);
}

TEST_F(SpiderSwingTest, ThroughTheBotsSwingsTheRopeHoldsOnAColumnAndNeverStretchesPastItsCast) {
    // The rope is cast at most 1000 px up from 200 px ahead of the spider; while it holds, its end stays on
    // a ceiling column that is still there, and the spider within a cast's reach of it.
    const double reach = std::hypot(rope_ahead, rope_length);
    // With 200 px ahead and 1000 px up this is about 1020 px.
    double longest = 0;
    int held = 0, loose = 0;
    trial({.make_bot = make_bot,
           .seeds = {1, 2, 3, 4, 5, 6},
           .limit = 20 * 60,
           .mark =
               [&](int) {
                   const obj_spider* s = world().first<obj_spider>();
                   // Steps without a rope are not sampled. The callback returns false throughout,
                   // because this trial gathers numbers and has no goal to reach.
                   if (!s || !s->grab) return false;
                   ++held;
                   bool on_a_column = false;
                   world().each<obj_block_top_spider>([&](obj_block_top_spider& c) {
                       // Widened by 1 px on each side, so an anchor right on a column's edge still
                       // counts as on it.
                       Rect box = c.bbox();
                       on_a_column =
                           on_a_column ||
                           Rect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}.contains(s->anchor);
                   });
                   if (!on_a_column) ++loose;
                   longest = std::max(longest, point_distance(s->position(), s->anchor));
                   return false;
               },
           .over = [this] { return panel_up() || !world().exists<obj_spider>(); },
           .start =
               [&](std::uint64_t seed) {
                   reopen(seed);
                   wait_for_play();
               },
           .tell = [&] { return "longest rope " + std::to_string(static_cast<int>(longest)) + " px"; }});
    // Without this the two checks below would also pass if no rope had ever been cast, since both
    // numbers start at 0.
    EXPECT_GT(held, 600);  // the bot swings on the rope for more than ten seconds in all
    EXPECT_EQ(loose, 0);
    // The spare pixel covers the small sideways lean of the cast.
    EXPECT_LE(longest, reach + 1);
}

TEST_F(SpiderSwingTest, RandomTouchesFindNoCrash) {
    // There is nothing to compare here: the test passes if both runs get to their end.
    for (const std::uint64_t seed : {5, 6}) monkey(4000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::spider_swing
