#pragma once
// The device as the driver plays it: the network up until told otherwise, a clock that advances with the
// steps, and links and endings of the app that are only recorded, so that a run goes on past them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ports.h"

namespace vexo::drive {

class RecordingDevice final : public DevicePort {
public:
    RecordingDevice(OsType os, std::string language) : os_(os), language_(std::move(language)) {}

    bool network_up() const override { return network_up_; }
    void set_network_up(bool up) { network_up_ = up; }
    OsType os_type() const override { return os_; }
    std::string language() const override { return language_; }
    std::int64_t millis() const override { return static_cast<std::int64_t>(elapsed_ms_); }
    /// Moves the clock on by one step of a room running at `steps_per_second`.
    void advance_step(int steps_per_second) {
        elapsed_ms_ += 1000.0 / (steps_per_second > 0 ? steps_per_second : 60);
    }
    void open_url(std::string_view url) override { opened_urls_.emplace_back(url); }
    void quit() override { ++quit_requests_; }

    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    int quit_requests() const { return quit_requests_; }

private:
    OsType os_;
    std::string language_;
    bool network_up_ = true;
    double elapsed_ms_ = 0;
    std::vector<std::string> opened_urls_;
    int quit_requests_ = 0;
};

}  // namespace vexo::drive
