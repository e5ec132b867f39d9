// The menu room and the four stage rooms, each with its own backdrop and its own set of light bars.

#include <array>
#include <string>

#include "assets/air_hockey.h"
#include "games/blocks/air_hockey/air_hockey.h"
#include "games/blocks/air_hockey/objects.h"
#include "shell/rooms.h"

namespace vexo::games::air_hockey {

namespace {

namespace art = assets::air_hockey;

constexpr PhysicsSettings rink_physics{.metres_per_px = 0.02, .gravity = {0, 0}, .updates_per_step = 4};

enum class Bar { blue, green, red, yellow };
/// A light bar of a stage: its kind, where it stands and its tilt (degrees counter-clockwise).
struct BarAt {
    Bar kind;
    Vec2 at;
    double angle;
};
using StageBars = std::array<BarAt, 4>;

// Each stage sets its bars against the side walls or across the corners, clear of the mouths.
constexpr StageBars glow_bars{{{Bar::blue, {27, 380}, 0},
                               {Bar::green, {693, 380}, 0},
                               {Bar::red, {27, 900}, 0},
                               {Bar::yellow, {693, 900}, 0}}};
constexpr StageBars ice_bars{{{Bar::blue, {82, 182}, -45},
                              {Bar::green, {638, 182}, 45},
                              {Bar::red, {82, 1098}, 45},
                              {Bar::yellow, {638, 1098}, -45}}};
constexpr StageBars foot1_bars{{{Bar::blue, {27, 640}, 0},
                                {Bar::green, {693, 640}, 0},
                                {Bar::red, {150, 640}, 90},
                                {Bar::yellow, {570, 640}, 90}}};
constexpr StageBars foot2_bars{{{Bar::blue, {27, 300}, 0},
                                {Bar::green, {693, 980}, 0},
                                {Bar::red, {82, 1098}, 45},
                                {Bar::yellow, {638, 182}, 45}}};

Instance& make_bar(World& w, const BarAt& b) {
    switch (b.kind) {
        case Bar::blue:
            return w.create<obj_line_blue_v>(b.at);
        case Bar::green:
            return w.create<obj_line_green_v>(b.at);
        case Bar::red:
            return w.create<obj_line_red_v>(b.at);
        case Bar::yellow:
            break;
    }
    return w.create<obj_line_yellow_v>(b.at);
}

void place_bar(World& w, const BarAt& b) {
    make_bar(w, b).angle = b.angle;  // the body follows at the next update
}

RoomDef stage_room(std::string_view name, const SpriteDef& backdrop, const StageBars& bars) {
    return {.name = std::string(name),
            .size = room_size,
            .background = Color::hex(0x221f45),
            .layers = {{.sprite = &backdrop, .tile_x = false, .tile_y = false, .stretch = true}},
            .physics = rink_physics,
            .setup = [&bars](World& w) {
                w.create<o_main_hockey>(0.0, 0.0);
                for (const BarAt& b : bars) place_bar(w, b);
                w.create<o_game_hockey>(0.0, 0.0);
            }};
}

}  // namespace

void add_rooms(World& world) {
    RoomDef menu{
        .name = std::string(rm_menu_hockey),
        .size = room_size,
        .background = Color::hex(0x35327a),
        .layers = {{.sprite = &art::spr_back_menu_hockey, .tile_x = false, .tile_y = false, .stretch = true}},
        .setup = [](World& w) {
            w.create<o_main_hockey>(0.0, 0.0);
            w.create<o_button_hockey>(360.0, 640.0).sprite = &art::spr_play_hockey;
            w.create<o_button_hockey>(360.0, 800.0).sprite = &art::spr_2P_hockey;
            w.create<o_menu_handler>(0.0, 0.0);
            w.create<obj_publi_hockey>(360.0, 995.0);
        }};
    shell::add_room(world, std::move(menu), {.banner = shell::Banner::remove, .band = shell::Band::hidden});
    // The stages keep the menu's banner and band: the menu has already taken both away.
    const shell::RoomAds stage_ads{};
    shell::add_room(world, stage_room(rm_glow_stage, art::spr_back_glow_hockey, glow_bars), stage_ads);
    shell::add_room(world, stage_room(rm_ice1_hockey, art::spr_back_ice_hockey, ice_bars), stage_ads);
    shell::add_room(world, stage_room(rm_foot1_hockey, art::spr_back_foot1_hockey, foot1_bars), stage_ads);
    shell::add_room(world, stage_room(rm_foot_2_hockey, art::spr_back_foot2_hockey, foot2_bars), stage_ads);
}

}  // namespace vexo::games::air_hockey
