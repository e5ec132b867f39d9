// The bot: it reads the rows ahead of the snake, as a player does, plans the way through them that keeps the
// most balls (the pickups it can reach, the cheapest blocks to break, around the walls) and drags the head
// toward that way's next column.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "games/blocks/snake_circle/objects.h"
#include "games/blocks/snake_circle/snake_circle.h"
#include "runtime/rng.h"
#include "shell/round/round.h"

namespace vexo::games::snake_circle {

namespace {

constexpr double finger_y = 1000;         // screen px: clear of the buttons at the top
constexpr double lateral_most = 36;       // room px a step it moves the head sideways at most
constexpr double finger_margin = 60;      // screen px from the edges before it lifts and presses again
constexpr double screen_per_room = 1.25;  // a 720-wide view on the 900-wide screen

constexpr int rows_ahead = 9;         // rows it plans through
constexpr double crossing_room = 56;  // px of a gap's height the head needs to cross a boundary
constexpr double grid_origin = 140;   // room px: every block and pickup stands on a row of this grid

/// Row j of the field's grid: j = 0 is the first row, higher rows have larger j.
constexpr double row_y(int j) { return grid_origin - row_pitch * j; }

/// The field ahead as a player reads it: what stands on each cell of the next rows.
struct Plan {
    std::array<std::array<int, columns>, rows_ahead> cost{};  // a block's value
    std::array<std::array<int, columns>, rows_ahead> gain{};  // a pickup's balls
};

class SnakeBot final : public Bot {
public:
    explicit SnakeBot(std::uint64_t seed) : rng_(seed) {}

    std::vector<InputEvent> act(World& world) override {
        const Touch& finger = world.input().touch(0);
        if (shell::panel_up(world) || shell::shell(world).game_over) return lift(finger);
        if (world.room_name() == rm_menu_snake_circle) {
            if (finger.down) return {};
            return {touch_down({450, finger_y})};
        }
        o_player_snake_circle* snake = world.first<o_player_snake_circle>();
        o_ball_snake_circle* head = snake ? snake->head() : nullptr;
        if (!head) return lift(finger);
        // A hold carried over from the title does not steer: press afresh.
        if (!snake->clicked) {
            if (finger.down) return {touch_up(finger.position)};
            return {touch_down({450, finger_y})};
        }
        if (finger.position.x < finger_margin || finger.position.x > 900 - finger_margin)
            return {touch_up(finger.position)};
        const double target = choose(world, *head, snake->balls());
        const double dx = std::clamp(target - head->x, -lateral_most, lateral_most);
        const double move = dx / snake->speed_factor * screen_per_room;
        return {touch_move({finger.position.x + move, finger_y})};
    }

private:
    static std::vector<InputEvent> lift(const Touch& finger) {
        if (!finger.down) return {};
        return {touch_up(finger.position)};
    }

    double choose(World& world, const o_ball_snake_circle& head, int length) {
        // The next row is the lowest whose cells still lie ahead of the head.
        const int first = static_cast<int>(std::ceil((grid_origin - head.y + 60) / row_pitch));
        Plan plan;
        auto row_of = [&](double y) {
            return static_cast<int>(std::lround((grid_origin - y) / row_pitch)) - first;
        };
        world.each<o_block_snake_circle>([&](const o_block_snake_circle& b) {
            const int j = row_of(b.y);
            if (j >= 0 && j < rows_ahead) plan.cost[j][column_of(b.x)] = std::max(1, b.my_value);
        });
        world.each<o_new_ball_snake_circle>([&](const o_new_ball_snake_circle& p) {
            const int j = row_of(p.y);
            if (j >= 0 && j < rows_ahead) plan.gain[j][column_of(p.x)] += p.my_value;
        });
        // The walls on each boundary between two columns, as spans of height.
        std::array<std::vector<std::pair<double, double>>, columns - 1> walls;
        auto note_wall = [&](const Instance& w) {
            const long k = std::lround((w.x - column_x(0)) / row_pitch - 0.5);
            if (k < 0 || k >= columns - 1) return;
            walls[static_cast<std::size_t>(k)].push_back({w.bbox().top, w.bbox().bottom});
        };
        world.each<o_wall1_snake_circle>(note_wall);
        world.each<o_wall2_snake_circle>(note_wall);
        world.each<o_wall3_snake_circle>(note_wall);
        for (auto& spans : walls) std::sort(spans.begin(), spans.end());
        constexpr double clear_of_block = 68 + edge_margin;  // from a row's line to a head that clears it
        auto blocked = [&](int j, int lo, int hi) {
            if (j < 0) return false;
            for (int c = lo; c <= hi; ++c)
                if (plan.cost[j][c] > 0) return true;
            return false;
        };
        // Whether the head can cross from one column to another on its way up to row j: under that row's
        // blocks and over the row below, where the walls leave room enough.
        auto crossable = [&](int j, int from, int to) {
            if (from == to) return true;
            const int lo = std::min(from, to), hi = std::max(from, to);
            const double line = row_y(first + j);
            const double top = line + (blocked(j, lo, hi) ? clear_of_block : -50);
            const double bottom = j == 0 ? head.y + edge_margin
                                         : line + row_pitch - (blocked(j - 1, lo, hi) ? clear_of_block : -50);
            if (bottom < top) return false;
            for (int k = lo; k < hi; ++k) {
                double free_most = 0, from_y = top;
                bool walled = false;
                for (const auto& [a, b] : walls[static_cast<std::size_t>(k)]) {
                    if (b < from_y) continue;
                    if (a > bottom) break;
                    walled = true;
                    free_most = std::max(free_most, std::min(a, bottom) - from_y);
                    from_y = std::max(from_y, b);
                }
                free_most = std::max(free_most, bottom - from_y);
                if (walled && free_most < crossing_room) return false;
            }
            return true;
        };

        // The most balls it can hold after each row in each column, and the column it took at the first row
        // to get there.
        constexpr double none = -1e9;
        constexpr double dead = -1e6;
        std::array<double, columns> balls{};
        std::array<int, columns> via{};
        balls.fill(none);
        const int here = column_of(head.x);
        balls[static_cast<std::size_t>(here)] = length;
        via.fill(here);
        for (int j = 0; j < rows_ahead; ++j) {
            std::array<double, columns> next{};
            std::array<int, columns> next_via{};
            next.fill(none);
            for (int from = 0; from < columns; ++from) {
                if (balls[from] <= dead / 2) {
                    // A way that has ended keeps its worth.
                    if (balls[from] > next[from]) next[from] = balls[from], next_via[from] = via[from];
                    continue;
                }
                for (int to = std::max(0, from - 2); to <= std::min(columns - 1, from + 2); ++to) {
                    if (!crossable(j, from, to)) continue;
                    const int cost = plan.cost[j][to];
                    double after = balls[from] - cost + plan.gain[j][to] - 0.05 * std::abs(to - from);
                    // A block it cannot get through ends the way; one that ends later is the better of two.
                    if (cost > 0 && balls[from] - cost < 2) after = dead + j;
                    if (after > next[to]) next[to] = after, next_via[to] = j == 0 ? to : via[from];
                }
            }
            // A row with no way through: keep the columns as they were and plan no further.
            bool any = false;
            for (const double b : next) any = any || b > none / 2;
            if (!any) break;
            balls = next;
            via = next_via;
        }
        int best = here;
        double most = none;
        for (int c = 0; c < columns; ++c)
            if (balls[c] > most) most = balls[c], best = via[c];
        return column_x(best);
    }

    static std::size_t column_of(double x) {
        return static_cast<std::size_t>(
            std::clamp<long>(std::lround((x - column_x(0)) / row_pitch), 0, columns - 1));
    }

    Rng rng_;
};

}  // namespace

std::unique_ptr<Bot> make_bot(World&, std::uint64_t seed) { return std::make_unique<SnakeBot>(seed); }

}  // namespace vexo::games::snake_circle
