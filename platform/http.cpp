/*
 * Runs transfers on one curl multi handle, which moves on only when poll is called. get and
 * post_form go through start, which hands out an id and leaves either a Request in running or a
 * failed event in finished. poll turns ended transfers into events and empties finished, so early
 * failures and real results reach the caller the same way.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <string>

#include "platform/settings.h"
#include "runtime/world.h"

namespace vexo::platform {

namespace {

// curl keeps pointers to this object, its body and its error buffer while the transfer lives. It
// is therefore held by unique_ptr, so its address stays put when the running vector grows or
// shifts.
struct Request {
    int id = 0;
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    std::string reply;
    std::size_t max_reply = 0;
    bool too_long = false;
    char error[CURL_ERROR_SIZE] = {};
};

// curl calls this for each piece of the reply. With a limit of 262144 bytes, a reply of exactly
// that length passes and one more byte stops the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& r = *static_cast<Request*>(user);
    const std::size_t n = size * count;
    if (r.reply.size() + n > r.max_reply) {
        r.too_long = true;
        return 0;  // ends the transfer with a write error
    }
    r.reply.append(data, n);
    return n;
}

AsyncEvent failed(int id) {
    AsyncEvent e;
    e.kind = AsyncEvent::Kind::http;
    e.id = id;
    e.status = AsyncEvent::Status::failed;
    return e;
}

}  // namespace

struct HttpClient::Impl {
    HttpLimits limits;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Request>> running;
    std::vector<AsyncEvent> finished;  // including requests that failed before they began
    int next_id = 1;

    // Needs the easy handle still alive, as the status is read from it. A 404 with a page gives
    // failed, 404 and the page's text; a 200 cut off by the length limit gives failed, 200 and no
    // text. Without any response the status stays 0.
    void finish(Request& r, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
        AsyncEvent e = failed(r.id);
        e.http_status = static_cast<int>(status);
        // An error page is not the reply the caller asked for, so it is a failure; its status and text
        // go with it.
        if (code == CURLE_OK && status >= 200 && status < 300) e.status = AsyncEvent::Status::complete;
        if (code == CURLE_OK) e.text = std::move(r.reply);
        finished.push_back(std::move(e));
    }
};

HttpClient::HttpClient(HttpLimits limits) : impl_(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->limits = limits;
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Easy handles leave the multi handle before either is cleaned up, the order curl asks for.
    // Requests still running here end without an event.
    for (auto& r : impl_->running) {
        curl_multi_remove_handle(impl_->multi, r->easy);
        curl_easy_cleanup(r->easy);
    }
    curl_multi_cleanup(impl_->multi);
    curl_global_cleanup();
}

int HttpClient::get(std::string_view url) { return start(url, nullptr); }

int HttpClient::post_form(std::string_view url, std::string_view body) { return start(url, &body); }

int HttpClient::start(std::string_view url, const std::string_view* form_body) {
    Impl& m = *impl_;
    // The id is used up even when the request fails at once, so its failed event can be matched to
    // the call.
    const int id = m.next_id++;
    // An empty service address gives a bare path here; it, and any other non-web address, fails.
    if (!m.multi || !is_web_url(url)) {
        m.finished.push_back(failed(id));
        return id;
    }
    auto r = std::make_unique<Request>();
    r->id = id;
    r->url = std::string(url);
    r->max_reply = m.limits.max_reply_bytes;
    r->easy = curl_easy_init();
    if (!r->easy) {
        m.finished.push_back(failed(id));
        return id;
    }
    CURL* h = r->easy;
    curl_easy_setopt(h, CURLOPT_URL, r->url.c_str());
    // curl follows redirects itself, beyond the is_web_url test above, so the schemes are limited
    // here as well.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m.limits.connect_timeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(m.limits.total_timeout.count()));
    // Refuses early when the server announces too great a length; collect catches replies that
    // announce none.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m.limits.max_reply_bytes));
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Vexo");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, r->error);
    if (form_body) {
        r->body = std::string(*form_body);
        // The explicit size lets the body hold zero bytes. POSTFIELDS does not copy, so curl reads
        // from r->body, not from the caller's view.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, r->body.c_str());
    }
    if (curl_multi_add_handle(m.multi, h) != CURLM_OK) {
        curl_easy_cleanup(h);
        m.finished.push_back(failed(id));
        return id;
    }
    m.running.push_back(std::move(r));
    return id;
}

std::vector<AsyncEvent> HttpClient::poll() {
    Impl& m = *impl_;
    if (!m.running.empty()) {
        int still_running = 0;
        curl_multi_perform(m.multi, &still_running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(m.multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* h = msg->easy_handle;
            // Both values are taken out first because msg is no longer valid once its handle is
            // removed from the multi handle.
            const CURLcode code = msg->data.result;
            for (auto it = m.running.begin(); it != m.running.end(); ++it) {
                if ((*it)->easy != h) continue;
                m.finish(**it, code);
                curl_multi_remove_handle(m.multi, h);
                curl_easy_cleanup(h);
                m.running.erase(it);
                // The erase invalidates the iterator, so the search must end here.
                break;
            }
        }
    }
    std::vector<AsyncEvent> out;
    // The swap leaves finished empty, so each event is handed out once.
    out.swap(m.finished);
    return out;
}

void HttpClient::poll(World& world) {
    for (AsyncEvent& e : poll()) world.post_async(std::move(e));
}

std::size_t HttpClient::pending() const { return impl_->running.size() + impl_->finished.size(); }

}  // namespace vexo::platform
