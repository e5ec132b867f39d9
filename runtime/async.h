#pragma once
// Results that arrive from outside the frame loop (web replies, adverts, the share sheet, dialogs).
// They are queued and handed to every instance at the start of the next step.

#include <cstdint>
#include <string>

namespace vexo {

struct AsyncEvent {
    enum class Kind : std::uint8_t { http, ads, share, message_box };
    enum class Status : std::uint8_t { complete, failed, in_progress };

    Kind kind = Kind::http;
    int id = 0;  // the request's id, as returned when it was made
    Status status = Status::complete;
    int http_status = 0;    // the HTTP status code, 0 when no reply came
    std::string type;       // ads: the result type; share: the chosen target; dialog: the button
    std::string text;       // the reply text, or what the result carries
    double value = 0;       // a number the result carries (a reward's amount, ...)
    int error = 0;          // ads: the network's error code of a failed load
    bool rewarded = false;  // ads: whether a completed rewarded video grants its reward
};

}  // namespace vexo
