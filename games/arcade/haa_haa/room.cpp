// The room and its controller.

#include <string>

#include "assets/haa_haa.h"
#include "assets/shell_common.h"
#include "games/arcade/haa_haa/haa_haa.h"
#include "games/arcade/haa_haa/objects.h"
#include "shell/rooms.h"
#include "shell/startup/saves.h"
#include "shell/state.h"

namespace vexo::games::haa_haa {

namespace art = assets::haa_haa;

namespace {

constexpr std::string_view tutorial_section = "Haa Haa";
// With a 900 px wide view, 290 + ride_offset 160 - 450 puts the view's left edge at 0. As 290 is
// already past the player's initial limit of 0, its first step makes a pillar group even while the
// title shows.
constexpr Vec2 player_start{290, 500};
constexpr Vec2 stump_at{-40, 1500};        // the placed pillar at the left edge, under the start
constexpr double start_pillars_low = 600;  // px below the view's centre
constexpr double start_pillar_left = -200, start_pillar_right = 100;  // px from the view's centre
constexpr Color score_grey = Color::rgb(64, 64, 64);
constexpr double score_alpha = 0.1;

}  // namespace

// Resetting the state brings the title back and stops the TIME bar draining until the next press.
// Each pillar made here brings its own coin and trims.
void obj_control_haa::on_create() {
    world().state<HaaState>() = {};
    const Vec2 centre = world().view().centre();
    world().create<obj_wall_haa>(centre.x + start_pillar_left, centre.y + start_pillars_low);
    world().create<obj_wall_haa>(centre.x + start_pillar_right, centre.y + start_pillars_low);
}

// take() sets aumento before calling this; the timer only clears it 15 steps later.
void obj_control_haa::pulse_score() { pulse_end.start(score_pulse_steps); }

// Runs on every press, not just the first; clearing play is what lets the player's on_draw drain
// the bar.
void obj_control_haa::on_press_anywhere(int) {
    world().state<HaaState>().play = false;
    audio().play(assets::shell_common::snd_pop_dd);
    shell::shell(*this).haa_haa_tuto = true;
    shell::write_tutorial_mark(world(), tutorial_section);
}

void obj_control_haa::on_key_press(Key key) {
    if (key == Key::up) shell::shell(*this).score() += 1;
    if (key == Key::down) shell::shell(*this).game_over = true;
    if (key == Key::enter) world().restart_game();
}

void obj_control_haa::on_draw(Draw& pen) {
    const bool title = world().state<HaaState>().play;
    // On the title the round draws only if its end display is showing; during play it draws each
    // frame, and a true result suppresses the running score.
    if (!title || round.showing_end()) {
        if (round.draw(pen)) return;
    }
    if (title) return;
    const double s = world().state<HaaState>().aumento ? 1 + round.pulse() / 5.5 : 1;
    const View& view = world().view();
    pen.text({view.centre().x, view.size.y / 2 - 150}, shell::score_text(shell::shell(*this).score()),
             {.font = &shell::fnt_puntos_king(),
              .halign = HAlign::centre,
              .scale = {s, s},
              .color = score_grey,
              .alpha = score_alpha});
}

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .background = Color::hex(0x35327a), .physics = physics};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_haa, .tile_y = false});
    room.setup = [](World& w) {
        w.create<obj_block_haa>(ceiling_x, ceiling_y);
        // The base type has no coin, no trims and no clean-up step, so it stays when the view has
        // passed.
        w.create<obj_wall_haa2>(stump_at);
        w.create<obj_control_haa>(0, 0);
        w.create<obj_player_haa>(player_start);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::haa_haa
