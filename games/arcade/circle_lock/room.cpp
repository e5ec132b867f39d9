// The room and its controller.

#include <string>

#include "assets/circle_lock.h"
#include "assets/shell_common.h"
#include "games/arcade/circle_lock/circle_lock.h"
#include "games/arcade/circle_lock/objects.h"
#include "shell/rooms.h"

namespace vexo::games::circle_lock {

namespace art = assets::circle_lock;

namespace {

constexpr Vec2 life_bar_at{room_size.x / 2 - 145, 100};
constexpr Vec2 tap_text_at{360, 900};
constexpr double tap_text_slide = 20;  // px per frame once play has started
constexpr Vec2 needle_start = {centre.x, centre.y - orbit};

TextStyle black_text(double scale) {
    return {.font = &shell::fnt_marcadore_best(),
            .halign = HAlign::centre,
            .scale = {scale, scale},
            .color = colors::black};
}

}  // namespace

void obj_control_lock::on_create() {
    cycler.start(rng().integer(1, shell::palette_size));
    world().set_background(cycler.color());
}

void obj_control_lock::on_press_anywhere(int) { subir_logo = true; }

// The release is what lets the needle run, since its on_step reads empezo; the needle's on_create
// clears the flag again, so a restarted room waits on the title.
void obj_control_lock::on_release_anywhere(int) {
    subir_logo = true;
    world().state<LockState>().empezo = true;
}

void obj_control_lock::on_step() {
    if (input().key_held(Key::up)) hp += 1;
}

void obj_control_lock::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void obj_control_lock::on_draw(Draw& pen) {
    if (round.draw(pen)) return;
    if (subir_logo)
        draw_play(pen);
    else
        draw_title(pen);
}

void obj_control_lock::draw_play(Draw& pen) {
    // Once the round has ended the life stands still, so that it cannot restart the room under the panel.
    if (!world().exists<shell::obj_ctr_botones>()) {
        // Tested before the drain: life that runs out in this frame restarts the room at the next
        // drawing, and a hit in between, worth 8, still prevents it.
        if (hp <= 0) {
            audio().play(art::snd_game_over_lock);
            world().restart_room();
        }
        // Hits and the up key add without a limit: 96 + 8 = 104 is cut to 100 here, before the bar
        // is drawn.
        if (hp > full_life) hp = full_life;
        pen.sprite(assets::shell_common::spr_life_plane, 0, life_bar_at);
        hp -= drain_per_frame;
        if (hp <= low_life) audio().play_once(art::snd_time_up_lock);
    }
    // The drain can leave hp just below 0, and max keeps the bar from getting a negative width.
    pen.sprite(assets::shell_common::spr_life_plane, 1, life_bar_at, {std::max(hp, 0.0) / full_life, 1});
    animacion += tap_text_slide;
    pen.text(tap_text_at + Vec2{0, animacion}, "TAP TO START", black_text(0.4));
    draw_circle_and_score(pen);
    pen.text({room_size.x / 2, 200}, "STAGE", black_text(0.3));
    // The stage is the rounded speed: 2 shows as 2, while 2.5 and 3 both show as 3.
    if (const auto* needle = world().first<obj_player_candado>())
        pen.text({room_size.x / 2, 250}, std::to_string(stage_of(needle->Speed)), black_text(0.2));
}

void obj_control_lock::draw_title(Draw& pen) {
    pen.text({room_size.x / 2, 150}, "THE POINT", black_text(0.7));
    draw_circle_and_score(pen);
    if (parpadeo) {
        pen.text(tap_text_at, "TAP TO START", black_text(0.4));
        // Both timers start together, giving 60 steps shown and 20 hidden. This runs at each
        // drawing of the text, so restarting a running timer would keep putting the change off.
        hide_text.start_if_idle(blink_hide);
        show_text.start_if_idle(blink_show);
    }
}

void obj_control_lock::draw_circle_and_score(Draw& pen) {
    pen.sprite(art::spr_circle_lock, 0, centre);
    pen.text({room_size.x / 2, room_size.y / 2 - 100}, shell::score_text(shell::shell(*this).score()),
             black_text(0.7));
}

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = shell::palette_color(1)};
    // The dot is not made here: the needle creates it in its own on_step when there is none.
    room.setup = [](World& w) {
        w.create<obj_control_lock>(0, 0);
        w.create<obj_player_candado>(needle_start);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::circle_lock
