// The police car chase: the car model and its numbers, the driver AI and its planner, the round from the
// title to the panel, the power-ups and the damage, the mended faults, the bot and a monkey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "assets/police_chase.h"
#include "assets/shell_round.h"
#include "games/vehicles/police_chase/car_model.h"
#include "games/vehicles/police_chase/objects.h"
#include "games/vehicles/police_chase/police_chase.h"
#include "games/vehicles/police_chase/rules.h"
#include "runtime/collision.h"
#include "runtime/draw.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::police_chase {
namespace {

constexpr Vec2 left_half{200, 1200};  // screen px
constexpr Vec2 right_half{700, 1200};
constexpr Vec2 end_button{840, 50};
constexpr Vec2 restart_button{725, 50};

TEST(CarModel, FullLockComesInSixUpdatesAndTheDriveAndTorqueFollowTheCommand) {
    std::vector<double> lock;
    double a = 0;
    for (int i = 0; i < 7; ++i)
        lock.push_back(a = next_wheel_angle(player_traits, a, 2 * 40));  // key and touch
    EXPECT_EQ(lock, (std::vector<double>{7, 14, 21, 28, 35, 40, 40}));
    int back = 0;
    while (a != 0) a = next_wheel_angle(player_traits, a, 0), ++back;
    EXPECT_EQ(back, 6);

    struct Case {
        const char* what;
        Drive acc;
        double speed;
        bool forward;
        double force;
    };
    const Case cases[] = {
        {"drive", Drive::forward, 10, true, -150}, {"past the top speed", Drive::forward, 19.5, true, 0},
        {"brake", Drive::reverse, 10, true, 16},   {"reverse", Drive::reverse, 3, false, 150},
        {"coast", Drive::coast, 3, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drive_force(player_traits, c.acc, c.speed, c.forward), c.force) << c.what;
    EXPECT_EQ(drive_force(police_traits, Drive::reverse, 5, false), 0);  // police reverse only up to 4

    EXPECT_DOUBLE_EQ(steering_torque(player_traits, Drive::forward, 80, 19, true), 6);
    EXPECT_DOUBLE_EQ(steering_torque(player_traits, Drive::forward, 40, 19, true), 6);  // beyond 1: the same
    EXPECT_DOUBLE_EQ(steering_torque(player_traits, Drive::forward, -40, 4.75, true), -3);
    EXPECT_DOUBLE_EQ(steering_torque(player_traits, Drive::reverse, 40, 19, true), -8);
    EXPECT_DOUBLE_EQ(steering_torque(police_traits, Drive::forward, 10, 30, true), 50);
}

TEST(PowerBar, OneTimerDrainsAFullBarIn667StepsAndRefillsItIn143) {
    double bar = 1;
    int drained = 0;
    while (bar > 0) bar = power_bar_step(bar, true, 1), ++drained;
    EXPECT_EQ(drained, 667);
    int filled = 0;
    while (bar < 1) bar = power_bar_step(bar, false, 1), ++filled;
    EXPECT_EQ(filled, 143);
    EXPECT_DOUBLE_EQ(power_bar_step(0.5, true, 2), 0.5 - 2 * bar_drain);
}

class PoliceChaseTest : public ::testing::Test, public shell::GameHarness {
protected:
    PoliceChaseTest() : GameHarness({add_rooms, tile, room_name}) {}

    o_b2d_car* car() { return world().first<o_b2d_car>(); }
    o_main& main() { return the<o_main>(); }
    /// The first release: the round starts.
    void begin() { tap(right_half); }
    /// A police car at a place, facing a heading, standing still.
    o_b2d_car_ai& police_at(Vec2 at, double heading = 90) {
        o_b2d_car_ai& p = world().create<o_b2d_car_ai>(at);
        place(p, at, heading);
        return p;
    }
    static void place(FourWheelCar& c, Vec2 at, double heading) {
        c.body.set_position(at);
        c.body.set_rotation(90 - heading);
        c.body.set_velocity({});
        for (const auto& w : c.wheels)
            if (w) w->body.set_position(at), w->body.set_velocity({});
    }
    /// Steps with every police car taken away first, so that nothing rams the player's car.
    void calm(int n) {
        for (int i = 0; i < n; ++i) {
            world().destroy_all<o_b2d_car_ai>();
            world().step();
        }
    }
    /// Takes the spawners' police and power-ups away, for a scene of the test's own.
    void quiet() {
        world().destroy_all<o_b2d_car_ai>();
        world().destroy_all<obj_power_parent_car>();
    }
};

TEST_F(PoliceChaseTest, KillingSidewaysSpeedDampsAboveEightFlipsBelowAndGrowsBelowFour) {
    o_b2d_car& c = the<o_b2d_car>();
    struct Case {
        double forward, sideways;  // px per step along the nose and along the body's x axis
        double after;              // the sideways speed left
    };
    const Case cases[] = {
        {16, 0, 0},                             // no slide, nothing taken
        {std::sqrt(16.0 * 16 - 4), 2, 1},       // speed 16: half taken
        {std::sqrt(36.0 - 1), 1, 1 - 8.0 / 6},  // speed 6: flipped, smaller
        {std::sqrt(9.0 - 1), 1, 1 - 8.0 / 3},   // speed 3: flipped and grown
        {0, 0.5, 0.5 - 8 * 0.5},                // at most 1: eight times removed
    };
    for (const Case& k : cases) {
        c.body.set_rotation(30);
        const Vec2 nose = lengthdir(1, 60), side = lengthdir(1, -30);
        c.body.set_velocity(nose * k.forward + side * k.sideways);
        kill_sideway_speed(c.body, 8);
        EXPECT_NEAR(c.body.velocity().dot(side), k.after, 1e-4) << k.sideways;
        EXPECT_NEAR(c.body.velocity().dot(nose), k.forward, 1e-4);
    }
}

TEST_F(PoliceChaseTest, TheCarDrivesFromTheFirstStepAndATouchedHalfSteersIt) {
    steps(10);
    ASSERT_TRUE(car());
    EXPECT_GT(car()->car_speed(), 3);
    EXPECT_NEAR(car()->heading(), 90, 1);
    EXPECT_EQ(car()->wheels.size(), 4u);
    const double before = car()->heading();
    steps(20, {touch_down(left_half)});
    EXPECT_GT(angle_difference(car()->heading(), before), 20);  // turned left
    EXPECT_TRUE(main().to_start);
    EXPECT_FALSE(main().zoom);
    steps(10, {touch_move(right_half)});
    EXPECT_EQ(car()->steer_dir, 1);
    EXPECT_NEAR(car()->wheel_angle(), 40, 1e-6);
    steps(10, {key_down(Key::right)});
    EXPECT_EQ(car()->steer_dir, 2);  // the key and the touch add up; the lock holds
    EXPECT_NEAR(car()->wheel_angle(), 40, 1e-6);
    EXPECT_FALSE(world().exists<o_b2d_car_ai>());  // nothing comes before the first release
    steps(10, {key_up(Key::right), touch_up(right_half)});
    EXPECT_NEAR(car()->wheel_angle(), 0, 1e-6);
    EXPECT_TRUE(main().zoom);
}

TEST_F(PoliceChaseTest, TheFirstReleaseStartsTheClockThePowerUpsThePoliceAndTheZoom) {
    steps(5);
    begin();
    EXPECT_TRUE(main().menu_oculto);
    steps(6);
    EXPECT_EQ(world().count<obj_power_parent_car>(), 1);
    EXPECT_EQ(world().count<o_indicador>(), 1);
    EXPECT_EQ(score(), 1);
    steps(60 - 6 - 1);
    EXPECT_FALSE(world().exists<o_b2d_car_ai>());
    steps(1);
    EXPECT_EQ(world().count<o_b2d_car_ai>(), 1);
    const o_b2d_car_ai& p = the<o_b2d_car_ai>();
    EXPECT_LE(std::abs(p.x - car()->x), spawn_reach.x + 40 * 20);
    steps(65);
    EXPECT_EQ(world().count<o_b2d_car_ai>() + 0, 2);
    EXPECT_GT(world().view().size.x, 900);  // the zoom has begun
    steps(200);
    EXPECT_EQ(world().view().size.x, 1800);
    EXPECT_NEAR(world().view().centre().x, car()->x, 30);  // following the car, not held by the room
    EXPECT_GE(score(), 4);  // the clock at once, then every 90 steps; police that crash add more
    EXPECT_TRUE(drew(shell::score_text(score())));
}

TEST_F(PoliceChaseTest, APoliceCarThatRamsCostsALifeAndTheThirdEndsTheRound) {
    begin();
    steps(2);
    quiet();
    for (int life = 1; life <= 3; ++life) {
        const double before = score();
        ASSERT_TRUE(car());
        police_at(car()->position() + Vec2{0, -150}, 270);
        sounds();
        steps(10);
        EXPECT_FALSE(world().exists<o_b2d_car_ai>()) << life;
        EXPECT_GE(world().count<obj_explosion_car_physic>(), 0);
        EXPECT_TRUE(shell::contains(sounds(), "snd_explocion_car"));
        if (life < 3) {
            EXPECT_EQ(main().num_vidas, 3 - life);
            EXPECT_EQ(car()->frame_speed, 0.3);
            EXPECT_LE(score() - before, 1);  // the clock only
        }
        quiet();
    }
    steps(2);
    EXPECT_FALSE(car());
    ASSERT_TRUE(world().exists<shell::obj_ctr_botones>());
    EXPECT_TRUE(shell::shell(world()).game_over);
    EXPECT_EQ(world().view().size, view_size);
    steps(20);
    ASSERT_TRUE(panel_up());
    const shell::obj_botone_menu& b = the<shell::obj_botone_menu>();
    EXPECT_NEAR(b.y, world().view().centre().y + 373, 1);  // the view was at the panel before the buttons
    EXPECT_FALSE(world().exists<o_main>());
    EXPECT_TRUE(drew(shell::score_text(score())));
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), room_name);
}

TEST_F(PoliceChaseTest, TheEndButtonEndsTheRoundAndAPoliceSpawnCannotSwallowIt) {
    begin();
    steps(30);
    // The press and a police car made in the same step: only the player's car clears the request.
    world().step({touch_down(end_button)});
    world().create<o_b2d_car_ai>(Vec2{100, 100});
    EXPECT_TRUE(chase(world()).murio_carro);
    steps(2, {touch_up(end_button)});
    EXPECT_FALSE(car());
    EXPECT_TRUE(world().exists<shell::obj_ctr_botones>());
}

TEST_F(PoliceChaseTest, PoliceThatCrashAfterTheEndStillScoreAndTheDisplayIsSilent) {
    begin();
    steps(2);
    quiet();
    tap(end_button);
    steps(1);
    ASSERT_FALSE(car());
    ASSERT_FALSE(panel_up());
    // Two police cars meet before the panel's buttons come: both count.
    const double before = score();
    const Vec2 at = world().view().centre() + Vec2{0, 400};
    const Ref<o_b2d_car_ai> a(police_at(at, 0));
    const Ref<o_b2d_car_ai> b(police_at(at + Vec2{56, 0}, 180));
    a->body.set_velocity({4, 0});
    b->body.set_velocity({-4, 0});
    steps(6);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(score() - before, 2);
    steps(20);
    ASSERT_TRUE(panel_up());
    // Every frame of the display stops all sounds, a button's click and a siren started in it too.
    const shell::obj_botone_menu& button = the<shell::obj_botone_menu>();
    const Vec2 on_screen = button.position() - world().view().position;
    world().audio().play(assets::police_chase::snd_sirena_policia_1, true);
    steps(1, {touch_down(on_screen)});
    EXPECT_TRUE(shell::contains(sounds(), "snd_click_snake_circle"));
    EXPECT_FALSE(world().audio().is_playing(assets::shell_round::snd_click_snake_circle));
    EXPECT_FALSE(world().audio().is_playing(assets::police_chase::snd_sirena_policia_1));
}

TEST_F(PoliceChaseTest, TheEndButtonAfterTheAdFreeTimeRanOutGoesToTheTimeUpRoom) {
    shell::shell(world()).reloj_activo = shell::AdFree::ran_out;
    steps(5);
    tap(end_button);
    steps(2);
    EXPECT_EQ(world().room_name(), shell::room_names::time_up);
}

TEST_F(PoliceChaseTest, TheRestartButtonKeepsTheScoreAndTheBackKeyLeaves) {
    begin();
    shell::shell(world()).score() = 7;
    steps(3);
    const InstanceId before = main().id();
    const double kept = score();
    ASSERT_GE(kept, 7);
    steps(1, {touch_down(restart_button)});
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_NE(main().id(), before);
    EXPECT_FALSE(main().zoom);
    EXPECT_EQ(car()->position(), room_size / 2);
    EXPECT_EQ(score(), kept);
    steps(1, {key_down(Key::backspace)});
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
    EXPECT_EQ(score(), 0);
}

TEST_F(PoliceChaseTest, TwoPoliceCarsThatTouchAreBothDestroyedWithinTwoStepsForTwoPoints) {
    begin();
    steps(2);
    quiet();
    const Vec2 far = car()->position() + Vec2{1200, 0};
    const Ref<o_b2d_car_ai> a(police_at(far, 0));
    const Ref<o_b2d_car_ai> b(police_at(far + Vec2{56, 0}, 180));
    a->body.set_velocity({4, 0});
    b->body.set_velocity({-4, 0});
    const double before = score();
    int n = 0;
    while ((a || b) && n < 20) world().step(), ++n;
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_LE(n, 4);
    EXPECT_EQ(score() - before, 2);
    EXPECT_GE(world().count<obj_coin_sube_new>(), 2);
}

TEST_F(PoliceChaseTest, TheShieldWearsDownPoliceBeforeTheyReachTheCar) {
    begin();
    steps(2);
    quiet();
    world().create<obj_shield>(car()->position());
    steps(1);
    ASSERT_TRUE(main().stop);
    ASSERT_EQ(world().count<obj_proteccion>(), 1);
    const double before = score();
    // Police at their top speed, straight at the car.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(car());
        const Vec2 c = car()->position();
        const Ref<o_b2d_car_ai> p(police_at(c + Vec2{0, -400}, 270));
        for (int k = 0; k < 20 && p; ++k) {
            const o_b2d_car* target = car();
            if (!target) break;
            p->body.set_velocity(lengthdir(30, point_direction(p->position(), target->position())));
            world().step();
        }
        EXPECT_FALSE(p);
    }
    EXPECT_EQ(main().num_vidas, 3);
    EXPECT_EQ(score() - before, 3);
    EXPECT_GE(world().count<obj_coin_sube_new>(), 1);
}

TEST_F(PoliceChaseTest, PowerUpsThatPoliceCollectWorkForThePlayerOrForEveryone) {
    begin();
    steps(2);
    quiet();
    const Vec2 far = car()->position() + Vec2{1500, 0};
    // The shield goes round the player's car whoever collects it.
    const Ref<o_b2d_car_ai> police(police_at(far));
    o_b2d_car_ai& p = *police.get();
    world().create<obj_shield>(far);
    steps(2);
    ASSERT_EQ(world().count<obj_proteccion>(), 1);
    EXPECT_NEAR(point_distance(the<obj_proteccion>().position(), car()->position()), 0, 40);
    // The gun fires from the player's car only.
    world().create<obj_mira_tiros>(p.position());
    steps(2);
    EXPECT_TRUE(p.disparos);
    EXPECT_FALSE(world().exists<obj_bullet_car>());
    // Bombs: every car lays them, and a police car is worn down by its own.
    world().create<obj_power_bombs>(p.position());
    steps(1);
    EXPECT_TRUE(car()->laying_bombs());
    EXPECT_TRUE(p.laying_bombs());
    EXPECT_EQ(world().count<obj_destruccion_global>(), 3);
    const double before = score();
    for (int i = 0; i < 60 && police; ++i) world().step();
    EXPECT_FALSE(police);
    EXPECT_EQ(score() - before, 1);
    EXPECT_TRUE(world().exists<obj_bombitas>());
}

TEST_F(PoliceChaseTest, ThePowerBarEndsEveryEffectAtOnceAndTwoTimersDrainTwiceAsFast) {
    begin();
    steps(2);
    quiet();
    world().create<obj_mira_tiros>(car()->position());
    steps(1);
    ASSERT_TRUE(car()->disparos);
    steps(3);
    EXPECT_GE(world().count<obj_bullet_car>(), 3);
    const double one = chase(world()).estirar_banda;
    world().create<obj_power_bombs>(car()->position());
    steps(1);
    steps(10);
    const double two = chase(world()).estirar_banda;
    EXPECT_NEAR(one - two, 11 * 2 * bar_drain + bar_drain, 0.004);
    for (int i = 0; i < 400 && main().stop; ++i) calm(1);
    EXPECT_FALSE(main().stop);
    ASSERT_TRUE(car());
    EXPECT_FALSE(car()->disparos);
    EXPECT_FALSE(car()->laying_bombs());
    calm(72);
    EXPECT_NEAR(chase(world()).estirar_banda, 1, 1e-9);  // 2 x 0.007 a step refills in 72 steps
}

TEST_F(PoliceChaseTest, BulletsDestroyPoliceCarsForNoPoint) {
    begin();
    steps(2);
    quiet();
    car()->disparos = true;
    const Ref<o_b2d_car_ai> p(police_at(car()->position() + lengthdir(300, car()->heading()), 0));
    const double before = score();
    for (int i = 0; i < 30 && p; ++i) world().step();
    EXPECT_FALSE(p);
    EXPECT_EQ(score(), before);
    EXPECT_GE(world().count<shell::obj_explosion_reverse>(), 1);
}

TEST_F(PoliceChaseTest, NoNewPowerUpWhileFiveLieAbout) {
    begin();
    steps(2);
    quiet();
    for (int i = 0; i < 5; ++i) world().create<obj_shield>(Vec2{100.0 + 10 * i, 100});
    calm(700);
    EXPECT_EQ(world().count<obj_power_parent_car>(), 5);
    world().destroy_all<obj_power_parent_car>();
    for (int i = 0; i < 620 && !world().exists<obj_power_parent_car>(); ++i) {
        world().destroy_all<o_b2d_car_ai>();
        world().step();
    }
    EXPECT_TRUE(world().exists<obj_power_parent_car>());  // the next try, 610 steps on
}

TEST(PowerArrow, ItsMarkerStandsAtTheEdgeTheOutOfSightPowerUpLiesBeyond) {
    const Rect v{1000, 2000, 1900, 3600};
    struct Case {
        Vec2 power;
        std::optional<Vec2> at;
    };
    const Case cases[] = {
        {{2000, 3700}, Vec2{1700, 3400}},  // right and below
        {{900, 1900}, Vec2{1200, 2300}},   // left and above
        {{2000, 1900}, Vec2{1700, 2300}},  // right and above
        {{900, 3700}, Vec2{1200, 3400}},   // left and below
        {{2000, 2500}, Vec2{1700, 2500}},  // right
        {{1500, 3700}, Vec2{1500, 3400}},  // below
        {{900, 2500}, Vec2{1200, 2500}},   // left
        {{1500, 1900}, Vec2{1500, 2300}},  // above
        {{1500, 2500}, std::nullopt},      // in sight
    };
    for (const Case& c : cases) EXPECT_EQ(marker_place(v, c.power), c.at) << c.power.x << "," << c.power.y;
}

TEST_F(PoliceChaseTest, OnceThePlayersCarIsGoneNothingSpawnsAndTheBubbleAndArrowsStay) {
    begin();
    steps(10);
    world().create<obj_shield>(car()->position());
    steps(1);
    obj_power_parent_car& power = world().create<obj_mira_tiros>(car()->position() + Vec2{3000, 0});
    const Ref<o_indicador> arrow(world().create<o_indicador>(car()->position()));
    arrow->objetivo = Ref<obj_power_parent_car>(power);
    steps(1);
    world().destroy_all<o_b2d_car>();
    world().destroy_all<o_b2d_car_ai>();
    const Vec2 bubble_at = the<obj_proteccion>().position(), arrow_at = arrow->position();
    const int powers = world().count<obj_power_parent_car>();
    steps(50);
    ASSERT_TRUE(world().exists<obj_proteccion>());
    EXPECT_EQ(the<obj_proteccion>().position(), bubble_at);
    steps(650);
    EXPECT_FALSE(world().exists<o_b2d_car_ai>());
    EXPECT_EQ(world().count<obj_power_parent_car>(), powers);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->position(), arrow_at);
    EXPECT_FALSE(world().exists<obj_proteccion>());  // the power bar ran out
}

TEST_F(PoliceChaseTest, DebrisAndCoinsThatLeaveGoAway) {
    begin();
    steps(2);
    const Rect v = world().view().rect();
    world().create<obj_explosion_car_physic>(Vec2{v.right + 300, v.top});
    world().create<obj_coin_sube_new>(car()->position());
    steps(2);
    EXPECT_FALSE(world().exists<obj_explosion_car_physic>());
    steps(60);
    EXPECT_FALSE(world().exists<obj_coin_sube_new>());
}

// ---- The driver AI -------------------------------------------------------------------------------------

TEST_F(PoliceChaseTest, APoliceCarAloneKeepsItsLastCommands) {
    steps(2);
    world().destroy_all<o_b2d_car>();
    o_b2d_car_ai& p = police_at({1000, 1000});
    p.acc = Drive::reverse;
    p.steer_dir = 12;
    p.car_ai_update();
    EXPECT_EQ(p.acc, Drive::reverse);
    EXPECT_EQ(p.steer_dir, 12);
}

TEST_F(PoliceChaseTest, TheDriverBacksOffWhenBlockedAtTheNoseAndCoastsThroughTurns) {
    steps(2);
    o_b2d_car_ai& p = police_at({1000, 1000}, 90);
    // Blocked at the nose while standing: reverse, steering mirrored.
    p.ai_col = true;
    p.ai_col_at = {0, -55};
    p.car_ai_move(0, 20, 100);
    EXPECT_EQ(p.acc, Drive::reverse);
    EXPECT_EQ(p.steer_dir, -20);
    EXPECT_FALSE(p.ai_col);
    // Still reversing until the nose is within 3 degrees.
    p.car_ai_move(0, 10, 100);
    EXPECT_EQ(p.acc, Drive::reverse);
    p.car_ai_move(0, 2, 100);
    EXPECT_EQ(p.acc, Drive::forward);
    // A touch on the left rear does not send it back.
    place(p, {1000, 1000}, 90);
    p.ai_col = true;
    p.ai_col_at = {-24, 50};
    p.car_ai_move(0, 20, 100);
    EXPECT_NE(p.acc, Drive::reverse);
    // Off its aim by more than 3 degrees at speed: no drive until it turns or slows.
    place(p, {1000, 1000}, 90);
    p.body.set_velocity({0, -10});
    p.acc = Drive::forward;
    p.car_ai_move(0, 30, 100);
    EXPECT_EQ(p.acc, Drive::coast);
    // Within 3 degrees the nose is put onto the aim and the spin stops.
    p.body.set_angular_velocity(90);
    const double before = p.rotation();
    p.car_ai_move(0, 2, 100);
    EXPECT_NEAR(p.rotation(), before + 2, 1e-4);
    EXPECT_EQ(p.body.angular_velocity(), 0);
}

TEST_F(PoliceChaseTest, APoliceCarKeepsItsTargetWhileItExists) {
    steps(2);
    o_b2d_car_ai& p = police_at(car()->position() + Vec2{0, 600});
    p.car_ai_update();
    ASSERT_EQ(p.ai_target.get(), car());
    o_b2d_car_ai& nearer = police_at(p.position() + Vec2{100, 0});
    p.car_ai_update();
    EXPECT_EQ(p.ai_target.get(), car());
    world().destroy_all<o_b2d_car>();
    p.car_ai_update();
    EXPECT_EQ(p.ai_target.get(), &nearer);
}

TEST_F(PoliceChaseTest, ThePlannerTakesAPoliceCarRoundABlock) {
    steps(2);
    quiet();
    // The first block of the grid, with the car on one side of it and its target on the other.
    const o_b2d_solid* block = nullptr;
    world().each<o_b2d_solid>([&](const o_b2d_solid& s) {
        if (!block && s.kind() == o_b2d_solid::Kind::block) block = &s;
    });
    ASSERT_TRUE(block);
    const Vec2 b = block->position();
    car()->body.set_position(b + Vec2{0, -400});
    car()->body.set_velocity({});
    const Ref<o_b2d_car_ai> police(police_at(b + Vec2{0, 400}, 90));
    o_b2d_car_ai& p = *police.get();
    const std::vector<Vec2>& path = p.car_ai_get_path(b + Vec2{0, -400});
    ASSERT_GT(path.size(), 10u);
    EXPECT_EQ(path.front(), p.position());
    EXPECT_LT(point_distance(path.back(), b + Vec2{0, -400}), 40);
    const Rect box = block->bbox();
    for (const Vec2 q : path) EXPECT_FALSE(box.contains(q)) << q.x << "," << q.y;
    // The border blocks no line of sight: it has no box, only its edges in the physics world.
    EXPECT_FALSE(
        on_line<o_b2d_solid>(world(), {100, 100}, {100, room_size.y - 100}, {.how = Precision::box}));
    // And it drives round: its target stays still while it comes.
    double nearest = 1e9;
    for (int i = 0; i < 240 && police && car(); ++i) {
        car()->body.set_position(b + Vec2{0, -400});
        car()->body.set_velocity({});
        world().step();
        if (police) nearest = std::min(nearest, point_distance(police->position(), b + Vec2{0, -400}));
    }
    EXPECT_LT(nearest, 120);
}

// ---- Play ----------------------------------------------------------------------------------------------

TEST_F(PoliceChaseTest, TheBotStaysTwentySecondsAliveAndTakesAPowerUpOnMostSeeds) {
    // A power-up is taken when one that stood near the car is gone.
    int pickups = 0;
    std::vector<Vec2> powers;
    const int reached = trial({.make_bot = make_bot,
                               .seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                               .limit = 60 * 25,
                               .mark =
                                   [&](int alive) {
                                       if (car()) {
                                           std::vector<Vec2> now;
                                           world().each<obj_power_parent_car>(
                                               [&](obj_power_parent_car& p) { now.push_back(p.position()); });
                                           for (const Vec2 q : powers) {
                                               const bool still =
                                                   std::find(now.begin(), now.end(), q) != now.end();
                                               if (!still && point_distance(q, car()->position()) < 200)
                                                   ++pickups;
                                           }
                                           powers = now;
                                       }
                                       return alive >= 60 * 20 && pickups >= 1;
                                   },
                               .over = [this] { return !car(); },
                               .start =
                                   [&](std::uint64_t seed) {
                                       reopen(seed);
                                       pickups = 0;
                                       powers.clear();
                                   },
                               .tell = [&] { return std::to_string(pickups) + " power-ups"; }});
    EXPECT_GE(reached, 8);
}

TEST_F(PoliceChaseTest, CirclingOnOneSpotIsRammedToThePanelWhichRestartsAndLeaves) {
    begin();
    steps(1, {touch_down(left_half)});
    for (int i = 0; i < 60 * 60 && !panel_up(); ++i) world().step();
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), room_name);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(main().num_vidas, 3);
    begin();
    steps(1, {touch_down(left_half)});
    for (int i = 0; i < 60 * 60 && !panel_up(); ++i) world().step();
    ASSERT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::back);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(PoliceChaseTest, ThePlacedObjectsRunAndGo) {
    const Ref<Instance> smoke(place_smoke_car(world(), {3200, 3200}));
    place_draw_script(world(), {0, 0});
    steps(31);
    EXPECT_FALSE(smoke);
    EXPECT_TRUE(drew("124"));  // the band's sweep after 31 frames
}

TEST_F(PoliceChaseTest, ThroughTheBotsRunEveryWheelStaysOnItsCar) {
    // The player's car and every police car, through crashes, pushes, power-ups and the end of the round: a
    // wheel stays at its place in the car's frame, turned with the body. A hard knock on a kerb or a block
    // stops the body within an update and leaves the wheels a step behind, under the car's picture; the
    // joints have them back at once. Meanwhile each wheel is drawn at its place, so that no picture of a
    // wheel ever leaves its car.
    double worst = 0, worst_drawn = 0;
    int longest_off = 0, wheels_seen = 0;
    for (const std::uint64_t seed : {1, 2, 3}) {
        reopen(seed);
        const auto bot = make_bot(world(), seed);
        std::map<const o_b2d_wheel*, int> off_for;  // steps each wheel has stood off its place
        for (int i = 0; i < 60 * 40 && !panel_up(); ++i) {
            world().step(bot->act(world()));
            world().each<o_b2d_car>([&](o_b2d_car& c) {
                for (std::size_t k = 0; k < c.wheels.size(); ++k) {
                    o_b2d_wheel* w = c.wheels[k].get();
                    if (!w) continue;
                    const Vec2 place = c.position() + rotated(wheel_places[k].offset, -c.rotation());
                    const double d = point_distance(w->position(), place);
                    worst = std::max(worst, d);
                    DrawList list;
                    Draw pen(list);
                    w->on_draw(pen);  // the wheel's picture is centred on where it is drawn
                    Vec2 sum;
                    int corners = 0;
                    for (const Batch& b : list.batches)
                        for (const Vertex& v : b.vertices) sum = sum + v.position(), ++corners;
                    ASSERT_GT(corners, 0);
                    worst_drawn = std::max(worst_drawn, point_distance(sum / corners, place));
                    int& off = off_for[w];
                    off = d > 4 ? off + 1 : 0;
                    longest_off = std::max(longest_off, off);
                    ++wheels_seen;
                }
            });
        }
    }
    EXPECT_GT(wheels_seen, 15000);
    EXPECT_LT(worst, 40);       // px: the car's body is 104 long
    EXPECT_LE(longest_off, 6);  // steps
    EXPECT_LT(worst_drawn, 0.5);
}

TEST_F(PoliceChaseTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(3000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::police_chase
