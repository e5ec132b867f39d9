#include "shell/startup/saves.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "shell/state.h"

namespace vexo::shell {
namespace {

namespace fs = std::filesystem;

/// A world with its saves in a fresh folder.
class SavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vexo_saves_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fresh_world();
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
    }
    World& fresh_world(const fs::path& folder = {}) {
        world.reset();
        world = std::make_unique<World>(WorldConfig{.save_directory = folder.empty() ? dir : folder});
        return *world;
    }
    std::string disk(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    /// What a second store reads from the disk as it is now.
    double on_disk(std::string_view file, std::string_view section, std::string_view key) const {
        IniStore other(dir);
        return other.read_real(file, section, key, -1);
    }
    Shell& g() { return shell(*world); }

    fs::path dir;
    std::unique_ptr<World> world;
};

TEST_F(SavesTest, BestCheckStoresOnlyAStrictlyHigherScoreAndPutsItOnDiskAtOnce) {
    put("VEXO.ini", "[Juego6]\nMS=12\n");
    scr_load_ini_vexo(*world);
    g().juego = 6;
    struct Case {
        double running;
        double stored_after;  // -1: no file change
        bool best_after;
    };
    for (const Case& c : {Case{11, 12, false}, Case{12, 12, false}, Case{13, 13, true}, Case{14, 14, true},
                          Case{14, 14, true}}) {
        g().score() = c.running;
        scr_save_ini_vexo(*world);
        EXPECT_EQ(on_disk("VEXO.ini", "Juego6", "MS"), c.stored_after) << c.running;
        EXPECT_EQ(g().best(), c.stored_after) << c.running;
        EXPECT_EQ(g().best_score, c.best_after) << c.running;
    }
    // An equal score on a tile that was never beaten writes nothing at all.
    g().juego = 7;
    put("VEXO.ini", "");
    fs::remove(dir / "VEXO.ini");
    fresh_world();
    g().juego = 7;
    scr_save_ini_vexo(*world);
    EXPECT_FALSE(fs::exists(dir / "VEXO.ini"));
    EXPECT_FALSE(g().best_score);
}

TEST_F(SavesTest, StarFileIsCreatedWithZerosOnceAndReadBack) {
    save_init_vexo(*world);
    for (int i = 0; i < tile_count; ++i)
        EXPECT_EQ(on_disk(filename, gamename, "stars" + std::to_string(i)), 0) << i;
    put(std::string(filename), "[Level System]\nstars3=2\nstars4=9\nstars5=nan\n");
    fresh_world();
    save_init_vexo(*world);
    EXPECT_EQ(g().stars[3], 2);
    EXPECT_EQ(g().stars[4], 0);  // out of range
    EXPECT_EQ(g().stars[5], 0);
    EXPECT_EQ(on_disk(filename, gamename, "stars4"), 9);  // an existing file is not rewritten
}

TEST_F(SavesTest, HostileOrTruncatedScoreFileReadsDefaultsAndKeepsItsOtherEntries) {
    // Values that are no number, not finite or out of range read as 0; the good ones and a stranger's
    // section survive the next write.
    put("VEXO.ini",
        "[Juego0]\nMS=nan\n[Juego1]\nMS=inf\n[Juego2]\nMS=-5\n[Juego3]\nMS=1e300\n[Juego4]\nMS=12abc\n"
        "[Juego5]\nMS=\n[Juego6]\nMS=0x10\n\x01\xff\xfe garbage ] [\n[Juego7]\nMS=8\n[Other]\nkey=v\n"
        "[Juego8]\nMS=4");  // cut off in the last line
    scr_load_ini_vexo(*world);
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(g().mejor_score[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(g().mejor_score[7], 8);
    EXPECT_EQ(g().mejor_score[8], 4);
    g().juego = 2;
    g().score() = 3;
    scr_save_ini_vexo(*world);
    EXPECT_EQ(on_disk("VEXO.ini", "Juego2", "MS"), 3);
    EXPECT_EQ(on_disk("VEXO.ini", "Juego7", "MS"), 8);
    EXPECT_EQ(on_disk("VEXO.ini", "Juego8", "MS"), 4);
    EXPECT_EQ(IniStore(dir).read_text("VEXO.ini", "Other", "key", ""), "v");

    // A consent that is neither 0 nor 1 is not given.
    put("tutoriales.ini", "[politica]\nTutorial=2\n");
    EXPECT_FALSE(read_consent(*world));
    put("tutoriales.ini", "[politica]\nTutorial=1\n");
    fresh_world();
    EXPECT_TRUE(read_consent(*world));

    // A file far too large is read no further than the store's limit, and play goes on.
    put("VEXO.ini", "[Juego0]\nMS=5\n" + std::string(3 << 20, '[') + "\n[Juego1]\nMS=6\n");
    fresh_world();
    scr_load_ini_vexo(*world);
    EXPECT_EQ(g().mejor_score[0], 5);
    EXPECT_EQ(g().mejor_score[1], 0);

    // A score the file could not hold back is not taken as a best.
    g().juego = 9;
    g().score() = 1e300;
    scr_save_ini_vexo(*world);
    EXPECT_FALSE(g().best_score);
}

TEST_F(SavesTest, ScramblerComplementsEveryByteAndTwiceGivesTheFileBack) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    put("The_Quendra.ini", all);
    EXPECT_TRUE(encryptar(*world, "The_Quendra.ini"));
    const std::string once = disk("The_Quendra.ini");
    ASSERT_EQ(once.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(once[i]), 255 - static_cast<unsigned char>(all[i])) << i;
    EXPECT_TRUE(encryptar(*world, "The_Quendra.ini"));
    EXPECT_EQ(disk("The_Quendra.ini"), all);

    put("D.ini", "");
    EXPECT_TRUE(encryptar(*world, "D.ini"));
    EXPECT_EQ(disk("D.ini"), "");
    EXPECT_FALSE(encryptar(*world, "missing.ini"));
    EXPECT_FALSE(fs::exists(dir / "missing.ini"));
    EXPECT_FALSE(encryptar(*world, "../escape.ini"));
}

TEST_F(SavesTest, ScrambledSettingsAreNeverPlainOnDiskAndReadBackInANewRun) {
    // A file scrambled as the older pattern left it: plain INI passed through the scrambler.
    put("D.ini", scramble("[Sonido]\nsound=1\n[Ball]\nskin=3\n"));
    {
        ScrambledIni d(*world, "D.ini");
        ASSERT_TRUE(d.exists());
        EXPECT_EQ(d.read("Ball", "skin", 0, {0, 5}), 3);
        EXPECT_EQ(d.read("Sonido", "sound", 1, flag_range), 1);
        d.write("Sonido", "sound", 0);
        EXPECT_TRUE(d.save());
    }
    const std::string bytes = disk("D.ini");
    EXPECT_EQ(bytes.find("Sonido"), std::string::npos);
    EXPECT_NE(scramble(bytes).find("sound=0"), std::string::npos);
    EXPECT_NE(scramble(bytes).find("skin=3"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir))  // no plain copy or temporary left beside it
        EXPECT_TRUE(entry.path().filename() == "D.ini") << entry.path();

    fresh_world();
    ScrambledIni d(*world, "D.ini");
    EXPECT_EQ(d.read("Sonido", "sound", 1, flag_range), 0);
    EXPECT_EQ(d.read("Ball", "skin", 0, {0, 2}), 0);  // out of this caller's range
    // Unsaved changes still reach the disk scrambled, when the saves sync.
    d.write_text("Idioma", "lang", "es");
    EXPECT_EQ(ScrambledIni(*world, "D.ini").read_text("Idioma", "lang", ""),
              "es");  // a second handle sees it
    world.reset();
    EXPECT_NE(scramble(disk("D.ini")).find("lang=es"), std::string::npos);
}

TEST_F(SavesTest, AFailedWriteIsReportedOnceAndTriedAgainWhilePlayGoesOn) {
    const fs::path missing = dir / "not_yet";
    fresh_world(missing);
    g().juego = 1;
    ::testing::internal::CaptureStderr();
    for (double s : {5.0, 6.0, 7.0}) {
        g().score() = s;
        scr_save_ini_vexo(*world);
    }
    // A game's own file, left to the sync as the snake's settings are, fails alike.
    world->saves().write_real("snake_circle.ini", "Settings", "sound", 0);
    for (int i = 0; i < 200; ++i) world->step();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("vexo: VEXO.ini is not saved yet, will try again: "), 0u) << err;
    EXPECT_NE(err.find("\nvexo: snake_circle.ini is not saved yet, will try again: "), std::string::npos)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;  // one line a file, however many tries
    EXPECT_EQ(g().best(), 7);
    EXPECT_TRUE(g().best_score);

    fs::create_directories(missing);
    for (int i = 0; i < 130; ++i) world->step();  // the saves sync about once a second
    EXPECT_EQ(IniStore(missing).read_real("VEXO.ini", "Juego1", "MS", 0), 7);
    EXPECT_EQ(IniStore(missing).read_real("snake_circle.ini", "Settings", "sound", 1), 0);
}

}  // namespace
}  // namespace vexo::shell
