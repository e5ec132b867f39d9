/*
 * Builds the message, link and optional picture of each kind of share and hands them to the
 * device's share sheet. The launcher and whole-screen shares go through share_with_screenshot(),
 * which saves the picture first; the score share goes to the sheet directly. Without a share sheet
 * nothing happens.
 */
#include "shell/ads/share.h"

#include <optional>

#include "shell/ads/settings.h"
#include "shell/catalogue.h"

namespace vexo::shell {

namespace {

/// Saves the screenshot and shares it; a screenshot that cannot be written is left out of the share.
void share_with_screenshot(World& world, std::optional<Rect> region, std::string_view link) {
    SharePort* sheet = world.ports().share;
    // Tested before saving, so that no screenshot is written when there is nothing to share it
    // with.
    if (!sheet) return;
    const std::string file = screenshot_path(world).string();
    ScreenPort* screen = world.ports().screen;
    const bool saved = screen && screen->save_screen(file, region);
    // An empty view stands for no picture, both without a screen port and after a failed save.
    sheet->share(share_text, link, saved ? std::string_view(file) : std::string_view());
}

}  // namespace

std::filesystem::path screenshot_path(World& world) { return world.saves().directory() / screenshot_name; }

void share_score(World& world) {
    if (SharePort* sheet = world.ports().share)
        sheet->share(share_text, catalogue(world).links.collection_store, {});
}

void share_launcher(World& world) {
    share_with_screenshot(world, launcher_share_region, catalogue(world).links.collection_store);
}

void share_whole_screen(World& world) {
    share_with_screenshot(world, std::nullopt, catalogue(world).links.second_share_link);
}

// A known number wins over the text; number 2 has no name here, so with the text "Notes" it gives
// "Notes".
std::string share_target_name(int target, std::string_view text) {
    switch (target) {
        case 0:
            return "Facebook";
        case 1:
            return "Twitter";
        case 3:
            return "Messages";
        case 4:
            return "Mail";
        case 10:
            return "Flickr";
        case 11:
            return "Vimeo";
        default:
            return text.empty() ? "unknown activity" : std::string(text);
    }
}

}  // namespace vexo::shell
