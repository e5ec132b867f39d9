// The character shop: the strip of 48 characters, the buy and select button, the top bar and the quit dialog.
#include <cmath>

#include "assets/finger_ball.h"
#include "games/ball/finger_ball/finger_ball.h"
#include "games/ball/finger_ball/objects.h"
#include "shell/round/panel.h"
#include "shell/round/round.h"

namespace vexo::games::finger_ball {

namespace art = assets::finger_ball;

namespace {

// Runs the shop as a strip of characters the player drags, with a button that buys or selects the
// one in the centre. The controller copies the saved purse into the shared FingerState, then
// creates the strip, which creates the characters, and the two buttons. On a step the strip clears
// `select` and moves its offset, and a character that finds itself centred writes its index back,
// so the strip has to step before the characters. The button looks that index up to choose its
// price, frame and action. While the quit panel exists, the strip, the top bar and new presses on
// the shop's buttons are ignored.
constexpr Color dark_grey = Color::rgb(64, 64, 64);
constexpr Color teal = Color::rgb(0, 128, 128);
constexpr Color grey = Color::rgb(128, 128, 128);
constexpr double centre_scale = 0.9 + 0.4;
constexpr double side_scale = 0.9;
constexpr double buttons_rest_y = 1325;
constexpr double rise = 23;  // px per step
constexpr double bob_step = 0.1174532925199433;

bool quit_up(World& w) { return w.exists<obj_quitar_panel>(); }
obj_control_static* strip(World& w) { return w.first<obj_control_static>(); }

// Null while nothing is centred: `select` is then -1, and the characters' indices start at 0.
// Callers have to check before using the result.
obj_item_static* centred_item(World& w) {
    const int s = finger(w).select;
    obj_item_static* found = nullptr;
    w.each<obj_item_static>([&](obj_item_static& item) {
        if (item.index == s) found = &item;
    });
    return found;
}

// The right and bottom edges lie outside: for the box {768, 0, 864, 96} a tap at x 768 hits and
// one at 864 misses.
bool inside(Vec2 p, const Rect& r) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// ---- The shop's controller -------------------------------------------------------------------------

void obj_control_total::on_create() {
    World& w = world();
    FingerState& g = finger(w);
    const Purse p = read_purse(w.saves());
    g.can_drag = true;
    g.select = -1;
    g.vel = 0;
    g.coins = p.coins;
    g.player_selected = p.player_selected;
    w.create<obj_control_static>(Vec2{0, 0});
    w.create<obj_button>(Vec2{w.room_width() / 2 + 205, 1800});
    w.create<obj_video_monedas_google>(Vec2{w.room_width() / 2 - 205, 1800});
}

void obj_control_total::on_step() {
    World& w = world();
    const Touch& t = input().touch(0);
    if (!t.pressed || quit_up(w)) return;
    const Vec2 at = w.pointer();
    if (inside(at, {768, 0, 864, 96})) {
        w.create<obj_quitar_panel>(w.room_size() / 2);
    } else if (inside(at, {544, 0, 640, 96})) {
        if (MessageBoxPort* box = w.ports().message_box) box->show("Comprar", "OK", "");
    } else if (inside(at, {0, 0, 128, 96})) {
        w.goto_room(room_name);
    }
}

void obj_control_total::on_draw(Draw& pen) {
    World& w = world();
    const Vec2 room = w.room_size();
    pen.rect({0, 250, 900, 347}, colors::black, 0.05);
    pen.text(
        {room.x / 2, room.y / 2 - 550}, "CHARACTERS",
        {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.6, 0.6}, .color = teal});
    for (int i = 0; i < 10; ++i) {
        pen.sprite(art::spr_spike_back, 0, {106.0 * i, y});
        pen.sprite(art::spr_spike_back, 0, {106.0 * i, 1600}, {1, -1});
    }
    if (const obj_item_static* c = centred_item(w)) {
        // The shadow follows the bobbing character's height: at y 700 it has scale 1, at y 686
        // only 0.98, so it shrinks as the character rises.
        const double s = c->y / 700;
        pen.sprite(art::spr_sombra_players, 0, {c->x, 1050}, {s, s});
    }
    pen.sprite(art::spr_menu_inventario, 4, {room.x / 2, 63});
    pen.sprite(art::spr_menu_inventario, 0, {68, 63});
    pen.sprite(art::spr_menu_inventario, 1, {305, 63}, {0.7, 0.7});
    pen.sprite(art::spr_menu_inventario, 2, {599, 63});
    pen.sprite(art::spr_menu_inventario, 3, {832, 63});
}

// ---- The strip -------------------------------------------------------------------------------------

void obj_control_static::on_create() {
    World& w = world();
    IniStore& saves = w.saves();
    const auto prices = scr_array_static();
    for (int i = 0; i <= last_character; ++i) {
        // Character i is centred when the strip's offset is character_spacing * i, so offset 0
        // shows the first one. `posx` stays fixed; the characters derive their x from it and the
        // offset.
        const double posx = w.room_width() / 2 + character_spacing * i;
        auto& item = w.create<obj_item_static>(Vec2{posx, w.room_height() / 2 - 80});
        item.index = i;
        item.sprite = &art::spr_players;
        item.frame = i;
        item.frame_speed = 0;
        item.posx = posx;
        item.cost = prices[std::size_t(i)];
        item.unlocked = owned(saves, i);
    }
    if (saves.exists(save_file)) x = read_purse(saves).strip_offset;
}

// Takes 10 off the speed toward zero without crossing it: 25, 15, 5, 0. It must land on exactly 0,
// because the glide to a character and the button's enabled() both compare with 0.
void obj_control_static::brake() {
    double& v = finger(world()).vel;
    v = v > 0 ? std::max(0.0, v - 10) : std::min(0.0, v + 10);
}

void obj_control_static::on_step() {
    World& w = world();
    FingerState& g = finger(w);
    g.select = -1;  // the characters name the centred one again this step
    if (quit_up(w)) return;
    const Touch& t = input().touch(0);
    // The back key leaves wherever the pointer last was.
    if (input().key_released(Key::backspace)) {
        w.goto_room(room_name);
        return;
    }
    if (w.pointer().y > strip_top) {
        bool at_bound = false;
        // Past either end a fifth of the overshoot is taken back each step: -100 becomes -80, then
        // -64.
        if (x < 0) {
            x += (0 - x) * 0.2;
            at_bound = true;
        } else if (x > strip_end) {
            x += (strip_end - x) * 0.2;
            at_bound = true;
        }
        if (at_bound) g.vel = 0;
        if (g.can_drag) {
            if (t.pressed) stored_x_ = t.position.x;
            if (t.down) {
                // Half the finger's move is applied here and the other half below, so a finger
                // going 20 px left gives a speed of 10 and moves the strip 20. Past an end the
                // second half is skipped and the strip drags at half rate.
                g.vel = (stored_x_ - t.position.x) / 2;
                x += g.vel;
                drag_direction = g.vel <= 0 ? 1 : -1;
                stored_x_ = t.position.x;
            }
        }
        if (!at_bound) {
            x += g.vel;
            if (g.vel != 0) friction_.start_if_idle(5);
        }
    }
    // Gliding on toward the last drag until a character sits in the centre.
    if (g.vel == 0 && !t.down) {
        const double centre = w.room_width() / 2;
        w.each<obj_item_static>([&](obj_item_static& item) {
            const double d = std::abs(item.posx - x - centre);
            // Closes a tenth of the distance per step, 50 px to 45, but only in the drag's
            // direction. A character already past the centre is pushed further off instead of
            // being pulled back.
            if (d < centre_window) x += drag_direction == 1 ? -0.1 * d : 0.1 * d;
        });
    }
}

void obj_control_static::on_draw_screen(Draw& pen) {
    pen.text({450, 32}, shell::score_text(finger(world()).coins, true),
             {.font = &shell::fnt_marcadore_best(),
              .halign = HAlign::centre,
              .scale = {0.4, 0.4},
              .color = dark_grey});
}

void obj_item_static::on_step() {
    World& w = world();
    const obj_control_static* s = strip(w);
    if (!s) return;
    x = posx - s->x;
    centred_ = std::abs(x - w.room_width() / 2) < centre_window;
    if (centred_) {
        scale = {centre_scale, centre_scale};
        // Summing the sine lifts the character about 34 px and brings it back in some 53 steps.
        // Leaving the centre resets both y and phase, so the next bob starts from rest.
        y -= 2 * std::sin(phase_);
        phase_ += bob_step;
        finger(w).select = index;
        // Sounds once per arrival; the character has to leave the centre to be armed again.
        if (armed_) audio().play(art::snd_select_finger);
        armed_ = false;
    } else {
        scale = {side_scale, side_scale};
        y = ystart;
        phase_ = 0;
        armed_ = true;
    }
}

void obj_item_static::on_draw(Draw& pen) {
    pen.sprite(art::spr_players, index, position(), scale, 0, unlocked ? colors::white : grey,
               unlocked ? 1 : 0.6);
}

// ---- The buttons -----------------------------------------------------------------------------------

void obj_button::on_create() {
    sprite = &art::spr_button;
    frame_speed = 0;
    depth = -10;
}

// A strip still sliding blocks the action, so a release cannot buy or select a character that is
// just passing.
bool obj_button::enabled() const { return finger(world()).vel == 0; }

void obj_button::on_step() {
    World& w = world();
    y = std::max(buttons_rest_y, y - rise);
    // The frame is also the button's state, which the release handler acts on: 0 can be bought, 1
    // costs too much, 2 is owned. A purse equal to the price is enough. With nothing centred the
    // last frame stays.
    if (const obj_item_static* c = centred_item(w)) {
        if (c->unlocked)
            frame = 2;
        else
            frame = finger(w).coins >= c->cost ? 0 : 1;
    }
    // Sliding off the button cancels the press, but the strip stays locked until the finger lifts.
    if (pressed && !contains_point(w.pointer())) pressed = false;
    if (!pressed && scale.x < 1) scale = Vec2{1, 1} * std::min(1.0, scale.x + 0.05);
}

void obj_button::on_press(int touch) {
    if (touch != 0 || quit_up(world())) return;
    pressed = true;
    scale = {0.9, 0.9};
    // Keeps the strip from following a finger that holds the button. Any release of touch 0 gives
    // dragging back, whether or not the press still counts.
    finger(world()).can_drag = false;
}

void obj_button::on_release_anywhere(int touch) {
    if (touch != 0) return;
    World& w = world();
    FingerState& g = finger(w);
    obj_item_static* c = centred_item(w);
    if (pressed && enabled() && c) {
        switch (frame_index()) {
            case 0:
                // The purse is reduced first because write_purchase stores the new balance along
                // with the character. Setting `unlocked` turns the button to its owned frame on
                // its next step.
                g.coins -= c->cost;
                write_purchase(w.saves(), c->index, g.coins);
                c->unlocked = true;
                break;
            case 2:
                g.player_selected = c->index;
                // The offset is saved with the choice so that the shop reopens on this character.
                if (const obj_control_static* s = strip(w))
                    write_selection(w.saves(), s->x, g.player_selected);
                w.goto_room(room_name);
                break;
            default:
                break;
        }
    }
    pressed = false;
    g.can_drag = true;
}

void obj_button::on_draw(Draw& pen) {
    draw_self(pen);
    if (const obj_item_static* c = centred_item(world()); c && !c->unlocked)
        pen.text({x - 10, y - 35}, std::to_string(c->cost),
                 {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.4, 0.4}});
}

void obj_video_monedas_google::on_create() {
    sprite = &art::spr_video_monedas;
    frame_speed = 0;
    scale = {0.1, 0.1};
    depth = -10;
}

void obj_video_monedas_google::on_step() {
    if (quit_up(world())) return;
    // Rises 23 px a step from 1800 and is clamped at 1325, which it reaches on the 21st step.
    y = std::max(buttons_rest_y, y - rise);
    if (!pressed_ && scale.x < 1) scale = Vec2{1, 1} * std::min(1.0, scale.x + 0.05);
}

void obj_video_monedas_google::on_press(int touch) {
    if (touch != 0 || quit_up(world())) return;
    pressed_ = true;
    scale = {0.9, 0.9};
}

void obj_video_monedas_google::on_release_anywhere(int) { pressed_ = false; }

void obj_video_monedas_google::on_key_press(Key key) {
    if (key == Key::enter) world().restart_game();
}

void obj_video_monedas_google::on_draw(Draw& pen) {
    ++drawn_;
    draw_self(pen);
    // The icon pulses by a tenth either way, about once every 126 draws. Multiplying by the
    // button's scale keeps the two together while the button grows or is pressed.
    const double p = (1 + 0.1 * std::sin(0.05 * drawn_)) * scale.x;
    pen.sprite(art::spr_video_google, 1, position() + Vec2{0, -10} * scale.x, {p, p});
}

// ---- The quit dialog -------------------------------------------------------------------------------

void obj_quitar_panel::on_create() {
    sprite = &art::spr_quitar_panel;
    frame_speed = 0;
    depth = -100;
    World& w = world();
    const Vec2 c = w.room_size() / 2;
    // The frame decides what an answer does as well as how it looks: 1 quits, 2 closes the dialog.
    w.create<obj_quitar_game>(c + Vec2{-130, 50}).frame = 1;
    w.create<obj_quitar_game>(c + Vec2{130, 50}).frame = 2;
}

void obj_quitar_panel::on_draw(Draw& pen) {
    pen.rect({0, 0, world().room_width(), world().room_height()}, colors::black, 0.7);
    draw_self(pen);
}

void obj_quitar_game::on_create() {
    sprite = &art::spr_quitar_game;
    frame_speed = 0;
    scale = {0.5, 0.5};
    depth = -110;
}

void obj_quitar_game::on_step() {
    if (pressed && !contains_point(world().pointer())) pressed = false;
    if (pressed)
        scale = {0.9, 0.9};
    else if (scale.x < 1)
        scale = Vec2{1, 1} * std::min(1.0, scale.x + 0.05);
}

void obj_quitar_game::on_press(int touch) {
    if (touch == 0) pressed = true;
}

void obj_quitar_game::on_release_anywhere(int touch) {
    if (touch != 0 || !pressed) return;
    pressed = false;
    World& w = world();
    if (frame_index() == 1) {
        // Without a device port this answer does nothing and the dialog stays open.
        if (DevicePort* device = w.ports().device) device->quit();
    } else {
        // Removes both answers, this one included, so no member may be used afterwards. Once the
        // panel is gone quit_up() turns false and the shop responds again.
        w.destroy_all<obj_quitar_game>();
        w.destroy_all<obj_quitar_panel>();
    }
}

}  // namespace vexo::games::finger_ball
