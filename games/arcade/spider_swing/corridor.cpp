// The corridor: the columns, the pairs appended as the spider goes, the coins and their sparkles.

#include "assets/spider_swing.h"
#include "games/arcade/spider_swing/objects.h"

namespace vexo::games::spider_swing {

namespace art = assets::spider_swing;

namespace {

constexpr double sparkle_scales[] = {0.5, 1, 1.1, 1.2};
// Taken from an alpha of 1, the slowest rate alone needs 17 steps to reach zero and the fastest
// 12.
constexpr double sparkle_fades[] = {0.06, 0.07, 0.08, 0.09};
constexpr double far_sparkle_speed = 15;  // px per step, to the right

template <class T, std::size_t N>
T pick(Rng& rng, const T (&values)[N]) {
    // The upper bound is N - 1 because `integer` can return both of its ends.
    return values[static_cast<std::size_t>(rng.integer(0, static_cast<int>(N) - 1))];
}

}  // namespace

// ---- Columns ---------------------------------------------------------------------------------------

void Column::set_leader(obj_block_top_spider* leader) {
    // With no leader the column keeps the x it was created at and stays unchained, as happens to
    // the first pair `add_pair` makes.
    if (!leader) return;
    padre = Ref<obj_block_top_spider>(*leader);
    // Kept apart from `padre` because the leader, being further left, goes first; the column must
    // still count as chained after that.
    chained_ = true;
    x = leader->x + column_width;
}

void Column::on_step() {
    if (const auto* leader = padre.get()) x = leader->x + column_width;
    const View& view = world().view();
    if (x < view.position.x - left_behind) {
        // The hook runs before `destroy` so that a replacement pair is added while this column
        // still exists.
        on_left_behind();
        destroy();
        return;
    }
    // After a crash the corridor flies apart; what has flown out of sight goes.
    const Rect box = bbox();
    if (box.bottom < view.position.y - 100 || box.top > view.position.y + view.size.y + 100) destroy();
}

void obj_block_top_spider::on_create() {
    sprite = &art::spr_block_top_spider;
    frame_speed = 0;
}

void obj_block_top_spider::on_left_behind() {
    // Ceiling columns alone override this hook, so losing a pair adds one new pair, not two.
    if (chained()) add_pair(world());
}

void obj_block_down_spider::on_create() {
    sprite = &art::spr_block_down_spider;
    frame_speed = 0;
}

void add_pair(World& world) {
    SpiderState& state = world.state<SpiderState>();
    obj_block_top_spider* last = state.padre_ultima.get();
    Rng& rng = world.rng();
    const double top_y = rng.integer(top_min, top_max);
    const double down_y = rng.integer(down_min, down_max);
    // The first pair stands at 900, the next at 1080, and so on in steps of 180.
    const double at_x = last ? last->x + column_width : first_chained_x;
    auto& top = world.create<obj_block_top_spider>(at_x, top_y);
    top.set_leader(last);
    // The floor column follows the previous ceiling column too, so both halves of a pair share one
    // x.
    world.create<obj_block_down_spider>(at_x, down_y).set_leader(last);
    state.padre_ultima = Ref<obj_block_top_spider>(top);
    // The flag drops only once a coin is placed; if the gap is too small it stays up and the next
    // pair tries again.
    if (!state.poner_coin) return;
    const double gap = down_y - top_y;
    if (!coin_fits(gap, pick(rng, coin_slack), art::spr_coin_spider.size.y)) return;
    // Halfway between the tips: 200 and 800 give a gap of 600 and a coin at y = 500.
    world.create<obj_coin_spider>(top.x, top_y + gap / 2).padre = Ref<obj_block_top_spider>(top);
    state.poner_coin = false;
}

// ---- Coins -----------------------------------------------------------------------------------------

void obj_coin_spider::on_create() {
    sprite = &art::spr_coin_spider;
    frame_speed = 0;
    depth = -5;
    sparkles.start(1);
}

void obj_coin_spider::on_step() {
    const auto* column = padre.get();
    // A coin goes with its column; until then it copies the column's x and keeps its own y.
    if (!column) {
        destroy();
        return;
    }
    x = column->x;
}

void obj_coin_spider::sparkle() {
    Rng& r = rng();
    world().create<obj_efect_spider>(x + r.real(-15, 24), y + r.real(-30, 30));
    world().create<obj_efect_spider>(x + r.real(-15, 25), y + r.real(-50, 50));
    world()
        .create<obj_efect_spider>(x + r.real(-15, 23), y + r.real(-100, 100))
        .set_hspeed(far_sparkle_speed);
    // The timer is started again here, so sparkles keep coming every 2 to 5 steps.
    sparkles.start(r.integer(2, 5));
}

void obj_efect_spider::on_create() {
    sprite = &art::spr_efect_spider;
    frame_speed = 0;
    depth = -6;
    const double s = pick(rng(), sparkle_scales);
    scale = {s, s};
}

void obj_efect_spider::on_step() {
    // A new rate is picked at each step, so sparkles born together fade out at different times.
    alpha -= pick(rng(), sparkle_fades);
    if (alpha <= 0) destroy();
}

}  // namespace vexo::games::spider_swing
