// The waves: what each stage drops, where, and how long until the next wave.

#include "games/arcade/rise_up/objects.h"

namespace vexo::games::rise_up {

namespace {

// `place` is a plain function pointer, so a capturing lambda won't do; it turns the indices 0 to
// count - 1 into positions.
template <class T>
void in_grid(World& w, int count, Vec2 (*place)(int)) {
    for (int i = 0; i < count; ++i) w.create<T>(place(i));
}

// Braces evaluate left to right, so x is drawn before y; swapping them would change what a given
// seed produces.
Vec2 top_point(Rng& r) { return {r.real(50, 850), r.real(-35, -20)}; }

// The two heights are drawn separately, so the balls seldom enter level with one another.
void side_balls(World& w, int y_min, int y_max) {
    w.create<obj_ball_lados>(-20, w.rng().integer(y_min, y_max));
    w.create<obj_ball_lados>(925, w.rng().integer(y_min, y_max));
}

void side_squares(World& w) {
    w.create<obj_small_cuadros_lados>(0, 50);
    w.create<obj_small_cuadros_lados>(900, 100);
}

// The qualified name picks the placing function of the outer namespace; unqualified, it would find
// this helper itself, whose signature `in_grid` can't take.
void square_block(World& w, int n) { in_grid<obj_small_cuadros>(w, n, rise_up::square_block); }

void small_square(World& w) { w.create<obj_small_cuadros>(w.rng().real(350, 550), 0); }

void big_ball(World& w) { w.create<obj_big_ball>(w.rng().integer(0, 900), -100); }

void pyramid(World& w, int rows) {
    // Row k holds k blocks, so 5 rows make 15 blocks and 8 rows make 36.
    for (int k = 1; k <= rows; ++k)
        for (int j = 0; j < k; ++j) w.create<obj_block_honey>(rise_up::pyramid(k, j));
}

/// A power-up unless one is falling, and none at all while a turret is up.
void power_rule(World& w) {
    if (!w.exists<obj_power_rise>()) w.create<obj_power_rise>(w.rng().real(200, 700), -5);
    // This check stays last so that it clears a power-up made on the line above as well as one
    // already falling.
    if (w.exists<obj_shooter_rise>()) w.destroy_all<obj_power_rise>();
}

/// A pin at a top point and, at another, evenly a light ball or a pin.
void pin_and_another(World& w) {
    Rng& r = w.rng();
    w.create<obj_alfileres_rise>(top_point(r));
    // The second point is drawn before the even choice, so both outcomes use up the same random
    // numbers.
    const Vec2 other = top_point(r);
    if (r.integer(0, 1) == 0)
        w.create<obj_circle_rise>(other);
    else
        w.create<obj_alfileres_rise>(other);
}

/// Two pins at top points, one turned 10 degrees clockwise and one 10 counter-clockwise.
void turned_pins(World& w) {
    Rng& r = w.rng();
    // The angle is set on the returned instance, after creation, so it replaces whatever creation
    // left there.
    w.create<obj_alfileres_rise>(top_point(r)).angle = -10;
    w.create<obj_alfileres_rise>(top_point(r)).angle = 10;
}

}  // namespace

// Creates the stage's objects at once and returns the wait before the next wave. Stage 20 and any
// number outside 0 to 20 return -1 in place of a wait.
int drop_stage_wave(World& w, int stage) {
    Rng& r = w.rng();
    switch (stage) {
        case 0:
            in_grid<obj_circle_rise>(w, r.integer(5, 30), grid);
            return 200;
        case 1:
            in_grid<obj_block_rise>(w, r.integer(5, 25), grid);
            return 200;
        case 2:
            in_grid<obj_cruzeta>(w, r.integer(10, 15), cross_grid);
            return 200;
        case 3:
            side_balls(w, 100, 250);
            return 30;
        case 4:
            power_rule(w);
            // Two walls of 20 pieces, 30 apart from y = -600 down to -30, with 340 between their x
            // positions.
            for (int i = 0; i < 20; ++i) {
                w.create<obj_line_rise>(620, 30 * i - 600);
                w.create<obj_line_rise>(280, 30 * i - 600);
            }
            return 200;
        case 5:
            if (r.integer(0, 1) == 0) {
                side_balls(w, 100, 600);
                square_block(w, 60);
            } else {
                in_grid<obj_small_cuadros>(w, 20, diagonal);
            }
            return 200;
        case 6:
            // A single pin goes with a wait of 5, where the grid stages wait 200.
            w.create<obj_alfileres_rise>(top_point(r));
            return 5;
        case 7:
            big_ball(w);
            small_square(w);
            return 15;
        case 8:
            small_square(w);
            // The big blocks stand 320 either side of x = 450, the middle of the small square's
            // range of 350 to 550.
            w.create<obj_big_block2_rise>(130, -157);
            w.create<obj_big_block2_rise>(770, -157);
            return 30;
        case 9:
            side_squares(w);
            return 30;
        case 10:
            power_rule(w);
            side_squares(w);
            return 30;
        case 11:
            pin_and_another(w);
            return 8;
        case 12:
            power_rule(w);
            turned_pins(w);
            return 10;
        case 13:
            pyramid(w, r.integer(0, 1) == 0 ? 8 : 5);
            return 200;
        case 14:
            side_squares(w);
            return 30;
        case 15:
            side_balls(w, 100, 600);
            square_block(w, 20);
            power_rule(w);
            pin_and_another(w);
            return 200;
        case 16:
            in_grid<obj_circle_rise>(w, r.integer(5, 20), grid);
            pin_and_another(w);
            return 60;
        case 17:
            pyramid(w, 5);
            // The positions in `side_squares` are fixed, so six calls put six squares on each of
            // the two points.
            for (int i = 0; i < 6; ++i) side_squares(w);
            return 200;
        case 18:
            big_ball(w);
            small_square(w);
            side_squares(w);
            return 15;
        case 19:
            in_grid<obj_block_rise>(w, r.integer(5, 25), grid);
            big_ball(w);
            small_square(w);
            pyramid(w, 5);
            power_rule(w);
            turned_pins(w);
            return 150;
        case 20:
            for (int i = 0; i < 20; ++i) w.create<obj_spike_rise_finish>(finish_spike(i));
            return -1;
        default:
            return -1;
    }
}

}  // namespace vexo::games::rise_up
