// Finger ball's rules that need no room: prices, the purse's ranges, the countdown and the time replies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "games/ball/finger_ball/rules.h"

namespace vexo::games::finger_ball {
namespace {

// The samples sit on both sides of each step in price: 100 through index 2, 200 from 3 to 15, 400
// from 16 on.
TEST(FingerBallRules, ThePriceRowFillsEveryIndexThroughFortyEight) {
    const auto prices = scr_array_static();
    // An ASSERT, because the loop below indexes up to 48 and would read past the end of a shorter
    // row.
    ASSERT_EQ(prices.size(), 49u);
    for (const auto& [index, cost] :
         {std::pair{0, 100}, {2, 100}, {3, 200}, {15, 200}, {16, 400}, {47, 400}, {48, 400}})
        EXPECT_EQ(prices[std::size_t(index)], cost) << index;
}

TEST(FingerBallRules, AStoredValueOutOfRangeReadsAsItsDefault) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vexo_finger_purse_" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    struct Case {
        std::string_view key;
        double stored;
        double read;  // coins, character or offset as read back
    };
    // The strip offset has some slack at both ends: 139 outside the range is kept, 141 outside
    // reads as 0. The exact limit between them is not pinned here.
    const Case cases[] = {
        {"coins", 250, 250},
        {"coins", -5, default_purse},
        {"coins", 2e12, default_purse},
        {"coins", 10.5, default_purse},
        {"player_Select", 47, 47},
        {"player_Select", 48, 0},
        {"player_Select", -1, 0},
        {"player_Select", 3.5, 0},
        {"Select", 280 * 5, 280 * 5},
        {"Select", strip_end + 139, strip_end + 139},  // the last character chosen a little past the end
        {"Select", -139, -139},
        {"Select", -141, 0},
        {"Select", strip_end + 141, 0},
        {"score", 12, 12},
        {"score", -3, 0},
        {"score", 4.5, 0},
    };
    for (const Case& c : cases) {
        // Each case starts without the save file, so a key written by the case before cannot
        // affect the read.
        IniStore saves(dir);
        saves.remove(save_file);
        saves.write_real(save_file, c.key == "score" ? "Best" : "Conf", c.key, c.stored);
        const Purse p = read_purse(saves);
        // Any key not named here falls through to the selected player, so a new key in the table
        // needs its own branch.
        const double got = c.key == "coins"    ? p.coins
                           : c.key == "Select" ? p.strip_offset
                           : c.key == "score"  ? p.best_count
                                               : p.player_selected;
        EXPECT_EQ(got, c.read) << c.key << " = " << c.stored;
    }
    std::filesystem::remove_all(dir);
}

TEST(FingerBallRules, TheTimeLeftIsTheCountdownLessTheWholeElapsedTime) {
    // Rows that leave out `now` start from the full period, which the zero-elapsed row shows to be
    // 2:59:59.
    struct Case {
        Elapsed elapsed;
        Countdown left;
        Countdown now = Countdown::from_seconds(period_seconds);
    };
    // For example, 2:59:59 less 0:30:45 leaves 2:29:14. A non-zero field ahead of the hours means
    // the time is over, even with hours, minutes and seconds all 0.
    const Case cases[] = {
        {{0, 0, 0, 0, 30, 45}, {2, 29, 14}},
        {{0, 0, 0, 2, 59, 59}, {0, 0, 0}},
        {{0, 0, 0, 0, 0, 0}, {2, 59, 59}},
        {{0, 0, 0, 1, 59, 59}, {1, 0, 0}},  // the seconds borrow as a clock does
        {{0, 0, 0, 3, 0, 0}, {0, 0, 0}},    // 3 to 24 hours: over, not a dead button
        {{0, 0, 0, 23, 59, 59}, {0, 0, 0}},
        {{0, 0, 1, 0, 0, 0}, {0, 0, 0}},
        {{1, 0, 0, 0, 0, 0}, {0, 0, 0}},
        {{0, 0, 0, 0, 30, 45}, {2, 29, 9}, {2, 59, 54}},  // five seconds counted while the answer came
    };
    for (const Case& c : cases) {
        const Countdown got = time_left(c.now, c.elapsed);
        EXPECT_EQ(got, c.left) << c.elapsed.hours << ":" << c.elapsed.minutes << ":" << c.elapsed.seconds;
        EXPECT_TRUE(got.total() >= 0);
    }
    Countdown c{1, 0, 0};
    c.tick();
    EXPECT_EQ(c, (Countdown{0, 59, 59}));
    c = {0, 1, 0};
    c.tick();
    EXPECT_EQ(c, (Countdown{0, 0, 59}));
    // A countdown at zero stays there instead of borrowing below it.
    c = {};
    c.tick();
    EXPECT_EQ(c, (Countdown{}));
}

TEST(FingerBallRules, ElapsedRepliesAreReadAtTheirPlacesOrNotAtAll) {
    // Two-digit fields at the 1-based places 1, 9, 18, 26, 35 and 46, words between them.
    std::string good(47, '.');
    // Places count from 1, hence the `at - 1`. The last field fills indexes 45 and 46, the end of
    // the 47 characters, so dropping one character leaves half of the seconds.
    for (const auto& [at, digits] :
         {std::pair{1, "00"}, {9, "00"}, {18, "00"}, {26, "02"}, {35, "05"}, {46, "09"}})
        good.replace(std::size_t(at - 1), 2, digits);
    const auto e = parse_elapsed(good);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->hours, 2);
    EXPECT_EQ(e->minutes, 5);
    EXPECT_EQ(e->seconds, 9);
    EXPECT_FALSE(parse_elapsed(""));
    EXPECT_FALSE(parse_elapsed(good.substr(0, 46)));  // the seconds cut short
    std::string bad = good;
    bad[25] = 'x';  // the hours not a number
    EXPECT_FALSE(parse_elapsed(bad));
    bad = good;
    // This makes the first field "-0", which a signed number parser would take as zero; both
    // places must hold digits.
    bad[0] = '-';
    EXPECT_FALSE(parse_elapsed(bad));
}

TEST(FingerBallRules, OnlyAPlainTimeTextIsStoredAndItIsFormEscapedWhenSent) {
    EXPECT_TRUE(valid_time_text("2026-12-29 21:00:00"));
    EXPECT_TRUE(valid_time_text("2026-12-29 21:00:00\n"));
    EXPECT_TRUE(valid_time_text("2026-12-29 21:00:00\r\n"));
    EXPECT_FALSE(valid_time_text(""));
    EXPECT_FALSE(valid_time_text("\n"));
    // Only a line ending at the very end is accepted. Inside the text, a line break could start a
    // new section in an ini file and set the coins.
    EXPECT_FALSE(valid_time_text("12:00\n[Conf]\ncoins=99999"));
    // The explicit length keeps the zero byte in the string; without it the text would end at
    // "12".
    EXPECT_FALSE(valid_time_text(std::string("12\0:00", 6)));
    EXPECT_FALSE(valid_time_text("12:00\t"));
    EXPECT_FALSE(valid_time_text(std::string(longest_time_text + 1, '1')));
    EXPECT_EQ(form_escape("2026-12-29 21:00:00"), "2026-12-29+21%3A00%3A00");
    // Left unescaped, `&` and `=` would split the value into further form fields.
    EXPECT_EQ(form_escape("a&b=c"), "a%26b%3Dc");
}

}  // namespace
}  // namespace vexo::games::finger_ball
