#pragma once
// A phone for tests: its network is up, it speaks English unless told otherwise, and its clock and links go
// nowhere.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/ports.h"

namespace vexo::shell {

struct Phone final : DevicePort {
    std::string lang = "en";  // the device's language

    bool network_up() const override { return true; }
    OsType os_type() const override { return OsType::android; }
    std::string language() const override { return lang; }
    std::int64_t millis() const override { return 0; }
    void open_url(std::string_view) override {}
    void quit() override {}
};

}  // namespace vexo::shell
