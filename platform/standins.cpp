/*
 * Plays an ad network, a share sheet and a message box inside the game's own canvas, as overlays
 * drawn with flat shapes. The router hands input to the overlays from the topmost down and returns
 * what is left for the game. Each overlay turns calls and touches into AsyncEvents in a queue of
 * its own, which poll moves into the World and take_events hands to a caller directly. Adverts
 * also need step, which counts down their loading and counts up their time on screen; the other
 * two change only through calls and input.
 */
#include "platform/standins.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <SDL2/SDL_clipboard.h>

#include "platform/device.h"
#include "runtime/world.h"

namespace vexo::platform {

namespace {

// ---- The house look: rounded panels and chunky buttons with an ink outline, a shade at the lower
// right and a highlight at the upper left, all flat shapes. -----------------------------------------------

constexpr double outline_px = 6;
constexpr double shade_px = 12;  // depth of a button's lower band
const Color shade_ink = colors::ink;

Color shaded(Color c) { return mix(c, shade_ink, 0.18); }
Color lit(Color c) { return mix(c, colors::white, 0.7); }

/// A filled rectangle with round corners, as one fan so that a translucent one blends evenly.
void rounded_rect(Draw& pen, const Rect& r, double radius, Color color, double alpha = 1) {
    // A radius above half the shorter side would make the arcs cross, so it is cut there and the
    // shape becomes a capsule. The rectangle must not be inverted: std::clamp needs its upper
    // bound to be no less than 0.
    radius = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    constexpr int arc_segments = 8;
    std::vector<StripPoint> fan;
    // The fan's hub; the outline is convex, so triangles from the centre cover it once without
    // overlapping.
    fan.push_back({r.centre(), 0, 0, color, alpha});
    const Vec2 corners[4] = {{r.right - radius, r.bottom - radius},
                             {r.left + radius, r.bottom - radius},
                             {r.left + radius, r.top + radius},
                             {r.right - radius, r.top + radius}};
    // Clockwise on screen from the lower right corner; angles are counter-clockwise degrees, y down.
    for (int c = 0; c < 4; ++c) {
        // The next corner's arc runs from -90 to -180 degrees, from pointing down to pointing
        // left, so the corner order above must match. The straight edges come from joining one
        // arc's last point to the next arc's first.
        const double start = -90.0 * c;  // the lower right arc runs from pointing right to pointing down
        for (int s = 0; s <= arc_segments; ++s) {
            const double a = start - 90.0 * s / arc_segments;
            fan.push_back({corners[c] + lengthdir(radius, a), 0, 0, color, alpha});
        }
    }
    // Repeats the first rim point, index 1 after the hub, to close the gap between the last arc
    // and the first: 38 points in all.
    fan.push_back(fan[1]);
    pen.triangle_fan(fan);
}

Rect grown(const Rect& r, double by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

/// A panel: ink outline, body, and a darker band along its lower edge.
void panel(Draw& pen, const Rect& r, Color fill, double radius = 36) {
    // Painted back to front. The outline's radius grows by the same amount as its rectangle, which
    // keeps the ink equally thick round the corners; the fill stops 12 px short of the bottom and
    // leaves the shaded body showing there.
    rounded_rect(pen, grown(r, outline_px), radius + outline_px, colors::ink);
    rounded_rect(pen, r, radius, shaded(fill));
    rounded_rect(pen, {r.left, r.top, r.right, r.bottom - shade_px}, radius, fill);
}

/// Text of a given line height in px, whatever the font's own size.
TextStyle text_style(const FontDef* font, double line_px, Color color, HAlign h = HAlign::centre) {
    TextStyle s;
    s.font = font;
    s.halign = h;
    s.valign = VAlign::middle;
    // With no font or a font without a line height the scale stays 1, which avoids a null access
    // and a division by zero. A 40 px font asked for 80 px lines gets scale 2.
    const double scale = font && font->line_height > 0 ? line_px / font->line_height : 1;
    s.scale = {scale, scale};
    s.color = color;
    return s;
}

void draw_button(Draw& pen, const StandInButton& b, const FontDef* font, bool pressed) {
    // Pressing lowers the top by 6 px and thins the lower band from 12 to 6, while the bottom
    // stays put. The face of a 100 px button keeps its 88 px height and just moves down. Touches
    // are tested against b.area, which does not sink.
    const double sink = pressed ? shade_px / 2 : 0;
    const Rect r{b.area.left, b.area.top + sink, b.area.right, b.area.bottom};
    const double radius = std::min(r.height() / 2, 40.0);
    rounded_rect(pen, grown(r, outline_px), radius + outline_px, colors::ink);
    rounded_rect(pen, r, radius, shaded(b.color));
    rounded_rect(pen, {r.left, r.top, r.right, r.bottom - shade_px + sink}, radius, b.color);
    // The highlight: a short bar at the upper left.
    rounded_rect(pen,
                 {r.left + radius * 0.6, r.top + 10, r.left + radius * 0.6 + r.width() * 0.25, r.top + 22}, 6,
                 lit(b.color));
    TextStyle style = text_style(font, r.height() * 0.5, colors::cream);
    style.outline = 4;
    style.outline_color = colors::ink;
    // Centred on the face rather than on the whole button, so the label moves down with it.
    pen.text({r.centre().x, (r.top + r.bottom - shade_px + sink) / 2}, b.label, style);
}

/// The round close button of the adverts: a coral disc with a cream cross.
void draw_close(Draw& pen, const Rect& area, bool pressed, bool available) {
    const Vec2 c = area.centre() + Vec2{0, pressed ? 4.0 : 0.0};
    // Inset by the outline, so that the unpressed disc with its ink ring just fills the width of
    // the area that takes touches.
    const double r = area.width() / 2 - outline_px;
    const Color body = available ? colors::coral : colors::slate;
    pen.circle(c, r + outline_px, colors::ink);
    pen.circle(c + Vec2{0, 4}, r, shaded(body));
    pen.circle(c, r - 2, body);
    const double arm = r * 0.45;
    pen.line(c + Vec2{-arm, -arm}, c + Vec2{arm, arm}, 12, colors::cream);
    pen.line(c + Vec2{-arm, arm}, c + Vec2{arm, -arm}, 12, colors::cream);
}

bool is_press(const InputEvent& e) { return e.kind == InputEvent::Kind::touch_down; }
bool is_release(const InputEvent& e) { return e.kind == InputEvent::Kind::touch_up; }

/// Which button a point lies on, or -1.
int button_at(std::span<const StandInButton> buttons, Vec2 p) {
    // Where areas overlap, the first button wins. Callers keep the index and give it meaning, so
    // the order of the buttons matters.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].area.contains(p)) return static_cast<int>(i);
    return -1;
}

AsyncEvent make_event(AsyncEvent::Kind kind, int id, std::string_view type) {
    AsyncEvent e;
    e.kind = kind;
    e.id = id;
    e.type = std::string(type);
    return e;
}

}  // namespace

// ---- Input ---------------------------------------------------------------------------------------

std::vector<InputEvent> InputRouter::route(std::span<Overlay* const> overlays,
                                           const std::vector<InputEvent>& events) {
    // Overlays are listed bottom to top, so the reverse walk finds the topmost visible modal one.
    Overlay* modal = nullptr;
    for (auto it = overlays.rbegin(); it != overlays.rend() && !modal; ++it)
        if ((*it)->visible() && (*it)->modal()) modal = *it;
    std::vector<InputEvent> game;
    // A finger that was down when a modal overlay came up must not stay held in the game beneath it.
    if (modal && !modal_before_) game.push_back({InputEvent::Kind::release_all});
    // Remembers the state between calls, so release_all goes out once as a modal overlay appears
    // and not on each call while it stays. This runs even when there are no events, so an overlay
    // opened by the game itself also releases held fingers.
    modal_before_ = modal != nullptr;
    for (const InputEvent& e : events) {
        if (modal) {
            // The answer is ignored: nothing passes a modal overlay, not even to other overlays
            // above it. It stays the receiver for the whole list, so events after the touch that
            // closes it do not leak into the game.
            modal->handle(e);
            continue;
        }
        bool taken = false;
        // The first visible overlay that takes the event ends the search; the game sees just the
        // events that none took.
        for (auto it = overlays.rbegin(); it != overlays.rend() && !taken; ++it)
            if ((*it)->visible()) taken = (*it)->handle(e);
        if (!taken) game.push_back(e);
    }
    return game;
}

// ---- Adverts -------------------------------------------------------------------------------------

AdsStandIn::AdsStandIn(bool enabled, const FontDef* font, const DevicePort* device)
    : enabled_(enabled), font_(font), device_(device) {}

void AdsStandIn::init(std::string_view) {}

void AdsStandIn::set_test_devices(std::string_view) {}

// A banner appears at once, with no loading, no network check and no event.
void AdsStandIn::show_banner(std::string_view unit) {
    if (enabled_ && !unit.empty()) banner_ = true;
}

void AdsStandIn::hide_banner() { banner_ = false; }

void AdsStandIn::load_interstitial(std::string_view unit) {
    if (!enabled_ || unit.empty()) return;
    // Kept so that close can start the next load without being told the unit again.
    interstitial_.id = std::string(unit);
    // Asking again while an advert is ready or on its way changes nothing, so repeated calls
    // cannot restart the countdown.
    if (!interstitial_.ready && interstitial_.loading == 0) interstitial_.loading = load_steps;
}

void AdsStandIn::show_interstitial() {
    // Just one full-screen advert shows at a time. A call that comes too early is dropped, not
    // remembered.
    if (!interstitial_.ready || showing_ != Showing::none) return;
    interstitial_.ready = false;
    showing_ = Showing::interstitial;
    shown_steps_ = 0;
    close_pressed_ = false;
}

void AdsStandIn::load_rewarded(std::string_view unit) {
    if (!enabled_ || unit.empty()) return;
    rewarded_.id = std::string(unit);
    if (!rewarded_.ready && rewarded_.loading == 0) rewarded_.loading = load_steps;
}

void AdsStandIn::show_rewarded() {
    if (!rewarded_.ready || showing_ != Showing::none) return;
    // Showing uses the loaded video up; another needs a new load_rewarded call, as close reloads
    // interstitials alone.
    rewarded_.ready = false;
    showing_ = Showing::rewarded;
    shown_steps_ = 0;
    rewarded_complete_ = false;
    close_pressed_ = false;
    post(ad_result::did_display_video);
}

// Advert events all carry id 0 and are told apart by their type.
void AdsStandIn::post(std::string_view type) {
    events_.push_back(make_event(AsyncEvent::Kind::ads, 0, type));
}

void AdsStandIn::step() {
    ++steps_;
    auto advance = [this](Unit& u, bool rewarded) {
        // A count of 0 means idle. Otherwise this goes on only in the step that takes the count
        // from 1 to 0: with 3 left, two steps return here and the third finishes the load.
        if (u.loading == 0 || --u.loading > 0) return;
        // The network matters just at the moment loading ends, and without a device it counts as
        // up. On failure the unit is idle again and may be asked for anew; an interstitial fails
        // without an event.
        if (device_ && !device_->network_up()) {
            if (!rewarded) return;
            AsyncEvent e = make_event(AsyncEvent::Kind::ads, 0, ad_result::did_fail_to_load_video);
            e.status = AsyncEvent::Status::failed;
            e.error = network_error;
            events_.push_back(std::move(e));
            return;
        }
        u.ready = true;
        if (rewarded) post(ad_result::did_cache_video);
    };
    advance(interstitial_, false);
    // The next video loads once the one on screen has closed, so that its cached result comes after the
    // shown one's end and the offer sees it last.
    if (showing_ != Showing::rewarded) advance(rewarded_, true);
    if (showing_ == Showing::none) return;
    // Goes on counting after the video has finished, until it is closed, so the drawing code caps
    // it where it needs to.
    ++shown_steps_;
    // The flag makes the reward go out once, although the video stays on screen and this condition
    // on the step count keeps holding.
    if (showing_ == Showing::rewarded && !rewarded_complete_ && shown_steps_ >= video_steps) {
        rewarded_complete_ = true;
        AsyncEvent e = make_event(AsyncEvent::Kind::ads, 0, ad_result::did_complete_rewarded_video);
        e.rewarded = true;
        e.value = reward_amount;
        e.text = std::string(reward_currency);
        events_.push_back(std::move(e));
    }
}

// Posts the end of a rewarded video whether or not it ran to its end; the reward, when earned, was
// queued by an earlier step and so comes first.
void AdsStandIn::close() {
    if (showing_ == Showing::rewarded) post(ad_result::did_end_video);
    // The network has the next full-screen advert ready again a little later.
    if (showing_ == Showing::interstitial && !interstitial_.id.empty()) interstitial_.loading = load_steps;
    showing_ = Showing::none;
    close_pressed_ = false;
}

bool AdsStandIn::handle(const InputEvent& e) {
    if (showing_ == Showing::none) {
        // The banner keeps the touches that land on it.
        return banner_ && (is_press(e) || is_release(e)) && banner_area.contains(e.position);
    }
    // A video may be closed at any time, at the cost of the reward; an interstitial has to stay
    // for its minimum time first.
    const bool can_close = showing_ == Showing::rewarded || shown_steps_ >= interstitial_close_steps;
    // A press made before closing is allowed does not count, even when the finger lifts after that
    // moment. The release must land on the button as well, so sliding off cancels.
    if (is_press(e)) close_pressed_ = can_close && close_area.contains(e.position);
    if (is_release(e)) {
        if (close_pressed_ && close_area.contains(e.position)) close();
        close_pressed_ = false;
    }
    // While an advert fills the screen it takes every event, wherever it lands.
    return true;
}

void AdsStandIn::draw(Draw& pen) const {
    // Drawing starts from a known space and blend, not from whatever the pen was last used with.
    pen.set_space(Space{});
    pen.set_blend(Blend::normal);
    // The banner is hidden under a full-screen advert, but banner_ stays set and brings it back on
    // closing.
    if (banner_ && showing_ == Showing::none) draw_banner(pen);
    if (showing_ == Showing::interstitial) draw_interstitial(pen);
    if (showing_ == Showing::rewarded) draw_rewarded(pen);
}

void AdsStandIn::draw_banner(Draw& pen) const {
    const Rect r{banner_area.left + outline_px, banner_area.top + outline_px, banner_area.right - outline_px,
                 banner_area.bottom};
    // Rounded at the top only: it sits on the bottom edge of the screen.
    rounded_rect(pen, {r.left - outline_px, r.top - outline_px, r.right + outline_px, r.bottom}, 30,
                 colors::ink);
    // Covers the lower part of the rounded shape with a plain rectangle, starting where the 30 px
    // corners end, so the bottom corners come out square.
    pen.rect({r.left - outline_px, r.top + 30, r.right + outline_px, r.bottom}, colors::ink);
    rounded_rect(pen, {r.left, r.top, r.right, r.bottom - 24}, 24, colors::night);
    pen.rect({r.left, r.top + 24, r.right, r.bottom}, colors::night);
    // The advert's badge and its line.
    const Rect badge{r.left + 24, r.top + 26, r.left + 124, r.top + 82};
    rounded_rect(pen, grown(badge, 4), 16, colors::ink);
    rounded_rect(pen, badge, 12, colors::sun);
    pen.text(badge.centre(), "AD", text_style(font_, 40, colors::ink));
    pen.text({r.left + 160, r.top + 40}, "TEST ADVERT", text_style(font_, 44, colors::cream, HAlign::left));
    pen.text({r.left + 160, r.top + 84}, "A banner of the ad network",
             text_style(font_, 28, colors::slate, HAlign::left));
    // A small product picture at the right: a ball on a stand.
    const Vec2 ball{r.right - 70, r.top + 54};
    pen.circle(ball, 34, colors::ink);
    pen.circle(ball, 28, colors::tangerine);
    pen.circle(ball + Vec2{-9, -9}, 8, lit(colors::tangerine));
}

void AdsStandIn::draw_interstitial(Draw& pen) const {
    pen.rect({0, 0, canvas_size.x, canvas_size.y}, colors::ink, 0.94);
    const Rect card{90, 300, 810, 1300};
    panel(pen, card, colors::dusk);
    pen.text({450, 400}, "TEST ADVERT", text_style(font_, 80, colors::sun));
    // The advert's picture: a sunset over hills.
    const Rect scene{150, 480, 750, 960};
    rounded_rect(pen, grown(scene, outline_px), 30, colors::ink);
    rounded_rect(pen, scene, 24, colors::sky);
    pen.circle({560, 640}, 80, colors::sun);
    pen.triangle({150, 960}, {380, 660}, {610, 960}, colors::mint);
    pen.triangle({420, 960}, {620, 720}, {750, 870}, colors::leaf);
    pen.rect({420, 870, 750, 960}, colors::leaf);
    pen.text({450, 1060}, "A full-screen advert", text_style(font_, 44, colors::cream));
    pen.text({450, 1130}, "of the ad network", text_style(font_, 44, colors::cream));
    const bool can_close = shown_steps_ >= interstitial_close_steps;
    if (!can_close) {
        // Rounds up to whole seconds: 61 steps left show 2, and 60 down to 1 show 1, so the text
        // does not reach 0 while the button is still barred.
        const int seconds = (interstitial_close_steps - shown_steps_ + 59) / 60;
        pen.text({450, 1220}, "CLOSE IN " + std::to_string(seconds), text_style(font_, 40, colors::slate));
    }
    draw_close(pen, close_area, close_pressed_, can_close);
}

void AdsStandIn::draw_rewarded(Draw& pen) const {
    pen.rect({0, 0, canvas_size.x, canvas_size.y}, colors::ink);
    pen.text({450, 240}, "REWARDED VIDEO", text_style(font_, 72, colors::sun));
    // The video: a ball bouncing across a court.
    const Rect screen{60, 420, 840, 1020};
    rounded_rect(pen, grown(screen, outline_px), 30, colors::night);
    rounded_rect(pen, screen, 24, colors::dusk);
    pen.rect({screen.left, 880, screen.right, 1000}, colors::tangerine);
    // A hoop on the right.
    pen.rect({736, 500, 800, 650}, colors::ink);
    pen.rect({742, 506, 794, 644}, colors::cream);
    // The rim is drawn twice, a wide ink line under a narrower coral one, which leaves an outline.
    pen.line({640, 640}, {742, 640}, 14, colors::ink);
    pen.line({644, 640}, {742, 640}, 8, colors::coral);
    // Rounds off the lower edge of the court, overlapping the rectangle above by 10 px. Being 30
    // px high, the strip has its radius cut from 24 to 15.
    rounded_rect(pen, {screen.left, 990, screen.right, screen.bottom}, 24, colors::tangerine);
    // Seconds at 60 steps each, capped at the video's length so that the ball comes to rest when
    // it ends.
    const double t = std::min(shown_steps_, video_steps) / 60.0;
    // A triangle wave that repeats after 5 seconds: 1 at t = 0, the right end, 0 at t = 2.5 and 1
    // again at t = 5.
    const double across = std::fabs(std::fmod(t * 0.4, 2.0) - 1.0);  // 0..1 and back
    // The centre moves between x = 140 and 760. Its y is 820 on the floor, one 60 px radius above
    // 880, and 520 at the top of a bounce.
    const Vec2 ball{screen.left + 80 + across * (screen.width() - 160),
                    880 - 60 - 300 * std::fabs(std::sin(t * 3))};
    // The shadow shrinks with height, from a radius of 40 at y = 820 to 20 at y = 520.
    pen.circle({ball.x, 885}, 40 - 20 * (880 - 60 - ball.y) / 300, shaded(colors::tangerine));
    pen.circle(ball, 66, colors::ink);
    pen.circle(ball, 60, colors::tangerine);
    pen.line(ball + Vec2{-60, 0}, ball + Vec2{60, 0}, 6, colors::ink);
    pen.line(ball + Vec2{0, -60}, ball + Vec2{0, 60}, 6, colors::ink);
    // How far it has run.
    const Rect track{110, 1100, 790, 1150};
    rounded_rect(pen, grown(track, outline_px), 31, colors::night);
    rounded_rect(pen, track, 25, colors::night);
    const double done = std::min(1.0, static_cast<double>(shown_steps_) / video_steps);
    // Nothing is drawn at zero. After that the bar is at least 50 px wide, the track's height, so
    // its ends stay round; on the 680 px track, progress begins to show at about 7 percent.
    if (done > 0)
        rounded_rect(pen,
                     {track.left, track.top, track.left + std::max(50.0, track.width() * done), track.bottom},
                     25, colors::mint);
    if (rewarded_complete_) {
        pen.text({450, 1260}, "REWARD EARNED!", text_style(font_, 64, colors::leaf));
        pen.text({450, 1340}, "Close the video to go on", text_style(font_, 36, colors::slate));
    } else {
        // Cannot show 0, since step sets rewarded_complete_ as soon as the count reaches
        // video_steps.
        const int left = (video_steps - shown_steps_ + 59) / 60;
        pen.text({450, 1260}, "REWARD IN " + std::to_string(left) + " s",
                 text_style(font_, 56, colors::cream));
        pen.text({450, 1340}, "Closing now gives no reward", text_style(font_, 36, colors::slate));
    }
    draw_close(pen, close_area, close_pressed_, true);
}

void AdsStandIn::poll(World& world) {
    for (AsyncEvent& e : take_events()) world.post_async(std::move(e));
}

// The swap empties the queue before anything is delivered, so each event goes out once, and one
// queued during delivery waits for the next call instead of disturbing the loop in poll.
std::vector<AsyncEvent> AdsStandIn::take_events() {
    std::vector<AsyncEvent> out;
    out.swap(events_);
    return out;
}

// ---- Share sheet ---------------------------------------------------------------------------------

namespace {
constexpr Rect sheet_area{40, 420, 860, 1560};    // with an image; the message under it keeps 220 px
constexpr double sheet_top_without_image = 1000;  // px; the message alone needs less room
}  // namespace

ShareSheet::ShareSheet(const FontDef* font, ShareActions actions)
    : font_(font), actions_(std::move(actions)) {
    const double y0 = 1400, y1 = 1500;
    // The order is fixed by choose, which copies for index 0, mails for 1 and cancels for the
    // rest.
    buttons_ = {StandInButton{{80, y0, 320, y1}, "COPY", colors::sky},
                StandInButton{{340, y0, 560, y1}, "MAIL", colors::mint},
                StandInButton{{580, y0, 820, y1}, "CANCEL", colors::coral}};
}

// A call while the sheet is open replaces its contents and forgets a press under way.
void ShareSheet::share(std::string_view text, std::string_view link, std::string_view image_path) {
    open_ = true;
    pressed_ = -1;
    text_ = std::string(text);
    link_ = std::string(link);
    // Cleared before the early return, so a share without a picture does not show the previous
    // one's.
    image_.reset();
    if (image_path.empty()) return;
    // The image's record names its file through the asset lookup: an absolute folder as the bundle
    // resolves to the file itself.
    const std::filesystem::path file = std::filesystem::absolute(std::string(image_path));
    // A file that png_size refuses leaves the sheet without a picture, and the share goes on with
    // the text alone. The size it gives is never zero, which the scaling in draw relies on.
    if (const auto size = png_size(file.string())) {
        image_stem_ = file.stem().string();
        image_dir_ = file.parent_path().string();
        SpriteDef s;
        s.name = image_stem_;
        s.bundle = image_dir_;
        s.size = *size;
        s.mask = MaskKind::none;
        // The renderer's loaded pictures carry the same mark, which has them let go once a frame
        // does not draw them, so a file rewritten under the same name can be loaded afresh.
        s.written_at_run_time = true;
        image_ = s;
    }
}

void ShareSheet::choose(std::size_t button) {
    open_ = false;
    AsyncEvent e = make_event(AsyncEvent::Kind::share, 0, "");
    // What the actions receive is one string, with a blank between text and link when there is a
    // link.
    const std::string message = link_.empty() ? text_ : text_ + " " + link_;
    if (button == 0) {
        e.type = copy_name;
        e.value = copy_target;
        // An action that is not set is skipped, and the event goes out all the same.
        if (actions_.copy) actions_.copy(message);
    } else if (button == 1) {
        e.type = mail_name;
        e.value = mail_target;
        if (actions_.mail) actions_.mail("Vexo", message);
    } else {
        e.status = AsyncEvent::Status::failed;  // not shared
        e.value = -1;
    }
    events_.push_back(std::move(e));
}

bool ShareSheet::handle(const InputEvent& e) {
    if (!open_) return false;
    if (is_press(e)) pressed_ = button_at(buttons_, e.position);
    if (is_release(e)) {
        const int at = button_at(buttons_, e.position);
        // The check for 0 or more is needed because a press and a release that both miss the
        // buttons give -1 twice, which would compare equal.
        if (at >= 0 && at == pressed_) choose(static_cast<std::size_t>(at));
        pressed_ = -1;
    }
    // An open sheet takes every event, so a tap outside the buttons does nothing and does not
    // close it.
    return true;
}

void ShareSheet::draw(Draw& pen) const {
    if (!open_) return;
    pen.set_space(Space{});
    pen.set_blend(Blend::normal);
    pen.rect({0, 0, canvas_size.x, canvas_size.y}, colors::ink, 0.7);
    const Rect sheet{sheet_area.left, image_ ? sheet_area.top : sheet_top_without_image, sheet_area.right,
                     sheet_area.bottom};
    panel(pen, sheet, colors::cream, 48);
    pen.text({450, sheet.top + 70}, "SHARE", text_style(font_, 72, colors::ink));
    // The image, fitted into its frame; without one, the message takes the room.
    double y = sheet.top + 140;
    if (image_) {
        const Rect frame{150, y, 750, y + 560};
        // The smaller ratio fits the whole picture in the 600 by 560 frame: one of 900 by 1600
        // gets 0.35, from the height, and is drawn 315 by 560. Small pictures are enlarged in the
        // same way.
        const double k = std::min(frame.width() / image_->size.x, frame.height() / image_->size.y);
        const Vec2 size = image_->size * k;
        const Vec2 at = frame.centre() - size / 2;
        rounded_rect(pen, grown(Rect::from_size(at, size), outline_px), 12, colors::ink);
        pen.sprite(*image_, 0, at, {k, k});
        y = frame.bottom + 30;
    }
    // With a picture y is 1150 here, which leaves 220 px; without one it is 1140, which leaves
    // 230.
    const Rect message{80, y, 820, 1370};
    rounded_rect(pen, message, 24, mix(colors::cream, colors::slate, 0.25));
    pen.text({450, message.top + 60}, text_, text_style(font_, 34, colors::ink));
    pen.text({450, message.bottom - 40}, link_, text_style(font_, 28, colors::dusk));
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        draw_button(pen, buttons_[i], font_, pressed_ == static_cast<int>(i));
}

void ShareSheet::poll(World& world) {
    for (AsyncEvent& e : take_events()) world.post_async(std::move(e));
}

std::vector<AsyncEvent> ShareSheet::take_events() {
    std::vector<AsyncEvent> out;
    out.swap(events_);
    return out;
}

// ---- Message box ---------------------------------------------------------------------------------

namespace {
constexpr Rect box_area{90, 560, 810, 1040};
}  // namespace

MessageBoxStandIn::MessageBoxStandIn(const FontDef* font) : font_(font) {}

int MessageBoxStandIn::show(std::string_view text, std::string_view yes, std::string_view no) {
    // The id returned here comes back in the answer's event, which is how a caller matches the
    // two. Boxes wait in a queue and show one at a time, oldest first.
    const int id = next_id_++;
    queue_.push_back({id, std::string(text), yes.empty() ? "OK" : std::string(yes), std::string(no)});
    return id;
}

// Built from the front box on each call, and used for both touch and drawing so that the two
// agree. Index 0 is yes and 1 is no; an empty no text leaves one centred button.
std::vector<StandInButton> MessageBoxStandIn::buttons() const {
    if (queue_.empty()) return {};
    const Box& box = queue_.front();
    const double y0 = box_area.bottom - 150, y1 = box_area.bottom - 50;
    if (box.no.empty()) return {StandInButton{{300, y0, 600, y1}, box.yes, colors::mint}};
    return {StandInButton{{150, y0, 430, y1}, box.yes, colors::mint},
            StandInButton{{470, y0, 750, y1}, box.no, colors::coral}};
}

bool MessageBoxStandIn::handle(const InputEvent& e) {
    if (queue_.empty()) return false;
    const std::vector<StandInButton> bs = buttons();
    if (is_press(e)) pressed_ = button_at(bs, e.position);
    if (is_release(e)) {
        const int at = button_at(bs, e.position);
        if (at >= 0 && at == pressed_) {
            // A reference into the queue, so the answer must be complete before pop_front destroys
            // the box.
            const Box& box = queue_.front();
            AsyncEvent answer = make_event(AsyncEvent::Kind::message_box, box.id, at == 0 ? "yes" : "no");
            answer.text = at == 0 ? box.yes : box.no;
            answer.value = at == 0 ? 1 : 0;
            events_.push_back(std::move(answer));
            queue_.pop_front();
        }
        // Cleared on every release, so the next box, which is up at once, needs a press of its
        // own.
        pressed_ = -1;
    }
    return true;
}

void MessageBoxStandIn::draw(Draw& pen) const {
    if (queue_.empty()) return;
    pen.set_space(Space{});
    pen.set_blend(Blend::normal);
    pen.rect({0, 0, canvas_size.x, canvas_size.y}, colors::ink, 0.6);
    panel(pen, box_area, colors::dusk);
    pen.text({450, box_area.top + 150}, queue_.front().text, text_style(font_, 56, colors::cream));
    const std::vector<StandInButton> bs = buttons();
    for (std::size_t i = 0; i < bs.size(); ++i)
        draw_button(pen, bs[i], font_, pressed_ == static_cast<int>(i));
}

void MessageBoxStandIn::poll(World& world) {
    for (AsyncEvent& e : take_events()) world.post_async(std::move(e));
}

std::vector<AsyncEvent> MessageBoxStandIn::take_events() {
    std::vector<AsyncEvent> out;
    out.swap(events_);
    return out;
}

// ---- Helpers -------------------------------------------------------------------------------------

ShareActions desktop_share_actions(DesktopDevice& device) {
    // SDL needs a terminated string, which a string_view does not promise, hence the copy. The
    // mail action holds a reference to the device, which must outlive the returned actions.
    return {[](std::string_view text) { SDL_SetClipboardText(std::string(text).c_str()); },
            [&device](std::string_view subject, std::string_view body) { device.open_mail(subject, body); }};
}

std::optional<Vec2> png_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // The first 24 bytes hold the signature, the first chunk's length and name, then width and
    // height. A missing or shorter file fails this read.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), head) ||
        std::string_view(reinterpret_cast<char*>(head + 12), 4) != "IHDR")
        return std::nullopt;
    // Big-endian bytes, widened to unsigned before shifting so that a high first byte cannot
    // overflow an int: 00 00 03 84 gives 3 * 256 + 132 = 900.
    auto be32 = [&head](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // Zero is refused because the share sheet divides by the size; a side of exactly 16384 is
    // still accepted.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return Vec2{static_cast<double>(w), static_cast<double>(h)};
}

}  // namespace vexo::platform
