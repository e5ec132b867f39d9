#pragma once
// What the advert objects share: the shell's other objects they look out for, the device's answers and
// the house text.

#include <string_view>

#include "assets/shell_ads.h"
#include "assets/shell_common.h"
#include "assets/shell_launcher.h"
#include "runtime/world.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"

namespace vexo::shell::ads_detail {

namespace art = assets::shell_ads;
// The launcher's round buttons (quit, share, video idle, video ready), the collection's logo, and the score
// font.
using assets::shell_common::fnt_marcadore_best;
using assets::shell_launcher::spr_logo_game;
using assets::shell_launcher::spr_restart_vexo;

/// The game-over panel is up.
inline bool panel_up(World& world) { return world.exists<obj_ctr_botones>(); }
/// The launcher's quit dialog is up. Looked up by name, so that the adverts do not depend on the launcher.
inline bool quit_dialog_up(World& world) { return !world.find_by_class_name("obj_bton_si_no").empty(); }

inline bool in_launcher(const World& world) { return world.room_name() == room_names::launcher; }

/// Without a device to ask, the collection counts as online on a desktop.
inline bool online(const World& world) {
    const DevicePort* device = world.ports().device;
    return !device || device->network_up();
}
inline OsType os_type(const World& world) {
    const DevicePort* device = world.ports().device;
    return device ? device->os_type() : OsType::linux_desktop;
}

/// `fnt_marcadore_best`, centred on x, its line's top at y.
inline TextStyle centred_text(double scale, Color color = colors::white, double alpha = 1) {
    TextStyle style;
    style.font = &fnt_marcadore_best;
    style.halign = HAlign::centre;
    style.valign = VAlign::top;
    style.scale = {scale, scale};
    style.color = color;
    style.alpha = alpha;
    return style;
}

}  // namespace vexo::shell::ads_detail
