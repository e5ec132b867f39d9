#pragma once
// The launcher room: eight pages of 2 x 2 tiles turned by a swipe, the quit dialog and the share button.

#include <array>
#include <string_view>

#include "runtime/world.h"
#include "shell/rooms.h"
#include "shell/state.h"

namespace vexo::shell {

inline constexpr std::string_view launcher_room = room_names::launcher;

/// Games' music that may still be playing when the launcher comes back; it is silenced on every step.
inline constexpr std::array<std::string_view, 4> launcher_silenced_sounds{
    "snd_musica_inicio_zorbek", "snd_perdio_zorbek", "snd_intro", "snd_music"};

/// Adds the launcher room, with its advert rules, to the world.
void add_launcher_room(World& world);

/// View 0's place and size, and its centre (px).
struct ViewBounds {
    double vx = 0, vy = 0, vw = 0, vh = 0;
    double cx = 0, cy = 0;
};
/// bounds_vexo: where view 0 is.
ViewBounds bounds_vexo(const World& world);

/// Whether the video offer is up; the launcher stands still beneath it.
bool video_offer_shown(World& world);

/// The launcher's controller: the page swipe, the view's easing, the chrome and the share button.
class obj_select_vexo final : public Instance {
public:
    static constexpr int swipe_timer_max = 10;    // steps of a swipe test run; the next step rests
    static constexpr double swipe_distance = 50;  // px the finger moves to turn a page
    static constexpr double swipe_leniency = 96;  // px from a page within which the view counts as settled

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& d) override;
    void on_draw_screen(Draw& d) override;

    bool can_goto = false;  // tiles may open: the view has settled and a press was made
    double mx = 0;          // room x of the finger at the press or at the last page turn
    int swipe_timer = 0;
    bool press = false;  // a press in the swipe area was made since the room began
    bool reset = false;  // the current press has turned a page or ended

private:
    void turn_page(int by);
    void draw_chrome(Draw& d, const ViewBounds& b);

    double v_time = 0;  // the logo's own breathing counter
    Timer settle{*this, [this] { stop_pulses(); }};
    void stop_pulses();
};

/// A launcher tile: grows in, pulses when tapped, then opens its game's first room.
class obj_level_vexo final : public Instance {
public:
    static constexpr double page_turn_scale = 0.8;  // a page turn makes every tile pop back in
    static constexpr int pulse_steps = 35;

    void on_create() override;
    void on_press(int touch) override;
    void on_draw(Draw& d) override;

    int level = 0;           // tile index
    double growth = 0.5;     // scale while not pulsing
    bool animacion = false;  // pulsing before it opens

private:
    void open();

    double v_time = 0;  // own pulse counter
    Timer opening{*this, [this] { open(); }};
};

/// The marker of the tile last pressed; a release opens a tile only while its marker is on it.
class obj_seleccion final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw& d) override;

private:
    Timer life{*this, [this] { destroy(); }};
};

/// One of the quit dialog's two buttons: frame 0 leaves the app, frame 1 stays.
class obj_bton_si_no final : public Instance {
public:
    static constexpr int leave_frame = 0;
    static constexpr int stay_frame = 1;
    static constexpr double slide_out = 500;  // px from `xdes` at which a pressed button is gone

    /// Slides both buttons in, either side of the page centre `d` (room x).
    static void open_dialog(World& world, double d);

    void on_create() override;
    void on_step() override;
    void on_press(int touch) override;
    void on_draw(Draw& d) override;

    double xdes = 0;        // room x it slides to
    bool oprimido = false;  // either button was pressed: both slide out

private:
    bool leaves() const { return frame_index() == leave_frame; }

    Timer quit_delay{*this, [this] {
                         if (DevicePort* device = world().ports().device) device->quit();
                     }};
};

}  // namespace vexo::shell
