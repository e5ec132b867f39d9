#pragma once
// The start-up room: the shell's globals set, the saves loaded, the maker's logo springing in and the privacy
// consent that is the only way on to the launcher.

#include <string_view>

#include "runtime/world.h"

namespace vexo::shell {

inline constexpr std::string_view rLoad = "rLoad";
inline constexpr std::string_view room52 = "room52";
inline constexpr std::string_view rSelect = "rSelect";

/// Adds the start-up room, which must be the collection's first, and the pass-through room52.
void add_startup_rooms(World& world);
/// Whether a link may be handed to the browser: only plain web pages.
bool is_web_link(std::string_view url);

/// The start-up controller: sets every global, loads the saves and times the three-second splash.
class obj_load_vexo final : public Instance {
public:
    static constexpr double splash_seconds = 3;
    static constexpr double brand_y = 550;  // px
    static constexpr double brand_scale = 0.6;

    bool mostrar = false;  // the splash has run: the brand text, the credit line and the consent show

    void on_create() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& d) override;

private:
    Timer splash{*this, [this] { end_splash(); }};
    Timer reveal{*this, [this] { show_texts(); }};

    void end_splash();
    void show_texts();
};

/// The maker's logo: springs in, slides up after the splash, then shows the company logo, the credit line and
/// the privacy consent.
class obj_brisko final : public Instance {
public:
    static constexpr double start_rise = 250;  // px above the room's middle at creation
    static constexpr double rest_rise = 450;   // px above the room's middle after the slide
    static constexpr double slide_ease = 0.5;  // part of the way left covered each step
    static constexpr double rest_scale = 0.7;
    static constexpr double landing_shake = 10;  // px

    bool correr = false;  // the splash has run: ease up
    bool poner = true;    // the spring-in runs
    double t = 0;         // spring phase, radians
    double a = 0;         // spring amplitude
    double s = 0.4;       // spring scale

    void on_create() override;
    void on_step() override;
    void on_key_press(Key key) override;
    void on_draw(Draw& d) override;
};

/// A copy of the consent screen whose band leads nowhere; a room may place it.
class obj_politica_privacy final : public Instance {
public:
    bool click = false;  // its own checkbox

    void on_create() override;
    void on_draw(Draw& d) override;
};

/// A testing aid that zooms view 0 with the mouse wheel; a room may place it.
class zoom_control_test final : public Instance {
public:
    static constexpr double zoom_step = 20;  // px of width per wheel notch
    static constexpr double widest = 1.25;   // of the size at creation
    static constexpr double narrowest = 0.25;

    void on_create() override;
    void on_wheel(int direction) override;

private:
    Vec2 recorded_size;  // view 0 at creation, px
};

}  // namespace vexo::shell
