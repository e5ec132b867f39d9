// The play room's controller and the field: blocks, pickups, walls and the splinters of a burst block.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "assets/shell_common.h"
#include "assets/snake_circle.h"
#include "games/blocks/snake_circle/objects.h"
#include "runtime/collision.h"
#include "shell/round/panel.h"

namespace vexo::games::snake_circle {

namespace art = assets::snake_circle;

namespace {

constexpr int burst_shards = 50;
constexpr double first_row_gap = 140;  // px from the view's top to the first row

/// Whether anything of the field stands on a point.
bool taken(World& world, Vec2 at) { return at_point<o_object_snake_circle>(world, at) != nullptr; }

/// Removes an object of the field once it has fallen far enough below the view.
template <class T>
void clear_below(T& self) {
    const View& v = self.world().view();
    if (self.y > v.position.y + v.size.y + below_view) self.destroy();
}

}  // namespace

// ---- The controller --------------------------------------------------------------------------------

void o_controler_snake_circle::on_create() {
    World& w = world();
    SnakeState& st = snake_state(w);
    w.view().position = {0, 0};
    w.create<o_player_snake_circle>(360, camera_line * w.view().size.y);
    st.wormSpeed = first_speed;
    timesToWall = rows_to_first_wall;
    next_row_y = w.view().position.y + first_row_gap;
    st.snake_size = 0;
    // The first row is its blocks alone: nothing stands between it and the snake's first climb.
    for (int c = 0; c < columns; ++c)
        w.create<o_block_snake_circle>(Vec2{column_x(c), next_row_y}).set_value(1 + rng().integer(0, 2));
    for (int t = 0; t < 3; ++t) {
        const Vec2 at{column_x(rng().integer(0, columns - 1)), next_row_y + row_pitch * rng().integer(1, 3)};
        if (!taken(w, at)) w.create<o_new_ball_snake_circle>(at);
    }
    next_row_y -= 3 * row_pitch;
    nextPos = 3;
}

o_block_snake_circle& o_controler_snake_circle::place_block(Vec2 at) {
    auto& block = world().create<o_block_snake_circle>(at);
    // Walls beside it reach down toward the row below, as far as the gap allows.
    const int kinds = wall_kinds(nextPos);
    const int c = static_cast<int>(std::lround((at.x - column_x(0)) / row_pitch));
    for (const int side : {-1, 1}) {
        if ((side < 0 && c == 0) || (side > 0 && c == columns - 1)) continue;
        const Vec2 wall_at = at + Vec2{side * row_pitch / 2, row_pitch / 2};
        if (kinds >= 1 && rng().chance(wall_chance)) world().create<o_wall1_snake_circle>(wall_at);
        if (kinds >= 2 && rng().chance(wall_chance)) world().create<o_wall2_snake_circle>(wall_at);
        if (kinds >= 3 && rng().chance(wall_chance)) world().create<o_wall3_snake_circle>(wall_at);
    }
    return block;
}

void o_controler_snake_circle::scatter_pickups() {
    for (int t = 0; t < 2; ++t) {
        if (!rng().chance(0.5)) continue;
        const Vec2 at{column_x(rng().integer(0, columns - 1)), next_row_y - row_pitch * rng().integer(0, 3)};
        if (!taken(world(), at)) world().create<o_new_ball_snake_circle>(at);
    }
}

void o_controler_snake_circle::full_row() {
    std::array<o_block_snake_circle*, columns> oins{};
    for (int c = 0; c < columns; ++c) {
        const Vec2 at{column_x(c), next_row_y};
        while (auto* there = at_point<o_object_snake_circle>(world(), at)) there->destroy();
        oins[static_cast<std::size_t>(c)] = &place_block(at);
    }
    // The row must let a snake of its length through somewhere.
    const int size = snake_state(world()).snake_size;
    bool passable = false;
    for (const auto* b : oins) passable = passable || b->my_value < size - 5;
    if (!passable) {
        auto* b = oins[static_cast<std::size_t>(rng().integer(0, columns - 1))];
        b->set_value(std::max(1, 1 + rng().integer(0, std::max(0, size - 1))));
    }
    timesToWall = rows_between_walls;
}

void o_controler_snake_circle::partial_row() {
    --timesToWall;
    const int tries = 1 + rng().integer(0, 2);
    for (int t = 0; t < tries; ++t) {
        const Vec2 at{column_x(rng().integer(0, columns - 1)), next_row_y};
        if (at_point<o_block_snake_circle>(world(), at)) continue;
        while (auto* there = at_point<o_object_snake_circle>(world(), at)) there->destroy();
        place_block(at);
    }
    nextPos = rng().integer(2, 5);
    next_row_y -= row_pitch * nextPos;
}

void o_controler_snake_circle::generate() {
    scatter_pickups();
    if (timesToWall <= 0)
        full_row();
    else
        partial_row();
}

void o_controler_snake_circle::on_step() {
    World& w = world();
    const double top = w.view().position.y;
    for (Instance* inst : w.instances()) inst->visible = !(inst->y < top - hidden_above);
    if (w.count<o_block_snake_circle>() < most_blocks) generate();
    end_when_done();
}

void o_controler_snake_circle::end_when_done() {
    World& w = world();
    if (auto* snake = w.first<o_player_snake_circle>(); snake && !w.exists<o_ball_snake_circle>())
        snake->destroy();
    if (w.exists<o_player_snake_circle>() || w.exists<o_go_controler_snake_circle>() ||
        w.exists<o_ball_part_snake_circle>())
        return;
    if (shell::shell(w).reloj_activo == shell::AdFree::ran_out) shell::shell(w).game_over = false;
    if (round.end() == shell::RoundEnd::panel_made) w.view().position = position() - w.view().size / 2;
}

void o_controler_snake_circle::on_draw(Draw& pen) {
    World& w = world();
    const shell::Shell& sh = shell::shell(*this);
    if (!sh.game_over && !w.exists<o_go_controler_snake_circle>()) {
        const std::string text = shell::score_text(sh.actual_score[static_cast<std::size_t>(sh.juego)]);
        const FontDef& font = assets::shell_common::font2;
        const double width = Draw::text_size(text, {.font = &font}).x;
        const View& v = w.view();
        // The outline: twelve copies round the text in the colour of the strongest blocks.
        scr_draw_text_outline(pen, v.position.x + v.size.x - width - 20, v.position.y + 20, text, 12, font,
                              palette(50), colors::white, 5);
    }
    round.draw(pen);
}

void scr_draw_text_outline(Draw& pen, double x, double y, const std::string& text, int n, const FontDef& font,
                           Color outline, Color fill, double r) {
    for (int i = 0; i < n; ++i) {
        const double a = i * 360.0 / n;
        pen.text({x + r * dsin(a), y + r * dcos(a)}, text, {.font = &font, .color = outline});
    }
    pen.text({x, y}, text, {.font = &font, .color = fill});
}

// ---- Blocks ----------------------------------------------------------------------------------------

void o_block_snake_circle::on_create() {
    sprite = &art::s_block_snake_circle;
    const auto& range = value_ranges[static_cast<std::size_t>(rng().integer(0, 4))];
    set_value(rng().integer(range[0], range[1]));
}

void o_block_snake_circle::set_value(int value) {
    my_value = value;
    color = palette(value);
}

void o_block_snake_circle::on_step() {
    clear_below(*this);
    if (!alive() || my_value > 0) return;
    for (int i = 0; i < burst_shards; ++i) {
        auto& shard = world().create<o_block_part_snake_circle>(position());
        shard.tint = color;
        shard.motion_set(90 + rng().integer(-60, 60), 15 + rng().integer(0, 25));
        shard.angle = 90 + shard.direction();
    }
    scr_play_sound_snake(world(), assets::shell_common::snd_explosion1_snake_circle);
    destroy();
}

namespace {
/// Which block writes the numbers in the frame being drawn: the last one drawn.
struct BlockNumbers {
    std::int64_t frame = -1;
    const Instance* writer = nullptr;
};
}  // namespace

void o_block_snake_circle::on_draw(Draw& pen) {
    pen.sprite(*sprite, 0, position(), {1, 1}, 0, color);
    // The last block drawn in a frame writes the numbers of all the shown blocks over their bodies, so that a
    // field of blocks costs the renderer about two batches instead of two for each block. Nothing else of
    // the field lies over a block's middle, so the picture is the same as block by block.
    BlockNumbers& numbers = world().state<BlockNumbers>();
    if (numbers.frame != world().step_count()) {
        numbers.frame = world().step_count();
        world().each<o_block_snake_circle>([&](o_block_snake_circle& b) {
            if (b.visible) numbers.writer = &b;
        });
    }
    if (numbers.writer != this) return;
    TextStyle text{.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.35, 0.35}};
    world().each<o_block_snake_circle>([&](o_block_snake_circle& b) {
        if (!b.visible) return;
        const std::string value = std::to_string(b.my_value);
        text.color = colors::black;
        pen.text(b.position() + Vec2{0, -20}, value, text);
        text.color = colors::white;
        pen.text(b.position() + Vec2{0, -18}, value, text);
    });
}

void o_block_part_snake_circle::on_create() {
    sprite = &art::s_block_part_snake_circle;
    scale = {0.05 + rng().real(0, 0.1), 1};
    life_ = 5 + rng().integer(0, 5);
}

void o_block_part_snake_circle::on_step() {
    if (++age_ >= life_) {
        destroy();
        return;
    }
    scale.y = static_cast<double>(life_ - age_) / life_;
}

// ---- Pickups and walls -----------------------------------------------------------------------------

void o_new_ball_snake_circle::on_create() {
    sprite = &art::s_new_ball_snake_circle;
    frame_speed = 0;
    my_value = 1 + rng().integer(0, 4);
}

void o_new_ball_snake_circle::on_step() { clear_below(*this); }

void o_new_ball_snake_circle::on_draw(Draw& pen) {
    draw_self(pen);
    pen.text(position() + Vec2{0, -65}, std::to_string(my_value),
             {.font = &shell::fnt_marcadore_best(), .halign = HAlign::centre, .scale = {0.2, 0.2}});
}

void o_wall1_snake_circle::on_create() { sprite = &art::s_wall1_snake_circle; }
void o_wall2_snake_circle::on_create() { sprite = &art::s_wall2_snake_circle; }
void o_wall3_snake_circle::on_create() { sprite = &art::s_wall3_snake_circle; }
// Every kind goes once it is far below the view, so that a long round keeps a field of the same size.
void o_wall1_snake_circle::on_step() { clear_below(*this); }
// Walls of every length draw from one sheet, so that a run of walls is one batch for the renderer.
void o_wall1_snake_circle::on_draw(Draw& pen) { pen.sprite(art::s_walls_snake_circle, 0, position()); }
void o_wall2_snake_circle::on_draw(Draw& pen) { pen.sprite(art::s_walls_snake_circle, 1, position()); }
void o_wall3_snake_circle::on_draw(Draw& pen) { pen.sprite(art::s_walls_snake_circle, 2, position()); }
void o_wall2_snake_circle::on_step() { clear_below(*this); }
void o_wall3_snake_circle::on_step() { clear_below(*this); }

}  // namespace vexo::games::snake_circle
