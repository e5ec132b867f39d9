// The cooldown button through the desktop's real HTTP client, against a small time server on loopback whose
// replies are good, slow, failed or malformed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "games/ball/finger_ball/finger_ball.h"
#include "games/ball/finger_ball/objects.h"
#include "platform/http.h"
#include "platform/testing/loopback_server.h"
#include "shell/catalogue.h"
#include "shell/rooms.h"
#include "shell/state.h"

namespace vexo::games::finger_ball {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view the_time = "2026-12-29 21:00:00\n";

/// Elapsed-time reply text with two-digit fields at the service's places.
std::string elapsed_reply(int hours, int minutes, int seconds, int days = 0) {
    std::string r = "00 yrs  00 months 00 days  00 hours  00 minutes  00 seconds";
    const auto put = [&r](std::size_t at, int v) { r.replace(at - 1, 2, std::to_string(100 + v).substr(1)); };
    put(18, days);
    put(26, hours);
    put(35, minutes);
    put(46, seconds);
    return r;
}

/// A time service on 127.0.0.1. Its base address names the way it answers: /good/, /slow/ (after 400 ms),
/// /failed/ (status 500) and /malformed/ (a time with a line break and an elapsed time cut short).
class TimeServer {
public:
    std::string base(std::string_view mode) const { return server_.url("/" + std::string(mode) + "/"); }
    void set_elapsed(std::string reply) {
        std::lock_guard lock(mutex_);
        elapsed_ = std::move(reply);
    }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string last_body() {
        std::lock_guard lock(mutex_);
        return body_;
    }

private:
    platform::LoopbackServer::Reply answer(const platform::LoopbackServer::Request& r) {
        const std::string mode = r.path.substr(1, r.path.find('/', 1) - 1);
        const bool elapsed = r.path.ends_with("Total.php");
        platform::LoopbackServer::Reply reply;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(r.path);
            if (elapsed && r.whole) body_ = r.body;
            reply.body = elapsed ? elapsed_ : std::string(the_time);
        }
        if (mode == "slow") std::this_thread::sleep_for(400ms);
        if (mode == "failed") reply = {.status = 500, .body = "server error"};
        if (mode == "malformed") reply.body = elapsed ? "00 yrs 00" : "21:00\n[Conf]\ncoins=99999";
        return reply;
    }

    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::string body_;
    std::string elapsed_ = elapsed_reply(0, 0, 0);
    platform::LoopbackServer server_{
        [this](const platform::LoopbackServer::Request& r) { return answer(r); }};
};

class CooldownTest : public ::testing::Test {
protected:
    CooldownTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("vexo_cooldown_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        for (const char* v :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(v);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~CooldownTest() override {
        world_.reset();
        std::filesystem::remove_all(dir_);
    }
    /// A play room whose time service answers in `mode` ("" for none), with a cooldown button in it.
    obj_botones& open(std::string_view mode) {
        world_.reset();
        world_ = std::make_unique<World>(
            WorldConfig{.seed = 5, .save_directory = dir_, .ports = {.http = &client_}});
        shell::add_room(*world_, {.name = "rSelect"});
        shell::add_room(*world_, {.name = "rm_end_time"});
        add_rooms(*world_);
        shell::set_catalogue(*world_,
                             {.links = {.time_service = mode.empty() ? std::string() : server_.base(mode)}});
        shell::shell(*world_).juego = tile;
        world_->start(room_name);
        // Clear of the room's own shop button, which rises to (465, 1400).
        return world_->create<obj_botones>(Vec2{150, 1400});
    }
    World& world() { return *world_; }
    /// Steps the world as the frame loop does, polling the client, until `done` or the limit.
    bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            client_.poll(*world_);
            world_->step();
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    void tap(obj_botones& button) {
        world_->step({touch_down(button.position())});
        world_->step({touch_up(button.position())});
    }
    std::string stored() { return world_->saves().read_text(save_file, "H", "P", "none"); }
    static std::string on_disk(const std::filesystem::path& dir) {
        IniStore fresh(dir);
        return fresh.read_text(save_file, "H", "P", "none");
    }

    TimeServer server_;
    platform::HttpClient client_;
    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
};

TEST_F(CooldownTest, ATapStoresTheServiceTimeAndALaterButtonCountsOnFromTheElapsedTime) {
    obj_botones& button = open("good");
    world().step();
    EXPECT_FALSE(button.greyed);  // "No hay": nothing is asked, and it is tappable at once
    EXPECT_TRUE(server_.requests().empty());
    tap(button);
    EXPECT_TRUE(button.greyed);  // while the request is out
    ASSERT_TRUE(run_until([&] { return !button.greyed; }));
    EXPECT_EQ(button.countdown, (Countdown{2, 59, 59}));
    EXPECT_EQ(on_disk(dir_), the_time);
    EXPECT_EQ(IniStore(dir_).read_real(save_file, "H", "C", 0), 8);
    // A tap while it runs asks nothing.
    tap(button);
    world().step();
    EXPECT_EQ(server_.requests().size(), 1u);

    server_.set_elapsed(elapsed_reply(0, 30, 45));
    obj_botones& again = open("good");
    world().step();
    EXPECT_TRUE(again.greyed);
    EXPECT_EQ(again.countdown, (Countdown{2, 59, 59}));
    ASSERT_TRUE(run_until([&] { return !again.greyed; }));
    EXPECT_EQ(again.countdown, (Countdown{2, 29, 14}));
    EXPECT_EQ(server_.last_body(), "fecha1=2026-12-29+21%3A00%3A00%0A");
}

TEST_F(CooldownTest, ThreeHoursOrADayEndThePeriodAndTheButtonCanBeTappedAgain) {
    for (const auto& [reply, name] :
         {std::pair{elapsed_reply(3, 0, 0), "3 hours"}, {elapsed_reply(0, 0, 0, 1), "a day"}}) {
        SCOPED_TRACE(name);
        world_.reset();
        IniStore(dir_).write_text(save_file, "H", "P", "2026-12-29 18:00:00");
        server_.set_elapsed(reply);
        obj_botones& button = open("good");
        ASSERT_TRUE(run_until([&] { return !button.greyed; }));
        EXPECT_TRUE(button.countdown.idle());
        ASSERT_TRUE(run_until([&] { return stored() == no_period; }));  // within a second
        const std::size_t asked = server_.requests().size();
        tap(button);
        ASSERT_TRUE(run_until([&] { return server_.requests().size() > asked; }));
    }
}

TEST_F(CooldownTest, FailedSlowAndMalformedRepliesLeaveTheButtonGreyAndTheFileAlone) {
    {
        obj_botones& button = open("failed");
        world().step();
        tap(button);
        ASSERT_TRUE(run_until([&] { return !button.time_request; }));
        EXPECT_TRUE(button.greyed);
        EXPECT_EQ(stored(), "none");
        tap(button);  // a grey button asks nothing more
        world().step();
        EXPECT_EQ(server_.requests().size(), 1u);
    }
    {
        obj_botones& button = open("malformed");
        world().step();
        tap(button);
        ASSERT_TRUE(run_until([&] { return !button.time_request; }));
        EXPECT_TRUE(button.greyed);
        EXPECT_EQ(on_disk(dir_), "none");
        EXPECT_EQ(IniStore(dir_).read_real(save_file, "Conf", "coins", -1), -1);  // no entry slipped in
    }
    // A stored period whose elapsed time fails or comes back short stays grey, counting from 2:59:59.
    for (const std::string_view mode : {"failed", "malformed"}) {
        SCOPED_TRACE(mode);
        world_.reset();
        IniStore(dir_).write_text(save_file, "H", "P", "2026-12-29 18:00:00");
        obj_botones& button = open(mode);
        world().step();
        ASSERT_TRUE(run_until([&] { return !button.elapsed_request; }));
        EXPECT_TRUE(button.greyed);
        EXPECT_GE(button.countdown.total(), period_seconds - 1);
    }
    // A slow reply keeps it grey until it comes.
    world_.reset();
    IniStore(dir_).write_text(save_file, "H", "P", std::string(no_period));
    obj_botones& slow = open("slow");
    world().step();
    tap(slow);
    for (int i = 0; i < 5; ++i) client_.poll(world()), world().step();
    EXPECT_TRUE(slow.greyed);
    ASSERT_TRUE(run_until([&] { return !slow.greyed; }));
    EXPECT_EQ(slow.countdown, (Countdown{2, 59, 59}));
}

TEST_F(CooldownTest, WithoutAnAddressARequestFailsAndOtherFormsAskNothing) {
    obj_botones& button = open("");
    world().step();
    tap(button);
    world().step();
    EXPECT_TRUE(button.greyed);
    EXPECT_TRUE(server_.requests().empty());

    world_.reset();
    IniStore(dir_).write_text(save_file, "H", "P", "2026-12-29 18:00:00");
    open("good");
    auto& shop = world().create<obj_botones>(Vec2{750, 1400});
    shop.frame = obj_botones::shop;  // changed by its creator at once: no cooldown, no request
    ASSERT_TRUE(run_until([&] { return !server_.requests().empty(); }));
    run_until([] { return false; }, 500ms);    // time enough for any other request
    EXPECT_EQ(server_.requests().size(), 1u);  // the cooldown button's alone
    EXPECT_FALSE(shop.greyed);
}

}  // namespace
}  // namespace vexo::games::finger_ball
