/*
 * Builds a Settings from an ini file, starting from the defaults and overwriting them one key at a
 * time. A single table pairs a section and key with the function that checks and stores its text.
 * load_settings walks that table for the values, then checks the file's keys against it to find
 * unknown ones. File text quoted in these messages is escaped first, so it stays on one line.
 */
#include "platform/settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>

#include "runtime/ini.h"

namespace vexo::platform {

namespace {

/// One setting: its section and key, and how a text becomes its value (false: the text is bad).
struct Field {
    std::string_view section;
    std::string_view key;
    // Must leave the settings untouched when it returns false, since loading goes on with the same
    // object and reports the default as kept.
    std::function<bool(Settings&, const std::string&)> apply;
};

// The closure holds just a member pointer, so one function serves every link. An empty text fails
// is_web_url, so a link cannot be blanked: its default stays.
std::function<bool(Settings&, const std::string&)> link(std::string Links::*member) {
    return [member](Settings& s, const std::string& v) {
        if (!is_web_url(v)) return false;
        s.links.*member = v;
        return true;
    };
}

// Takes any text, the empty one included, which is how a unit is switched off.
std::function<bool(Settings&, const std::string&)> ad(std::string AdSettings::*member) {
    return [member](Settings& s, const std::string& v) {
        s.ads.*member = v;
        return true;
    };
}

/// The length of the UTF-8 character of two or more bytes at the start of `s`; 0 for a plain byte, a byte
/// that starts no well-formed character, or a character of the C1 controls (U+0080 to U+009F), which some
/// terminals obey as well.
std::size_t utf8_character(std::string_view s) {
    // Past the end it gives 0, which lies below every continuation range, so a character cut off
    // by the end of the text fails the checks below.
    auto byte = [s](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const unsigned lead = byte(0);
    std::size_t n = 0;
    unsigned low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        n = 2;
        // C2 80 to C2 9F are the C1 controls; C2 85, for example, gives 0 here and shown prints it
        // as \xc2\x85.
        if (lead == 0xc2) low = 0xa0;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        n = 3;
        if (lead == 0xe0) low = 0xa0;   // no overlong form
        if (lead == 0xed) high = 0x9f;  // no surrogate
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        n = 4;
        // Lower second bytes would be overlong forms; after F4, anything above 8F would pass
        // U+10FFFF.
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return n;
}

/// A text of the file as it may go to a terminal on one line, in quotes when asked: control bytes, bytes
/// that are not UTF-8, the quote and the backslash escaped, and a long text cut after its start, followed
/// by its whole length.
std::string shown(std::string_view text, bool quoted) {
    constexpr std::size_t shown_bytes = 80;
    constexpr char digits[] = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    // The limit counts output and is tested between characters, so no escape is split and the text
    // may run slightly over: at 79 bytes, a control byte's four make 83.
    while (i < text.size() && out.size() < shown_bytes) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (const std::size_t n = utf8_character(text.substr(i)); n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0xf];
        }
        ++i;
    }
    // Judged by the input left over, so a text of exactly 80 plain bytes is not marked as cut.
    const bool cut = i < text.size();
    if (cut) out += "...";
    if (quoted) out = '"' + out + '"';
    if (cut) out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// A new key needs a row here; a new section must also join the list at the end of load_settings,
// or its misspelt keys go unreported.
std::vector<Field> fields() {
    return {
        {"system", "type",
         [](Settings& s, const std::string& v) {
             if (v == "desktop")
                 s.os_type = OsType::linux_desktop;
             else if (v == "android")
                 s.os_type = OsType::android;
             else
                 return false;
             return true;
         }},
        {"system", "language",
         [](Settings& s, const std::string& v) {
             // all_of holds for an empty text, so empty passes below; "en" passes too, "EN" and
             // "eng" do not.
             const bool letters =
                 std::all_of(v.begin(), v.end(), [](char c) { return c >= 'a' && c <= 'z'; });
             if (!letters || (v.size() != 2 && !v.empty())) return false;
             s.language = v;
             return true;
         }},
        {"system", "network",
         [](Settings& s, const std::string& v) {
             if (v == "auto")
                 s.network = NetworkMode::automatic;
             else if (v == "online")
                 s.network = NetworkMode::online;
             else if (v == "offline")
                 s.network = NetworkMode::offline;
             else
                 return false;
             return true;
         }},
        {"links", "privacy_policy", link(&Links::privacy_policy)},
        {"links", "other_game_store", link(&Links::other_game_store)},
        {"links", "second_game_store", link(&Links::second_game_store)},
        {"links", "music_credit", link(&Links::music_credit)},
        {"links", "promo_video", link(&Links::promo_video)},
        {"links", "collection_store", link(&Links::collection_store)},
        {"links", "second_share_link", link(&Links::second_share_link)},
        {"ads", "app_id", ad(&AdSettings::app_id)},
        {"ads", "banner", ad(&AdSettings::banner)},
        {"ads", "interstitial", ad(&AdSettings::interstitial)},
        {"ads", "rewarded", ad(&AdSettings::rewarded)},
        {"ads", "rewarded_reload", ad(&AdSettings::rewarded_reload)},
        {"ads", "test_devices", ad(&AdSettings::test_devices)},
        {"ads", "banner_kind",
         [](Settings& s, const std::string& v) {
             int kind = 0;
             const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), kind);
             // The whole text must be the number: "6x" stops early, a number too large for int
             // sets ec, and a leading blank or plus sign does not parse.
             if (ec != std::errc() || end != v.data() + v.size() || kind < 0) return false;
             s.ads.banner_kind = kind;
             return true;
         }},
        {"web", "time_service",
         [](Settings& s, const std::string& v) {
             if (!v.empty() && !is_web_url(v)) return false;
             s.time_service = v;
             return true;
         }},
    };
}

}  // namespace

bool is_web_url(std::string_view url) {
    auto scheme = [url](std::string_view s) {
        return url.size() > s.size() && std::equal(s.begin(), s.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (!scheme("http://") && !scheme("https://")) return false;
    // Compared unsigned, so bytes from 0x80 up pass instead of counting as negative and below the
    // blank.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

Settings load_settings(const std::filesystem::path& directory, std::ostream& errors) {
    Settings settings;
    IniStore store(directory);
    store.set_report([&errors](const std::string& line) { errors << line << '\n'; });
    const std::string file(settings_file_name);
    if (!store.exists(file)) return settings;
    const std::vector<Field> known = fields();
    for (const Field& f : known) {
        // Presence is asked apart from the value: an absent key keeps its default silently, while
        // a key with an empty value still reaches apply.
        if (!store.has_key(file, f.section, f.key)) continue;
        const std::string value = store.read_text(file, f.section, f.key, "");
        if (!f.apply(settings, value))
            errors << file << ": bad setting [" << f.section << "] " << f.key << " = " << shown(value, true)
                   << "; using the default\n";
    }
    // Keys nobody reads are most likely misspelt.
    for (std::string_view section : {"system", "links", "ads", "web"})
        for (const std::string& key : store.keys(file, section))
            if (std::none_of(known.begin(), known.end(),
                             [&](const Field& f) { return f.section == section && f.key == key; }))
                errors << file << ": unknown setting [" << section << "] " << shown(key, false) << "\n";
    return settings;
}

std::filesystem::path user_folder(const char* xdg_data_home, const char* home) {
    // A relative or empty value falls through to the next choice, as the result must not depend on
    // the working directory.
    if (xdg_data_home && std::filesystem::path(xdg_data_home).is_absolute())
        return std::filesystem::path(xdg_data_home) / "vexo";
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "vexo";
    return {};
}

}  // namespace vexo::platform
