/*
 * Checks how a settings.ini is read from a directory and how a desktop device behaves under the
 * resulting Settings. Each settings case puts a file into a scratch directory, loads it, and then
 * checks two results together: the returned values and the text written to the error stream. Most
 * device cases edit a Settings value in memory and need no file. The address-opening case starts a
 * real shell script as the opener and reads back its log, so the child processes must have ended
 * before the log is read.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device.h"

namespace vexo::platform {
namespace {

namespace fs = std::filesystem;

// The directory name holds the process id and the test's name, so neither parallel runs nor two
// tests of one run share a settings.ini.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vexo_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a directory of the same name, and an old
        // settings.ini in it would spoil the missing-file test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    Settings load(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before load_settings opens it.
        std::ofstream(dir / "settings.ini") << text;
        // Without this, a test that loads several files in a loop would find the messages of
        // earlier ones too.
        errors.str("");
        return load_settings(dir, errors);
    }

    fs::path dir;
    std::ostringstream errors;
};

TEST_F(SettingsTest, AMissingFileGivesTheDefaults) {
    const Settings s = load_settings(dir, errors);
    EXPECT_EQ(s.os_type, OsType::linux_desktop);
    EXPECT_EQ(s.network, NetworkMode::automatic);
    EXPECT_EQ(s.time_service, "");
    EXPECT_EQ(s.language, "");
    EXPECT_TRUE(s.links.privacy_policy.starts_with("https://example.org/"));
    EXPECT_TRUE(s.links.collection_store.starts_with("https://example.org/"));
    EXPECT_EQ(s.ads.banner_kind, 6);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(SettingsTest, TheExampleFileIsValidAndGivesTheDefaults) {
    // VEXO_SOURCE_DIR has to be defined by the build.
    fs::copy_file(fs::path(VEXO_SOURCE_DIR) / "settings.example.ini", dir / "settings.ini");
    const Settings s = load_settings(dir, errors);
    EXPECT_EQ(errors.str(), "");
    // Comparing with a fresh Settings instead of literals makes the test fail when a compared
    // default changes in the struct or in the example alone.
    const Settings defaults;
    EXPECT_EQ(s.links.privacy_policy, defaults.links.privacy_policy);
    EXPECT_EQ(s.links.second_share_link, defaults.links.second_share_link);
    EXPECT_EQ(s.os_type, defaults.os_type);
    EXPECT_EQ(s.network, defaults.network);
    EXPECT_EQ(s.ads.rewarded, defaults.ads.rewarded);
}

TEST_F(SettingsTest, GoodValuesAreTaken) {
    // The values differ from the defaults, as with banner_kind, 3 against 6. The music link's
    // upper-case scheme must be accepted and kept as written, and the "=" in its query must not
    // cut the value short.
    const Settings s = load(
        "[system]\ntype = android\nlanguage = es\nnetwork = offline\n"
        "[links]\nmusic_credit = HTTPS://music.example.org/credits?x=1\n"
        "[ads]\nbanner = unit-b\nrewarded_reload = unit-r2\ntest_devices = a,b\nbanner_kind = 3\n"
        "[web]\ntime_service = https://time.example.org/vexo/\n");
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(s.os_type, OsType::android);
    EXPECT_EQ(s.language, "es");
    EXPECT_EQ(s.network, NetworkMode::offline);
    EXPECT_EQ(s.links.music_credit, "HTTPS://music.example.org/credits?x=1");
    EXPECT_EQ(s.ads.banner, "unit-b");
    EXPECT_EQ(s.ads.rewarded_reload, "unit-r2");
    EXPECT_EQ(s.ads.test_devices, "a,b");
    EXPECT_EQ(s.ads.banner_kind, 3);
    EXPECT_EQ(s.time_service, "https://time.example.org/vexo/");
}

TEST_F(SettingsTest, ABadSettingIsNamedAndTakesItsDefault) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"system", "type", "beos"},
        {"system", "network", "sometimes"},
        {"system", "language", "spanish"},
        {"links", "privacy_policy", "file:///etc/passwd"},
        {"links", "promo_video", "javascript:alert(1)"},
        {"links", "other_game_store", "https://a b.example.org"},
        {"ads", "banner_kind", "six"},
        {"web", "time_service", "time.example.org"},
    };
    const Settings defaults;
    for (auto [section, key, value] : cases) {
        // The bad line is followed by a good one, which must still be read. For banner_kind the
        // file opens [ads] twice, so a repeated section header has to be accepted as well.
        const Settings s =
            load(std::string("[") + section + "]\n" + key + " = " + value + "\n[ads]\nbanner = kept\n");
        EXPECT_NE(errors.str().find(std::string(key)), std::string::npos) << key;
        EXPECT_NE(errors.str().find(value), std::string::npos) << key;
        // Every listed setting is checked in each round, not just the bad one, so a bad line that
        // changed some other setting would show.
        EXPECT_EQ(s.os_type, defaults.os_type);
        EXPECT_EQ(s.network, defaults.network);
        EXPECT_EQ(s.links.privacy_policy, defaults.links.privacy_policy);
        EXPECT_EQ(s.links.promo_video, defaults.links.promo_video);
        EXPECT_EQ(s.links.other_game_store, defaults.links.other_game_store);
        EXPECT_EQ(s.ads.banner_kind, defaults.ads.banner_kind);
        EXPECT_EQ(s.time_service, "");
        EXPECT_EQ(s.language, "");
        EXPECT_EQ(s.ads.banner, "kept") << "a bad line spoils only itself";
    }
    // The value is a good link, so only the misspelt name can be the cause of the message.
    load("[links]\nprivacy_polcy = https://example.org/\n");
    EXPECT_NE(errors.str().find("unknown setting [links] privacy_polcy"), std::string::npos);
}

TEST_F(SettingsTest, ABadSettingIsShownShortWithItsControlBytesEscaped) {
    // Six bytes of scheme and a million letters make the 1000006 in the message. It shows 80 bytes
    // of the value, which leaves 74 letters after the scheme.
    const std::string long_link = "ftp://" + std::string(1'000'000, 'A');
    // The bytes in the file, and the line's text from " = " to its end.
    const std::pair<std::string, std::string> cases[] = {
        {"\x1b]0;title\x07\x1b[31mred", R"("\x1b]0;title\x07\x1b[31mred"; using the default)"},
        {long_link, "\"ftp://" + std::string(74, 'A') + "...\" (1000006 bytes); using the default"},
        // Text in UTF-8 stays; a stray byte and a C1 control (U+009B, which opens a terminal sequence) do
        // not.
        {"caf\xc3\xa9 \xff\xc2\x9b[2J", R"("café \xff\xc2\x9b[2J"; using the default)"},
        {"quote\"back\\q", R"("quote\"back\\q"; using the default)"},
    };
    for (const auto& [value, line] : cases) {
        load("[system]\nlanguage = " + value + "\n");
        const std::string err = errors.str();
        EXPECT_EQ(err, "settings.ini: bad setting [system] language = " + line + "\n");
        // The final newline belongs to the message and is left out of the search. Bytes above 0x7f
        // are not refused in general, since "é" is made of two of them.
        EXPECT_TRUE(std::none_of(err.begin(), err.end() - 1, [](char c) {
            // Where char is signed, 0xc3 is negative and would count as below 0x20 without the
            // cast.
            const auto b = static_cast<unsigned char>(c);
            return b < 0x20 || b == 0x7f || b == 0xff;
        })) << err;
    }
    // An overlong name is cut like a value: 80 bytes, then the full length.
    load("[links]\n" + std::string(100'000, 'k') + " = 1\n");
    EXPECT_EQ(errors.str(),
              "settings.ini: unknown setting [links] " + std::string(80, 'k') + "... (100000 bytes)\n");
}

TEST(DeviceTest, NetworkStateOsAndLanguageFollowTheSettings) {
    Settings s;
    s.network = NetworkMode::offline;
    s.os_type = OsType::android;
    s.language = "es";
    DesktopDevice offline(s);
    EXPECT_FALSE(offline.network_up());
    EXPECT_EQ(offline.os_type(), OsType::android);
    EXPECT_EQ(offline.language(), "es");
    s.network = NetworkMode::online;
    EXPECT_TRUE(DesktopDevice(s).network_up());
    s.network = NetworkMode::automatic;
    // The host may or may not have a network, so the expected value is asked of the host too.
    EXPECT_EQ(DesktopDevice(s).network_up(), any_interface_up());

    // A language is taken only from two letters that end the name or stand before "_". "fra_FR"
    // has three letters and "1x_YY" a digit, so both fall back to "en".
    const std::pair<const char*, const char*> locales[] = {
        {"es_ES.UTF-8", "es"}, {"en_GB", "en"}, {"pt", "pt"}, {"C", "en"},     {"C.UTF-8", "en"},
        {"POSIX", "en"},       {"", "en"},      {"e", "en"},  {"1x_YY", "en"}, {"fra_FR", "en"}};
    for (auto [locale, language] : locales) EXPECT_EQ(language_of_locale(locale), language) << locale;
}

TEST(DeviceTest, MillisCountFromTheStartAndQuitIsOnlyARequest) {
    DesktopDevice device{Settings{}};
    const std::int64_t t0 = device.millis();
    EXPECT_GE(t0, 0);
    EXPECT_LT(t0, 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // There is only a lower bound, because a sleep may overrun on a busy machine.
    EXPECT_GE(device.millis() - t0, 20);
    EXPECT_FALSE(device.quit_requested());
    device.quit();
    EXPECT_TRUE(device.quit_requested());
}

TEST(DeviceTest, OpenUrlPassesWebAddressesAsOneArgumentAndRefusesTheRest) {
    const fs::path dir = fs::temp_directory_path() / ("vexo_opener_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "args.log";
    const fs::path opener = dir / "opener.sh";
    // Records each argument on its own line.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log.string()
                          << "'; done\n";
    // A newly written file has no execute permission, and the device starts this one as a program.
    fs::permissions(opener, fs::perms::owner_all);

    DesktopDevice device(Settings{}, opener.string());
    // A shell given this text would split it at "&" and run the touch, creating the file. ${IFS}
    // takes the place of a space, since an address with a real space is refused.
    const std::string hostile =
        "https://example.org/a?b=1&c=$(touch${IFS}" + (dir / "pwned").string() + ");`id`'\"";
    // Waits for the openers to end, so that their lines come in order.
    auto settle = [&device] {
        // At most 200 waits of 10 ms, so an opener that hangs fails the check after about 2 s
        // instead of blocking the test.
        for (int i = 0; i < 200 && device.children() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            device.reap();
        }
        EXPECT_EQ(device.children(), 0u);
    };
    device.open_url(hostile);
    settle();
    // Left as it is, the "&" would start another field of the mail address and the "#" a fragment,
    // so the body would end after "a b".
    device.open_mail("Vexo", "a b&c=d#\n?");
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-h", "https://a b",
                                "mailto:x@y", "https://x\n--help", ""})
        device.open_url(refused);
    // An opener wrongly started for a refused address gets time to write its line here, so the
    // exact comparison below would catch it.
    settle();
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    // The mail program is given its address in one piece, with the message encoded.
    EXPECT_EQ(ss.str(), hostile + "\nmailto:?subject=Vexo&body=a%20b%26c%3Dd%23%0A%3F\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vexo::platform
