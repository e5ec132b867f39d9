// The nets hold together in play: through each basketball game's bot run, and while basket happy's hoop is
// dragged fast, every link stays by the link or the hoop it hangs from, and by the links beside it in its
// row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/ball/ball_drop/ball_drop.h"
#include "games/ball/basket_happy/basket_happy.h"
#include "games/ball/basketball_king/basketball_king.h"
#include "games/ball/bounce_hoops/bounce_hoops.h"
#include "games/ball/common/hoop.h"
#include "shell/testing/game_harness.h"

namespace vexo::games::ball {
namespace {

/// How far a room's nets are pulled out of shape, the worst of all its links: past their joints' reach from
/// what they hang on, and apart from the links beside them in their rows.
struct Spread {
    double stretch = 0;  // px past a joint's reach
    double apart = 0;    // px between the centres of row neighbours

    void worst_of(const Spread& other) {
        stretch = std::max(stretch, other.stretch);
        apart = std::max(apart, other.apart);
    }
};

Spread spread(World& world) {
    Spread worst;
    world.each<Hoop>([&worst](Hoop& hoop) {
        for (std::size_t i = 0; i < hoop.links.size(); ++i) {
            const NetLink* link = hoop.links[i].get();
            if (!link) continue;
            Hoop::Hang hang;
            if (hoop.hang_of(i, hang))
                worst.stretch =
                    std::max(worst.stretch, point_distance(link->position(), hang.from) - hang.reach);
            if (i % 4 == 3) continue;
            if (const NetLink* beside = hoop.links[i + 1].get())
                worst.apart = std::max(worst.apart, point_distance(link->position(), beside->position()));
        }
    });
    return worst;
}

struct Game {
    const char* name;
    shell::GameUnderTest game;
    std::unique_ptr<Bot> (*make_bot)(World&, std::uint64_t);
    int steps;
};

// A ball sinking through stretches the net a little; a link farther out than that has come loose.
constexpr double torn = link_stretch + 1;  // px
// The largest ball of the family, 76 px across, passes between two chains with a link's width to spare;
// chains spread farther than that have come apart.
constexpr double parted = 76 + 2 * 3 + 8;  // px between the centres of row neighbours

TEST(NetHeldTest, ThroughEveryGamesBotRunNoLinkStraysFromWhatItHangsOnOrFromItsRow) {
    const Game games[] = {
        {"basketball king",
         {basketball_king::add_rooms, basketball_king::tile, basketball_king::room_name},
         basketball_king::make_bot,
         3600},
        {"bounce hoops",
         {bounce_hoops::add_rooms, bounce_hoops::tile, bounce_hoops::room_name},
         bounce_hoops::make_bot,
         3600},
        {"ball drop",
         {ball_drop::add_rooms, ball_drop::tile, ball_drop::room_name},
         ball_drop::make_bot,
         3600},
        {"basket happy",
         {basket_happy::add_rooms, basket_happy::tile, basket_happy::room_name},
         basket_happy::make_bot,
         3600},
    };
    for (const Game& g : games) {
        SCOPED_TRACE(g.name);
        for (const std::uint64_t seed : {7, 8}) {
            shell::GameHarness harness(g.game, seed);
            const std::unique_ptr<Bot> bot = g.make_bot(harness.world(), seed);
            Spread worst;
            const int ran = harness.play(*bot, g.steps, [&] {
                worst.worst_of(spread(harness.world()));
                return harness.panel_up();
            });
            std::printf(
                "%s, seed %llu: %d steps, %g points, links at most %.1f px past their joints' reach, "
                "row neighbours at most %.1f px apart\n",
                g.name, static_cast<unsigned long long>(seed), ran, harness.score(), worst.stretch,
                worst.apart);
            EXPECT_LT(worst.stretch, torn);
            EXPECT_LT(worst.apart, parted);
        }
    }
}

TEST(NetHeldTest, BasketHappysNetFollowsItsHoopDraggedFast) {
    shell::GameHarness harness({basket_happy::add_rooms, basket_happy::tile, basket_happy::room_name});
    const auto touch = [](InputEvent::Kind kind, Vec2 at) {
        return InputEvent{.kind = kind, .touch = 0, .position = at};
    };
    // Where each link hangs from the hoop, still, on the title.
    harness.steps(120);
    const Hoop& hoop = harness.the<obj_canasta_happy>();
    const auto offsets = [&hoop] {
        std::vector<Vec2> at;
        for (const Ref<NetLink>& link : hoop.links)
            if (const NetLink* l = link.get()) at.push_back(l->position() - hoop.position());
        return at;
    };
    const std::vector<Vec2> hanging = offsets();
    Spread worst;
    // Sweeps across the screen and up and down at the hoop's top speed, with sudden turns and stops.
    harness.steps(1, {touch(InputEvent::Kind::touch_down, {450, 900})});
    const Vec2 corners[] = {{80, 500},  {820, 500}, {80, 1400}, {820, 1400},
                            {820, 900}, {80, 900},  {450, 300}};
    for (int lap = 0; lap < 3; ++lap)
        for (const Vec2 corner : corners) {
            harness.steps(1, {touch(InputEvent::Kind::touch_move, corner)});
            for (int i = 0; i < 12; ++i) {
                harness.steps(1);
                worst.worst_of(spread(harness.world()));
            }
        }
    // Let go at the top of a stroke upward: the hoop stops dead, its net flies on over the rim, and within
    // three quarters of a second it hangs as it did, untangled.
    harness.steps(1, {touch(InputEvent::Kind::touch_up, {450, 300})});
    for (int i = 0; i < 45; ++i) {
        harness.steps(1);
        worst.worst_of(spread(harness.world()));
    }
    const std::vector<Vec2> after = offsets();
    double off = 0;
    for (std::size_t i = 0; i < after.size(); ++i) off = std::max(off, point_distance(after[i], hanging[i]));
    std::printf(
        "dragged: links at most %.1f px past their joints' reach, row neighbours at most %.1f px apart; "
        "%.1f px from hanging after the stop\n",
        worst.stretch, worst.apart, off);
    EXPECT_LT(worst.stretch, torn);
    EXPECT_LT(worst.apart, parted);
    ASSERT_EQ(after.size(), hanging.size());
    EXPECT_LT(off, 3);
}

}  // namespace
}  // namespace vexo::games::ball
