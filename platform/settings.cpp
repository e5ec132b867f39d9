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
    std::function<bool(Settings&, const std::string&)> apply;
};

std::function<bool(Settings&, const std::string&)> link(std::string Links::*member) {
    return [member](Settings& s, const std::string& v) {
        if (!is_web_url(v)) return false;
        s.links.*member = v;
        return true;
    };
}

std::function<bool(Settings&, const std::string&)> ad(std::string AdSettings::*member) {
    return [member](Settings& s, const std::string& v) {
        s.ads.*member = v;
        return true;
    };
}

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
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

Settings load_settings(const std::filesystem::path& directory, std::ostream& errors) {
    Settings settings;
    IniStore store(directory);
    const std::string file(settings_file_name);
    if (!store.exists(file)) return settings;
    const std::vector<Field> known = fields();
    for (const Field& f : known) {
        if (!store.has_key(file, f.section, f.key)) continue;
        const std::string value = store.read_text(file, f.section, f.key, "");
        if (!f.apply(settings, value))
            errors << file << ": bad setting [" << f.section << "] " << f.key << " = \"" << value
                   << "\"; using the default\n";
    }
    // Keys nobody reads are most likely misspelt.
    for (std::string_view section : {"system", "links", "ads", "web"})
        for (const std::string& key : store.keys(file, section))
            if (std::none_of(known.begin(), known.end(),
                             [&](const Field& f) { return f.section == section && f.key == key; }))
                errors << file << ": unknown setting [" << section << "] " << key << "\n";
    return settings;
}

std::filesystem::path user_folder(const char* xdg_data_home, const char* home) {
    if (xdg_data_home && std::filesystem::path(xdg_data_home).is_absolute())
        return std::filesystem::path(xdg_data_home) / "vexo";
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "vexo";
    return {};
}

}  // namespace vexo::platform
