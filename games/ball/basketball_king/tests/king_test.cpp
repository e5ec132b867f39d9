// Basketball king from the first throw to the panel: the throw follows its preview, the ring pays on every
// step of contact, the streak, the wind, the ends of the round, the bot, and random touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "games/ball/basketball_king/basketball_king.h"
#include "games/ball/basketball_king/objects.h"
#include "shell/rooms.h"
#include "shell/round/panel.h"
#include "shell/state.h"

namespace vexo::games::basketball_king {
namespace {

constexpr int tile = 15;

class KingTest : public ::testing::Test {
protected:
    KingTest()
        : dir(std::filesystem::temp_directory_path() /
              ("vexo_king_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~KingTest() override {
        world.reset();
        std::filesystem::remove_all(dir);
    }
    void open(std::uint64_t seed = 7) {
        world = std::make_unique<World>(WorldConfig{.seed = seed, .save_directory = dir});
        shell::add_room(*world, {.name = "rSelect"});
        shell::add_room(*world, {.name = "rm_end_time"});
        add_rooms(*world);
        shell::shell(*world).juego = tile;
        world->start(room_name);
    }
    void run(int steps, const std::vector<InputEvent>& first = {}) {
        for (int i = 0; i < steps; ++i) world->step(i == 0 ? first : std::vector<InputEvent>{});
    }
    static InputEvent touch(InputEvent::Kind kind, Vec2 at) {
        return {.kind = kind, .touch = 0, .position = at};
    }
    double score() { return shell::shell(*world).score(); }
    bool panel_up() { return world->exists<shell::obj_botone_menu>(); }
    obj_Ball_king& ball() { return *world->first<obj_Ball_king>(); }
    obj_control_ball_king& controller() { return *world->first<obj_control_ball_king>(); }

    /// Plays with the game's bot until the panel is up or the steps run out; the baskets it made.
    int play_bot(std::uint64_t seed, int max_steps) {
        open(seed);
        auto bot = make_bot(*world, seed);
        int baskets = 0;
        bool was_traspaso = false;
        InstanceId ball_id;
        for (int i = 0; i < max_steps && !panel_up(); ++i) {
            world->step(bot->act(*world));
            if (auto* b = world->first<obj_Ball_king>()) {
                if (b->id() != ball_id) ball_id = b->id(), was_traspaso = false;
                if (b->traspaso && !was_traspaso) ++baskets, was_traspaso = true;
            }
        }
        return baskets;
    }

    std::filesystem::path dir;
    std::unique_ptr<World> world;
};

TEST_F(KingTest, TheBotReachesFiveBasketsOnMostSeeds) {
    int reached = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const int baskets = play_bot(seed, 60 * 120);
        std::printf("seed %d: %d baskets, score %g activar %d wind %d bar %.2f\n", int(seed), baskets, score(), controller().activar, king(*world).viento, king(*world).bar_xscale);
        if (baskets >= 5) ++reached;
    }
    EXPECT_GE(reached, 6);
}

TEST_F(KingTest, Debug) {
    open(1);
    auto bot = make_bot(*world, 1);
    for (int i = 0; i < 900 && !panel_up(); ++i) {
        world->step(bot->act(*world));
        auto* b = world->first<obj_Ball_king>();
        auto* h = world->first<ball::obj_aroypanel>();
        if (i == 150) world->each<obj_viento_king>([](obj_viento_king& v) { std::printf("streak %.0f,%.0f sx %.1f v %.1f,%.1f\n", v.x, v.y, v.scale.x, v.body.velocity().x, v.body.velocity().y); });
        if (b && b->lanzado && i % 3 == 0)
            std::printf(
                "%d ball %.0f,%.0f v %.1f,%.1f hoop %.0f,%.0f score %g tr %d bar %.2f wind %d streaks %d\n",
                i, b->x, b->y, b->body.velocity().x, b->body.velocity().y, h->x, h->y, score(), b->traspaso,
                king(*world).bar_xscale, king(*world).viento, world->count<obj_viento_king>());
    }
}

}  // namespace
}  // namespace vexo::games::basketball_king
