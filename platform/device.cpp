/*
 * Answers the runtime's questions about the desktop and starts the opener program on addresses.
 * The constructor settles the network mode, system type and language once. network_up ages its
 * cached answer on the clock of millis, which counts from the object's start. open_url and
 * open_mail both end in launch, which notes the child's process id in children_; reap drops ids
 * whose processes have ended, and launch calls it first so the list does not grow with finished
 * openers.
 */
#include "platform/device.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace vexo::platform {

bool any_interface_up() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // The list has an entry per address, and ifa_addr may be null, so it is tested before the
        // family is read below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
        const int family = a->ifa_addr->sa_family;
        up = (family == AF_INET || family == AF_INET6) && (a->ifa_flags & IFF_RUNNING);
    }
    ::freeifaddrs(list);
    return up;
}

std::string language_of_locale(std::string_view locale) {
    if (locale.size() < 2 || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
    std::string code(locale.substr(0, 2));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool letters = std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // A letter in third place means a longer code: "fil_PH" gives "en", not "fi", while
    // "es_ES.UTF-8" stops at the underscore and gives "es".
    const bool ends = locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2]));
    return letters && ends ? code : "en";
}

std::string mailto_url(std::string_view subject, std::string_view body) {
    auto encode = [](std::string_view s) {
        std::string out;
        constexpr char digits[] = "0123456789ABCDEF";
        for (const char ch : s) {
            const auto c = static_cast<unsigned char>(ch);
            // Works byte by byte, so a space becomes %20 and a two-byte UTF-8 letter becomes two
            // escapes. An & in the subject becomes %26 and cannot begin another field.
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += digits[c >> 4];
                out += digits[c & 0xf];
            }
        }
        return out;
    };
    return "mailto:?subject=" + encode(subject) + "&body=" + encode(body);
}

DesktopDevice::DesktopDevice(const Settings& settings, std::string opener)
    : network_(settings.network), os_type_(settings.os_type), opener_(std::move(opener)) {
    if (!settings.language.empty()) {
        language_ = settings.language;
    } else {
        const char* lang = std::getenv("LANG");
        language_ = language_of_locale(lang ? lang : "");
    }
}

// Does not wait: openers still running are left to run.
DesktopDevice::~DesktopDevice() { reap(); }

bool DesktopDevice::network_up() const {
    switch (network_) {
        case NetworkMode::online:
            return true;
        case NetworkMode::offline:
            return false;
        case NetworkMode::automatic:
            break;
    }
    // Asked every frame; the interface list is read once a second.
    const std::int64_t now = millis();
    // checked_at_ms_ starts at -1000, so a first call at 0 ms already reads the interfaces.
    if (now - checked_at_ms_ >= interface_check_ms) {
        interface_up_ = any_interface_up();
        checked_at_ms_ = now;
    }
    return interface_up_;
}

std::int64_t DesktopDevice::millis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
        .count();
}

void DesktopDevice::open_url(std::string_view url) {
    if (!is_web_url(url)) {
        std::fprintf(stderr, "vexo: not opening \"%.*s\": only http and https addresses are opened\n",
                     static_cast<int>(std::min<std::size_t>(url.size(), 200)), url.data());
        return;
    }
    launch(url);
}

void DesktopDevice::open_mail(std::string_view subject, std::string_view body) {
    launch(mailto_url(subject, body));
}

void DesktopDevice::launch(std::string_view address_text) {
    reap();
    // The address is one argument of the opener, never a shell command line.
    std::string program = opener_, address(address_text);
    char* argv[] = {program.data(), address.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number, and pid counts only when that is 0.
    if (error != 0) {
        std::fprintf(stderr, "vexo: cannot start %s to open a link\n", program.c_str());
        return;
    }
    children_.push_back(pid);
}

void DesktopDevice::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child runs, which keeps its id; a negative result means it can
        // no longer be waited for, so the id goes too.
        return r == pid || r < 0;
    });
}

}  // namespace vexo::platform
