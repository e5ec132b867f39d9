#pragma once
// A phone for tests: its network is up, it speaks English unless told otherwise, its clock stands still, and
// the pages it is asked to open are only written down.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ports.h"

namespace vexo::shell {

struct Phone final : DevicePort {
    std::string lang = "en";          // the device's language
    std::vector<std::string> opened;  // the pages asked for, oldest first

    bool network_up() const override { return true; }
    OsType os_type() const override { return OsType::android; }
    std::string language() const override { return lang; }
    std::int64_t millis() const override { return 0; }
    void open_url(std::string_view page) override { opened.emplace_back(page); }
    void quit() override {}
};

}  // namespace vexo::shell
