#pragma once
// What a desktop lacks, drawn in the window: the ad network (banner, full-screen advert, rewarded video),
// the share sheet and the message box. Each is a port for the world and an overlay for the desktop loop;
// their results queue up and reach the world through poll, once per step.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/overlay.h"
#include "runtime/assets.h"
#include "runtime/async.h"
#include "runtime/ports.h"

namespace vexo::platform {

/// Result types of the ad network, as the `type` of an `ads` event.
namespace ad_result {
inline constexpr std::string_view did_display_video = "613";
inline constexpr std::string_view did_cache_video = "614";
inline constexpr std::string_view did_fail_to_load_video = "615";
inline constexpr std::string_view did_end_video = "616";
inline constexpr std::string_view did_click_video = "617";
inline constexpr std::string_view did_complete_rewarded_video = "619";
}  // namespace ad_result

/// Shares out one step's input: a visible modal overlay takes all of it, a visible banner what it takes,
/// and the game the rest. Later overlays lie on top of earlier ones.
class InputRouter {
public:
    std::vector<InputEvent> route(std::span<Overlay* const> overlays, const std::vector<InputEvent>& events);

private:
    bool modal_before_ = false;
};

/// A button of a stand-in: pressed when a touch goes down on it, acts when that touch comes up on it.
struct StandInButton {
    Rect area;  // canvas px
    std::string label;
    Color color;
};

/// The ad network. Only where it is enabled (the android system type) do units load and show; on a
/// desktop no ad unit is set up and every request shows nothing.
class AdsStandIn final : public AdsPort, public Overlay {
public:
    static constexpr int load_steps = 60;                // a unit takes a second to load
    static constexpr int video_steps = 5 * 60;           // a rewarded video runs five seconds
    static constexpr int interstitial_close_steps = 90;  // the advert can be closed after 1.5 s
    static constexpr double reward_amount = 1;
    static constexpr std::string_view reward_currency = "ad-free time";
    static constexpr int network_error = 2;  // the error of a load while offline
    static constexpr Rect banner_area{51, 1480, 849, 1600};
    static constexpr Rect close_area{760, 60, 860, 160};

    /// `device`, if given, tells whether the network is up when a unit finishes loading.
    AdsStandIn(bool enabled, const FontDef* font, const DevicePort* device = nullptr);

    void init(std::string_view app_id) override;
    void set_test_devices(std::string_view ids) override;
    /// The stand-in banner has one look, whatever its kind.
    void init_banner(std::string_view, int) override {}
    void show_banner(std::string_view unit) override;
    void hide_banner() override;
    void load_interstitial(std::string_view unit) override;
    bool interstitial_ready() const override { return interstitial_.ready; }
    void show_interstitial() override;
    void load_rewarded(std::string_view unit) override;
    bool rewarded_ready() const override { return rewarded_.ready; }
    void show_rewarded() override;

    bool visible() const override { return banner_ || showing_ != Showing::none; }
    bool modal() const override { return showing_ != Showing::none; }
    void step() override;
    void draw(Draw& pen) const override;
    bool handle(const InputEvent& event) override;

    bool banner_shown() const { return banner_; }
    bool video_showing() const { return showing_ == Showing::rewarded; }
    bool interstitial_showing() const { return showing_ == Showing::interstitial; }

    void poll(World& world);
    std::vector<AsyncEvent> take_events();

private:
    enum class Showing : std::uint8_t { none, interstitial, rewarded };
    struct Unit {
        std::string id;
        int loading = 0;  // steps until loaded; 0 when not loading
        bool ready = false;
    };

    void post(std::string_view type);
    void close();
    void draw_banner(Draw& pen) const;
    void draw_interstitial(Draw& pen) const;
    void draw_rewarded(Draw& pen) const;

    bool enabled_;
    const FontDef* font_;
    const DevicePort* device_;
    bool banner_ = false;
    Unit interstitial_, rewarded_;
    Showing showing_ = Showing::none;
    int shown_steps_ = 0;  // steps since the current advert came up
    bool rewarded_complete_ = false;
    bool close_pressed_ = false;
    std::int64_t steps_ = 0;
    std::vector<AsyncEvent> events_;
};

/// What the share sheet's targets do on this desktop; a missing one does nothing beyond its event.
struct ShareActions {
    std::function<void(std::string_view text)> copy;
    std::function<void(std::string_view subject, std::string_view body)> mail;
};

/// The share sheet: shows the image, the text and the link; copy, mail or cancel. The choice comes back
/// as a `share` event: complete with the target's name and number, or failed for a cancel.
class ShareSheet final : public SharePort, public Overlay {
public:
    static constexpr int mail_target = 4;
    static constexpr int copy_target = 5;
    static constexpr std::string_view mail_name = "Mail";
    static constexpr std::string_view copy_name = "Copy";

    ShareSheet(const FontDef* font, ShareActions actions = {});

    void share(std::string_view text, std::string_view link, std::string_view image_path) override;

    bool visible() const override { return open_; }
    bool modal() const override { return true; }
    void draw(Draw& pen) const override;
    bool handle(const InputEvent& event) override;

    /// copy, mail, cancel.
    std::span<const StandInButton> buttons() const { return buttons_; }
    /// The picture of the attached image, if it could be read.
    const SpriteDef* image() const { return image_ ? &*image_ : nullptr; }

    void poll(World& world);
    std::vector<AsyncEvent> take_events();

private:
    void choose(std::size_t button);

    const FontDef* font_;
    ShareActions actions_;
    bool open_ = false;
    std::string text_, link_;
    std::string image_stem_, image_dir_;  // what the image's record points at
    std::optional<SpriteDef> image_;
    std::array<StandInButton, 3> buttons_;
    int pressed_ = -1;
    std::vector<AsyncEvent> events_;
};

/// The modal message box with one or two buttons. Boxes asked for while one shows wait their turn. The
/// answer is a `message_box` event: type "yes" or "no", the button's label as text, value 1 or 0.
class MessageBoxStandIn final : public MessageBoxPort, public Overlay {
public:
    explicit MessageBoxStandIn(const FontDef* font);

    int show(std::string_view text, std::string_view yes, std::string_view no) override;

    bool visible() const override { return !queue_.empty(); }
    bool modal() const override { return true; }
    void draw(Draw& pen) const override;
    bool handle(const InputEvent& event) override;

    /// The buttons of the box that shows: yes, then no if it has one.
    std::vector<StandInButton> buttons() const;

    void poll(World& world);
    std::vector<AsyncEvent> take_events();

private:
    struct Box {
        int id;
        std::string text, yes, no;
    };

    const FontDef* font_;
    std::deque<Box> queue_;
    int next_id_ = 1;
    int pressed_ = -1;
    std::vector<AsyncEvent> events_;
};

class DesktopDevice;
/// Copy puts the message on the clipboard; mail opens the mail program with it.
ShareActions desktop_share_actions(DesktopDevice& device);

/// The width and height of a PNG file, if it is one.
std::optional<Vec2> png_size(const std::string& path);

}  // namespace vexo::platform
