// The bot: three fingers on the screen's regions. It holds the thrust, turns toward the nearest enemy (a
// missile first when one is close) with a little lead, and fires while it is lined up.

#include <cmath>

#include "games/vehicles/battle_aerial/battle_aerial.h"
#include "games/vehicles/battle_aerial/objects.h"
#include "runtime/rng.h"

namespace vexo::games::battle_aerial {

namespace {

// Screen px (900 x 1600): the middles of the regions of the 720 x 1280 layer.
constexpr Vec2 thrust_at = Vec2{520, 1170} * screen_to_canvas;
constexpr Vec2 fire_at = Vec2{630, 1170} * screen_to_canvas;
constexpr Vec2 left_at = Vec2{95, 1100} * screen_to_canvas;
constexpr Vec2 right_at = Vec2{300, 1100} * screen_to_canvas;
constexpr int thrust_finger = 0, fire_finger = 1, turn_finger = 2;
constexpr double missile_first = 260;  // px: a missile this near is the target
constexpr double dead_zone = 3;        // degrees it lets be
constexpr double fire_cone = 10;       // degrees
constexpr double fire_range = 520;     // px
constexpr double shot_speed = 14;      // px per step, for the lead

enum class Turn { none, left, right };

class AerialBot final : public Bot {
public:
    explicit AerialBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        std::vector<InputEvent> out;
        const objPlane* plane = world.first<objPlane>();
        if (!plane || shell::panel_up(world) || world.exists<shell::obj_ctr_botones>()) {
            for (int f : {thrust_finger, fire_finger, turn_finger})
                if (world.input().touch(f).down) out.push_back(touch_up(world.input().touch(f).position, f));
            return out;
        }
        const auto* level = world.first<objLevel>();
        if (level && !level->subir_logo) {
            if (!world.input().touch(thrust_finger).down) out.push_back(touch_down(thrust_at, thrust_finger));
            return out;
        }
        hold(world, out, thrust_finger, thrust_at, true);

        const objEnemy* target = pick_target(world, *plane);
        Turn turn = Turn::none;
        bool fire = false;
        if (target) {
            const double dist = point_distance(plane->position(), target->position());
            const Vec2 lead = target->position() + target->velocity() * (dist / shot_speed);
            const double diff = angle_difference(point_direction(plane->position(), lead), plane->angle);
            if (diff > dead_zone) turn = Turn::left;
            if (diff < -dead_zone) turn = Turn::right;
            fire = std::abs(diff) < cone_ && dist < fire_range;
        }
        hold(world, out, fire_finger, fire_at, fire);
        const Touch& t = world.input().touch(turn_finger);
        const Turn now = !t.down ? Turn::none : (t.position.x < 240 ? Turn::left : Turn::right);
        if (now != turn) {
            if (t.down)
                out.push_back(touch_up(t.position, turn_finger));
            else if (turn != Turn::none)
                out.push_back(touch_down(turn == Turn::left ? left_at : right_at, turn_finger));
        }
        return out;
    }

private:
    static void hold(World& world, std::vector<InputEvent>& out, int finger, Vec2 at, bool down) {
        const bool is_down = world.input().touch(finger).down;
        if (down && !is_down) out.push_back(touch_down(at, finger));
        if (!down && is_down) out.push_back(touch_up(at, finger));
    }

    static const objEnemy* pick_target(World& world, const objPlane& plane) {
        const obj_misile_plane* missile = world.nearest<obj_misile_plane>(plane.position());
        if (missile && point_distance(missile->position(), plane.position()) < missile_first) return missile;
        if (const auto* enemy = world.nearest<objEnemyPlane>(plane.position())) return enemy;
        return missile;
    }

    Rng rng_;
    double cone_ = rng_.real(fire_cone - 2, fire_cone + 2);  // degrees, its own
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<AerialBot>(seed); }

}  // namespace vexo::games::battle_aerial
