/*
 * Asks the operating system for facts about the machine, turns the replaceable clock's reading
 * into local calendar fields, and hands web addresses to the desktop's opener. Calendar and epoch
 * reads both go through clock_, so they follow whatever setClock() installed. openUrl() checks an
 * address first, then either logs it or passes it to launchOpener(), which starts a child process
 * and leaves a detached thread to reap it.
 */
#include "engine/Platform.h"

#include "engine/Log.h"
#include "engine/PrintableText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; posix_spawnp() needs it to pass on the
// environment.
extern char** environ;

namespace eng {

Platform::Platform() : clock_(std::make_shared<SystemClock>()) {
    (void)processorCount(); // read at launch rather than in a frame
}

std::string Platform::version() {
#ifdef RELVANO_VERSION
    return RELVANO_VERSION;
#else
    return "0.0.0";
#endif
}

std::string Platform::deviceModel() {
    utsname u{};
    if (::uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.machine;
}

int Platform::systemMemoryMB() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying: with a 32-bit long, 1048576 pages of 4096 bytes would overflow,
    // where here they give 4096 MB.
    long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return static_cast<int>(std::min<long long>(mb, INT_MAX));
}

// hardware_concurrency() may return 0 when the count is unknown; the max turns that into 1.
int Platform::processorCount() {
    // Read once per process (the count comes from a system file): the device-speed check asks for
    // it on the game scene's first frame.
    static const int count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return count;
}

bool Platform::isNetworkReachable() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        // An entry can come without an address, so the pointer is tested before the family is read
        // from it.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        int family = a->ifa_addr->sa_family;
        reachable = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(list);
    return reachable;
}

void Platform::setClock(std::shared_ptr<const Clock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

LocalDateTime Platform::localNow() const {
    std::time_t t = static_cast<std::time_t>(secondsSinceEpoch());
    std::tm tm{};
    LocalDateTime out;
    // When the conversion fails, the caller gets LocalDateTime's own defaults, a valid date in
    // 1970.
    if (!localtime_r(&t, &tm)) return out;
    // tm counts years from 1900 and months from 0, so 100 and 0 become 2000 and 1.
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.dayOfWeek = tm.tm_wday;
    return out;
}

std::int64_t Platform::secondsSinceEpoch() const {
    // Floor, so a moment just before 1970 does not round up into it.
    return std::chrono::floor<std::chrono::seconds>(clock_->now().time_since_epoch()).count();
}

namespace {

// Only s is folded, so prefix must already be in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

bool Platform::isOpenableUrl(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    // The unsigned cast keeps UTF-8 bytes above 0x7f out of the control range where char is
    // signed.
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Platform::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        Log::warning("refused to open address: " + printableText(url));
        return false;
    }
    if (openerLogsOnly_) {
        Log::info("would open address: " + std::string(url));
        return true;
    }
    return launchOpener(std::string(url));
}

void Platform::setAddress(std::string_view setting, std::string address) {
    addresses_[std::string(setting)] = std::move(address);
}

std::string Platform::address(std::string_view setting) const {
    auto it = addresses_.find(setting);
    return it == addresses_.end() ? std::string() : it->second;
}

bool Platform::launchOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    // The spawn call wants writable char pointers ending in null, hence the local string copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    // The error comes back as the return value, not through errno, so rc is what strerror() gets
    // below.
    int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("could not start the web browser opener xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    try {
        // pid is captured by value because the thread outlives this call.
        std::thread([pid] {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& e) {
        // The opener is running; only its exit status would linger until the game exits.
        Log::warning(std::string("could not watch the web browser opener: ") + e.what());
    }
    return true;
}

} // namespace eng
