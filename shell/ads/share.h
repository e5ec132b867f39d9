#pragma once
// The boast that the collection shares: one message and the store link, for the launcher, the game-over
// panel and a room's own share button.

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/world.h"

namespace vexo::shell {

/// The "#" is part of the message as sent.
inline constexpr std::string_view share_text = "OMG! I'm fun playing in # Vexo. Can you beat my score?";
inline constexpr std::string_view screenshot_name = "screenshot.png";
/// The part of the launcher's screen that its share attaches: from (0, 718), 900 x 880 (screen px).
inline constexpr Rect launcher_share_region = Rect::from_size({0, 718}, {900, 880});

/// Where the attached screenshot is written: the working directory, beside the saves.
std::filesystem::path screenshot_path(World& world);

/// The game-over panel's share: the message and the store link, no image.
void share_score(World& world);
/// The launcher's share: its part of the screen saved as the screenshot, with the message and the store link.
void share_launcher(World& world);
/// The whole-screen share of `obj_share`: the whole screen, the message and the second link.
void share_whole_screen(World& world);

/// The name of the target a completed share went to, from its number and the text the share sheet gave.
std::string share_target_name(int target, std::string_view text);

/// A share button that attaches the whole screen; nothing makes it, a room may place it.
class obj_share final : public Instance {
public:
    void on_create() override;
    void on_press(int touch) override;
    void on_key_press(Key key) override;
};

/// Names the target of each completed share; nothing makes it, a room may place it.
class obj_controller_share final : public Instance {
public:
    std::string target;  // the name of the last completed share's target

    void on_async(const AsyncEvent& event) override;
    void on_draw(Draw&) override {}
};

}  // namespace vexo::shell
