#pragma once
// The adverts: the ad manager, the banner, the ad-free reward clock with its video button and offer, and the
// time-up room where a round ends once the ad-free time has run out.
//
// The application adds the time-up room (add_ads_rooms), fills ad_units() and the catalogue's links from its
// settings, and hands the world its ad network as the AdsPort; the device's system type decides whether the
// ad units are set up. Results reach the ad manager as `ads` events whose type is the result's number.

#include <string>

#include "runtime/world.h"

namespace vexo::shell {

/// Makes the reward clock unless one exists. Entering the launcher calls it (see add_room), so the clock,
/// and through it the ad manager and the video button, come with the first visit to the launcher.
void ensure_reward_clock(World& world);

/// Adds the time-up room `rm_end_time`.
void add_ads_rooms(World& world);

/// The ad manager: sets up the ad network, shows the banner by room, brings a full-screen advert every few
/// panels and turns a completed rewarded video into ad-free time. One, from the first launcher visit on.
class o_game final : public Instance {
public:
    static constexpr std::string_view did_cache_video = "Did Cache Video";

    std::string result;          // the last ad network result, as text
    int error = 0;               // -1 after a result without error; the network's error after a failed video
    double reward = 0;           // of the last completed rewarded video; 0 again once its ad-free time ends
    std::string rewardCurrency;  // of the last completed rewarded video
    bool rewarded = false;       // the last completed rewarded video grants its reward
    int n_ads = 5;               // what enable_ads is refilled to
    double animacion = 0;        // frame of the animated advert-on-its-way icon

    void on_create() override;
    void on_async(const AsyncEvent& event) override;
    void on_key_press(Key key) override;
    void on_step() override;
    void on_draw(Draw&) override {}
    void on_draw_screen(Draw& d) override;

private:
    static constexpr int advert_delay_steps = 60;  // from the panel to the full-screen advert
    static constexpr int first_reload_steps = 10;
    static constexpr int reload_steps = 60;  // between reloads of the rewarded video, once adverts have begun
    static constexpr int ads_with_reward = 3;  // enable_ads is held here while a reward is active

    void show_banner_by_room();
    void schedule_full_screen_advert();

    Timer advert{*this, [this] { show_interstitial(); }};
    Timer reload{*this, [this] { reload_rewarded(); }};
    void show_interstitial();
    void reload_rewarded();
};

/// Shows the banner at the bottom of the screen when it is made; it ends with its room.
class obj_banner_ads final : public Instance {
public:
    void on_create() override;
    void on_draw(Draw&) override {}
};

/// The ad-free reward clock: counts the bought time once a second, draws the clock, the placeholder band
/// where the banner goes and the offline notice over every room. One, from the first launcher visit on.
class obj_time_rewards final : public Instance {
public:
    void on_create() override;
    void on_key_press(Key key) override;
    void on_draw(Draw&) override {}
    void on_draw_screen(Draw& d) override;

    /// The clock as it is drawn: "00:04:59".
    static std::string clock_text(int hours, int minutes, int seconds);

private:
    static constexpr int ad_objects_delay_steps = 30;
    static constexpr int warning_seconds = 3;  // the time-up sound plays in the last seconds
    static constexpr int offline_depth = -9000;

    void tick();
    void make_ad_objects();
    void draw_offline_notice(Draw& d);

    Timer ad_objects{*this, [this] { make_ad_objects(); }};
    Timer second{*this, [this] {
                     tick();
                     second.start(world().room_speed());
                 }};
};

/// The launcher's video button: offers a rewarded video while one is ready. One, from the first launcher
/// visit on; it shows and answers only in the launcher.
class obj_var_globales final : public Instance {
public:
    bool sono = true;  // the ready sound has yet to play in this button's life

    void on_create() override;
    void on_step() override;
    void on_press(int touch) override;
    void on_draw(Draw&) override {}
    void on_draw_screen(Draw& d) override;
};

/// The video offer: a rewarded video for 5 minutes without adverts, with watch and close buttons.
class obj_watch_video_pop final : public Instance {
public:
    double alpha_backdrop = 0;  // `alpha`: opacity of the backdrop
    bool oscurecer = true;      // the backdrop is darkening
    bool cerrar = false;        // the offer is closing
    double movimiento = 0;      // slide-in of the two buttons, 0..280 px
    bool animacion = false;     // the buttons are in
    double movimiento2 = 0;     // slide-out distance, px

    void on_key_press(Key key) override;
    void on_step() override;
    void on_draw(Draw&) override {}
    void on_draw_screen(Draw& d) override;

    static constexpr Rect watch_area{130, 1050, 400, 1150};  // screen px
    static constexpr Rect close_area{500, 1050, 760, 1150};

private:
    static constexpr int removal_steps = 30;
    void release_at(Vec2 screen);

    Timer removal{*this, [this] { destroy(); }};
};

/// The time-up notice of `rm_end_time`: counts three seconds down, then returns to the launcher.
class obj_msg_ads final : public Instance {
public:
    double overlay_alpha = 0;  // `alpha`: the overlay's opacity
    int conteo = 3;            // seconds left on the count
    double animar = 0;         // frame of its icon

    void on_create() override;
    void on_step() override;
    void on_draw(Draw& d) override;

private:
    static constexpr int leave_delay_steps = 30;

    Timer second{*this, [this] {
                     --conteo;
                     second.start(world().room_speed());
                 }};
    Timer leave{*this, [this] { back_to_launcher(); }};
    void back_to_launcher();
};

}  // namespace vexo::shell
