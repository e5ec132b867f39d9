// The spawner's waves.

#include "games/vehicles/flip_the_gun/rules.h"

namespace vexo::games::flip_the_gun {

namespace {

// Turns a wave number into the items of one spawner run, each with its kind, starting place and
// constant velocity. Nothing is remembered between calls: the result depends on the arguments and
// the generator's draws alone. Waves 1 to 9 have layouts of their own, and every other number
// shares the default.
constexpr double top = -56, top_row = -55;  // px: just above the screen

ItemKind any_item(Rng& rng) { return rng.integer(1, 3) == 1 ? ItemKind::refill : ItemKind::coin; }

}  // namespace

std::vector<Spawn> wave_items(int estados, double controller_x, Rng& rng) {
    const Vec2 fall{0, item_fall};
    // Only the random places follow controller_x; the fixed layouts are measured from centre_x.
    auto random_top = [&] { return Vec2{controller_x + rng.real(64, 840), top}; };
    switch (estados) {
        case 1:
            return {{rng.chance(0.5) ? ItemKind::refill : ItemKind::coin, {centre_x, top}, fall}};
        case 2:
            return {{any_item(rng), {centre_x - 250, top}, fall},
                    {any_item(rng), {centre_x + 250, top}, fall}};
        case 3:
            // Starting at x 100 and 800, the two paths cross at the centre after 100 steps, at y
            // 944.
            return {{any_item(rng), {centre_x - 350, top}, fall + Vec2{3.5, 0}},
                    {any_item(rng), {centre_x + 350, top}, fall + Vec2{-3.5, 0}}};
        case 4: {
            // 10 - 13 gives -3, so the side items climb. They meet at (450, 700) after 100 steps
            // and leave without passing the bottom.
            const Vec2 rise{0, item_fall - 13};
            return {{any_item(rng), {centre_x - 500, 1000}, rise + Vec2{5, 0}},
                    {any_item(rng), {centre_x + 500, 1000}, rise + Vec2{-5, 0}},
                    {ItemKind::coin, {centre_x, top}, fall}};
        }
        case 5: {
            const Vec2 slow{0, item_fall - 5};
            return {{any_item(rng), {centre_x - 350, top}, slow + Vec2{4, 0}},
                    {any_item(rng), {centre_x + 350, top}, slow + Vec2{-4, 0}}};
        }
        case 6: {
            // Kind and height are drawn left first, then right; another order would change what a
            // given seed produces.
            const ItemKind left = any_item(rng);
            const double left_y = rng.integer(700, 740);
            const ItemKind right = any_item(rng);
            const double right_y = rng.integer(1200, 1240);
            return {{left, {-56, left_y}, {4, 0}}, {right, {950, right_y}, {-4, 0}}};
        }
        case 7:
            return {{any_item(rng), random_top(), fall}};
        case 8:
            // All three share one velocity, so the row keeps its 100 px spacing while drifting
            // right; wave 9 mirrors it.
            return {{ItemKind::coin, {centre_x - 350, top_row}, fall + Vec2{2, 0}},
                    {any_item(rng), {centre_x - 250, top_row}, fall + Vec2{2, 0}},
                    {ItemKind::coin, {centre_x - 150, top_row}, fall + Vec2{2, 0}}};
        case 9:
            return {{ItemKind::coin, {centre_x + 350, top_row}, fall + Vec2{-2, 0}},
                    {any_item(rng), {centre_x + 250, top_row}, fall + Vec2{-2, 0}},
                    {ItemKind::coin, {centre_x + 150, top_row}, fall + Vec2{-2, 0}}};
        default: {
            // The title and every wave from 10 on.
            const ItemKind first = any_item(rng);
            const Vec2 first_at = random_top();
            const ItemKind second = any_item(rng);
            return {{first, first_at, fall}, {second, random_top(), fall}};
        }
    }
}

}  // namespace vexo::games::flip_the_gun
