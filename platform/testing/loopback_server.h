/*
 * Serves canned HTTP replies on the loopback interface. The constructor binds a port and starts an
 * accepting thread, which gives each connection a thread of its own; that thread reads one
 * request, calls the answer, sends the reply and closes the connection. Answers can therefore run
 * at the same time on several threads, and state they share needs its own locking. The stop flag
 * ends the accept loop and the reading of requests, and the destructor waits for every thread.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the tests of what speaks HTTP: one thread a connection, each request
// read whole (its head and the body its length gives) and handed to the test's answer.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vexo::platform {

class LoopbackServer {
public:
    struct Request {
        std::string path;
        std::string body;
        // Speaks of the head alone: a body cut short by a close or the deadline still comes with
        // true here.
        bool whole = false;  // the head's end came before the connection or the time ran out
    };
    struct Reply {
        int status = 200;
        std::string body;
        bool with_length = true;  // false: the body runs to the connection's close
    };
    using Answer = std::function<Reply(const Request&)>;

    explicit LoopbackServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname below reads back
        // which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 16) != 0)
            std::abort();
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, since the loop uses the listener and the other members at once.
        accepter_ = std::thread([this] { accept_loop(); });
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        // The accepter is joined first, so no handler can be added while the handlers are joined.
        // An answer that blocks without watching stopping() holds up this destructor.
        stop_ = true;
        accepter_.join();
        const std::lock_guard lock(mutex_);
        for (std::thread& t : handlers_) t.join();
        ::close(listener_);
    }

    /// The address of a path on this server.
    std::string url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    /// Whether the server is closing: an answer that waits should stop waiting.
    bool stopping() const { return stop_; }

private:
    void accept_loop() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit lets the loop notice the stop flag even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            const std::lock_guard lock(mutex_);
            handlers_.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(int fd) {
        using namespace std::chrono_literals;
        std::string in;
        char buf[4096];
        std::size_t head_end = std::string::npos;
        std::size_t wanted = 0;
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < deadline && !stop_) {
            // The 4 is the blank line's "\r\n\r\n": with the head ending at 50 and a length of 10,
            // reading stops at 64 bytes. Without a length, the head is enough.
            if (head_end != std::string::npos && in.size() >= head_end + 4 + wanted) break;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<std::size_t>(n));
            // Searches all the input again, as the end mark may be split between two reads.
            head_end = in.find("\r\n\r\n");
            if (head_end != std::string::npos) {
                const std::size_t cl = in.find("Content-Length: ");
                if (cl != std::string::npos && cl < head_end) wanted = std::stoul(in.substr(cl + 16));
            }
        }
        Request request;
        const std::string line = in.substr(0, in.find("\r\n"));
        const std::size_t first = line.find(' ');
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so 6 - 3 - 1 = 2 characters are taken:
        // "/a".
        if (first != std::string::npos)
            request.path = line.substr(first + 1, line.find(' ', first + 1) - first - 1);
        request.whole = head_end != std::string::npos;
        if (request.whole) request.body = in.substr(head_end + 4);
        const Reply reply = answer_(request);
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\n";
        if (reply.with_length) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n" + reply.body;
        std::size_t done = 0;
        while (done < out.size()) {
            // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client's
            // early close into an error return instead of a SIGPIPE that would end the test
            // process.
            const ssize_t n = ::send(fd, out.data() + done, out.size() - done, MSG_NOSIGNAL);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accepter_;
    std::mutex mutex_;
    std::vector<std::thread> handlers_;
};

}  // namespace vexo::platform
