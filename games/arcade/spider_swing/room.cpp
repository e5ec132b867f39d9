// The room and its controller.

#include <string>

#include "assets/spider_swing.h"
#include "games/arcade/spider_swing/objects.h"
#include "games/arcade/spider_swing/spider_swing.h"
#include "shell/rooms.h"
#include "shell/state.h"

namespace vexo::games::spider_swing {

namespace art = assets::spider_swing;

namespace {

// With `camera_lead` at 180, this x puts the view's left edge at 0.
constexpr Vec2 spider_start{180, 580};
constexpr Vec2 countdown_at{510, 615};
constexpr Color score_orange = Color::rgb(255, 160, 64);

}  // namespace

void obj_control_spider::on_create() {
    // Cleared before any `add_pair` call, which reads the last column from it: an empty reference
    // starts the chain at 900, and the lowered flag keeps coins out of the opening pairs.
    world().state<SpiderState>() = {};
    for (int i = 0; i < fixed_pairs; ++i) {
        // These run from x = 20 to 731 with a gap of 480 between tips; having no leader, they
        // leave without being replaced.
        world().create<obj_block_top_spider>(fixed_x0 + fixed_dx * i, fixed_top_y);
        world().create<obj_block_down_spider>(fixed_x0 + fixed_dx * i, fixed_down_y);
    }
    for (int i = 0; i < chained_pairs; ++i) add_pair(world());
    coin_flag.start(coin_every);
}

void obj_control_spider::on_draw(Draw& pen) {
    // When the round's own drawing returns true, the running score is left out.
    if (round.draw(pen)) return;
    const View& view = world().view();
    pen.text({view.position.x + 360, view.position.y + 64},
             shell::score_text(shell::shell(*this).score(), true),
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .color = score_orange});
}

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name),
                 .size = view_size,
                 .background = Color::hex(0x35327a),
                 .view_size = view_size};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_spider, .scroll = {-3, 0.2}});
    // The controller comes first, as its creation resets the shared state and lays the corridor.
    room.setup = [](World& w) {
        w.create<obj_control_spider>(0, 0);
        w.create<obj_spider>(spider_start);
        w.create<obj_conteo>(countdown_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::spider_swing
