// Cowboy duel: the spring, the texts, the regions and the computer's delay as rules; the scrambled settings
// with their checked values; the menu; a round's start, its countdown and FIRE sign, false starts, the
// computer, the bullet, both-missed rounds, the two-player match and the run against the computer through
// the panel; the bot and a monkey.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "games/blocks/cowboy_duel/cowboy_duel.h"
#include "games/blocks/cowboy_duel/objects.h"
#include "games/blocks/cowboy_duel/rules.h"
#include "shell/round/panel.h"
#include "shell/startup/saves.h"
#include "shell/state.h"
#include "shell/testing/game_harness.h"
#include "shell/testing/phone.h"

namespace vexo::games::cowboy_duel {
namespace {

using shell::contains;

TEST(CowboyDuelRules, ThePanelSpringOpensOvershootsAndSettles) {
    EXPECT_NEAR(jfx_spring(0, 0.1, 8), 0.5, 1e-12);
    EXPECT_NEAR(jfx_spring(0.02, 0.1, 8), 0.27, 0.02);  // the first step
    EXPECT_NEAR(jfx_spring(0.06, 0.1, 8), 1.5, 0.05);   // the third
    EXPECT_NEAR(jfx_spring(1, 0.1, 8), 1, 1e-3);
    EXPECT_NEAR(-jfx_spring(1, 0.2, 8), -1, 1e-3);  // the logo rests tilted 1 degree clockwise
}

TEST(CowboyDuelRules, TheSpeedBannerShowsTheTauntOrTheCounterLessOneHundredth) {
    EXPECT_EQ(speed_text(true, false, 0, 4), "LOOSER");
    EXPECT_EQ(speed_text(false, true, 0, 2), "APUNTALE BIEN");
    EXPECT_EQ(speed_text(true, false, 0.24, 0), "SPEED 0.23");
    EXPECT_EQ(speed_text(false, false, 0.5, 0), "ENEMY SPEED. 0.49");
    EXPECT_EQ(speed_text(true, true, 0.11, 0), "VELOCIDAD 0.10");
    EXPECT_EQ(speed_text(false, true, 1.01, 0), "VEL. RIVAl 1.00");
}

TEST(CowboyDuelRules, EachCowboyFiresFromItsOwnRegion) {
    struct Case {
        Side side;
        bool two_players;
        Vec2 at;
        bool fires;
    };
    const Case cases[] = {
        {Side::left, false, {850, 50}, true},   // against the computer: anywhere
        {Side::left, true, {549, 900}, true},   // the uneven halves of the two-player game
        {Side::left, true, {600, 900}, false},  // the middle strip belongs to nobody
        {Side::left, true, {300, 90}, false},   // the top band neither
        {Side::right, true, {728, 900}, true}, {Side::right, true, {700, 900}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(in_shot_region(c.side, c.two_players, c.at), c.fires) << c.at.x << "," << c.at.y;
}

TEST(CowboyDuelRules, TheComputerDrawsTenToOneHundredStepsAfterTheSign) {
    EXPECT_EQ(ai_delay_steps(0.1), 10);
    EXPECT_EQ(ai_delay_steps(0.555), 56);
    EXPECT_EQ(ai_delay_steps(0.9999), 100);
}

class CowboyDuelTest : public ::testing::Test, public shell::GameHarness {
protected:
    CowboyDuelTest() : GameHarness({add_rooms, tile, room_name}) {}

    Globals& g() { return globals(world()); }
    /// A round of a match, as the mode buttons start one, without the how-to overlay.
    void begin_round(bool computer, double reaccion = 0.5) {
        g().tutorial = false;
        g().ai = g().niveles = computer;
        g().vs = !computer;
        g().reaccion = reaccion;
        g().aleatorio = 3;
        g().musica = true;
        enter(rm_vaquero2P);
    }
    /// Steps until a condition holds; false if it never did within the limit.
    bool until(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            steps(1);
        }
        return done();
    }
    void tap_at(Vec2 at) {
        steps(1, {touch_down(at)});
        steps(1, {touch_up(at)});
    }
    /// Through the intro and READY: the step count when the READY phase ended.
    std::int64_t ready_up() {
        EXPECT_TRUE(until([this] { return !world().exists<obj_zoom_quendra>(); }));
        tap_at(the<oP1_ready>().position());
        if (!g().ai) tap_at(the<oP2_ready>().position());
        EXPECT_TRUE(until([this] { return g().ready; }));
        return world().step_count();
    }
    bool fire_shown() {
        auto* sign = world().first<obj_fire_quendra>();
        return sign && sign->shown;
    }
    void wait_for_fire() {
        ASSERT_TRUE(until([this] { return fire_shown(); }));
    }
};

TEST_F(CowboyDuelTest, TheFirstRunWritesTheSettingsScrambledAndDeletesTheStaleFile) {
    world().saves().write_real(stale_settings_file, "x", "y", 1);
    world().saves().flush(stale_settings_file);
    enter(rm_load_android);
    EXPECT_FALSE(world().saves().exists(stale_settings_file));
    steps(1);
    EXPECT_EQ(world().room_name(), rm_menu_vaquero);
    EXPECT_TRUE(g().musica);
    EXPECT_EQ(g().idioma, 2);  // the harness's device speaks no Spanish
    EXPECT_TRUE(g().tutorial);
    const auto raw = world().saves().read_bytes(g().archivo_ini);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->find("Msc"), std::string::npos);
    EXPECT_EQ(raw->find("Confi"), std::string::npos);
    // Each key goes to the disk padded to seven characters.
    EXPECT_EQ(shell::scramble(*raw), "[Confi]\nMsc    =1\nLevel  =0\nidioma =2\nFPS    =60\nt      =1\n");
}

TEST_F(CowboyDuelTest, SettingsOutOfRangeReadAsTheirDefaults) {
    {
        shell::ScrambledIni file(world(), "The_Quendra.ini");
        file.write("Confi", "Msc", 7);
        file.write("Confi", "Level", -4);
        file.write("Confi", "idioma", 9);
        file.write("Confi", "FPS", 30);
        file.write("Confi", "t", 0.5);
        file.save();
    }
    enter(rm_load_android);
    EXPECT_TRUE(g().musica);
    EXPECT_EQ(g().level, 0);
    EXPECT_EQ(g().idioma, 0);  // English
    EXPECT_EQ(g().rm_speed, 60);
    EXPECT_TRUE(g().tutorial);
    EXPECT_FALSE(g().spanish());

    // In range, each setting reads back what was written, Spanish included.
    g().musica = false;
    g().idioma = 1;
    g().tutorial = false;
    save_ini_quendra(world());
    enter(rm_load_android);
    EXPECT_FALSE(g().musica);
    EXPECT_TRUE(g().spanish());
    EXPECT_FALSE(g().tutorial);
}

TEST_F(CowboyDuelTest, TheMusicSwitchSilencesTheDuelAcrossRuns) {
    enter(rm_load_android);
    steps(1);  // on to the menu
    auto& music = the<obj_boton_sonido>();
    EXPECT_EQ(music.frame_index(), 0);
    tap_at(world().to_screen(music.position()));
    EXPECT_FALSE(g().musica);
    steps(12);
    EXPECT_EQ(the<obj_boton_sonido>().frame_index(), 4);
    reopen(1);  // another run of the app
    enter(rm_load_android);
    EXPECT_FALSE(g().musica);
    steps(100);
    sounds();
    // A mode button plays nothing when the music is off, and a release beside it starts no match.
    obj_buttons_quendra* two = nullptr;
    world().each<obj_buttons_quendra>([&](obj_buttons_quendra& b) {
        if (b.frame_index() == 1) two = &b;
    });
    ASSERT_TRUE(two);
    steps(1, {touch_down(two->position())});
    EXPECT_TRUE(two->pressed);
    steps(1, {touch_move({450, 200})});
    steps(1, {touch_up({450, 200})});
    EXPECT_EQ(world().room_name(), rm_menu_vaquero);
    EXPECT_TRUE(sounds().empty());
    tap_at(two->position());
    EXPECT_EQ(world().room_name(), rm_vaquero2P);
    EXPECT_TRUE(g().vs);
    EXPECT_FALSE(g().ai);
    EXPECT_EQ(g().reaccion, 0);
    EXPECT_TRUE(g().aleatorio >= 2 && g().aleatorio <= 8 && g().aleatorio != 7);
}

TEST_F(CowboyDuelTest, TheLogoIsShotThreeTimesAndSwaysToRest) {
    g().musica = true;
    enter(rm_menu_vaquero);
    steps(91);
    EXPECT_EQ(world().count<obj_bala_menu>(), 3);
    const auto heard = sounds();
    EXPECT_TRUE(contains(heard, "snd_intro"));
    EXPECT_TRUE(contains(heard, "snd_disparo"));
    steps(110);
    EXPECT_NEAR(the<obj_logo_quendra>().angle, -1, 1e-3);
}

TEST_F(CowboyDuelTest, TheOverlayShowsOnceCannotBeSkippedEarlyAndHoldsTheAutoReady) {
    g().tutorial = true;
    g().ai = true;
    enter(rm_vaquero2P);
    ASSERT_TRUE(world().exists<obj_tutorial_how_quendra>());
    EXPECT_FALSE(g().tutorial);
    EXPECT_EQ(the<obj_tutorial_how_quendra>().frame_index(), 1);  // English
    until([this] { return !world().exists<obj_zoom_quendra>(); });
    steps(10);
    tap_at({450, 1500});  // not yet opaque
    EXPECT_FALSE(the<obj_tutorial_how_quendra>().fading_out);
    steps(40);
    EXPECT_DOUBLE_EQ(the<obj_tutorial_how_quendra>().alpha, 1);
    // The READY button ignores taps under the overlay.
    tap_at(the<oP1_ready>().position());
    EXPECT_FALSE(the<oP1_ready>().mover);
    steps(900);
    EXPECT_TRUE(world().exists<oP1_ready>());  // no auto-ready in a round that showed the overlay
    EXPECT_FALSE(g().ready);
}

TEST_F(CowboyDuelTest, APlayerWhoNeverTapsIsReadiedAfterThirteenSeconds) {
    begin_round(true);
    EXPECT_TRUE(until([this] { return world().exists<oP1_ready>() && the<oP1_ready>().mover; }, 1000));
    EXPECT_NEAR(static_cast<double>(world().step_count()), 771, 3);
    EXPECT_TRUE(the<P1>().in_ready_pose());
}

TEST_F(CowboyDuelTest, TheSignShowsAfterTheCountdownAndTheFirstTapOnItIsValid) {
    begin_round(true, 0.99);
    const std::int64_t ready_at = ready_up();
    sounds();
    EXPECT_TRUE(until([this] { return world().exists<obj_conteo_quendra>(); }));
    EXPECT_EQ(world().step_count() - ready_at, 3);
    const auto heard = sounds();
    EXPECT_TRUE(contains(heard, "snd_count"));
    EXPECT_TRUE(contains(heard, "snd_latido"));
    ASSERT_TRUE(until([this] {
        auto* sign = world().first<obj_fire_quendra>();
        return sign && sign->shows_next_step();
    }));
    // A tap on the step the sign shows: the winner's counter is 0 and both sides of the banner taunt.
    steps(1, {touch_down({450, 1400})});
    const std::int64_t shown = world().step_count() - ready_at;
    EXPECT_GE(shown, 186);
    EXPECT_LE(shown, 365);
    EXPECT_FALSE(g().ready);
    EXPECT_TRUE(world().exists<obj_bullet_quendra>());
    EXPECT_NEAR(the<obj_bullet_quendra>().x, 200 + 55 + 60, 1e-9);  // made at the muzzle, then one step
    steps(1, {touch_up({450, 1400})});
    ASSERT_TRUE(until([this] { return world().exists<obj_rip_quendra>(); }, 20));
    EXPECT_FALSE(world().exists<P2>());
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(g().velpuno, 0);
    EXPECT_EQ(g().velpdos, 0);
    steps(1);
    EXPECT_TRUE(drew("SO SLOW") || drew("BE FASTER") || drew("TRY AGAIN") || drew("NOVICE") ||
                drew("LOOSER"));
    EXPECT_EQ(the<P1>().sprite->name, "spr_win_1");
    steps(5);
    ASSERT_TRUE(world().exists<obj_next_ronda>());
    EXPECT_TRUE(drew("NEXT ROUND"));
}

TEST_F(CowboyDuelTest, AFalseStartBegsAndTheComputerWinsItsRound) {
    begin_round(true, 0.3);
    ready_up();
    steps(20);
    sounds();
    tap_at({450, 1400});
    EXPECT_FALSE(the<P1>().disparo);
    EXPECT_TRUE(contains(sounds(), "snd_Adetiempo"));
    steps(30);
    EXPECT_TRUE(the<P1>().begging());
    EXPECT_TRUE(drew(std::string(mercy_en[static_cast<std::size_t>(the<P1>().frame_index())])));
    wait_for_fire();
    const std::int64_t signal = world().step_count();
    tap_at({450, 1400});  // no shot left
    ASSERT_TRUE(until([this] { return world().exists<obj_bullet_quendra>(); }, 200));
    EXPECT_EQ(world().step_count() - signal, 30);  // it fires 30 steps after the sign
    ASSERT_TRUE(until([this] { return world().exists<obj_rip_quendra>(); }, 30));
    EXPECT_FALSE(world().exists<P1>());
    EXPECT_EQ(g().p_dos, 1);
    EXPECT_EQ(score(), 0);
    EXPECT_NEAR(g().velpdos, 0.3, 0.011);
    steps(6);
    ASSERT_TRUE(world().exists<obj_next_ronda>());
    // The next round comes by itself ten seconds later, with the score kept.
    steps(600);
    EXPECT_FALSE(world().exists<obj_next_ronda>());
    EXPECT_EQ(g().p_dos, 1);
    EXPECT_TRUE(world().exists<P1>());
}

TEST_F(CowboyDuelTest, TwoEarlyShotsBringTheBothMissedPanelAndTheRoundAgain) {
    begin_round(false);
    ready_up();
    steps(10);
    tap_at({200, 900});
    tap_at({800, 900});
    ASSERT_TRUE(world().exists<obj_fallo_dos>());
    EXPECT_FALSE(g().ready);
    const int ticks = the<obj_controllador_quendra>().imagen;
    steps(400);
    EXPECT_EQ(the<obj_controllador_quendra>().imagen, ticks);  // the next tick finds the panel and stops
    EXPECT_FALSE(fire_shown());
    tap_at(the<obj_fallo_dos>().position());
    EXPECT_FALSE(world().exists<obj_fallo_dos>());
    EXPECT_EQ(g().p_uno + g().p_dos, 0);
    EXPECT_TRUE(world().exists<oP2_ready>());
}

TEST_F(CowboyDuelTest, TwoPlayersDrawFromTheirRegionsByTheFirstTouchOnly) {
    begin_round(false);
    for (int round = 0; round < 3; ++round) {
        ready_up();
        wait_for_fire();
        // The left player's finger rests; the right player's tap is a second touch and does not fire.
        steps(1, {touch_down({100, 900}, 1)});
        steps(1, {touch_down({800, 900}, 0)});
        ASSERT_TRUE(until([this] { return world().exists<obj_rip_quendra>(); }, 30));
        EXPECT_TRUE(world().exists<P2>());
        EXPECT_FALSE(world().exists<P1>());
        steps(1, {touch_up({800, 900}, 0), touch_up({100, 900}, 1)});
        steps(6);
        if (round < 2) tap_at(the<obj_next_ronda>().position());
    }
    EXPECT_EQ(g().p_dos, 3);
    ASSERT_TRUE(world().exists<obj_restar_quendra>());
    EXPECT_FALSE(world().exists<shell::obj_ctr_botones>());
    EXPECT_EQ(best(), 0);
    tap_at(the<obj_restar_quendra>().position());
    EXPECT_EQ(g().p_uno + g().p_dos, 0);
    EXPECT_TRUE(world().exists<P1>());
}

TEST_F(CowboyDuelTest, ThreeLostRoundsEndTheRunOnThePanelWhoseRestartBeginsANewMatch) {
    begin_round(true, 0.1);
    // One won round, then three false starts.
    ready_up();
    wait_for_fire();
    tap_at({450, 1400});
    until([this] { return world().exists<obj_next_ronda>(); });
    tap_at(the<obj_next_ronda>().position());
    for (int lost = 0; lost < 3; ++lost) {
        ready_up();
        tap_at({450, 1400});
        ASSERT_TRUE(until([this] { return world().exists<obj_rip_quendra>(); }, 800));
        if (lost < 2) {
            until([this] { return world().exists<obj_next_ronda>(); }, 20);
            tap_at(the<obj_next_ronda>().position());
        }
    }
    ASSERT_TRUE(until([this] { return panel_up(); }, 100));
    EXPECT_EQ(shell::shell(world()).option_room, shell::PanelLayout::full);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(best(), 1);
    EXPECT_EQ(g().p_dos, 0);  // cleared, so that a restart is a fresh match
    EXPECT_TRUE(drew("1"));
    key(Key::backspace);
    EXPECT_TRUE(panel_up());
    tap_panel(shell::obj_botone_menu::Role::restart);
    EXPECT_EQ(world().room_name(), rm_vaquero2P);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(g().reaccion, 0.1);
    ready_up();
    steps(150);
    EXPECT_TRUE(world().exists<P1>());  // the computer waits for a sign
    wait_for_fire();
    until([this] { return world().exists<obj_rip_quendra>(); }, 20);
    until([this] { return world().exists<obj_next_ronda>(); }, 20);
    until([this] { return false; }, 1);
    tap_at(the<obj_next_ronda>().position());
    // And the back key leaves for the launcher.
    steps(5);
    key(Key::backspace);
    EXPECT_EQ(world().room_name(), shell::room_names::launcher);
}

TEST_F(CowboyDuelTest, TheMenuIconLeavesTheMatchWithoutTheNewBestMark) {
    begin_round(true);
    shell::shell(world()).best_score = true;
    shell::shell(world()).score() = 2;
    steps(130);
    tap_at({50, 50});
    EXPECT_EQ(world().room_name(), rm_menu_vaquero);
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(shell::shell(world()).best_score);
}

class CowboyDuelSpanishTest : public CowboyDuelTest {
protected:
    static shell::Phone phone;
    CowboyDuelSpanishTest() {
        phone.lang = "es";
        set_device(&phone);
    }
};
shell::Phone CowboyDuelSpanishTest::phone;

TEST_F(CowboyDuelSpanishTest, ASpanishPhoneKeepsEveryTextInSpanishFromTheFirstEntryOn) {
    enter(rm_load_android);
    EXPECT_EQ(g().idioma, 1);
    phone.lang = "en";  // a later change of the phone's language changes nothing
    reopen(2);
    enter(rm_load_android);
    EXPECT_EQ(g().idioma, 1);
    steps(1);
    ASSERT_EQ(world().room_name(), rm_menu_vaquero);
    tap_at(world().to_screen({250, 1180}));  // against the computer
    ASSERT_EQ(world().room_name(), rm_vaquero2P);
    ASSERT_TRUE(world().exists<obj_tutorial_how_quendra>());
    EXPECT_EQ(the<obj_tutorial_how_quendra>().frame_index(), 0);
    ASSERT_TRUE(until(
        [this] {
            const auto* how = world().first<obj_tutorial_how_quendra>();
            return how && how->alpha >= 1;
        },
        400));
    tap_at({450, 1500});
    ASSERT_TRUE(until([this] { return !world().exists<obj_tutorial_how_quendra>(); }, 100));
    steps(1);
    EXPECT_TRUE(drew("LISTO"));
    EXPECT_FALSE(drew("READY"));
    // A false start begs in Spanish; the computer's kill leaves the left side its Spanish taunt.
    tap_at(world().to_screen(the<oP1_ready>().position()));
    ASSERT_TRUE(until([this] { return g().ready; }, 200));
    tap_at({450, 1400});
    steps(31);
    ASSERT_TRUE(the<P1>().begging());
    EXPECT_TRUE(drew(std::string(mercy_es[static_cast<std::size_t>(the<P1>().frame_index())])));
    ASSERT_TRUE(until([this] { return world().exists<obj_tiempos_velocidad>(); }, 600));
    steps(1);
    bool taunted = false;
    for (const std::string_view t : taunts_es) taunted = taunted || drew(t);
    EXPECT_TRUE(taunted);
    EXPECT_TRUE(drew(speed_text(false, true, g().velpdos, 0)));
    ASSERT_TRUE(until([this] { return world().exists<obj_next_ronda>(); }, 20));
    steps(1);
    EXPECT_TRUE(drew("PROXIMA RONDA"));
    // Two players who both start early get the both-missed panel's Spanish frame.
    begin_round(false);
    ready_up();
    tap_at({200, 900});
    tap_at({800, 900});
    ASSERT_TRUE(world().exists<obj_fallo_dos>());
    EXPECT_EQ(the<obj_fallo_dos>().frame_index(), 0);
}

TEST_F(CowboyDuelTest, TheBotWinsThreeRoundsOnMostSeeds) {
    const int reached = trial({
        .make_bot = make_bot,
        .seeds = {1, 2, 3, 4, 5, 6, 7, 8},
        .limit = 20000,
        .mark = [this](int) { return score() >= 3; },
    });
    EXPECT_GE(reached, 7);
}

TEST_F(CowboyDuelTest, RandomTouchesFindNoCrash) {
    for (const std::uint64_t seed : {5, 6}) monkey(6000, seed);
    SUCCEED();
}

}  // namespace
}  // namespace vexo::games::cowboy_duel
