// The nets hold together in play: through each basketball game's bot run, and while basket happy's hoop is
// dragged fast, every link stays by the link or the hoop it hangs from.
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

/// How far the links of the room's nets are from what they hang on beyond their joints' reach: the worst.
double stretch(World& world) {
    double worst = 0;
    world.each<Hoop>([&worst](Hoop& hoop) {
        for (std::size_t i = 0; i < hoop.links.size(); ++i) {
            const NetLink* link = hoop.links[i].get();
            Hoop::Hang hang;
            if (link && hoop.hang_of(i, hang))
                worst = std::max(worst, point_distance(link->position(), hang.from) - hang.reach);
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

TEST(NetHeldTest, ThroughEveryGamesBotRunNoLinkStraysFromWhatItHangsOn) {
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
            double worst = 0;
            const int ran = harness.play(*bot, g.steps, [&] {
                worst = std::max(worst, stretch(harness.world()));
                return harness.panel_up();
            });
            std::printf(
                "%s, seed %llu: %d steps, %g points, links at most %.1f px past their joints' reach\n",
                g.name, static_cast<unsigned long long>(seed), ran, harness.score(), worst);
            EXPECT_LT(worst, torn);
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
    double worst = 0;
    // Sweeps across the screen and up and down at the hoop's top speed, with sudden turns and stops.
    harness.steps(1, {touch(InputEvent::Kind::touch_down, {450, 900})});
    const Vec2 corners[] = {{80, 500},  {820, 500}, {80, 1400}, {820, 1400},
                            {820, 900}, {80, 900},  {450, 300}};
    for (int lap = 0; lap < 3; ++lap)
        for (const Vec2 corner : corners) {
            harness.steps(1, {touch(InputEvent::Kind::touch_move, corner)});
            for (int i = 0; i < 12; ++i) {
                harness.steps(1);
                worst = std::max(worst, stretch(harness.world()));
            }
        }
    // Let go at the top of a stroke upward: the hoop stops dead, its net flies on over the rim, and within
    // three quarters of a second it hangs as it did, untangled.
    harness.steps(1, {touch(InputEvent::Kind::touch_up, {450, 300})});
    for (int i = 0; i < 45; ++i) {
        harness.steps(1);
        worst = std::max(worst, stretch(harness.world()));
    }
    const std::vector<Vec2> after = offsets();
    double off = 0;
    for (std::size_t i = 0; i < after.size(); ++i) off = std::max(off, point_distance(after[i], hanging[i]));
    std::printf(
        "dragged: links at most %.1f px past their joints' reach; %.1f px from hanging after the stop\n",
        worst, off);
    EXPECT_LT(worst, torn);
    ASSERT_EQ(after.size(), hanging.size());
    EXPECT_LT(off, 3);
}

}  // namespace
}  // namespace vexo::games::ball
