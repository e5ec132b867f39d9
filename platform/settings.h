#pragma once
// The desktop's settings: `settings.ini` in the working directory, every line optional (see
// settings.example.ini). A bad setting is named on stderr and takes its default.

#include <filesystem>
#include <ostream>
#include <string>

#include "runtime/ports.h"

namespace vexo::platform {

enum class NetworkMode : std::uint8_t {
    automatic,  // online while some interface other than loopback is up
    online,
    offline,
};

struct Links {
    std::string privacy_policy = "https://example.org/vexo/privacy";
    std::string other_game_store = "https://example.org/store/other-game";  // the launcher's last tile
    std::string second_game_store = "https://example.org/store/second-game";
    std::string music_credit = "https://example.org/vexo/music";
    std::string promo_video = "https://example.org/vexo/video";
    std::string collection_store = "https://example.org/store/vexo";  // added to the shares
    std::string second_share_link = "https://example.org/vexo";       // the whole-screen share's link
};

/// The ad network's identifiers. The defaults name the units of the desktop's stand-in network, so that the
/// android system type alone brings its adverts; an empty unit is not set up.
struct AdSettings {
    std::string app_id = "vexo-test-app";
    std::string banner = "vexo-test-banner";
    std::string interstitial = "vexo-test-interstitial";
    std::string rewarded = "vexo-test-rewarded";
    std::string rewarded_reload = "vexo-test-rewarded-reload";  // the unit the repeated reloads use
    std::string test_devices;                                   // comma-separated
    int banner_kind = 6;
};

struct Settings {
    Links links;
    AdSettings ads;
    std::string time_service;  // the web time service's base address; empty: its requests fail
    OsType os_type = OsType::linux_desktop;
    std::string language;  // two letters; empty: from the environment
    NetworkMode network = NetworkMode::automatic;
};

/// Whether `url` is an http or https address without blanks or control bytes.
bool is_web_url(std::string_view url);

inline constexpr std::string_view settings_file_name = "settings.ini";

/// The per-user folder for the saves and `settings.ini` that the desktop entry starts the game in:
/// $XDG_DATA_HOME/vexo, or $HOME/.local/share/vexo when XDG_DATA_HOME is unset or not absolute. Empty when
/// neither gives an absolute folder. Either argument may be null.
std::filesystem::path user_folder(const char* xdg_data_home, const char* home);

/// Reads `settings.ini` in `directory`; a missing file gives the defaults.
Settings load_settings(const std::filesystem::path& directory, std::ostream& errors);

}  // namespace vexo::platform
