// The controller of the play room, the rooms and the landing picture.

#include <cmath>
#include <string>

#include "assets/zorbek.h"
#include "games/vehicles/zorbek/objects.h"
#include "games/vehicles/zorbek/zorbek.h"
#include "shell/rooms.h"
#include "shell/startup/saves.h"

namespace vexo::games::zorbek {

namespace art = assets::zorbek;
using shell::shell;

namespace {

constexpr std::string_view settings_file = "D.ini";
constexpr Vec2 play_room_size{720, 3000};  // deep enough that no valley of the ground restarts it
constexpr Vec2 view_size{720, 1280};
constexpr Vec2 truck_at{300, 944};  // on the flat start, its wheels on the ground at y 1000
// The area spans the full width, not just the button's picture. It ends at y 1350, 8 px above the
// top of the sound button's circle (1426 - 68 = 1358), so a press cannot match both.
constexpr Rect play_area{0, 800, 720, 1350};
constexpr Vec2 sound_at{360, 1426};
constexpr double sound_radius = 68;
constexpr double press_slop = 25;  // px a press may move and still count
constexpr double life_bar_scale_x = 1;
constexpr int snow_depth = -50;
// At a truck speed of 8 px per step the hills slip back 0.8 px per step.
constexpr double hills_drift = -0.1;   // of the truck's speed, against the view
constexpr double clouds_drift = -0.2;  // px per step, against the view

// The controller picks an index from 0 to 2 in each table, so a change in their length needs a
// change there too.
const SpriteDef* const skies[] = {&art::spr_sky_zorbek_0, &art::spr_sky_zorbek_1, &art::spr_sky_zorbek_2};
const SpriteDef* const hills[] = {&art::spr_hills_zorbek_0, &art::spr_hills_zorbek_1,
                                  &art::spr_hills_zorbek_2};

const FontDef& fnt_marcador() { return shell::fnt_puntos_king(); }

// Null when the room has no truck, which the callers check before using it.
obj_truck_zorbek* truck(World& world) { return world.first<obj_truck_zorbek>(); }

}  // namespace

// Does nothing while the track is sounding, so a repeated call does not lay a second copy over the
// first.
void obj_controlador_zorbek::play_music(World& world) {
    if (!world.audio().is_playing(art::snd_musica_inicio_zorbek))
        world.audio().play(art::snd_musica_inicio_zorbek, true);
}

void obj_controlador_zorbek::on_create() {
    depth = -100;
    zorbek_life = 1;
    alpa = 1;
    auto& state = world().state<ZorbekState>();
    // Unmuted is the starting point. The settings read further down replace it only if their file
    // exists.
    state.Mute = false;
    tamano_play = tamano_sound = 1;
    // The score is measured from here, so the truck has to be in the room before the controller is
    // created.
    if (auto* tr = truck(world())) x_inicio = tr->x;
    // With Play still set from an earlier round the title is skipped and the round starts at once.
    // The two rooms on the way clear it.
    Estado = state.Play;
    world().set_background(hsv255(rng().integer(100, 200), 145, 255));
    auto& layers = world().layers();
    if (layers.size() >= 3) {
        layers[0].sprite = skies[rng().integer(0, 2)];
        layers[1].sprite = hills[rng().integer(0, 2)];
    }
    read_settings();
    // The flakes fall down and to the left, at 220 degrees, so the two emitters are placed along
    // the right and top edges of the view.
    ParticleSystems& ps = world().particles();
    snow_system = ps.add_system({.depth = snow_depth});
    snow_type = ps.add_type({.sprite = &art::spr_snow_zorbek,
                             .random_frame = true,
                             .size = {0.1, 0.3},
                             .speed = {2, 10},
                             .direction = {220, 220, 0, 20},
                             .color = colors::white,
                             .life_min = 200,
                             .life_max = 400});
    snow_side = ps.add_emitter(snow_system);
    snow_top = ps.add_emitter(snow_system);
}

void obj_controlador_zorbek::read_settings() {
    shell::ScrambledIni settings(world(), settings_file);
    if (settings.exists())
        world().state<ZorbekState>().Mute = settings.read("sonido", "m", 0, shell::flag_range) == 1;
}

// The particle system belongs to the world, not to this instance, so it has to be removed by hand.
void obj_controlador_zorbek::on_room_end() { world().particles().remove_system(snow_system); }

void obj_controlador_zorbek::stop_snow() {
    // The flag goes down as well as the streams, since snow_step would otherwise start them again
    // on its next call.
    snowing_ = false;
    world().particles().stream(snow_side, snow_type, 0);
    world().particles().stream(snow_top, snow_type, 0);
}

void obj_controlador_zorbek::snow_step() {
    if (!snowing_) return;
    ParticleSystems& ps = world().particles();
    const Rect v = world().view().rect();
    ps.set_region(snow_side, {Rect{v.right - 50, v.top - 16, v.right + 50, v.bottom}});
    // The strip reaches 1500 px past the right edge, so flakes drifting left still come into sight
    // as the view moves right.
    ps.set_region(snow_top, {Rect{v.left - 50, v.top - 16, v.right + 1500, v.top + 40}});
    for (EmitterId e : {snow_side, snow_top}) {
        // In play both emitters are streamed at 1 on each step. On the title each one draws its
        // own chance, 2 in 6, to be streamed at 0.5.
        if (Estado)
            ps.stream(e, snow_type, 1);
        else if (rng().integer(1, 6) <= 2)
            ps.stream(e, snow_type, 0.5);
    }
}

// A button acts on release, not on press. The press shrinks it and remembers where the finger went
// down, a release within 25 px of that point fires it, and moving further drops it.
void obj_controlador_zorbek::title_step() {
    const Touch& finger = input().touch(0);
    const Vec2 at = world().to_room(finger.position);
    auto& state = world().state<ZorbekState>();
    if (finger.pressed) {
        if (play_area.contains(at)) {
            press_at = at;
            tamano_play = 0.75;
            boton = Button::play;
            audio().play(art::snd_boton_zorbek);
        } else if (point_distance(at, sound_at) <= sound_radius) {
            press_at = at;
            tamano_sound = 0.75;
            boton = Button::sound;
            audio().play(art::snd_boton_zorbek);
        }
    }
    // Only the distance from the press counts, not the button's area: a press at y 1340 released
    // at y 1360 still starts the game, though the play area ends at 1350.
    if (finger.released && boton != Button::none && point_distance(at, press_at) <= press_slop) {
        if (boton == Button::play) {
            Estado = true;
            state.Play = true;
            const Voice whistle = audio().play(art::snd_pito_zorbek, false, 1, 1.1);
            // Five times the room speed is five seconds counted in steps.
            audio().set_gain(whistle, 0.3, 5 * world().room_speed());
            tamano_play = 1;
        } else {
            if (!state.Mute) {
                // This stops everything that is sounding, the button's own click included.
                audio().stop_all();
                state.Mute = true;
            } else {
                state.Mute = false;
                // No music is started here: that is left to the alarm, 5 steps later.
                music_again.start(5);
            }
            shell::ScrambledIni settings(world(), settings_file);
            if (settings.exists()) {
                settings.write("sonido", "m", state.Mute ? 1 : 0);
                settings.save();
            }
            tamano_sound = 1;
        }
        boton = Button::none;
        return;
    }
    // The release is tested too, so that a finger lifted far from its press also disarms the
    // button. Otherwise it would stay shrunk and armed after the finger had gone.
    if (boton != Button::none && (finger.down || finger.released) &&
        point_distance(at, press_at) > press_slop) {
        tamano_play = tamano_sound = 1;
        boton = Button::none;
    }
}

void obj_controlador_zorbek::on_step() {
    // Runs first, so a game started by this step's release already snows at the play rate below.
    if (!Estado) title_step();
    auto& sh = shell(*this);
    auto* tr = truck(world());
    // The score follows the truck's present distance from its start and freezes once the round is
    // over.
    if (!sh.game_over && tr) sh.score() = distance_score(tr->x - x_inicio);

    auto& layers = world().layers();
    const View& view = world().view();
    if (layers.size() >= 3) {
        hills_offset_ += hills_drift * (tr ? tr->hspeed() : 0);
        clouds_offset_ += clouds_drift;
        // Adding the view's position pins the layer to the screen, and the offset then moves it.
        // The remainder keeps the offset within one picture width: with a 700 px picture, -730
        // becomes -30, which looks the same because the picture repeats.
        layers[1].offset.x = view.position.x + std::fmod(hills_offset_, layers[1].sprite->size.x);
        layers[2].offset.x = view.position.x + std::fmod(clouds_offset_, layers[2].sprite->size.x);
    }

    // An empty bar makes one sign, and stops the truck and the view where they are, so that the ground stays
    // under the sign and the round can end where it lands.
    if (zorbek_life <= 0 && !sign_made && !sh.game_over && tr) {
        sign_made = true;
        tr->stop();
        world().create<obj_muerte_life>(Vec2{view.centre().x - 155, view.centre().y - 200});
    }

    // Once the round is over the view glides in a straight line to the landing spot, in about 100
    // steps. From x 100 to x 300, a t of 0.25 puts it at 150. Tomada ends the glide, so the marker
    // is armed once, on arrival.
    if (sh.game_over && !Tomada) {
        t = std::min(1.0, t + 0.01);
        world().view().position = a_view + (to_view - a_view) * t;
        if (t >= 1) {
            Tomada = true;
            if (auto* marker = world().first<obj_marca_zorbek>()) marker->arm();
        }
    }
    // Comes last because the snow's regions are taken from the view, which the glide above may
    // just have moved.
    snow_step();
}

// Ends the round at a point in the room. It leaves the marker there and records both ends of the
// view's glide, which on_step then carries out because game_over is set.
void obj_controlador_zorbek::end_at(Vec2 at, bool check_best) {
    world().create<obj_marca_zorbek>(at);
    if (auto* tr = truck(world())) {
        // The truck must let go of the view, or it would compete with the glide. Its drive is
        // cleared so that a held finger does not keep it going.
        tr->follow = false;
        tr->touch = Drive::none;
    }
    const View& view = world().view();
    a_view = view.position;
    // Puts the point in the middle of the view: for (1000, 900) and a view of 720 by 1280, the
    // corner goes to (640, 260).
    to_view = at - view.size / 2;
    t = 0;
    if (check_best) shell::check_best(world());
    shell(*this).game_over = true;
    audio().play(art::snd_foto_zorbek);
    audio().play(art::snd_perdio_zorbek);
}

void obj_controlador_zorbek::on_draw(Draw& pen) {
    v_time += 1;
    const View& view = world().view();
    const double cx = view.centre().x, top = view.position.y;
    if (!Estado) {
        pen.sprite(art::spr_tuto_zorbek, 0, {370, 790});
        // The logo swells between 0.97 and 1.03 of its size, once in about 63 draws.
        const double pulse = 0.03 * std::sin(0.1 * v_time) + 1;
        pen.sprite(art::spr_logo_game_zorbek, 0, {370, 550}, {pulse, pulse});
        pen.sprite(art::spr_play_zorbek, anim, {360, 1200}, {tamano_play, tamano_play});
        anim += 0.038;
        pen.sprite(art::spr_sound_zorbek, world().state<ZorbekState>().Mute ? 1 : 0, sound_at,
                   {tamano_sound, tamano_sound});
    }
    // Past this point is the play display, so it disappears at the end of the round and the life
    // bar stops draining.
    if (shell(*this).game_over) return;
    const auto* tr = truck(world());
    if (alpa > 0) {
        pen.sprite(art::spr_flecha_zorbek, 0, {cx + 170, top + 1000}, {1, 1}, 0, colors::white, alpa);
        pen.sprite(art::spr_flecha_zorbek, 0, {cx - 170, top + 1000}, {-1, 1}, 0, colors::white, alpa);
        // The arrows stay at full strength until the truck has started, then take about 1000 draws
        // to fade out.
        if (tr && tr->start) alpa -= 0.001;
    }
    // Positions are in room coordinates, so the bar is placed from the view to stay put on the
    // screen.
    const Vec2 bar{cx - 186, top + 64};
    pen.sprite(art::spr_life_zorbek, 2, bar);
    pen.sprite(art::spr_life_zorbek, 1, bar, {zorbek_life * life_bar_scale_x, 1});
    pen.sprite(art::spr_life_zorbek, 0, bar);
    // Life drains per draw, not per step. The cap holds it at full if something has raised it
    // above 1, and on_step acts when it reaches 0.
    zorbek_life = std::min(1.0, zorbek_life - life_drain);
    const std::string score = shell::score_text(shell(*this).score());
    TextStyle text{.font = &fnt_marcador(),
                   .halign = HAlign::centre,
                   .scale = {0.4, 0.4},
                   .color = colors::black,
                   .alpha = 0.3};
    // The faint black copy, 4 px lower, goes first so that it lies under the white score as a
    // shadow.
    pen.text({cx, top + 194}, score, text);
    text.color = colors::white;
    text.alpha = 1;
    pen.text({cx, top + 190}, score, text);
}

void obj_loading_zorbek::on_create() {
    sprite = &art::spr_loading_zorbek;
    frame_speed = 0.1;
    // The loading picture stays for 30 steps before this alarm goes off.
    next.start(30);
}

// ---- The rooms -------------------------------------------------------------------------------------

void add_rooms(World& world) {
    // The two rooms on the way keep the banner as it was; the play room shows it.
    const shell::RoomAds on_the_way{};
    const shell::RoomAds ads{.banner = shell::Banner::show, .band = shell::Band::shown};
    shell::add_room(world,
                    {.name = std::string(room_name),
                     .size = view_size,
                     .background = Color::hex(0x35327a),
                     .setup =
                         [](World& w) {
                             // Clearing Play here makes a visit from outside begin at the title. A
                             // restart of the play room alone does not pass through here and goes
                             // straight into the round.
                             w.state<ZorbekState>().Play = false;
                             w.goto_room(landing_room);
                         }},
                    on_the_way);
    shell::add_room(world,
                    {.name = std::string(landing_room),
                     .size = view_size,
                     .background = Color::hex(0x35327a),
                     .setup =
                         [](World& w) {
                             w.state<ZorbekState>().Play = false;
                             w.create<obj_loading_zorbek>(view_size / 2);
                         }},
                    on_the_way);
    // The physics runs two updates in each step with 20 velocity iterations, finer than one update
    // would be for a loose ball carried in a moving truck. Positive gravity pulls down the screen.
    RoomDef play{.name = std::string(play_room),
                 .size = play_room_size,
                 .background = Color::hex(0x8fd0ff),
                 .view_size = view_size,
                 .physics = PhysicsSettings{.metres_per_px = feel::metres_per_px,
                                            .gravity = {0, feel::gravity},
                                            .velocity_iterations = 20,
                                            .updates_per_step = 2}};
    // The controller finds these layers by index, sky 0, hills 1 and clouds 2, so the order of the
    // calls matters. The depths order them differently: the clouds lie between the sky and the
    // hills.
    play.layers.push_back({.sprite = skies[0], .offset = {0, -200}, .tile_y = false, .depth = 1'000'003});
    play.layers.push_back({.sprite = hills[0], .offset = {0, 560}, .tile_y = false, .depth = 1'000'001});
    play.layers.push_back(
        {.sprite = &art::spr_clouds_zorbek, .offset = {0, 200}, .tile_y = false, .depth = 1'000'002});
    play.setup = [](World& w) {
        w.create<o_init_zorbek>(0, 0);
        w.create<o_controler_zorbek>(0, 0);
        // The truck comes before the controller, which reads its starting x on creation.
        w.create<obj_truck_zorbek>(truck_at);
        w.create<obj_controlador_zorbek>(0, 0);
        w.create<obj_musica_zorbek>(0, 0);
    };
    shell::add_room(world, std::move(play), ads);
}

}  // namespace vexo::games::zorbek
