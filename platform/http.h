#pragma once
// The HTTP client behind the runtime's HttpPort: requests run beside the frame loop and never block it.
// A request returns its id at once; poll, called once per step, posts each finished one as an `http`
// event. A reply counts as complete only with a 2xx status; an error status is a failed request that
// still carries its status and text. Certificates are always checked.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/async.h"
#include "runtime/ports.h"

namespace vexo::platform {

struct HttpLimits {
    std::chrono::milliseconds connect_timeout{5000};
    std::chrono::milliseconds total_timeout{15000};
    std::size_t max_reply_bytes = 256 * 1024;  // a longer reply fails
};

class HttpClient final : public HttpPort {
public:
    explicit HttpClient(HttpLimits limits = {});
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient() override;

    /// Only http and https addresses are fetched; anything else fails at the next poll.
    int get(std::string_view url) override;
    int post_form(std::string_view url, std::string_view body) override;

    /// Advances the transfers without waiting and posts the finished ones to the world.
    void poll(World& world);
    /// The same, handing the finished ones back.
    std::vector<AsyncEvent> poll();
    /// Requests whose event has not been handed out yet.
    std::size_t pending() const;

private:
    struct Impl;
    int start(std::string_view url, const std::string_view* form_body);

    std::unique_ptr<Impl> impl_;
};

}  // namespace vexo::platform
