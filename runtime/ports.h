#pragma once
// What the collection asks of the device. The platform implements these ports; tests implement them with
// recorders. A port that is absent answers as a device without that service would.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/geometry.h"

namespace vexo {

class World;

enum class OsType : std::uint8_t { linux_desktop, windows, macos, android, ios };

class DevicePort {
public:
    virtual ~DevicePort() = default;
    virtual bool network_up() const = 0;
    virtual OsType os_type() const = 0;
    virtual std::string language() const = 0;  // "en", "es", ...
    virtual int device_type() const { return 0; }
    virtual bool debug_mode() const { return false; }
    /// Milliseconds since the program started.
    virtual std::int64_t millis() const = 0;
    virtual void open_url(std::string_view url) = 0;
    /// Ends the app (a recorder only notes it).
    virtual void quit() = 0;
};

/// The advert network. Results come back as asynchronous events of kind `ads`.
class AdsPort {
public:
    virtual ~AdsPort() = default;
    virtual void init(std::string_view app_id) = 0;
    virtual void set_test_devices(std::string_view ids) = 0;
    /// Sets up the banner unit with its kind (the banner's size and shape, as the network numbers them).
    virtual void init_banner(std::string_view unit, int kind) = 0;
    virtual void show_banner(std::string_view unit) = 0;
    virtual void hide_banner() = 0;
    virtual void load_interstitial(std::string_view unit) = 0;
    virtual bool interstitial_ready() const = 0;
    virtual void show_interstitial() = 0;
    virtual void load_rewarded(std::string_view unit) = 0;
    virtual bool rewarded_ready() const = 0;
    virtual void show_rewarded() = 0;
};

/// The share sheet: text, link and an image file. The chosen target comes back as a `share` event.
class SharePort {
public:
    virtual ~SharePort() = default;
    virtual void share(std::string_view text, std::string_view link, std::string_view image_path) = 0;
};

/// An asynchronous HTTP client: a request returns an id at once; its outcome arrives as an `http` event.
class HttpPort {
public:
    virtual ~HttpPort() = default;
    virtual int get(std::string_view url) = 0;
    /// A form POST; `body` is already form-encoded.
    virtual int post_form(std::string_view url, std::string_view body) = 0;
};

/// A modal message box with one or two buttons; the answer comes back as a `message_box` event.
class MessageBoxPort {
public:
    virtual ~MessageBoxPort() = default;
    virtual int show(std::string_view text, std::string_view yes, std::string_view no) = 0;
};

/// Pictures of the screen: the last drawn frame, or a part of it (canvas px), saved as a PNG file.
class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    virtual bool save_screen(std::string_view file, std::optional<Rect> region) = 0;
};

/// The ports a world is given; all non-owning.
struct Ports {
    DevicePort* device = nullptr;
    AdsPort* ads = nullptr;
    SharePort* share = nullptr;
    HttpPort* http = nullptr;
    MessageBoxPort* message_box = nullptr;
    ScreenPort* screen = nullptr;
};

}  // namespace vexo
