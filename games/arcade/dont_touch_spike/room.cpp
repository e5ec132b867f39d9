// The room, its controller, its walls, floor and spikes.

#include <string>

#include "assets/dont_touch_spike.h"
#include "games/arcade/dont_touch_spike/dont_touch_spike.h"
#include "games/arcade/dont_touch_spike/objects.h"
#include "shell/effects/palette.h"
#include "shell/rooms.h"

namespace vexo::games::dont_touch_spike {

namespace art = assets::dont_touch_spike;

namespace {

// A wall's x is that of its outer edge, so the left one at -76, 80 px wide, ends at 4. The bot
// repeats both inner faces as wall_left and wall_right: move a wall here and its look-ahead turns
// the bird at the wrong place.
constexpr Vec2 left_wall_at{-76, 0}, right_wall_at{716, 0};  // their inner faces at x 4 and 716
constexpr Vec2 ceiling_at{0, 0}, floor_spikes_at{0, 1000}, floor_at{0, 1080};
constexpr Vec2 controller_at{centre.x, 100};
constexpr double disc_radius = 196;
constexpr Vec2 disc_at{centre.x, centre.y - 90};

/// Takes a wall's spikes away and stands fourteen anew, then takes the score's share of them away again.
template <class T>
void rebuild_wall(World& world, std::array<Ref<T>, wall_slots>& slots, double column) {
    // The old spikes go first, so that two rebuilds never add up, and the slots are emptied with
    // them.
    world.destroy_all<T>();
    for (auto& slot : slots) slot.reset();
    for (int s = 0; s < wall_spikes; ++s)
        slots[static_cast<std::size_t>(s)] = world.create<T>(Vec2{column, slot_y(s)});
    // At most ten of the fourteen are taken, so the draw below can always find a spike and the
    // loop ends. At a score of 12 eight go and six stay.
    for (int n = scr_quitar_spikes(shell::shell(world).score()); n > 0; --n) {
        std::size_t s = 0;
        // The draw covers all fifteen slots, though slot 14 never holds a spike; an empty slot is
        // drawn again.
        do s = static_cast<std::size_t>(world.rng().integer(0, wall_slots - 1));
        while (!slots[s]);
        slots[s]->destroy();
        // Emptying the slot keeps a later draw from counting the same spike twice.
        slots[s].reset();
    }
}

}  // namespace

SpikeState& state(World& world) { return world.state<SpikeState>(); }

// ---- The controller --------------------------------------------------------------------------------

void obj_control_bird_spike2::on_create() {
    num_color = rng().integer(0, shell::palette_size);
    color_change.start(first_color_change);
    // Were bounce left true from a round before, the new floor would stop being solid at its first
    // end step.
    state(world()) = {};
}

// The timer is started again from here, so the colour changes at steps 60, 660, 1260 and so on.
void obj_control_bird_spike2::next_color() {
    num_color = shell::next_palette_entry(num_color);  // 0 and 30 both lead to 1
    world().set_background(shell::palette_color(num_color));
    color_change.start(color_period);
}

void obj_control_bird_spike2::rebuild(bool left) {
    SpikeState& s = state(world());
    if (left)
        rebuild_wall(world(), s.spike_izq, left_column);
    else
        rebuild_wall(world(), s.spike_der, right_column);
}

void obj_control_bird_spike2::on_draw(Draw& pen) {
    if (!shell::shell(*this).game_over) pen.circle(disc_at, disc_radius, colors::white, 0.2);
    round.draw(pen);
}

// ---- Spikes ------------------------------------------------------------------------------------------

void WallSpike::slide(double dx, int limit) {
    // The count grows by 2 a step and the move takes a step of its own. With limit 2 it runs 0, 2,
    // 4 and moves on the third step; with limit 1 it moves on every second, so spikes go back
    // faster than they come out.
    if (conteo > limit) {
        x += dx;
        conteo = 0;
    } else {
        conteo += 2;
    }
}

void obj_spike_left2::on_create() {
    sprite = &art::spr_spike_left2;
    depth = 5;  // behind its wall
}

void obj_spike_left2::on_step() {
    const auto* bird = world().first<obj_player_bird_spike>();
    // Without a flying bird, as after its death, the spikes stay where they are.
    if (!bird) return;
    if (bird->flying_left()) {
        // The limit is tested before the move, so the last slide passes it: from -47 the spike
        // stops at 33, not 26. The bot's out_left_tip is that resting place.
        if (x < out_left) slide(slide_step, 2);
    } else if (x > in_left) {
        slide(-slide_step, 1);
    }
}

void obj_spike_right2::on_create() {
    sprite = &art::spr_spike_right2;
    depth = 5;
}

void obj_spike_right2::on_step() {
    const auto* bird = world().first<obj_player_bird_spike>();
    if (!bird) return;
    if (bird->hspeed() > 0) {
        // From 739 six slides lead to 691, the bot's out_right_tip; going back, 731 is still short
        // of 732, so it ends at 739.
        if (x > out_right) slide(-slide_step, 2);
    } else if (x < in_right) {
        slide(slide_step, 1);
    }
}

void obj_spike_floor2::on_create() { sprite = &art::spr_spike_floor2; }

void obj_spike_techo2::on_create() { sprite = &art::spr_spike_techo2; }

// ---- Walls and floor ---------------------------------------------------------------------------------

void obj_block_bird2::on_create() {
    sprite = &art::spr_block_bird2;
    frame = 1;
    frame_speed = 0;
    solid = true;
}

void obj_floor_bird2::on_create() {
    sprite = &art::spr_floor_bird2;
    solid = true;
}

void obj_floor_bird2::on_end_step() {
    // Nothing sets solid back: the floor made with the next room is solid anew.
    if (state(world()).bounce) solid = false;  // the dead bird bounces once, then falls through
}

// ---- The room --------------------------------------------------------------------------------------

void add_rooms(World& world) {
    RoomDef room{.name = std::string(room_name), .size = room_size, .background = Color::rgb(221, 212, 232)};
    // No wall spikes are made here. Both walls start bare and get their first ones from the
    // rebuild that follows a bounce.
    room.setup = [](World& w) {
        w.create<obj_control_bird_spike2>(controller_at);
        w.create<obj_block_bird2>(left_wall_at);
        w.create<obj_block_bird2>(right_wall_at);
        w.create<obj_floor_bird2>(floor_at);
        w.create<obj_spike_techo2>(ceiling_at);
        w.create<obj_spike_floor2>(floor_spikes_at);
        w.create<obj_player_bird_spike>(bird_at);
    };
    shell::add_room(world, std::move(room), {.banner = shell::Banner::show, .band = shell::Band::shown});
}

}  // namespace vexo::games::dont_touch_spike
