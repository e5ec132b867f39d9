// Finger ball from the title to the panel, and its shop: the first press's band, the paddle's window and
// points, the trampoline, the powers, the purse, the strip, the bot and random touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "assets/finger_ball.h"
#include "games/ball/common/effects.h"
#include "games/ball/finger_ball/finger_ball.h"
#include "games/ball/finger_ball/objects.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::finger_ball {
namespace {

using shell::contains;

class FingerBallTest : public ::testing::Test, public shell::GameHarness {
protected:
    FingerBallTest() : GameHarness({add_rooms, tile, room_name}) {}

    obj_giant_ball_finger& ball() { return the<obj_giant_ball_finger>(); }
    obj_control_finger_ball& controller() { return the<obj_control_finger_ball>(); }
    /// Starts play with a press at a room point (the view rests at the origin on the title).
    void start(Vec2 at = {450, 1200}) {
        steps(2);
        steps(1, {touch_down(at)});
    }
    /// The file as a fresh reader finds it on the disk.
    Purse on_disk() {
        IniStore fresh(save_directory());
        return read_purse(fresh);
    }
};

TEST_F(FingerBallTest, OnlyAPressInsideTheBandStartsPlay) {
    for (const double y : {1300.0, 1450.0}) {
        reopen(1);
        start({450, y});
        EXPECT_TRUE(finger(world()).desaparecer) << y;
        steps(1, {touch_up({450, y})});
    }
    reopen(1);
    start({450, 1299});
    EXPECT_FALSE(finger(world()).desaparecer);
    EXPECT_FALSE(world().exists<obj_stack_finger>());
    EXPECT_TRUE(world().exists<obj_hold_ball>());
    EXPECT_TRUE(the<obj_trampolin>().visible);
}

TEST_F(FingerBallTest, ThePaddleActsOnlyFarEnoughBelowTheBallAndPaysAPointForTwentySteps) {
    start({450, 1200});
    // The paddle starts 320 px above the finger: inside the ball, switched off.
    obj_hold_ball& paddle = the<obj_hold_ball>();
    steps(1);
    EXPECT_FALSE(paddle.body.active());
    // Carried down under the ball, with its crest under the ball's centre, it takes it.
    steps(1, {touch_move({450 + paddle_left_of_hand, 1470})});
    for (int i = 0; i < 200 && score() == 0; ++i) steps(1);  // the title's hop comes down
    steps(10);                                               // and settles
    EXPECT_TRUE(paddle.body.active());
    EXPECT_GE(paddle.y, ball().y + paddle_window);
    const double before = score();
    steps(20);
    EXPECT_EQ(score(), before + 1);                     // twenty steps of 0.05 make exactly one point
    EXPECT_EQ(std::round(score() * 20), score() * 20);  // no drift: always a whole number of steps
}

TEST_F(FingerBallTest, EachTrampolineBounceCostsALifeUntilItBreaksAndTheBallFallsOut) {
    start({100, 1200});
    steps(1, {touch_up({100, 1200})});
    int bounces = 0;
    double highest = 2000;
    bool was_up = false;
    for (int i = 0; i < 3000 && !panel_up(); ++i) {
        steps(1);
        if (auto* b = world().first<obj_giant_ball_finger>()) {
            const bool up = b->body.velocity().y < 0;
            if (up && !was_up) ++bounces;
            was_up = up;
            if (bounces == 1) highest = std::min(highest, b->y);
        }
    }
    EXPECT_TRUE(panel_up());
    EXPECT_FALSE(world().exists<obj_trampolin>());
    EXPECT_EQ(bounces, 1 + 5);  // the title's hop, then strength 3 worn by 0.7 a bounce
    EXPECT_EQ(controller().num_vidas, start_lives - 5);
    EXPECT_GT(highest, 0);  // a rescue bounce stays inside the room
    EXPECT_TRUE(contains(sounds(), "snd_golpe"));
    EXPECT_TRUE(world().exists<obj_explosion_trampolin>() || !world().exists<obj_trampolin>());
}

TEST_F(FingerBallTest, APowerItemComesOnlyWithAFullBarAndWallsDrainItInAboutFiveHundredSteps) {
    start();
    FingerState& g = finger(world());
    g.estirar_banda = 0.5;
    for (int i = 0; i < 11 * 60; ++i) {
        steps(1);
        g.estirar_banda = std::min(g.estirar_banda, 0.5);
    }
    EXPECT_FALSE(world().exists<obj_coin_finger>());
    // Two walls from a full bar.
    g.estirar_banda = 1;
    world().create<obj_pared_finger>(Vec2{-400, 300}).stand(0);
    world().create<obj_pared_finger>(Vec2{-400, 900}).stand(1);
    int n = 0;
    while (world().exists<PowerWall>() && n < 1000) steps(1), ++n;
    EXPECT_NEAR(n, 500, 2);
    EXPECT_EQ(world().count<PowerWall>(), 0);
}

TEST_F(FingerBallTest, TiltedWallsNeverHoldTheBallBetweenThemAndSendItBackAcross) {
    start({450, 1200});
    steps(1, {touch_up({450, 1200})});
    world().each<obj_hold_ball>([](obj_hold_ball& p) { p.destroy(); });
    FingerState& g = finger(world());
    // The walls as the power makes them, around a ball at (450, 700).
    const Vec2 at{450, 700};
    make_tilted_walls(world(), at);
    // Wherever the ball comes between them, above, level or below, it touches one wall at most: two would
    // pay both every step and cancel their pushes, holding it there.
    for (double dy = -500; dy <= 500; dy += 20) {
        for (const double dx : {-30.0, 0.0, 30.0}) {
            g.estirar_banda = 1;
            ball().set_position(at + Vec2{dx, dy});
            ball().body.set_velocity({});
            steps(1);  // the physics finds the new overlaps in this step and reports them in the next
            const double before = score();
            steps(1);
            EXPECT_LT(score() - before, 2 * wall_points - 1e-9) << "ball at " << dx << ", " << dy;
        }
    }
    // Thrown into the left one, it is sent back to the right.
    g.estirar_banda = 1;
    ball().set_position(at);
    ball().body.set_velocity({-8, 0});
    const double before = score();
    for (int i = 0; i < 30 && score() == before; ++i) steps(1);
    EXPECT_NEAR(score() - before, wall_points, 1e-9);
    EXPECT_GT(ball().body.velocity().x, 0);
}

TEST_F(FingerBallTest, ABallThatLeavesTheRoomSidewaysIsSeenToGo) {
    for (const double dir : {-1.0, 1.0}) {
        reopen(5);
        start({450, 1200});  // and held
        steps(60);
        // Thrown sideways, the ball rolls and flies out of the room.
        ball().body.set_velocity({dir * 6, -6});
        double seen_at = 0;  // px from the screen's centre, the last step before the round ended
        for (int i = 0; i < 600 && !panel_up(); ++i) {
            seen_at = ball().x - world().view().centre().x;
            EXPECT_EQ(world().view().position.x, 0) << dir;  // the room is as wide as the view
            steps(1);
        }
        ASSERT_TRUE(panel_up()) << dir;
        EXPECT_GT(std::abs(seen_at), 450 + ball_radius - 10) << dir;  // all but a sliver off the screen
    }
}

TEST_F(FingerBallTest, ThePoweredPaddleDrainsTheBarCountsEffectsAndTheBestCountIsKept) {
    start({450, 1200});
    steps(1, {touch_move({450, 1470})});
    steps(150);
    FingerState& g = finger(world());
    world().each<obj_hold_ball>([](obj_hold_ball& p) { p.destroy(); });
    steps(1, {touch_move({450, 1000})});  // well clear of the trampoline
    g.estirar_banda = 1;
    const Vec2 hand = the<obj_control_mano>().position();
    world().create<obj_hold_ball2>(hand - powered_from_hand);
    // Held just above the hand, right under the ball.
    ball().set_position(hand - powered_from_hand - Vec2{0, paddle_reach + ball_radius});
    ball().body.set_velocity({});
    steps(20);
    EXPECT_NEAR(g.estirar_banda, 1 - 20 * powered_drain, 1e-9);  // and the bar does not refill meanwhile
    EXPECT_GE(g.conteo, 10 * powered_effect);
    EXPECT_TRUE(world().exists<ball::obj_luces_policiales>());  // above five: beams and a cheer
    EXPECT_TRUE(contains(sounds(), "snd_yeath"));
    // When the bar runs out it is the plain paddle again.
    g.estirar_banda = 0.001;
    steps(1);
    EXPECT_FALSE(world().exists<obj_hold_ball2>());
    EXPECT_TRUE(world().exists<obj_hold_ball>());
    // The round's count, rounded down, is the new best in "Save.ini".
    g.conteo = 7.5;
    ball().set_position({450, 2100});
    for (int i = 0; i < 40 && !panel_up(); ++i) steps(1);
    ASSERT_TRUE(panel_up());
    EXPECT_EQ(on_disk().best_count, 7);
}

TEST_F(FingerBallTest, ABankedCoinIsOnTheDiskAtOnce) {
    start();
    world().create<obj_coins_finger>(Vec2{450, 400}).take();
    for (int i = 0; i < 120 && world().exists<obj_coins_finger>(); ++i) steps(1);
    EXPECT_FALSE(world().exists<obj_coins_finger>());
    EXPECT_EQ(finger(world()).coins, default_purse + 1);
    EXPECT_EQ(on_disk().coins, default_purse + 1);
}

TEST_F(FingerBallTest, ThePanelShowsTheScoreAndTheBestRoundedDown) {
    shell::shell(world()).mejor_score[tile] = 7.65;
    start();
    shell::shell(world()).score() = 3.95;
    world().each<obj_hold_ball>([](obj_hold_ball& p) { p.destroy(); });
    ball().set_position({450, 2100});
    for (int i = 0; i < 40 && !panel_up(); ++i) steps(1);
    ASSERT_TRUE(panel_up());
    steps(1);
    EXPECT_TRUE(drew("3"));
    EXPECT_TRUE(drew("7"));
    EXPECT_FALSE(drew("7.65"));
    EXPECT_FALSE(drew("3.95"));
}

/// The vertical centre of what the last frame drew with a sprite (or a font), on the canvas; none if nothing.
std::optional<double> drawn_centre_y(const DrawList& list, const void* art) {
    double top = 1e9, bottom = -1e9;
    for (const Batch& b : list.batches) {
        if (b.sprite != art && b.font != art) continue;
        for (const Vertex& v : b.vertices)
            top = std::min<double>(top, v.y), bottom = std::max<double>(bottom, v.y);
    }
    if (top > bottom) return std::nullopt;
    return (top + bottom) / 2;
}

TEST_F(FingerBallTest, TheHudAndTheShopButtonComeToRestWhereTheyBelong) {
    const SpriteDef& inventory = assets::finger_ball::spr_menu_inventario;
    start();
    steps(100, {touch_up({450, 1200})});  // the HUD has slid in, and the ball has not yet rolled off
    // At rest the inventory plate stands at y 46 of the screen and the running score's digits start at y 238.
    const auto plate = drawn_centre_y(world().draw_list(), &inventory);
    ASSERT_TRUE(plate);
    EXPECT_NEAR(*plate, 46 + (inventory.size.y / 2 - inventory.origin.y) * 0.7, 0.5);
    // The digits' glyphs start below the text's top: a line drawn at y 0 gives their offset.
    const FontDef& digits = shell::fnt_puntos_king();
    const std::string shown = shell::score_text(score(), true);
    DrawList at_zero;
    Draw(at_zero).text({0, 0}, shown, {.font = &digits, .scale = {0.5, 0.5}});
    const auto glyph_top = [&digits](const DrawList& list) {
        double top = 1e9;
        for (const Batch& b : list.batches)
            if (b.font == &digits || (digits.sprite && b.sprite == digits.sprite))
                for (const Vertex& v : b.vertices) top = std::min<double>(top, v.y);
        return top;
    };
    EXPECT_NEAR(glyph_top(world().draw_list()) - world().view().position.y - glyph_top(at_zero), 238, 0.5);
    // The shop button sinks out of sight and settles 270 px below the room.
    EXPECT_NEAR(the<obj_botones>().y, world().room_height() + 270, 1);
}

TEST_F(FingerBallTest, ALoadingCurtainHoldsTheFirstPressUntilACooldownButtonHasStoodTwoSeconds) {
    world().create<obj_carga>(Vec2{});
    steps(2);
    steps(1, {touch_down({450, 1000})});
    steps(1, {touch_up({450, 1000})});
    EXPECT_TRUE(finger(world()).desaparecer);
    steps(200);
    EXPECT_TRUE(world().exists<obj_carga>());  // the room's own button is a shop button
    world().create<obj_botones>(Vec2{150, 1400});
    steps(2 * 60 + 1);
    EXPECT_TRUE(world().exists<obj_carga>());
    steps(30);  // it fades by 0.04 a step
    EXPECT_FALSE(world().exists<obj_carga>());
    start();
    EXPECT_FALSE(finger(world()).desaparecer);
}

// ---- The shop --------------------------------------------------------------------------------------

class FingerShopTest : public ::testing::Test, public shell::GameHarness {
protected:
    FingerShopTest() : GameHarness({add_rooms, tile, shop_room_name}) {}
    obj_control_static& strip() { return the<obj_control_static>(); }
    int centred() { return finger(world()).select; }
    void drag(double from_x, double to_x, int steps_between = 10) {
        steps(1, {touch_down({from_x, 800})});
        for (int i = 1; i <= steps_between; ++i)
            steps(1, {touch_move({from_x + (to_x - from_x) * i / steps_between, 800})});
        steps(1, {touch_up({to_x, 800})});
    }
    void settle() { steps(240); }
    obj_button& button() { return the<obj_button>(); }
};

TEST_F(FingerShopTest, AfterADragTheStripGlidesOnToTheNextCharacterNeverBack) {
    steps(60);
    EXPECT_EQ(centred(), 0);
    drag(700, 400);  // to the left: the strip moves on to higher characters
    settle();
    const int after_left = centred();
    EXPECT_GT(after_left, 0);
    EXPECT_NEAR(strip().x, character_spacing * after_left, 1);
    drag(400, 560);  // a little to the right
    settle();
    EXPECT_LT(centred(), after_left);
    EXPECT_NEAR(strip().x, character_spacing * centred(), 1);
    // Past either end it is pulled back.
    drag(200, 800, 4);
    settle();
    EXPECT_EQ(centred(), 0);
    EXPECT_NEAR(strip().x, 0, 1);
}

TEST_F(FingerShopTest, APurchaseWritesTheCharacterAndThePurseTogetherAndTheSelectionComesBack) {
    steps(60);
    drag(600, 440);  // one character on
    settle();
    ASSERT_EQ(centred(), 1);
    EXPECT_EQ(button().frame_index(), 0);
    tap(button().position());
    steps(2);
    IniStore fresh(save_directory());
    EXPECT_TRUE(owned(fresh, 1));
    EXPECT_EQ(read_purse(fresh).coins, default_purse - scr_array_static()[1]);
    EXPECT_FALSE(world().saves().dirty(save_file));  // both reached the disk in the one write
    EXPECT_EQ(button().frame_index(), 2);
    tap(button().position());
    steps(2);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_EQ(finger(world()).player_selected, 1);
    EXPECT_EQ(the<obj_giant_ball_finger>().frame_index(), 1);
    enter(shop_room_name);
    steps(5);
    EXPECT_EQ(centred(), 1);
}

TEST_F(FingerShopTest, TooFewCoinsBuyNothingAndTheButtonHoldsTheStrip) {
    world().saves().write_real(save_file, "Conf", "coins", 150);
    reopen(2);
    steps(60);
    drag(600, 440);
    settle();
    ASSERT_EQ(centred(), 1);
    // On to a character of 200 or more, with 150 coins.
    while (scr_array_static()[std::size_t(centred())] <= 150) {
        drag(600, 440);
        settle();
    }
    EXPECT_EQ(button().frame_index(), 1);
    tap(button().position());
    steps(2);
    EXPECT_FALSE(owned(world().saves(), centred()));
    EXPECT_EQ(finger(world()).coins, 150);
    // Dragging while the button is held moves nothing.
    const double x = strip().x;
    steps(1, {touch_down(button().position())});
    steps(1, {touch_move(button().position() + Vec2{-200, 0})});
    EXPECT_EQ(strip().x, x);
}

TEST_F(FingerShopTest, TheBackKeyLeavesWhereverThePointerLastWasAndTheTopBarActs) {
    steps(30);
    tap({300, 60});  // the pointer rests in the top bar
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
    enter(shop_room_name);
    steps(30);
    tap({832, 50});
    EXPECT_TRUE(world().exists<obj_quitar_panel>());
    steps(20);
    tap({450 + 130, 850});  // no: the dialog closes
    steps(1);
    EXPECT_FALSE(world().exists<obj_quitar_panel>());
    tap({60, 50});
    steps(1);
    EXPECT_EQ(world().room_name(), room_name);
}

TEST_F(FingerShopTest, ThePursesDigitsSitInsideTheirPlate) {
    // The plate in the top bar's picture, inside its outline, on the canvas. The digits' boxes hold their
    // glyphs' edges; at a coin's width from the plate's ends they clear the buttons beside it.
    constexpr Rect plate{363, 34, 537, 91};
    for (const double coins : {0.0, 1000.0, 99999.0}) {
        world().saves().write_real(save_file, "Conf", "coins", coins);
        reopen(3);
        steps(30);
        double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
        for (const Batch& b : world().draw_list().batches) {
            if (b.font != &shell::fnt_marcadore_best()) continue;
            for (const Vertex& v : b.vertices) {
                if (v.y > 200) continue;  // the title below the bar
                top = std::min<double>(top, v.y), bottom = std::max<double>(bottom, v.y);
                left = std::min<double>(left, v.x), right = std::max<double>(right, v.x);
            }
        }
        ASSERT_LT(top, bottom) << coins;
        EXPECT_GE(top, plate.top) << coins;
        EXPECT_LE(bottom, plate.bottom) << coins;
        EXPECT_GE(left, plate.left) << coins;
        EXPECT_LE(right, plate.right) << coins;
    }
}

// ---- Whole rounds ----------------------------------------------------------------------------------

TEST_F(FingerBallTest, TheBotBalancesTheBallForAHundredPointsAndBanksACoinOnMostSeeds) {
    // A hundred points take a thousand steps and more of keeping the ball up; a paddle held still mostly
    // loses it after a dozen.
    double purse = 0;
    const int reached =
        trial({.make_bot = make_bot,
               .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
               .limit = 60 * 90,
               .mark = [&](int) { return score() >= 100 && finger(world()).coins > purse; },
               .start =
                   [&](std::uint64_t seed) {
                       reopen(seed);
                       purse = finger(world()).coins;
                   },
               .tell = [&] { return std::to_string(finger(world()).coins - purse) + " coins banked"; }});
    // Measured: all 12 seeds reach the mark.
    EXPECT_GE(reached, 10);
}

TEST_F(FingerBallTest, WithNoInputAfterTheFirstPressTheBallIsLostAndTheScoreStops) {
    // Pressed under the ball, beside it, far off or high up, then held still or let go: the crest of a
    // paddle that does not move never holds the ball, and the trampoline's bounces run out.
    struct Press {
        Vec2 at;
        bool held;
    };
    std::vector<Press> presses;
    for (const Vec2 at :
         {Vec2{450, 1200}, {481, 1200}, {420, 1250}, {300, 1200}, {700, 1100}, {450, 800}, {20, 30}})
        for (const bool held : {true, false}) presses.push_back({at, held});
    constexpr int limit = 20 * 60;  // steps: twenty seconds
    for (const std::uint64_t seed : {1, 2, 3}) {
        for (const Press& p : presses) {
            reopen(seed);
            start(p.at);
            if (!p.held) steps(1, {touch_up(p.at)});
            int n = 0;
            while (!panel_up() && n < limit) steps(1), ++n;
            const std::string where = "seed " + std::to_string(seed) + ", press at " +
                                      std::to_string(p.at.x) + ", " + std::to_string(p.at.y) +
                                      (p.held ? ", held" : ", let go");
            EXPECT_TRUE(panel_up()) << where << ": " << score() << " points after " << n << " steps";
            const double at_the_end = score();
            steps(600);
            EXPECT_EQ(score(), at_the_end) << where;
        }
    }
}

TEST_F(FingerBallTest, ABallThatComesToAHaltAHairOffTheCrestOfAStillPaddleStillRollsOff) {
    // Off the crest by a fraction of a px the slope under the ball is so slight that it hardly moves for a
    // second: it must roll on all the same, and not settle there for ever, paying every step.
    for (const double off : {0.3, -0.3, 0.05}) {
        reopen(1);
        start({450 + paddle_left_of_hand, 1200});
        steps(1, {touch_up({450 + paddle_left_of_hand, 1200})});
        const obj_hold_ball& paddle = the<obj_hold_ball>();
        ball().set_position({paddle.x + off, paddle.y - paddle_reach - ball_radius});
        ball().body.set_velocity({});
        ball().body.set_angular_velocity(0);
        int n = 0;
        while (!panel_up() && n < 20 * 60) steps(1), ++n;
        EXPECT_TRUE(panel_up()) << off << " px off: " << score() << " points after " << n << " steps";
    }
}

TEST_F(FingerBallTest, PoorPlayLosesThroughThePanelItsRestartAndBack) {
    start({100, 1200});
    steps(1, {touch_up({100, 1200})});
    for (int i = 0; i < 3000 && !panel_up(); ++i) steps(1);
    ASSERT_TRUE(panel_up());
    EXPECT_FALSE(world().exists<obj_hold_ball>());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_TRUE(finger(world()).desaparecer);
    start({100, 1200});
    steps(1, {touch_up({100, 1200})});
    for (int i = 0; i < 3000 && !panel_up(); ++i) steps(1);
    ASSERT_TRUE(panel_up());
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);  // ignored with the panel up
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), "rSelect");
}

TEST_F(FingerBallTest, RandomTouchesFindNoCrash) {
    monkey(5000, 4);
    enter(shop_room_name);
    monkey(3000, 5);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::finger_ball
