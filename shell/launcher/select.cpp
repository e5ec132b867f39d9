// The launcher room and its controller.
#include <cmath>

#include "assets/shell_launcher.h"
#include "shell/ads/ads.h"
#include "shell/ads/share.h"
#include "shell/launcher/launcher.h"
#include "shell/launcher/placeables.h"
#include "shell/rooms.h"

namespace vexo::shell {

namespace art = assets::shell_launcher;

namespace {

constexpr double page_width = 900;  // px of room per page
// Pages count from 0 with four tiles each, so 32 tiles give a last page of 7.
constexpr int last_page = tile_count / 4 - 1;
constexpr double swipe_area_top = 400;            // screen px above which a press starts no swipe
constexpr double view_easing = 0.2;               // of the distance to the page, per drawn frame
// Longer than a tile's 35 pulse steps, so a tile tapped on this release opens before its pulse is
// stopped.
constexpr int pulse_stop_steps = 40;              // after a release, every pulse stops
constexpr double dot_spacing = 60;                // px between page dots
constexpr Rect share_button{710, 465, 853, 590};  // screen px

// Tile layout: the first tile's centre and the distances between centres (room px).
constexpr Vec2 first_tile{237, 950};
constexpr Vec2 tile_spacing{425, 420};

// Room x of the page's left edge, where the view comes to rest: page 2 is at 1800.
double page_x(const Shell& s) { return s.page * page_width; }

}  // namespace

void add_launcher_room(World& world) {
    add_room(world,
             {.name = std::string(launcher_room),
              .size = {page_width * (last_page + 1), 1600},
              .background = colors::cream,
              .view_size = Vec2{900, 1600},
              .setup = [](World& w) { w.create<obj_select_vexo>(0, 0); }},
             {.banner = Banner::remove, .band = Band::hidden});
}

ViewBounds bounds_vexo(const World& world) {
    const View& v = world.view();
    return {v.position.x, v.position.y, v.size.x, v.size.y, v.centre().x, v.centre().y};
}

bool video_offer_shown(World& world) { return world.exists<obj_watch_video_pop>(); }

void obj_select_vexo::on_create() {
    depth = 100;
    Shell& s = shell(*this);
    s.game_over = false;
    mx = world().pointer().x;
    swipe_timer = 0;
    can_goto = false;
    reset = false;
    // The view starts right on the stored page, so coming back from a game does not glide across
    // from page 0.
    world().view().position.x = page_x(s);
    // Until a press is made in the swipe area, no page turns and no tile opens, so a finger still
    // down from the last room does nothing here.
    press = false;
    for (int k = 0; k <= last_page; ++k)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                auto& tile = world().create<obj_level_vexo>(
                    first_tile.x + tile_spacing.x * i + page_width * k, first_tile.y + tile_spacing.y * j);
                // Tiles count along each row, then down, then on to the next page: page 1 has 4
                // and 5 above 6 and 7.
                tile.level = 2 * j + i + 4 * k;
                tile.frame = tile.level;
            }
}

void obj_select_vexo::on_step() {
    for (std::string_view name : launcher_silenced_sounds) audio().stop_named(name);
}

// A turn past either end leaves the page and the tiles as they are, but still uses up the swipe:
// `reset` blocks another turn until the next press.
void obj_select_vexo::turn_page(int by) {
    Shell& s = shell(*this);
    const int to = s.page + by;
    if (to >= 0 && to <= last_page) {
        s.page = to;
        world().each<obj_level_vexo>([](obj_level_vexo& t) { t.growth = obj_level_vexo::page_turn_scale; });
    }
    reset = true;
    mx = world().pointer().x;
}

void obj_select_vexo::stop_pulses() {
    world().each<obj_level_vexo>([](obj_level_vexo& t) { t.animacion = false; });
}

void obj_select_vexo::on_draw(Draw& d) {
    // Input, easing and drawing all happen in this method, so returning here freezes the whole
    // launcher while the offer is up.
    if (video_offer_shown(world())) return;
    Shell& s = shell(*this);
    s.v_time += 1;
    const ViewBounds b = bounds_vexo(world());
    const Touch& finger = input().touch(0);
    // Read once, before this frame's press can open the dialog, so the rest of the frame works
    // from the same answer.
    const bool dialog = world().exists<obj_bton_si_no>();

    if (!dialog && finger.pressed && finger.press_position.y > swipe_area_top) {
        mx = world().to_room(finger.press_position).x;
        swipe_timer = 0;
        reset = false;
        press = true;
    }

    can_goto = false;
    View& view = world().view();
    // After a turn the view is 900 px from its page and closes a fifth of the gap per frame, so it
    // takes 11 frames to come within 96 px. Until then neither another turn nor a tile opening is
    // possible.
    if (std::abs(view.position.x - page_x(s)) < swipe_leniency && !world().exists<oFadeOut_vexo>() && press) {
        can_goto = true;
        // The finger is tested on ten frames, the eleventh only sets the counter back to 0, and
        // the round repeats while the view is settled.
        if (swipe_timer < swipe_timer_max) {
            ++swipe_timer;
            const double at = world().pointer().x;
            // Moving the finger left brings in the page to the right. With a press at room x 500,
            // a turn forward needs x below 450 and a turn back needs x above 550.
            if (at < mx - swipe_distance && !reset)
                turn_page(+1);
            else if (at > mx + swipe_distance && !reset)
                turn_page(-1);
        } else {
            swipe_timer = 0;
        }
    }

    if (finger.released) {
        reset = true;
        settle.start(pulse_stop_steps);
    }

    d.sprite(art::spr_background_vexo, 0, {b.cx - 5, 319}, {45, 22});
    // The view holds still under the dialog, whose buttons were placed about the page centre in
    // room coordinates.
    if (!dialog) view.position.x += (page_x(s) - view.position.x) * view_easing;

    if (finger.pressed && !dialog) {
        const Vec2 p = world().to_room(finger.press_position);
        // The quit corner moves with the view: for a 900 x 1600 view it is the top 140 px, from
        // 730 px across to past the right edge.
        if (p.x >= b.vx + 730 && p.x <= b.vx + b.vw + 130 && p.y >= b.vy && p.y <= b.vy + b.vh - 1460)
            obj_bton_si_no::open_dialog(world(), page_x(s) + page_width / 2);
    }
    draw_chrome(d, b);
}

void obj_select_vexo::draw_chrome(Draw& d, const ViewBounds& b) {
    const Shell& s = shell(*this);
    d.sprite(art::spr_restart_vexo, 0, {b.cx + 380, 60});
    d.sprite(art::spr_restart_vexo, 1, {b.cx + 335, 525});
    d.sprite(art::spr_barra_vexo, 0, {b.cx - 5, 669});
    for (int i = 0; i <= last_page; ++i)
        d.sprite(art::spr_dot_vexo, i == s.page ? 1 : 0, {b.cx - 215 + dot_spacing * i, 670});
    v_time += 1;
    const double breath = 1 + 0.03 * std::sin(0.03 * v_time);
    const int last = s.page == last_page ? 1 : 0;
    d.sprite(art::spr_logo_game, last, {b.cx - 10, 325}, {breath, breath});
    d.sprite(art::spr_malla_vexo, last, {b.cx - 10, 1175}, {breath, breath});
}

void obj_select_vexo::on_draw_screen(Draw&) {
    const Touch& finger = input().touch(0);
    // The button is fixed on the screen, so the press is tested in screen coordinates without
    // converting it to the room.
    if (finger.pressed && share_button.contains(finger.press_position)) share_launcher(world());
}

}  // namespace vexo::shell
