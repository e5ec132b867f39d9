#include "runtime/ini.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

namespace vexo {
namespace {

namespace fs = std::filesystem;

/// A fresh directory per test, removed afterwards.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vexo_ini_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string disk(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    fs::path dir;
};

TEST_F(IniTest, MissingFileAndKeysReadAsDefaultsAndWritesReadBackInANewStore) {
    {
        IniStore store(dir);
        EXPECT_FALSE(store.exists("VEXO.ini"));
        EXPECT_EQ(store.read_real("VEXO.ini", "Juego3", "MS", 0), 0);
        EXPECT_EQ(store.read_text("Save.ini", "H", "P", "No hay"), "No hay");
        EXPECT_FALSE(store.exists("VEXO.ini"));  // reading creates nothing

        EXPECT_TRUE(store.write_real("VEXO.ini", "Juego3", "MS", 14));
        EXPECT_TRUE(store.write_real("VEXO.ini", "Juego31", "MS", 0.1));
        EXPECT_TRUE(store.write_real("VEXO.ini", "Juego4", "MS", -1e20));
        EXPECT_TRUE(store.write_text("Save.ini", "H", "P", "2026-12-29 18:00:01"));
        EXPECT_TRUE(store.exists("VEXO.ini"));  // pending writes count
        EXPECT_FALSE(fs::exists(dir / "VEXO.ini"));
    }
    IniStore store(dir);  // the first store flushed when it ended
    EXPECT_EQ(store.read_real("VEXO.ini", "Juego3", "MS", 0), 14);
    EXPECT_EQ(store.read_real("VEXO.ini", "Juego31", "MS", 0), 0.1);
    EXPECT_EQ(store.read_real("VEXO.ini", "Juego4", "MS", 0), -1e20);
    EXPECT_EQ(store.read_real("VEXO.ini", "Juego5", "MS", 7), 7);
    EXPECT_EQ(store.read_text("Save.ini", "H", "P", "No hay"), "2026-12-29 18:00:01");
    // A text that is no number reads as the default of a real.
    EXPECT_EQ(store.read_real("Save.ini", "H", "P", 3), 3);
}

TEST_F(IniTest, KeysAreWrittenAsGivenAndComparedWithoutTrailingSpaces) {
    // The duel writes padded key names and reads the plain ones.
    const std::pair<const char*, const char*> written_read[] = {{"Msc    ", "Msc"},
                                                                {"Level  ", "Level"},
                                                                {"idioma ", "idioma"},
                                                                {"FPS    ", "FPS"},
                                                                {"t      ", "t"}};
    {
        IniStore store(dir);
        double v = 1;
        for (auto [written, read] : written_read) {
            ASSERT_TRUE(store.write_real("The_Quendra.ini", "Confi", written, v));
            EXPECT_EQ(store.read_real("The_Quendra.ini", "Confi", read, -1), v) << read;
            v += 1;
        }
        EXPECT_EQ(store.keys("The_Quendra.ini", "Confi").front(), "Msc");
    }
    EXPECT_EQ(disk("The_Quendra.ini"), "[Confi]\nMsc    =1\nLevel  =2\nidioma =3\nFPS    =4\nt      =5\n");
    // A file of plain keys, as older saves hold them, reads the same; a padded write takes over its key.
    put("old.ini", "[Confi]\nMsc=0\nt=1\n");
    {
        IniStore store(dir);
        EXPECT_EQ(store.read_real("old.ini", "Confi", "Msc    ", -1), 0);
        ASSERT_TRUE(store.write_real("old.ini", "Confi", "Msc    ", 0));
        ASSERT_TRUE(store.flush("old.ini"));
        EXPECT_EQ(store.keys("old.ini", "Confi"), (std::vector<std::string>{"Msc", "t"}));
    }
    EXPECT_EQ(disk("old.ini"), "[Confi]\nMsc    =0\nt=1\n");
    IniStore store(dir);
    EXPECT_EQ(store.keys("The_Quendra.ini", "Confi"),
              (std::vector<std::string>{"Msc", "Level", "idioma", "FPS", "t"}));
    EXPECT_EQ(store.read_real("The_Quendra.ini", "Confi", "t", -1), 5);
    EXPECT_EQ(store.read_real("The_Quendra.ini", "Confi", "t  ", -1), 5);
}

TEST_F(IniTest, AWrittenValueCannotInjectSectionsOrKeys) {
    const std::string hostile[] = {
        "1\n[Juego0]\nMS=999",
        "x\r\nMS=999",
        "]\n[",
        " padded ",
        "back\\slash\\n",
        std::string("nul\0byte", 8),
        "=;#[]",
        "\\x41",
        "ends with newline\n",
        "\xff\xfe binary",
    };
    {
        IniStore store(dir);
        for (std::size_t i = 0; i < std::size(hostile); ++i)
            ASSERT_TRUE(store.write_text("Save.ini", "H", "P" + std::to_string(i), hostile[i]));
        ASSERT_TRUE(store.flush("Save.ini"));
    }
    const std::string text = disk("Save.ini");
    EXPECT_EQ(text.find("\n["), std::string::npos);  // the only header is the first line
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + static_cast<long>(std::size(hostile)));
    IniStore store(dir);
    EXPECT_EQ(store.keys("Save.ini", "Juego0").size(), 0u);
    EXPECT_EQ(store.keys("Save.ini", "H").size(), std::size(hostile));
    for (std::size_t i = 0; i < std::size(hostile); ++i)
        EXPECT_EQ(store.read_text("Save.ini", "H", "P" + std::to_string(i), ""), hostile[i]) << i;

    // Names come from code; ones that could change the file's structure are refused.
    const std::pair<const char*, const char*> bad_names[] = {{"A]B", "k"},  {"A\nB", "k"}, {"S", "k=v"},
                                                             {"S", "a\nb"}, {"S", "[x"},   {"S", ";x"},
                                                             {"S", ""},     {"S", "   "}};
    for (auto [section, key] : bad_names) {
        EXPECT_FALSE(store.write_real("Save.ini", section, key, 1)) << section << "/" << key;
        EXPECT_FALSE(store.write_text("Save.ini", section, key, "1")) << section << "/" << key;
    }
    for (const char* name : {"", ".", "..", "../x.ini", "a/b.ini", "a\nb"})
        EXPECT_FALSE(store.write_real(name, "S", "k", 1)) << name;
    EXPECT_FALSE(store.write_real("Save.ini", "S", "k", std::nan("")));
    EXPECT_FALSE(store.write_real("Save.ini", "S", "k", HUGE_VAL));
    EXPECT_FALSE(store.dirty("Save.ini"));
}

TEST_F(IniTest, TruncatedBinaryAndHugeFilesAreReadWithoutCrashing) {
    put("cut.ini", "[Juego1]\nMS=12\n[Juego2]\nMS=3");  // no final newline: still a whole line
    put("cut2.ini", "[Juego1]\nMS=12\n[Jue");           // a header cut short hides nothing before it
    put("crlf.ini", "; comment\r\n[Juego1]\r\n  MS  =  12  \r\n\r\n[Juego1]\r\nOther=2\r\n");
    std::string binary;
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) binary += static_cast<char>(rng());
    put("binary.ini", binary + "\n[Juego1]\nMS=12\n");
    // Past the size cap: what lies before the cap is read, the rest is not.
    std::string huge = "[Juego1]\nMS=12\n[Pad]\n";
    while (huge.size() < IniStore::max_file_bytes + 4096)
        huge += "k=vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv\n";
    huge += "[Juego2]\nMS=99\n";
    put("huge.ini", huge);
    put("weird.ini", "[Juego1]\nMS=nan\n[Juego2]\nMS=1e999\n[Juego3]\nMS=12abc\n[Juego4]\nMS=+4\n");

    IniStore store(dir);
    EXPECT_EQ(store.read_real("cut.ini", "Juego1", "MS", 0), 12);
    EXPECT_EQ(store.read_real("cut.ini", "Juego2", "MS", 0), 3);
    EXPECT_EQ(store.read_real("cut2.ini", "Juego1", "MS", 0), 12);
    EXPECT_EQ(store.read_real("crlf.ini", "Juego1", "MS", 0), 12);
    EXPECT_EQ(store.read_real("crlf.ini", "Juego1", "Other", 0), 2);
    EXPECT_EQ(store.read_real("binary.ini", "Juego1", "MS", 0), 12);
    EXPECT_EQ(store.read_real("huge.ini", "Juego1", "MS", 0), 12);
    EXPECT_EQ(store.read_real("huge.ini", "Juego2", "MS", -1), -1);
    EXPECT_EQ(store.read_real("weird.ini", "Juego1", "MS", -1), -1);
    EXPECT_EQ(store.read_real("weird.ini", "Juego2", "MS", -1), -1);
    EXPECT_EQ(store.read_real("weird.ini", "Juego3", "MS", -1), -1);
    EXPECT_EQ(store.read_real("weird.ini", "Juego4", "MS", -1), 4);
    // A binary file can still be written over and read back.
    ASSERT_TRUE(store.write_real("binary.ini", "Juego1", "MS", 13));
    ASSERT_TRUE(store.flush("binary.ini"));
    IniStore again(dir);
    EXPECT_EQ(again.read_real("binary.ini", "Juego1", "MS", 0), 13);
}

TEST_F(IniTest, DirtyFilesReachTheDiskAboutASecondLaterOrWhenFlushed) {
    IniStore store(dir);
    ASSERT_TRUE(store.write_real("VEXO.ini", "Juego0", "MS", 1));
    EXPECT_TRUE(store.dirty("VEXO.ini"));
    EXPECT_TRUE(store.flush_due(5000));  // first sight: the second starts now
    EXPECT_FALSE(fs::exists(dir / "VEXO.ini"));
    for (int score = 2; score <= 50; ++score) {  // a best rising every frame
        ASSERT_TRUE(store.write_real("VEXO.ini", "Juego0", "MS", score));
        EXPECT_TRUE(store.flush_due(5000 + score * 16));
    }
    EXPECT_FALSE(fs::exists(dir / "VEXO.ini"));
    EXPECT_TRUE(store.flush_due(6000));
    EXPECT_FALSE(store.dirty("VEXO.ini"));
    EXPECT_EQ(disk("VEXO.ini"), "[Juego0]\nMS=50\n");

    // Writing the same value again changes nothing.
    ASSERT_TRUE(store.write_real("VEXO.ini", "Juego0", "MS", 50));
    EXPECT_FALSE(store.dirty("VEXO.ini"));
    // A room's end flushes at once.
    ASSERT_TRUE(store.write_real("VEXO.ini", "Juego0", "MS", 51));
    EXPECT_TRUE(store.flush_all());
    EXPECT_EQ(disk("VEXO.ini"), "[Juego0]\nMS=51\n");
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(IniTest, TemporariesOfWritesCutShortByAKillAreSweptAtStart) {
    // What a process killed between creating a save's temporary and renaming it leaves behind.
    put("VEXO.ini", "[Juego0]\nMS=5\n");
    put(".VEXO.ini.Ab12Cd", "[Juego0]\nMS=");
    put(".Save.ini.xYz789", "");
    // Not of that shape: kept.
    for (const char* other : {".VEXO.ini.short", ".notes.txt.Ab12Cd", "VEXO.ini.Ab12Cd", ".ini.Ab12Cd"})
        put(other, "keep");
    IniStore store(dir);
    EXPECT_FALSE(fs::exists(dir / ".VEXO.ini.Ab12Cd"));
    EXPECT_FALSE(fs::exists(dir / ".Save.ini.xYz789"));
    for (const char* other : {".VEXO.ini.short", ".notes.txt.Ab12Cd", "VEXO.ini.Ab12Cd", ".ini.Ab12Cd"})
        EXPECT_EQ(disk(other), "keep") << other;
    EXPECT_EQ(store.read_real("VEXO.ini", "Juego0", "MS", 0), 5);
}

TEST_F(IniTest, AnUnwritableFolderCostsTheSavesNotTheGame) {
    IniStore store(dir / "missing" / "folder");
    EXPECT_TRUE(store.write_real("VEXO.ini", "Juego0", "MS", 9));
    EXPECT_EQ(store.read_real("VEXO.ini", "Juego0", "MS", 0), 9);  // memory holds it
    EXPECT_FALSE(store.flush("VEXO.ini"));
    EXPECT_NE(store.last_error().find("VEXO.ini"), std::string::npos);
    EXPECT_TRUE(store.dirty("VEXO.ini"));
    EXPECT_TRUE(store.flush_due(0));
    EXPECT_FALSE(store.flush_due(1000));
    EXPECT_TRUE(store.flush_due(1500));  // retried a second after the failure, not every step
    EXPECT_FALSE(store.flush_due(2000));
    EXPECT_FALSE(store.read_bytes("VEXO.ini"));
    EXPECT_FALSE(store.write_bytes("VEXO.ini", "x"));
}

TEST_F(IniTest, EveryFileWhoseWriteFailsIsReportedOnceAlikeAndTriedAgain) {
    // A file where the saves' folder should be: no write can make its temporary.
    const fs::path saves = dir / "saves";
    put("saves", "not a folder");
    IniStore store(saves);
    std::vector<std::string> lines;
    store.set_report([&lines](const std::string& line) { lines.push_back(line); });
    auto complement = [](std::string_view bytes) {
        std::string s(bytes);
        for (char& c : s) c = static_cast<char>(~static_cast<unsigned char>(c));
        return s;
    };
    store.set_scrambler("The_Quendra.ini", complement);
    store.set_scrambler("D.ini", complement);
    // Flushed at once, as the scores, the purse and the settings are, or left to the sync, as the snake's
    // sound flag and the tutorial marks are.
    const std::pair<const char*, bool> files[] = {
        {"VEXO.ini", true}, {"level_system.ini", true},  {"tutoriales.ini", false},
        {"Save.ini", true}, {"snake_circle.ini", false}, {"The_Quendra.ini", true},
        {"D.ini", true}};
    for (int round = 1; round <= 3; ++round)
        for (auto [file, at_once] : files) {
            ASSERT_TRUE(store.write_real(file, "S", "k", round));
            if (at_once) {
                EXPECT_FALSE(store.flush(file)) << file;
            }
        }
    EXPECT_TRUE(store.flush_due(0));
    EXPECT_FALSE(store.flush_due(1000));
    EXPECT_FALSE(store.flush_all());
    ASSERT_EQ(lines.size(), std::size(files));
    for (auto [file, at_once] : files) {
        const std::string start = std::string(file) + " is not saved yet, will try again: cannot write " +
                                  (saves / file).string() + " (create): ";
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.starts_with(start) && line.find('\n') == std::string::npos;
                                }),
                  1)
            << file;
    }

    // Once the folder can be written, the next sync saves every file, scrambled where it should be.
    fs::remove(saves);
    fs::create_directories(saves);
    EXPECT_TRUE(store.flush_due(2000));
    for (auto [file, at_once] : files) {
        EXPECT_FALSE(store.dirty(file)) << file;
        IniStore again(saves);
        if (std::string_view(file) == "The_Quendra.ini" || std::string_view(file) == "D.ini")
            again.set_scrambler(file, complement);
        EXPECT_EQ(again.read_real(file, "S", "k", 0), 3) << file;
    }
    EXPECT_EQ(lines.size(), std::size(files));

    // A folder where the file should be fails the rename; after a success that is news again, once.
    fs::remove(saves / "Save.ini");
    fs::create_directories(saves / "Save.ini" / "x");
    for (int coins = 10; coins < 13; ++coins) {
        ASSERT_TRUE(store.write_real("Save.ini", "Conf", "coins", coins));
        EXPECT_FALSE(store.flush("Save.ini"));
    }
    ASSERT_EQ(lines.size(), std::size(files) + 1);
    EXPECT_TRUE(lines.back().starts_with("Save.ini is not saved yet, will try again: ")) << lines.back();
    EXPECT_EQ(store.read_real("Save.ini", "Conf", "coins", 0), 12);  // play goes on with memory
}

TEST_F(IniTest, AByteOrderMarkIsReadPastAndTheFileReadsTheSameOnceWritten) {
    const std::string mark = "\xef\xbb\xbf";
    put("VEXO.ini", mark + "[Juego0]\r\nMS=50\r\n[Juego1]\r\nMS=7\r\n");
    put("keys.ini", mark + "loose=4\n[S]\nk=1\n");
    put("mark_only.ini", mark);
    {
        IniStore store(dir);
        EXPECT_EQ(store.read_real("VEXO.ini", "Juego0", "MS", 0), 50);
        EXPECT_EQ(store.read_real("VEXO.ini", "Juego1", "MS", 0), 7);
        EXPECT_EQ(store.read_real("keys.ini", "", "loose", 0), 4);
        EXPECT_EQ(store.read_real("mark_only.ini", "S", "k", -1), -1);
        ASSERT_TRUE(store.write_real("VEXO.ini", "Juego1", "MS", 8));
        ASSERT_TRUE(store.flush("VEXO.ini"));
    }
    IniStore store(dir);
    EXPECT_EQ(store.read_real("VEXO.ini", "Juego0", "MS", 0), 50);
    EXPECT_EQ(store.read_real("VEXO.ini", "Juego1", "MS", 0), 8);
    // A mark inside a scrambled file is read past once the file is unscrambled.
    auto complement = [](std::string_view bytes) {
        std::string s(bytes);
        for (char& c : s) c = static_cast<char>(~static_cast<unsigned char>(c));
        return s;
    };
    put("D.ini", complement(mark + "[Sonido]\nsound=0\n"));
    store.set_scrambler("D.ini", complement);
    EXPECT_EQ(store.read_real("D.ini", "Sonido", "sound", 1), 0);
}

TEST_F(IniTest, AFileReadOnlyUpToTheCapIsReportedOnce) {
    std::string huge = "[Juego1]\nMS=12\n[Pad]\n";
    while (huge.size() < IniStore::max_file_bytes + 4096)
        huge += "k" + std::to_string(huge.size()) + "=vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv\n";
    put("huge.ini", huge + "[Juego2]\nMS=99\n");
    put("small.ini", "[Juego1]\nMS=1\n");
    put("exact.ini", huge.substr(0, huge.rfind('\n', IniStore::max_file_bytes - 1) + 1));
    ASSERT_LE(fs::file_size(dir / "exact.ini"), IniStore::max_file_bytes);

    IniStore store(dir);
    std::vector<std::string> lines;
    store.set_report([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(store.read_real("small.ini", "Juego1", "MS", 0), 1);
    EXPECT_EQ(store.read_real("exact.ini", "Juego1", "MS", 0), 12);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(store.read_real("huge.ini", "Juego1", "MS", 0), 12);
    EXPECT_EQ(store.read_real("huge.ini", "Juego2", "MS", -1), -1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((dir / "huge.ini").string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("1 MiB"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("lost when it is next written"), std::string::npos) << lines[0];
    // Read again after the file was dropped from memory: not said twice.
    EXPECT_TRUE(store.exists("huge.ini"));
    store.set_scrambler("huge.ini", [](std::string_view b) { return std::string(b); });
    EXPECT_EQ(store.read_real("huge.ini", "Juego1", "MS", 0), 12);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(IniTest, WholeFileBytesServeTheScrambledSettings) {
    auto complement = [](std::string s) {
        for (char& c : s) c = static_cast<char>(255 - static_cast<unsigned char>(c));
        return s;
    };
    IniStore store(dir);
    // First run: the file does not exist, so it is written plain and scrambled once it exists.
    EXPECT_FALSE(store.exists("The_Quendra.ini"));
    ASSERT_TRUE(store.write_real("The_Quendra.ini", "Confi", "Msc    ", 0));
    ASSERT_TRUE(store.exists("The_Quendra.ini"));
    const auto plain = store.read_bytes("The_Quendra.ini");  // flushes the pending write
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, "[Confi]\nMsc    =0\n");
    ASSERT_TRUE(store.write_bytes("The_Quendra.ini", complement(*plain)));
    EXPECT_EQ(disk("The_Quendra.ini"), complement("[Confi]\nMsc    =0\n"));
    EXPECT_EQ(disk("The_Quendra.ini").find("Msc"), std::string::npos);
    // While scrambled the key cannot be read; the cached copy was dropped.
    EXPECT_EQ(store.read_real("The_Quendra.ini", "Confi", "Msc", 1), 1);

    // A later load: unscramble, read, scramble; the file comes back byte for byte.
    const std::string scrambled = disk("The_Quendra.ini");
    ASSERT_TRUE(store.write_bytes("The_Quendra.ini", complement(*store.read_bytes("The_Quendra.ini"))));
    EXPECT_EQ(store.read_real("The_Quendra.ini", "Confi", "Msc", 1), 0);
    ASSERT_TRUE(store.write_bytes("The_Quendra.ini", complement(*store.read_bytes("The_Quendra.ini"))));
    EXPECT_EQ(disk("The_Quendra.ini"), scrambled);

    // An empty file stays empty; a deleted file is gone with its pending changes.
    put("empty.ini", "");
    ASSERT_TRUE(store.write_bytes("empty.ini", complement(*store.read_bytes("empty.ini"))));
    EXPECT_EQ(disk("empty.ini"), "");
    ASSERT_TRUE(store.write_real("The_Quendra_Des.ini", "a", "b", 1));
    EXPECT_TRUE(store.remove("The_Quendra_Des.ini"));
    EXPECT_TRUE(store.remove("The_Quendra.ini"));
    EXPECT_FALSE(store.exists("The_Quendra.ini"));
    EXPECT_FALSE(store.dirty("The_Quendra_Des.ini"));
    EXPECT_TRUE(store.flush_all());
    EXPECT_FALSE(fs::exists(dir / "The_Quendra_Des.ini"));
}

TEST_F(IniTest, AnAtomicWriteCostsLittle) {
    IniStore store(dir);
    constexpr int writes = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < writes; ++i) {
        ASSERT_TRUE(store.write_real("VEXO.ini", "Juego" + std::to_string(i % 31), "MS", i));
        ASSERT_TRUE(store.flush("VEXO.ini"));
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / writes;
    std::printf("atomic write of VEXO.ini: %.3f ms\n", ms);
    EXPECT_LT(ms, 100);
}

}  // namespace
}  // namespace vexo
