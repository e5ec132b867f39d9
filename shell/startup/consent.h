#pragma once
// The privacy consent's controls, shared by the logo object and its placeable copy: where a tap lands and how
// the box, the band and the label are drawn.

#include <string_view>

#include "runtime/world.h"

namespace vexo::shell::consent {

inline constexpr Rect link_area{295, 1343, 728, 1410};     // opens the privacy page
inline constexpr Rect box{60, 1348, 100, 1388};            // the checkbox
inline constexpr Rect tick{65, 1353, 96, 1384};            // the filled square of a ticked box
inline constexpr Rect band{39, 1450, 859, 1559};           // the confirm band, and its ticked look
inline constexpr Rect unticked_band{39, 1449, 859, 1559};  // its unticked look
inline constexpr double band_text_y = 1482;                // px
inline constexpr double band_text_scale = 0.3;
inline constexpr Vec2 label_at{432, 1345};
inline constexpr double label_scale = 0.3;
inline constexpr double link_rule_below = 38;  // px from the label's top to the rule under a link word
inline constexpr double link_rule_width = 3;   // px
inline constexpr double box_outline = 4;       // px
inline constexpr Color teal = Color::rgb(0, 128, 128);
inline constexpr Color label_grey = Color::rgb(64, 64, 64);

inline constexpr std::string_view label = "I accept Terms and Privacy Policy";
/// The label's words that lead to the privacy page, each underlined.
inline constexpr std::string_view link_words[] = {"Terms", "Privacy Policy"};

/// Where touches went down this step, in room px.
template <class Fn>
void each_press(World& world, Fn&& fn) {
    for (int i = 0; i < max_touches; ++i)
        if (world.input().touch(i).pressed) fn(world.touch_position(i));
}

/// Opens the privacy page if the application gave a web link.
void open_privacy_page(World& world);

/// The box, the band with its text, and the label with its link words underlined.
void draw_controls(Draw& d, double room_width, bool ticked, std::string_view ticked_text);

}  // namespace vexo::shell::consent
