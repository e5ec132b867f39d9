// The controller, the win watcher and the room.

#include <cmath>
#include <string>

#include "assets/block_shooter.h"
#include "games/blocks/block_shooter/block_shooter.h"
#include "games/blocks/block_shooter/objects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"

namespace vexo::games::block_shooter {

namespace art = assets::block_shooter;

namespace {

constexpr Vec2 controller_at{450, 800};
constexpr double wall_thickness = 70;  // px: more than the ball's fastest step
// The space inside the walls. The white bars in on_draw end at y 145 and begin at y 1050, so a
// change here must be made there too.
constexpr Rect field{0, 145, 900, 1050};
constexpr double title_slide = 35;  // px per drawn frame
constexpr double title_fade = 0.05;

ParticleType flame() {
    ParticleType t;
    t.shape = ParticleShape::disk;
    t.size = {1, 1, -0.03, 0.3};
    t.scale = {0.8, 0.8};
    t.color = ParticleColors(Color::rgb(255, 255, 0), Color::rgb(255, 160, 64), Color::rgb(255, 0, 0));
    t.additive = true;
    t.life_min = 30;
    t.life_max = 50;
    t.speed = {0.1, 0.2};
    t.direction = {-315, 21};
    return t;
}

}  // namespace

ShooterState& shooter(World& world) { return world.state<ShooterState>(); }

// Clearing the handle makes a second call do nothing, which matters because the watcher calls this
// on every step after a win.
void remove_trail(World& world) {
    ShooterState& st = shooter(world);
    if (st.trail) world.particles().remove_system(st.trail);
    st.trail = {};
}

void start_trail(World& world) {
    ShooterState& st = shooter(world);
    // A trail that is already running is kept, so repeated calls do not pile up particle systems.
    if (world.particles().exists(st.trail)) return;
    st.trail = world.particles().add_system({.depth = -4});
    st.flame = world.particles().add_type(flame());
}

// ---- The controller --------------------------------------------------------------------------------

void obj_control_block_dd::on_create() {
    ShooterState& st = shooter(world());
    // The reset has to come before first_blocks is given matriz, or it would wipe what that call
    // records there.
    st = ShooterState{};
    buttons.habi_botons = false;
    place(first_blocks(st.matriz, rng()));
    // The watcher takes a room without obj_block_dd for a win, and at this point only
    // obj_mask_bolck have been created. The delay must therefore outlast the time the first blocks
    // need to appear.
    watcher.start(watcher_delay);
}

void obj_control_block_dd::place(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) world().create<obj_mask_bolck>(cell_centre(c)).cell = c;
}

void obj_control_block_dd::make_watcher() { world().create<obj_game_over>(300, 500); }

void obj_control_block_dd::on_press_anywhere(int touch) {
    // Only the first finger counts, and only while the title is up. Clearing empezar below makes
    // later presses fall through here.
    if (touch != 0 || !empezar || !start_zone.contains(world().pointer())) return;
    empezar = false;
    activar_time = false;
    // The first tick comes after 1 step; from then on tick restarts the clock with clock_tick.
    clock.start(1);
    buttons.habi_botons = true;
    if (!world().exists<obj_ball_dd>()) world().create<obj_ball_dd>(ball_start);
}

void obj_control_block_dd::tick() {
    --shooter(world()).time;
    clock.start(clock_tick);
}

void obj_control_block_dd::grow() {
    // The blocks grow before the placement is started, so those it brings in do not share in this
    // growth.
    world().each<obj_block_dd>([](obj_block_dd& b) { ++b.puntos; });
    placement.start(1);
}

void obj_control_block_dd::on_step() {
    ShooterState& st = shooter(world());
    // Time stays at or below zero once it has run out, so without the lost test the round would be
    // ended again on every step.
    if (st.time <= 0 && !lost) lose(position());

    // The flag read here is the one found on the previous step; it is worked out anew below. While
    // it holds, aparecer flips every blink_every steps.
    if (st.warning) {
        if (++st.conteo >= blink_every) {
            st.aparecer = !st.aparecer;
            st.conteo = 0;
        }
    } else {
        st.aparecer = false;
    }
    // The flag is cleared first because the loop only ever adds to it. With no blocks it stays
    // false, and a block at exactly warning_points does not set it.
    st.warning = false;
    world().each<obj_block_dd>(
        [&](obj_block_dd& b) { st.warning = st.warning || b.puntos > warning_points; });
    // This runs on every step, so the is_playing test keeps the sound from being started again
    // over itself.
    if (st.warning && !audio().is_playing(art::snd_warning_dd)) audio().play(art::snd_warning_dd, false, 0.5);
}

void obj_control_block_dd::lose(Vec2 at) {
    // The blocks are destroyed below, and the watcher would take the empty room for a win if lost
    // were not set.
    lost = true;
    remove_trail(world());
    round.end(at, shell::TimeUpTest::skip);
    world().destroy_all<obj_block_dd>();
    world().destroy_all<obj_mask_bolck>();
    world().destroy_all<obj_ball_dd>();
    // A placement still pending would put new blocks into the ended round, and the clock would go
    // on restarting itself from tick.
    cancel_placement();
    clock.stop();
}

void obj_control_block_dd::win() {
    World& w = world();
    // The watcher calls win on every step that finds no block, so sonar is cleared to let the
    // sound play once.
    if (auto* watcher_now = w.first<obj_game_over>(); watcher_now && watcher_now->sonar) {
        audio().play(art::snd_complete_level_dd);
        watcher_now->sonar = false;
    }
    tu_ganaste = true;
    round.set_no_best(shell::NoBestMark::you_won);
}

void obj_control_block_dd::end_by_menu() {
    remove_trail(world());
    // The blocks are left standing, unlike in lose, so the watcher does not find an empty room and
    // call win.
    world().destroy_all<obj_ball_dd>();
    round.end(position(), shell::TimeUpTest::skip);
}

void obj_control_block_dd::on_key_press(Key key) {
    if (key == Key::space) shell::shell(*this).game_over = true;
    if (key == Key::enter) {
        // The trail is removed while its handle is still known; on_create overwrites the whole
        // state.
        remove_trail(world());
        world().restart_game();
    }
}

// ---- The display -----------------------------------------------------------------------------------

void obj_control_block_dd::draw_title(Draw& pen) {
    shell::Shell& sh = shell::shell(*this);
    const double cx = world().room_width() / 2, cy = world().room_height() / 2;
    // on_draw adds 2 to v_time per frame, which moves the sine by 0.1, so the logo swells between
    // 0.9 and 1.1 about once in 63 frames.
    const double pulse = 1 + 0.1 * std::sin(0.05 * sh.v_time);
    if (empezar) {
        pen.rect({-20, -20, 980, 1680}, colors::black, 0.8);
        pen.sprite(art::spr_logo_dd, 0, {cx, cy - 400}, {pulse, pulse});
        pen.sprite(art::spr_tuto_dd, 0, {cx, cy + 73});
        pen.text({cx, 1140}, "TIME",
                 {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.6, 0.6}});
        // Leaving here holds animar and alpha at their starting values until the first press.
        return;
    }
    // Slide and fade advance together per drawn frame: from an alpha of 1 the pictures are gone
    // after about 20 frames, having moved some 700 px. Alpha goes on falling below zero, which the
    // test below allows for.
    animar += title_slide;
    if (alpha > 0) {
        pen.sprite(art::spr_tuto_dd, 0, {cx, cy + 73 + animar}, {1, 1}, 0, colors::white, alpha);
        pen.sprite(art::spr_logo_dd, 0, {cx, cy - 400 - animar - 10}, {pulse, pulse}, 0, colors::white,
                   alpha);
    }
    alpha -= title_fade;
    pen.text({cx, 1075}, std::to_string(shooter(world()).time),
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre});
}

void obj_control_block_dd::on_draw(Draw& pen) {
    shell::Shell& sh = shell::shell(*this);
    if (!sh.game_over) {
        sh.v_time += 2;
        const double cx = world().room_width() / 2, cy = world().room_height() / 2;
        draw_title(pen);
        if (shooter(world()).aparecer)
            pen.sprite(art::spr_warning_dd, 0, {cx, cy - 180}, {1, 1}, 0, colors::white, 0.5);
        pen.text({cx, 5}, shell::score_text(sh.score()),
                 {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.8, 0.8}});
        pen.rect({-20, 135, 960, 145}, colors::white);
        pen.rect({-20, 1050, 960, 1060}, colors::white);
        pen.rect({300, 1230, 600, 1240}, colors::white);
        // Drawing the buttons also reports a press on them, so the round can end in the middle of
        // a frame.
        if (buttons.draw(pen, cx) == shell::TopButtons::Pressed::menu) end_by_menu();
    }
    // Drawn last and outside the test, so that the end-of-round display appears over the play and
    // still shows once game_over is set.
    round.draw(pen);
}

// ---- The win watcher -------------------------------------------------------------------------------

void obj_game_over::on_step() {
    World& w = world();
    auto* c = w.first<obj_control_block_dd>();
    if (!c) return;
    const shell::Shell& sh = shell::shell(*this);
    if (!w.exists<obj_block_dd>()) {
        // If the last block falls while a placement is pending, new blocks would otherwise turn up
        // after the win.
        c->cancel_placement();
        if (!c->lost) {
            c->win();
        } else if (sh.reloj_activo == shell::AdFree::ran_out) {
            // A round lost to the clock or to a block at eleven still ends on the time-up screen.
            w.goto_room(shell::room_names::time_up);
            return;
        }
    }
    // win sets this flag just above, so a won round goes on to its ending in the same step.
    if (!c->tu_ganaste) return;
    remove_trail(w);
    // Until the panel is made, end_round is asked again on the next step and the objects stay.
    // They are cleared only once it stands.
    if (shell::end_round(w, round_style, position()) != shell::RoundEnd::panel_made) return;
    w.destroy_all<obj_block_dd>();
    w.destroy_all<obj_mask_bolck>();
    w.destroy_all<obj_ball_dd>();
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::hex(0x221f45)};
    room.layers.push_back(BackgroundLayer{.sprite = &art::spr_back_dd, .stretch = true});
    room.setup = [](World& w) {
        w.create<obj_control_block_dd>(controller_at);
        const double t = wall_thickness;
        // Ceiling and floor reach one thickness past each side, which closes the corners: the
        // ceiling spans x -70 to 970 and y 75 to 145, while the left wall spans x -70 to 0 and y
        // 145 to 1050.
        const Rect walls[] = {
            {field.left - t, field.top - t, field.right + t, field.top},        // the ceiling
            {field.left - t, field.bottom, field.right + t, field.bottom + t},  // the floor
            {field.left - t, field.top, field.left, field.bottom},
            {field.right, field.top, field.right + t, field.bottom},
        };
        for (const Rect& r : walls) {
            auto& wall = w.create<obj_wall_dd>(r.centre());
            // The division takes an unscaled wall to be 64 px square and centred on its position.
            // A side wall of 70 by 905 px gets a scale of about 1.09 by 14.14.
            wall.scale = r.size() / 64.0;
        }
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::block_shooter
