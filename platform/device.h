#pragma once
// The desktop as a device: network state, system type and language from the settings, a clock from the
// program's start, the browser, and ending the app as a request that the main loop reads.

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/settings.h"
#include "runtime/ports.h"

namespace vexo::platform {

/// Whether some interface other than loopback is up and has an address.
bool any_interface_up();

/// A mailto address with the subject and body percent-encoded.
std::string mailto_url(std::string_view subject, std::string_view body);

/// The two-letter language of a locale name such as "es_ES.UTF-8"; "en" for none, "C" or "POSIX".
std::string language_of_locale(std::string_view locale);

class DesktopDevice final : public DevicePort {
public:
    /// `opener` is the program that is given a URL as its one argument.
    explicit DesktopDevice(const Settings& settings, std::string opener = "xdg-open");
    ~DesktopDevice() override;

    bool network_up() const override;
    OsType os_type() const override { return os_type_; }
    std::string language() const override { return language_; }
    std::int64_t millis() const override;
    /// Starts the opener on http and https addresses only, without a shell; anything else is refused.
    void open_url(std::string_view url) override;
    void quit() override { quit_requested_ = true; }
    /// Opens the mail program with a message ready to send.
    void open_mail(std::string_view subject, std::string_view body);

    bool quit_requested() const { return quit_requested_; }
    /// The opener programs that were started and have not been reaped yet.
    std::size_t children() const { return children_.size(); }
    /// Collects the opener programs that have ended; open_url does this too.
    void reap();

private:
    void launch(std::string_view address);

    static constexpr std::int64_t interface_check_ms = 1000;  // how long an automatic answer is kept

    NetworkMode network_;
    OsType os_type_;
    std::string language_;
    std::string opener_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool quit_requested_ = false;
    std::vector<pid_t> children_;
    mutable std::int64_t checked_at_ms_ = -interface_check_ms;
    mutable bool interface_up_ = false;
};

}  // namespace vexo::platform
