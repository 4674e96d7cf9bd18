// Web GET requests, made on a worker thread so a slow or silent server never holds up a frame.
// An answer comes back to the game thread with the scheduled calls of a later frame (the runtime
// calls deliver() there). Only http and https addresses are sent; a redirect may go at most three
// times and only to http or https; connecting and the whole request are each cut off after 2 s;
// only the first few kilobytes of a body are read.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {

struct WebLimits {
    std::chrono::milliseconds connectTimeout{2000};
    std::chrono::milliseconds totalTimeout{2000};
    long maxRedirects = 3;
    std::size_t maxBodyBytes = 4096; // the rest of a longer body is never read
};

struct WebResponse {
    // The request never got a whole answer: refused address, no connection, time-out, a broken
    // read. `error` says which.
    bool failed = false;
    long status = 0;
    std::string body; // at most WebLimits::maxBodyBytes
    std::string error;
};

// An address a request may be sent to: http:// or https:// (any case) and a host, with no spaces
// or control characters.
bool isWebRequestAddress(std::string_view url);

// Sends one GET and waits for its answer, on the calling thread (the worker's own step; tests).
// `stop`, when set, cuts the request short.
WebResponse webGet(const std::string& url, const WebLimits& limits = {},
                   const std::atomic<bool>* stop = nullptr);

class WebRequests final {
public:
    using Answer = std::function<void(const WebResponse&)>;

    WebRequests() = default;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;
    // Cuts short what is in flight and joins the worker; answers not yet delivered are dropped.
    ~WebRequests();

    // Queues a GET for the worker; `answer` runs in deliver() on a frame after `frame`. A refused
    // address is not sent: it is answered as failed, with the rest.
    void send(std::string url, std::int64_t frame, Answer answer);
    // Runs, on the game thread, the answers of requests sent before `frame`, in the order sent.
    void deliver(std::int64_t frame);

    // Requests sent and not yet delivered.
    std::size_t outstanding() const;
    // Blocks until the worker has answered everything sent (each request ends within its
    // time-out); the answers still wait for deliver().
    void waitUntilAnswered();

    void setLimits(const WebLimits& limits) { limits_ = limits; }

private:
    struct Job {
        std::string url;
        std::int64_t frame = 0;
        Answer answer;
        WebResponse response;
    };

    void work();

    WebLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    std::deque<Job> waiting_; // sent, not yet taken by the worker
    bool working_ = false;    // the worker holds one
    std::deque<Job> ready_;   // answered, in the order sent
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

} // namespace eng
