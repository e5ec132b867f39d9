// The room: the chase controller with its title, spawning and display, the round's controller, the border
// and the blocks.

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/police_chase.h"
#include "assets/shell_common.h"
#include "assets/vehicles_common.h"
#include "games/vehicles/common/bar.h"
#include "games/vehicles/police_chase/objects.h"
#include "games/vehicles/police_chase/police_chase.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/ui/top_buttons.h"

namespace vexo::games::police_chase {

namespace art = assets::police_chase;
using shell::shell;

namespace {

constexpr Color teal = Color::rgb(0, 128, 128);
// At this rate the logo is in place after 18 draws and the tutorial on the 21st, where the last
// step is cut short at 520.
constexpr double title_speed = 25;       // px per frame
constexpr double logo_travel = 450;      // from the view's centre - 1000 to - 550
constexpr double tutorial_travel = 520;  // from + 1000 to + 480
constexpr double title_gone = 1900;      // px the leaving tutorial moves before neither is drawn
constexpr double block_half = 100;       // px
constexpr double border_width = 40;      // px of the kerb drawn inside the border
constexpr Color cream = Color::rgb(255, 246, 229);
/// The three grounds, each over the room colour it was drawn for: at half opacity a picture can only move
/// the room colour halfway to its own, so a mid-tone base keeps both the dark roads and the light kerbs.
struct Ground {
    const SpriteDef* picture;
    Color base;
};
const Ground grounds[] = {{&art::spr_back_police_1, Color::rgb(150, 144, 176)},
                          {&art::spr_back_police_2, Color::rgb(110, 150, 100)},
                          {&art::spr_back_police_3, Color::rgb(180, 150, 110)}};

}  // namespace

// ---- The ring band --------------------------------------------------------------------------------------

void draw_circle_curve(Draw& pen, Vec2 at, double radius, int segments, double start, double sweep,
                       double width, bool band, Color color, double alpha) {
    // At least three segments are used, whatever is asked for. The police warning asks for 40, so
    // a full sweep of 360 gives steps of 9 degrees, and its radius of 150 and width of 40 give
    // edges at 130 and 170.
    const int n = std::max(3, segments);
    const double step = sweep / n;
    const double inner = radius - width / 2, outer = radius + width / 2;
    std::vector<StripPoint> points;
    auto put = [&](double r, double a) {
        points.push_back({.position = at + lengthdir(r, a), .color = color, .alpha = alpha});
    };
    // The strip zigzags between the edges: each outer point lies one step behind the inner point
    // that follows it. The loop ends with the outer edge one step short, so the closing pair at
    // the full sweep squares off the end. With 40 segments that makes 83 points.
    if (band) {
        put(inner, start);
        for (int i = 1; i <= n; ++i) {
            put(outer, start + (i - 1) * step);
            put(inner, start + i * step);
        }
        put(outer, start + sweep);
        put(inner, start + sweep);
        pen.triangle_strip(points);
    } else {
        // Without a band the shape is a filled sector: the centre comes first as the point shared
        // by all the fan's triangles, and the rim lies at the radius plus half the width.
        points.push_back({.position = at, .color = color, .alpha = alpha});
        for (int i = 1; i <= n; ++i) put(outer, start + (i - 1) * step);
        put(outer, start + sweep);
        pen.triangle_fan(points);
    }
}

// ---- Solids -----------------------------------------------------------------------------------------------

SegmentTable& scr_add_point(SegmentTable& table, std::size_t row, double x1, double y1, double x2,
                            double y2) {
    // The table grows only as far as the row needs: writing row 3 of an empty table makes it four
    // rows long. A row that exists is overwritten.
    if (table.size() <= row) table.resize(row + 1);
    table[row] = {x1, y1, x2, y2};
    return table;
}

void o_b2d_solid::on_create() {
    // The body has to exist before the box or the edges can be added to it.
    body.create({.type = BodyType::fixed});
    if (kind_ == Kind::block) {
        sprite = &art::spr_block_police;
        frame = look_;
        // The frame is the block's look, not an animation, so it has to stand still.
        frame_speed = 0;
        depth = 50;
        body.add_box({block_half, block_half}, {.friction = 0.4});
        return;
    }
    // The border: four edges along the room's sides, and no picture, so no line of sight meets it.
    depth = 60;
    const Vec2 r = world().room_size();
    // The edges lie on the room's sides themselves, while on_draw() paints the kerb inside them,
    // so a car can drive onto the kerb before anything stops it.
    SegmentTable edges;
    scr_add_point(edges, 0, 0, 0, r.x, 0);
    scr_add_point(edges, 1, 0, 0, 0, r.y);
    scr_add_point(edges, 2, 0, r.y, r.x, r.y);
    scr_add_point(edges, 3, r.x, 0, r.x, r.y);
    for (const auto& [x1, y1, x2, y2] : edges) body.add_edge({x1, y1}, {x2, y2});
}

void o_b2d_solid::on_draw(Draw& pen) {
    if (kind_ == Kind::block) {
        draw_self(pen);
        return;
    }
    const Vec2 r = world().room_size();
    const Color kerb = Color::rgb(255, 90, 110), ink = Color::rgb(34, 31, 69);
    // The kerb's line runs 20 px inside the room, half of its own width, and the thin dark line
    // runs along its inner side at 40 px.
    pen.rect_outline({border_width / 2, border_width / 2, r.x - border_width / 2, r.y - border_width / 2},
                     kerb, border_width);
    pen.rect_outline({border_width, border_width, r.x - border_width, r.y - border_width}, ink, 6);
}

// ---- The chase controller --------------------------------------------------------------------------------

void o_main::on_create() {
    // The index range has to match the number of entries in grounds.
    const Ground& ground = grounds[rng().integer(0, 2)];
    world().set_background(ground.base);
    world().layers().push_back(BackgroundLayer{.sprite = ground.picture, .alpha = 0.5});
    chase(world()).estirar_banda = 1;
    const Vec2 centre = world().room_size() / 2;
    world().create<o_b2d_car>(centre);
    // Spawn points are picked one spawn ahead. Each spawn uses the stored point and then draws the
    // next one around where the car is at that moment, so a point can be well behind a car that
    // has since driven on.
    posx_posy_policia = spawn_point(centre);
    posx_posy_power = spawn_point(centre);
    world().create<o_b2d_solid>(Vec2{0, 0});
}

// Each axis is drawn on its own, so the points fill a rectangle around the given place and not a
// circle.
Vec2 o_main::spawn_point(Vec2 around) {
    const double dx = rng().real(-spawn_reach.x, spawn_reach.x);
    const double dy = rng().real(-spawn_reach.y, spawn_reach.y);
    return around + Vec2{dx, dy};
}

void o_main::on_step() {
    // Only the upper end is limited here. Zero or less is left as it is, since the player's car
    // reads that as the end of the round.
    num_vidas = std::min(num_vidas, max_lives);
    // With the panel up the chase is over and the controller removes itself, which also ends the
    // spawning and the score display it draws.
    if (world().exists<shell::obj_ctr_botones>()) {
        destroy();
        return;
    }
    // The police drive on every second step: their switch flips on each step without a key going down.
    if (input().keys_pressed().empty())
        world().each<o_b2d_car_ai>([](o_b2d_car_ai& p) { p.active = !p.active; });
}

// The first release of the first touch starts the round: the clocks that bring the score, the
// power-ups and the police are all started here. The zoom flag makes it happen once, so later
// releases do not set the clocks back.
void o_main::on_release_anywhere(int touch) {
    if (touch != 0 || zoom) return;
    zoom = true;
    zoom_start.start(zoom_after);
    score_clock.start(1);
    power_timer.start(first_power);
    police_timer.start(first_police);
    menu_oculto = true;
}

void o_main::spawn_police() {
    const o_b2d_car* car = world().first<o_b2d_car>();
    // Without a car the timer is not started again, so the police stop coming once the player's
    // car is gone.
    if (!car) return;
    world().create<o_b2d_car_ai>(posx_posy_policia);
    posx_posy_policia = spawn_point(car->position());
    police_timer.start(police_every);
}

void o_main::spawn_power() {
    const o_b2d_car* car = world().first<o_b2d_car>();
    if (!car) return;
    // The timer is started before the count is tested, so a room full of power-ups skips only this
    // turn and the spawning goes on later.
    power_timer.start(power_every);
    if (world().count<obj_power_parent_car>() > max_power_ups) return;
    obj_power_parent_car* power = nullptr;
    switch (rng().integer(0, 2)) {
        case 0:
            power = &world().create<obj_power_bombs>(posx_posy_power);
            break;
        case 1:
            power = &world().create<obj_shield>(posx_posy_power);
            break;
        // The last case is the default so that every path sets the pointer, which is dereferenced
        // below without a test.
        default:
            power = &world().create<obj_mira_tiros>(posx_posy_power);
            break;
    }
    world().create<o_indicador>(car->position()).objetivo = Ref<obj_power_parent_car>(*power);
    posx_posy_power = spawn_point(car->position());
}

void o_main::on_press_anywhere(int touch) {
    if (touch != 0 || world().exists<shell::obj_ctr_botones>()) return;
    // The buttons are fixed on the screen, so the touch is read in screen coordinates, unlike the
    // car's steering, which compares room coordinates.
    const Vec2 at = input().touch(0).position;
    if (restart_area.contains(at)) {
        if (auto* car = world().first<o_b2d_car>()) car->stop_flames();
        shell::restart_in_round(world());
    } else if (end_area.contains(at)) {
        // This only leaves a request; the player's car reads it in its next on_step() and ends the
        // round there.
        chase(world()).murio_carro = true;
    }
}

void o_main::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

// Only one direction of the wheel does anything: it narrows the view to 85% a notch, so a width of
// 1000 becomes 850, down to a fifth of the room. The centre stays where it was.
void o_main::on_wheel(int direction) {
    if (direction <= 0) return;
    View& v = world().view();
    const Vec2 centre = v.centre();
    const Vec2 r = world().room_size();
    Vec2 size = v.size * 0.85;
    size.x = std::clamp(size.x, 0.2 * r.x, r.x);
    size.y = std::clamp(size.y, 0.2 * r.y, r.y);
    v.size = size;
    v.border = size / 2;
    v.position = centre - size / 2;
}

void o_main::on_draw(Draw& pen) {
    const Vec2 c = world().view().centre();
    // The player's car sets to_start on the first step with a touch held. Until then the title
    // slides in and rests; afterwards the second pair of counters carries it out.
    if (!to_start) {
        moverse_logo = std::min(moverse_logo + title_speed, logo_travel);
        moverse_tuto = std::min(moverse_tuto + title_speed, tutorial_travel);
        // The tutorial moves on by one frame every 20 draws.
        animar += 0.05;
        pen.sprite(art::spr_logo_police, 0, {c.x, c.y - 1000 + moverse_logo});
        pen.sprite(assets::vehicles_common::spr_tuto_police, animar, {c.x, c.y + 1000 - moverse_tuto});
        return;
    }
    // The counter passes 1900 on the 77th draw at 25 px each, and from then on nothing is drawn.
    if (moverse_tuto1 > title_gone) return;
    moverse_logo1 += title_speed;
    moverse_tuto1 += title_speed;
    pen.sprite(art::spr_logo_police, 0, {c.x, c.y - 450 - moverse_logo1});
    pen.sprite(assets::vehicles_common::spr_tuto_police, 0, {c.x, c.y + 450 + moverse_tuto1});
}

void o_main::on_draw_screen(Draw& pen) {
    // The display is shown when menu_oculto is true, which the first release sets.
    if (!menu_oculto || world().exists<shell::obj_ctr_botones>()) return;
    // The counter gains 6 here and 1 further down, so the display slides by 7 px a frame. The
    // limit is applied only after drawing, so at rest the score stands 6 px past menu_slide and
    // the bar and the lives 7 px past it.
    moverse_menu += 6;
    // The teal digits sit on a cream plate so that they read over dark roads and light kerbs alike.
    const std::string score = shell::score_text(shell(*this).score());
    // Half the plate's width, growing with the number of characters: three give 82, so the
    // rectangle runs from 368 to 532 and the round ends reach 330 and 570.
    const double plate = 24.0 * static_cast<double>(score.size()) + 10, plate_y = 80 + moverse_menu;
    pen.rect({450 - plate, plate_y - 38, 450 + plate, plate_y + 38}, cream);
    pen.circle({450 - plate, plate_y}, 38, cream);
    pen.circle({450 + plate, plate_y}, 38, cream);
    pen.text(
        {450, 50 + moverse_menu}, score,
        {.font = &shell::fnt_puntos_king(), .halign = HAlign::centre, .scale = {0.5, 0.5}, .color = teal});
    moverse_menu += 1;
    const double top = -100 + moverse_menu;
    pen.sprite(art::spr_gui_menu2, 0, {450, top});
    pen.sprite(art::spr_life_bar, 0, {450, top});
    vehicles::draw_bar_fill(pen, art::spr_life_bar, 1, {450, top}, chase(world()).estirar_banda);
    for (int i = 0; i < max_lives; ++i) {
        const Vec2 at{54.0 + 60 * i, -94 + moverse_menu};
        // Every place gets the frame 1 picture first, and frame 0 covers it for the lives still
        // left, so a lost life uncovers what is below.
        pen.sprite(assets::shell_common::spr_life_car, 1, at);
        if (i < num_vidas) pen.sprite(assets::shell_common::spr_life_car, 0, at);
    }
    moverse_menu = std::min(moverse_menu, menu_slide);
}

// ---- The round's controller -------------------------------------------------------------------------------

void obj_control_topdown_car::on_draw_screen(Draw& pen) {
    if (round.draw(pen)) {
        // Every frame of the display under the panel's buttons is silent: whatever started in it stops.
        audio().stop_all();
        return;
    }
    const Vec2 r = world().room_size();
    pen.text({r.x / 2 + 5, r.y / 2 - 320}, shell::score_text(shell(*this).score()),
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.7, 0.7}});
}

void obj_control_topdown_car::leaving() {
    audio().stop_all();
    // The car's own on_destroy() may stop the flames again later, which does no harm because the
    // handle is already cleared.
    if (auto* car = world().first<o_b2d_car>()) car->stop_flames();
}

// ---- The room ---------------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name),
                 .size = room_size,
                 .background = Color::rgb(236, 233, 246),
                 .view_size = view_size,
                 .physics = PhysicsSettings{.metres_per_px = feel::metres_per_px, .gravity = {0, 0}}};
    // Only the two controllers and the blocks are made here; the player's car and the border come
    // from o_main's on_create().
    room.setup = [](World& w) {
        w.create<o_main>(room_size / 2);
        w.create<obj_control_topdown_car>(room_size / 2);
        // Blocks on a wide grid, none near the start, for the police to find their way round.
        int look = 0;
        // Four by four makes 16 blocks, the nearest with their centres about 990 px from the
        // middle, where the player's car starts. The three looks are dealt in turn.
        for (const double gx : {-2100.0, -700.0, 700.0, 2100.0})
            for (const double gy : {-2100.0, -700.0, 700.0, 2100.0})
                w.create<o_b2d_solid>(room_size / 2 + Vec2{gx, gy}, o_b2d_solid::Kind::block, look++ % 3);
    };
    // The definition is moved into the shell, so everything in it, the setup included, has to be
    // filled in before this call.
    shell::add_room(world, std::move(room), {.banner = shell::Banner::remove, .band = shell::Band::hidden});
}

}  // namespace vexo::games::police_chase
