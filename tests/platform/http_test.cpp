/*
 * Runs the HTTP client against a small server on this machine and checks that each request,
 * however it ends, comes back as one event from `poll()`. A request returns its id at once, and
 * the fixture's `run()` then polls like a frame loop and collects the events by id, timing the
 * longest poll on the way. The last test starts an openssl server with a self-signed certificate
 * to see the client refuse it.
 */
#include "platform/http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "platform/testing/loopback_server.h"

// Passed to posix_spawnp() so that openssl runs with the environment of the test.
extern "C" char** environ;

namespace vexo::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A tiny HTTP server on 127.0.0.1. Paths: /good, /echo (the request body), /slow (answers after 3 s unless
/// stopped), /big (1 MiB with no length given), /missing (404).
class TestServer : public LoopbackServer {
public:
    // The handler is bound while the base is being built, so answer() relies on nothing but the
    // request and the base's stopping(). A field added to this class would be initialised only
    // after the base has the handler.
    TestServer() : LoopbackServer([this](const Request& r) { return answer(r); }) {}

private:
    Reply answer(const Request& r) const {
        if (r.path == "/good") return {.body = "2026-12-29 18:00:01"};
        if (r.path == "/echo") return {.body = r.body};
        if (r.path == "/slow") {
            // Sleeps in slices of 10 ms, so that a server being stopped is not held up for the
            // full 3 s.
            for (auto until = Clock::now() + 3s; Clock::now() < until && !stopping();)
                std::this_thread::sleep_for(10ms);
            return {.body = "late"};
        }
        // With no length announced, the client cannot refuse the reply by its header and has to
        // count what arrives.
        if (r.path == "/big") return {.body = std::string(1 << 20, 'x'), .with_length = false};
        return {.status = 404, .body = "not here"};
    }
};

/// A port on 127.0.0.1 where nothing listens.
int closed_port() {
    // Binding with the port left at 0 lets the system pick a free one, which getsockname() then
    // reads back. The socket never listens and is closed before the return, so a connection is
    // refused, and a caller may also give the number to a server of its own.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ADD_FAILURE() << "no port to bind";
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The requests go to this machine, never through a proxy the environment may name.
        for (const char* v :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(v);
    }
    /// Polls as a frame loop would until `count` events arrived or 5 s passed; notes the longest poll.
    std::map<int, AsyncEvent> run(HttpClient& client, std::size_t count) {
        // Keyed by id, since replies arrive in any order. At the deadline the map may hold fewer
        // events than asked for, so the tests check its size before they look anything up.
        std::map<int, AsyncEvent> got;
        const auto deadline = Clock::now() + 5s;
        while (got.size() < count && Clock::now() < deadline) {
            const auto t0 = Clock::now();
            for (AsyncEvent& e : client.poll()) got[e.id] = std::move(e);
            // Just the poll and the storing of its events are timed, not the sleep below.
            longest_poll = std::max(longest_poll, Clock::now() - t0);
            std::this_thread::sleep_for(1ms);
        }
        return got;
    }

    TestServer server;
    Clock::duration longest_poll{};
};

TEST_F(HttpTest, RepliesTimeOutsRefusalsCapsAndErrorStatusesBecomeEvents) {
    HttpLimits limits;
    limits.connect_timeout = 1000ms;
    // Far below the 3 s that /slow takes, and the 64 KiB allowed below are a sixteenth of what
    // /big sends.
    limits.total_timeout = 400ms;
    limits.max_reply_bytes = 64 * 1024;
    HttpClient client(limits);

    const auto t0 = Clock::now();
    const int good = client.get(server.url("/good"));
    const int posted = client.post_form(server.url("/echo"), "fecha1=2026-12-29 18:00:01&x=%26");
    const int slow = client.get(server.url("/slow"));
    const int refused = client.get("http://127.0.0.1:" + std::to_string(closed_port()) + "/good");
    const int big = client.get(server.url("/big"));
    const int missing = client.get(server.url("/missing"));
    // A bare file name without scheme or host, and next a file address instead of a web one. Both
    // must still yield an id and fail later through an event.
    const int empty_service = client.get("Hora_Puesta.php");
    const int not_web = client.post_form("file:///etc/passwd", "");
    const auto issue_time = Clock::now() - t0;
    EXPECT_EQ(std::set<int>({good, posted, slow, refused, big, missing, empty_service, not_web}).size(), 8u);
    EXPECT_LT(issue_time, 50ms) << "making a request does not wait for it";

    const auto started = Clock::now();
    auto got = run(client, 8);
    // Stops here if an event is missing: the lookups below use operator[], which would quietly
    // create an empty event for an unknown id.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(client.pending(), 0u);
    for (auto& [id, e] : got) EXPECT_EQ(e.kind, AsyncEvent::Kind::http);

    using S = AsyncEvent::Status;
    EXPECT_EQ(got[good].status, S::complete);
    EXPECT_EQ(got[good].http_status, 200);
    EXPECT_EQ(got[good].text, "2026-12-29 18:00:01");
    EXPECT_EQ(got[posted].status, S::complete);
    EXPECT_EQ(got[posted].text, "fecha1=2026-12-29 18:00:01&x=%26");
    EXPECT_EQ(got[slow].status, S::failed);
    EXPECT_EQ(got[slow].text, "");
    EXPECT_EQ(got[refused].status, S::failed);
    EXPECT_EQ(got[refused].http_status, 0);
    EXPECT_EQ(got[big].status, S::failed);
    // The part received before the limit was reached is dropped, not handed over as if it were the
    // reply.
    EXPECT_EQ(got[big].text, "");
    // An error status counts as failed but keeps its code and body. That tells it from a refused
    // connection, whose status is 0.
    EXPECT_EQ(got[missing].status, S::failed);
    EXPECT_EQ(got[missing].http_status, 404);
    EXPECT_EQ(got[missing].text, "not here");
    EXPECT_EQ(got[empty_service].status, S::failed);
    EXPECT_EQ(got[not_web].status, S::failed);

    // The slow reply was cut at the total time-out, well before the server's 3 s.
    EXPECT_LT(Clock::now() - started, 2500ms);
    const double longest_ms = std::chrono::duration<double, std::milli>(longest_poll).count();
    std::printf("longest poll: %.3f ms\n", longest_ms);
    // The limit lies well under the 400 ms time-out, so a poll that waited for the slow reply
    // would be caught.
    EXPECT_LT(longest_ms, 100) << "a poll never waits for the network";
}

TEST_F(HttpTest, ARequestThatFailsAtOnceStillArrivesAsAnEventAfterItsIdIsKnown) {
    HttpClient client;
    const int id = client.get("");
    // The failure is not reported from within get(), because the caller could not match it to an
    // id it does not have yet. It stays pending until the next poll, and the poll after that finds
    // nothing more.
    EXPECT_EQ(client.pending(), 1u);
    auto events = client.poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].status, AsyncEvent::Status::failed);
    EXPECT_TRUE(client.poll().empty());
    // A client that ends with requests running closes them.
    HttpClient leaving;
    // The reply takes 3 s, so the client is destroyed at the end of the test with this request
    // unfinished, before the fixture's server goes.
    leaving.get(server.url("/slow"));
    leaving.poll();
}

TEST_F(HttpTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl program here";
    const auto dir = std::filesystem::temp_directory_path() / ("vexo_tls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    // Self-signed, but right for the address, so that only the trust check can refuse it.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    // The number is free again by now, and openssl binds it next.
    const int port = closed_port();
    const std::string accept = "127.0.0.1:" + std::to_string(port);
    std::vector<std::string> args = {"openssl", "s_server", "-quiet", "-www", "-accept",
                                     accept,    "-cert",    cert,     "-key", key};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must therefore stay unchanged until the
    // process is started. The list ends with a null pointer, as exec-style calls need.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The server's input and output go to /dev/null, to keep its messages out of the test's.
    posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t tls_server = 0;
    ASSERT_EQ(::posix_spawnp(&tls_server, "openssl", &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    // Waits for it to listen.
    bool listening = false;
    // Up to 300 tries 10 ms apart, about 3 s in all, with a new socket for each, since one whose
    // connect failed should not be used again.
    for (int i = 0; i < 300 && !listening; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        listening = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(s);
        if (!listening) std::this_thread::sleep_for(10ms);
    }

    HttpClient client;
    const int id = client.get("https://" + accept + "/");
    auto got = run(client, 1);
    ::kill(tls_server, SIGTERM);
    ::waitpid(tls_server, nullptr, 0);
    std::filesystem::remove_all(dir);
    // The checks wait until the server has been stopped and the folder removed, because a failed
    // ASSERT leaves the function at once. This one matters for the result too: if nothing
    // listened, the connection would be refused and the request would fail with status 0 without
    // any certificate being looked at.
    ASSERT_TRUE(listening);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[id].status, AsyncEvent::Status::failed);
    EXPECT_EQ(got[id].http_status, 0) << "no reply is read from an untrusted server";
}

}  // namespace
}  // namespace vexo::platform
