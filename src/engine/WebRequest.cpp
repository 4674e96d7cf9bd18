/*
 * Fetches addresses with libcurl on a worker thread and hands the answers back on the thread that
 * calls deliver(). A job goes from waiting_ through the worker's webGet() into ready_, and
 * deliver() takes it from there once its frame has passed. mutex_ guards both queues and working_,
 * and is released while a request or an answer runs. A single worker takes one job at a time,
 * which keeps the answers in the order sent.
 */
#include "engine/WebRequest.h"

#include "engine/Log.h"
#include "engine/Platform.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace eng {
namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    std::size_t cap = 0;
    bool capped = false;
    const std::atomic<bool>* stop = nullptr;
};

// Taking fewer bytes than offered makes libcurl end the transfer with CURLE_WRITE_ERROR, and
// capped tells webGet() that this was intended. With a cap of 4096 and 4000 bytes held, a piece of
// 200 adds 96 and stops; a piece of exactly 96 is taken whole and does not count as capped.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::size_t room = t.cap - t.body.size();
    if (bytes > room) {
        // Enough has been read: keep what fits and end the transfer here.
        t.body.append(data, room);
        t.capped = true;
        return 0;
    }
    t.body.append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abort, which webGet() reports as a failed request.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<Transfer*>(user);
    return t.stop && t.stop->load() ? 1 : 0;
}

} // namespace

// The same addresses the browser may be sent to: http or https, a host, no spaces or controls.
bool isWebRequestAddress(std::string_view url) {
    return Platform::isOpenableUrl(url);
}

WebResponse webGet(const std::string& url, const WebLimits& limits, const std::atomic<bool>* stop) {
    WebResponse r;
    if (!isWebRequestAddress(url)) {
        r.failed = true;
        r.error = "not an http or https address";
        return r;
    }
    initCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.failed = true;
        r.error = "could not set up a request";
        return r;
    }
    Transfer t;
    t.cap = limits.maxBodyBytes;
    t.stop = stop;
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its time-outs, which do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500 // 7.85: the protocol lists as text
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Relvano");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Without this libcurl never calls onProgress, and stop would go unheard.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = curl_easy_perform(curl);
    // Stays 0 when no response came. An error status such as 404 is still an answer: it shows here
    // and leaves failed false.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    r.status = status;
    r.body = std::move(t.body);
    // A body cut at the cap ends the transfer with a write error; that is a whole enough answer.
    if (rc != CURLE_OK && !(rc == CURLE_WRITE_ERROR && t.capped)) {
        r.failed = true;
        r.error = message[0] ? message : curl_easy_strerror(rc);
    }
    return r;
}

WebRequests::~WebRequests() {
    stop_ = true;
    {
        // Locking after stop_ is set rules out a worker caught between testing stop_ and going to
        // sleep, which would miss the notify below.
        std::lock_guard lock(mutex_);
        waiting_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void WebRequests::send(std::string url, std::int64_t frame, Answer answer) {
    Job job;
    job.frame = frame;
    job.answer = std::move(answer);
    std::lock_guard lock(mutex_);
    // A refused job goes straight to ready_ only if no earlier job is unanswered; otherwise it
    // queues behind them and work() passes it through unsent. No wake is needed, as a worker with
    // jobs ahead of this one is already running.
    if (!isWebRequestAddress(url)) {
        job.response.failed = true;
        job.response.error = "not an http or https address";
        job.url = std::move(url);
        // Keeps its place in the order sent.
        if (waiting_.empty() && !working_)
            ready_.push_back(std::move(job));
        else
            waiting_.push_back(std::move(job));
        answered_.notify_all();
        return;
    }
    job.url = std::move(url);
    waiting_.push_back(std::move(job));
    if (!worker_.joinable()) {
        initCurlOnce(); // on the game thread, before any other thread uses the library
        worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void WebRequests::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
        if (stop_) return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        working_ = true;
        lock.unlock();
        // Runs unlocked, so send() and deliver() do not wait on the network; working_ keeps the
        // job counted meanwhile.
        if (!job.response.failed) job.response = webGet(job.url, limits_, &stop_);
        lock.lock();
        working_ = false;
        ready_.push_back(std::move(job));
        answered_.notify_all();
    }
}

void WebRequests::deliver(std::int64_t frame) {
    std::vector<Job> due;
    {
        std::lock_guard lock(mutex_);
        // Strictly earlier: a request sent in frame 10 is held by deliver(10) and answered by
        // deliver(11).
        while (!ready_.empty() && ready_.front().frame < frame) {
            due.push_back(std::move(ready_.front()));
            ready_.pop_front();
        }
    }
    // The lock is gone by now, so an answer may call send() itself.
    for (Job& job : due)
        if (job.answer) job.answer(job.response);
}

std::size_t WebRequests::outstanding() const {
    std::lock_guard lock(mutex_);
    return waiting_.size() + (working_ ? 1 : 0) + ready_.size();
}

void WebRequests::waitUntilAnswered() {
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [this] { return waiting_.empty() && !working_; });
}

} // namespace eng
